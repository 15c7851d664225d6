// Cases that need an ordinary user's permissions (a directory that cannot be listed, a file
// that cannot be removed or written): root passes every permission check, so when the tests
// run as root such a case runs in a forked child that gives root's rights up, in one of two
// ways:
// - it becomes an ordinary user (RunAsOrdinaryUser), the way of choice: the permissions bind
//   as they do for any user, on files in a directory of that user's
//   (OrdinaryUserScratchDirectory);
// - it stays root but gives up the rights by which root reads, writes and searches past
//   permission bits (RunObeyingFilePermissions, ObeyFilePermissions), for a case whose files
//   must stay root's: a program run by the program harness reports, writes its screenshots and
//   keeps its state in the test's own directories, which lie in a temporary directory that
//   only its owner may enter, and another user would have to be let into all of them.
// For an ordinary user running the tests neither changes anything.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <string>

#include "tests/support/child_process.h"
#include "tests/support/scratch_directory.h"

namespace support {

struct UserIds {
    uid_t uid;
    gid_t gid;
};

// The ids such a case runs under: this process's own when it is not root; as root, those of
// the system user "orbiktest" that scripts/install-deps.sh makes, or else 65534's (nobody).
UserIds OrdinaryUser();

// A fresh scratch directory (see ScratchDirectory) that the ordinary user owns, mode 0700, and
// can reach: in the temporary directory when that user may pass through every directory above
// it, otherwise in /tmp. Removed when the process that made it exits. Throws a
// filesystem_error when none can be made.
std::filesystem::path OrdinaryUserScratchDirectory(const std::string& name);

// For a forked child (a program harness's, say), before the case: takes the ordinary user's
// ids for good (no supplementary groups, then the group, then the user, each checked, and root
// cannot be taken back). When they cannot be taken the child says why on stderr and ends
// with 125.
void BecomeOrdinaryUser();

// For a forked child, before the case: as root, gives up CAP_DAC_OVERRIDE and
// CAP_DAC_READ_SEARCH for good (effective and permitted, so that access() answers as for a
// user too) and stays the owner of root's files. When they cannot be given up the child says
// why on stderr and ends with 125.
void ObeyFilePermissions();

// Runs `body` as RunInChild does, in a child that first calls BecomeOrdinaryUser, or
// ObeyFilePermissions. A body that uses the test framework's checks ends with
// `testing::Test::HasFailure()`, and the parent checks the exit code and shows the output.
ChildEnd RunAsOrdinaryUser(const std::function<int()>& body);
ChildEnd RunObeyingFilePermissions(const std::function<int()>& body);

}  // namespace support
