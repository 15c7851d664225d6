// Files that are no plain file of the user's: a FIFO, a device, a directory, or a symlink that
// another user (uid 65534) planted in a directory everyone can write, leading to a file of
// theirs. The special-file table (special_file_table.h) puts each in place of every file name
// the programs use.
#pragma once

#include <filesystem>
#include <string>

namespace harness {

enum class SpecialFile { fifo, device, directory, foreign_link };

struct SpecialFileCase {
    const char* what;
    SpecialFile kind;
};
inline constexpr SpecialFileCase kSpecialFileCases[] = {
    {"FIFO", SpecialFile::fifo},
    {"device", SpecialFile::device},
    {"directory", SpecialFile::directory},
    {"symlink of another user in a shared directory", SpecialFile::foreign_link},
};

// Only root can make a device or give a link another owner.
bool can_plant(SpecialFile kind);

// Puts `kind` under `name` in `directory` (the device is one like /dev/null). A foreign link leads
// to "victim.cfg" beside it, which holds `victim_bytes` and belongs to the other user; the
// directory then becomes world-writable and sticky (as /tmp) until restore_directory.
void plant_special_file(const std::filesystem::path& directory, const std::string& name,
                        SpecialFile kind, const std::string& victim_bytes);
// Removes what was planted (the victim stays) and gives the directory back its mode 0700.
void restore_directory(const std::filesystem::path& directory, const std::string& name);

}  // namespace harness
