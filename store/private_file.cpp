/*
 * Creates private replacement files, forces data and directory entries to the device, and derives
 * the path names involved. A replacement is filled through create_private_file's stream, passed to
 * sync_file_data, renamed by the caller, then made lasting with sync_directory_of.
 */
#include "store/private_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <memory>

#include "store/record_format.h"

std::FILE* create_private_file(const char* name) {
    // unlink removes a symlink itself, never its target, and refuses a directory.
    ::unlink(name);
    const int fd = ::open(name, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return nullptr;
    std::FILE* stream = ::fdopen(fd, "w+b");
    if (stream == nullptr) {
        ::close(fd);
        ::unlink(name);
    }
    return stream;
}

int sync_file_data(std::FILE* stream) {
    // fdatasync covers only what the kernel already holds, so the stream's buffer must go out
    // first.
    if (std::fflush(stream) != 0) return -1;
    return ::fdatasync(::fileno(stream)) == 0 ? 0 : -1;
}

std::string directory_of(const std::string& name) {
    const std::size_t slash = name.rfind('/');
    // For "/a" the slash is at 0 and substr would give an empty name, hence the root case.
    return slash == std::string::npos ? "." : slash == 0 ? "/" : name.substr(0, slash);
}

int sync_directory_of(const std::string& name) {
    const int fd = ::open(directory_of(name).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return -1;
    const int synced = ::fsync(fd);
    ::close(fd);
    return synced == 0 ? 0 : -1;
}

std::string resolve_link(const char* name) {
    struct stat info {};
    // A name lstat cannot look up also comes back unchanged; only an unresolvable link gives an
    // empty string.
    if (::lstat(name, &info) != 0 || !S_ISLNK(info.st_mode)) return name;
    const std::unique_ptr<char, decltype(&std::free)> target(::realpath(name, nullptr), &std::free);
    return target ? std::string(target.get()) : std::string();
}

std::string name_beside(const std::string& beside, const char* file_name) {
    const std::size_t slash = beside.rfind('/');
    if (slash == std::string::npos) return file_name;
    // The separator is kept: "d/a" with "b" gives "d/b".
    return beside.substr(0, slash + 1) + file_name;
}

std::string copy_name_of(const std::string& target) { return target + PACK_COPY_SUFFIX; }
