/*
 * Makes uniquely named directories and records each with the id of the process that made it. A
 * static list removes, at normal exit, those still recorded for the exiting process. Keeping a
 * directory takes it off the list; removing one early leaves its entry, and the second removal at
 * exit finds nothing and ignores the errors.
 */
#include "tests/support/scratch_directory.h"

#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <system_error>
#include <vector>

namespace support {

namespace {

// The scratch directories made in this process and its forked children, each removed when the
// process that made it exits: a child runs the same exit code over a copy of the list.
class ScratchDirectories {
public:
    ~ScratchDirectories() {
        for (const Made& made : directories_) {
            if (made.maker == getpid()) RemoveScratchDirectory(made.directory);
        }
    }
    void Add(const std::filesystem::path& directory) {
        directories_.push_back({getpid(), directory});
    }
    // False when the directory is not one of them.
    bool Keep(const std::filesystem::path& directory) {
        // Paths are compared as text, so pass the path as it was returned.
        return std::erase_if(directories_,
                             [&](const Made& made) { return made.directory == directory; }) != 0;
    }

private:
    struct Made {
        pid_t maker;
        std::filesystem::path directory;
    };
    std::vector<Made> directories_;
};

ScratchDirectories& MadeDirectories() {
    static ScratchDirectories made;
    return made;
}

}  // namespace

std::filesystem::path ScratchDirectory(const std::string& name) {
    return ScratchDirectoryIn(std::filesystem::temp_directory_path(), name);
}

std::filesystem::path ScratchDirectoryIn(const std::filesystem::path& parent,
                                         const std::string& name) {
    std::string prefix;
    for (const char c : name) {
        // "a-b_cdef" gives "ab", and six random characters make it 8 long. A name without letters
        // or digits leaves just the six.
        if (prefix.size() < 2 && std::isalnum(static_cast<unsigned char>(c))) prefix += c;
    }
    std::string pattern = (parent / (prefix + "XXXXXX")).string();
    // mkdtemp writes the random characters into the string itself, so afterwards it holds the real
    // path.
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::filesystem::filesystem_error("cannot make a scratch directory", pattern,
                                                std::error_code(errno, std::generic_category()));
    }
    MadeDirectories().Add(pattern);
    return pattern;
}

void RemoveScratchDirectory(const std::filesystem::path& directory) {
    std::error_code ignored;
    for (auto it = std::filesystem::recursive_directory_iterator(
             directory, std::filesystem::directory_options::skip_permission_denied, ignored);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ignored)) {
        // Rights are added before the walk steps into a folder, so locked folders open on the way
        // down. Links are skipped because changing their permissions would change the target,
        // perhaps outside the directory.
        if (it->is_directory(ignored) && !it->is_symlink(ignored)) {
            std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add, ignored);
        }
    }
    // The walk does not visit the top directory itself.
    std::filesystem::permissions(directory, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(directory, ignored);
}

void KeepScratchDirectory(const std::filesystem::path& directory) {
    // A directory not on the list, or one already kept, prints nothing.
    if (MadeDirectories().Keep(directory)) {
        std::fprintf(stderr, "the failed case's files are kept in %s\n", directory.c_str());
    }
}

}  // namespace support
