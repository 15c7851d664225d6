/*
 * Picks an unprivileged user when the tests run as root, makes a directory that user owns and can
 * reach, and runs a body under those ids in a forked child. The directory and the child take their
 * ids from the same lookup, so the child may use what the parent prepared. A process that is not
 * root keeps its own ids, and the switch has nothing to do.
 */
#include "tests/support/ordinary_user.h"

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

#include "tests/support/scratch_directory.h"

namespace support {

namespace {

namespace fs = std::filesystem;

constexpr const char* TEST_USER = "orbiktest";
constexpr uid_t NOBODY = 65534;

// Takes `ids` for good; false when any step fails, with errno set.
bool BecomeUser(const UserIds& ids) {
    // Needed for a process that is not root, where setgroups would be refused.
    if (geteuid() == ids.uid && getegid() == ids.gid) return true;
    // setuid comes last because it takes away the right to make the other two calls.
    if (setgroups(0, nullptr) != 0 || setgid(ids.gid) != 0 || setuid(ids.uid) != 0) {
        return false;
    }
    // Root's rights must be gone for good, or the case would test nothing.
    if (ids.uid != 0 && (setuid(0) == 0 || geteuid() != ids.uid || getuid() != ids.uid)) {
        // A setuid(0) that succeeds sets no errno, and the caller prints it.
        errno = EPERM;
        return false;
    }
    return true;
}

// Whether the user with `ids` may pass through `directory` and every directory above it.
bool Reachable(const UserIds& ids, const fs::path& directory) {
    for (fs::path at = directory;; at = at.parent_path()) {
        struct stat info {};
        if (stat(at.c_str(), &info) != 0) return false;
        // One class alone decides, owner first: mode 0701 shuts out a member of the directory's
        // group, though others may pass.
        const mode_t search = info.st_uid == ids.uid   ? S_IXUSR
                              : info.st_gid == ids.gid ? S_IXGRP
                                                       : S_IXOTH;
        if ((info.st_mode & search) == 0) return false;
        if (at == at.parent_path()) return true;
    }
}

}  // namespace

UserIds OrdinaryUser() {
    if (geteuid() != 0) return {geteuid(), getegid()};
    if (const passwd* user = getpwnam(TEST_USER); user != nullptr && user->pw_uid != 0) {
        return {user->pw_uid, user->pw_gid};
    }
    return {NOBODY, NOBODY};
}

fs::path OrdinaryUserScratchDirectory(const std::string& name) {
    const UserIds ids = OrdinaryUser();
    const fs::path parent =
        Reachable(ids, fs::temp_directory_path()) ? fs::temp_directory_path() : fs::path("/tmp");
    const fs::path directory = ScratchDirectoryIn(parent, name);
    if (chown(directory.c_str(), ids.uid, ids.gid) != 0 || chmod(directory.c_str(), 0700) != 0) {
        // Saved first, as the removal may change errno.
        const int error = errno;
        RemoveScratchDirectory(directory);
        throw fs::filesystem_error("cannot hand the scratch directory to the ordinary user",
                                   directory, std::error_code(error, std::generic_category()));
    }
    return directory;
}

ChildEnd RunAsOrdinaryUser(const std::function<int()>& body) {
    const UserIds ids = OrdinaryUser();
    return RunInChild([&] {
        if (!BecomeUser(ids)) {
            std::fprintf(stderr, "cannot run as uid %u gid %u: %s\n", unsigned{ids.uid},
                         unsigned{ids.gid}, std::strerror(errno));
            return 125;
        }
        return body();
    });
}

}  // namespace support
