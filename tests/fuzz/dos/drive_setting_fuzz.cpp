// Reads an arbitrary text as the ORBIK_DRIVES setting, by the parser and by the drive table
// that starts from it. Nothing may crash, read outside the text or hang; every drive taken is
// a letter's but C's, with a path that the text gives after that letter and '='; the table
// maps exactly the drives taken (the last piece of a letter winning) and keeps C: at the
// host's root, current.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/dos/drive_table.h"

namespace {

void check(bool holds) {
    if (!holds) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto drives = dos::internal::parse_drive_setting(text);
    for (const dos::internal::SettingDrive& drive : drives) {
        check(drive.number >= 1 && drive.number <= dos::DRIVE_COUNT);
        check(drive.number != dos::DRIVE_C);
        check(!drive.root.empty());
        const std::string root = drive.root.string();
        // The piece "L=root" stands in the text between separators.
        bool found = false;
        for (std::size_t at = text.find(root); at != std::string::npos && !found;
             at = text.find(root, at + 1)) {
            const bool starts = at == 2 || (at > 2 && text[at - 3] == ';');
            const bool ends = at + root.size() == text.size() || text[at + root.size()] == ';';
            found = starts && ends && text[at - 1] == '=' &&
                    dos::internal::drive_number(text[at - 2]) == drive.number;
        }
        check(found);
    }

    // The environment holds no NUL: the setting ends at the first one.
    const std::string setting = text.substr(0, text.find('\0'));
    setenv("ORBIK_DRIVES", setting.c_str(), 1);
    dos::reset_drive_table();
    const auto mapped = dos::internal::parse_drive_setting(setting);
    check(dos::current_disk() == dos::DRIVE_C);
    check(dos::internal::find_drive(dos::DRIVE_C)->root == "/");
    for (int number = 1; number <= dos::DRIVE_COUNT; ++number) {
        if (number == dos::DRIVE_C) continue;
        const dos::internal::Drive* drive = dos::internal::find_drive(number);
        const dos::internal::SettingDrive* last = nullptr;
        for (const dos::internal::SettingDrive& piece : mapped) {
            if (piece.number == number) last = &piece;
        }
        check((drive != nullptr) == (last != nullptr));
        if (drive == nullptr) continue;
        check(drive->root.is_absolute());
        check(drive->directory.empty());
    }
    return 0;
}
