/*
 * Plants a chosen kind of special file under a given name and clears it away again. Whatever
 * already stands under the name is deleted first, and a failed system call throws with the call's
 * name, leaving the steps before it in place. Ask can_plant beforehand, since two of the kinds
 * need root, and call restore_directory afterwards.
 */
#include "tests/programs/harness/special_data_file.h"

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <fstream>
#include <stdexcept>

namespace harness {

namespace {

constexpr uid_t kOtherUser = 65534;

void check(bool done, const char* what) {
    if (!done) throw std::runtime_error(what);
}

}  // namespace

bool can_plant(SpecialFile kind) {
    return kind == SpecialFile::fifo || kind == SpecialFile::directory || ::geteuid() == 0;
}

void plant_special_file(const std::filesystem::path& directory, const std::string& name,
                        SpecialFile kind, const std::string& victim_bytes) {
    const std::filesystem::path path = directory / name;
    std::filesystem::remove_all(path);
    switch (kind) {
        case SpecialFile::fifo:
            check(::mkfifo(path.c_str(), 0600) == 0, "mkfifo");
            break;
        case SpecialFile::device:
            check(::mknod(path.c_str(), S_IFCHR | 0600, ::makedev(1, 3)) == 0, "mknod");
            break;
        case SpecialFile::directory:
            std::filesystem::create_directory(path);
            break;
        case SpecialFile::foreign_link: {
            const std::filesystem::path victim = directory / "victim.cfg";
            std::ofstream(victim, std::ios::binary) << victim_bytes;
            check(::chown(victim.c_str(), kOtherUser, kOtherUser) == 0, "chown");
            check(::chmod(victim.c_str(), 0600) == 0, "chmod");
            std::filesystem::create_symlink(victim, path);
            // lchown changes the link itself; chown would follow it to victim.cfg and leave the
            // link with the user who made it.
            check(::lchown(path.c_str(), kOtherUser, kOtherUser) == 0, "lchown");
            check(::chmod(directory.c_str(), 01777) == 0, "chmod");
            break;
        }
    }
}

void restore_directory(const std::filesystem::path& directory, const std::string& name) {
    ::chmod(directory.c_str(), 0700);
    // With an error code passed, a failed removal does not throw during cleanup. A link is removed
    // without being followed.
    std::error_code ignored;
    std::filesystem::remove_all(directory / name, ignored);
}

}  // namespace harness
