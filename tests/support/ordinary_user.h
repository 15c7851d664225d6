// Cases that need an ordinary user's permissions (a directory that cannot be listed, a file
// that cannot be removed): root passes every permission check, so when the tests run as root
// such a case runs in a forked child with the ids of an ordinary user, and the permissions
// bind there as they do for any user.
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

// Runs `body` as RunInChild does, in a child that first takes the ordinary user's ids (no
// supplementary groups, then the group, then the user, each checked). When they cannot be
// taken the child says why and ends with 125, before the body runs. A body that uses the
// test framework's checks ends with `testing::Test::HasFailure()`, and the parent checks
// the exit code and shows the output.
ChildEnd RunAsOrdinaryUser(const std::function<int()>& body);

}  // namespace support
