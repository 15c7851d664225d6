/*
 * Holds the one table of drives, each with a host root and a current directory below it, and the
 * number of the current drive. The table is built on first use from the host working directory and
 * the ORBIK_DRIVES setting. Selecting a drive, or mapping the current one anew, also moves the
 * host working directory.
 */
#include "platform/dos/drive_table.h"

#include <array>
#include <cstdlib>
#include <string_view>
#include <system_error>

#include "base/ascii_case.h"

namespace dos {
namespace {

namespace fs = std::filesystem;

struct DriveTable {
    std::array<internal::Drive, DRIVE_COUNT + 1> drives;  // element 0 is not used
    int current = DRIVE_C;
};

void set_drive(DriveTable& table, int number, const fs::path& host_root) {
    internal::Drive& drive = table.drives[number];
    drive.mapped = true;
    // Made absolute at once, because the host working directory moves with the current drive and a
    // relative root would then point elsewhere.
    drive.root = host_root.is_absolute() ? host_root : fs::absolute(host_root);
    drive.directory.clear();
}

// "A=/srv/floppy;D=/media/cd": pieces without a letter, '=' and a path are skipped, as is C.
void map_setting_drives(DriveTable& table) {
    const char* setting = std::getenv("ORBIK_DRIVES");
    if (setting == nullptr) return;
    std::string_view rest = setting;
    while (!rest.empty()) {
        const std::size_t end = rest.find(';');
        // In the example the first ';' is at 13, so the piece is "A=/srv/floppy" and the rest
        // starts at "D". A letter given twice keeps its last path.
        const std::string_view piece = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
        if (piece.size() < 3 || piece[1] != '=') continue;
        const int number = internal::drive_number(piece[0]);
        if (number == 0 || number == DRIVE_C) continue;
        set_drive(table, number, fs::path(piece.substr(2)));
    }
}

void start_table(DriveTable& table) {
    table = DriveTable{};
    set_drive(table, DRIVE_C, "/");
    std::error_code error;
    // Started in /home/games, C gets the components "home" and "games". If the working directory
    // cannot be read, C starts at its root.
    const fs::path working = fs::current_path(error);
    if (!error) {
        for (const fs::path& part : working.relative_path()) {
            if (!part.empty()) table.drives[DRIVE_C].directory.push_back(part.string());
        }
    }
    map_setting_drives(table);
}

DriveTable& table() {
    static DriveTable instance = [] {
        DriveTable started;
        start_table(started);
        return started;
    }();
    return instance;
}

}  // namespace

Status map_drive(char letter, const fs::path& host_root) {
    const int number = internal::drive_number(letter);
    if (number == 0 || number == DRIVE_C) return Status::invalid_drive;
    DriveTable& drives = table();
    // table() has run by now, so this mapping replaces one from the setting. It also puts the
    // drive back at its root, hence the move below when it is the current drive.
    set_drive(drives, number, host_root);
    if (drives.current == number) internal::follow_current_directory();
    return Status::ok;
}

// Drops mappings made by map_drive. C is current again and takes its directory from the host
// working directory, so the two agree without a move.
void reset_drive_table() { start_table(table()); }

Status select_disk(int drive) {
    if (internal::find_drive(drive) == nullptr) return Status::invalid_drive;
    table().current = drive;
    // The result is not used: a drive whose host directory cannot be entered still becomes
    // current, and resolve_directory reports the trouble when a path is used.
    internal::follow_current_directory();
    return Status::ok;
}

int current_disk() { return table().current; }

namespace internal {

// The pointer leads into the shared table, so changes made through it last, and a reset rewrites
// the drive in place.
Drive* find_drive(int drive) {
    if (drive < 1 || drive > DRIVE_COUNT) return nullptr;
    Drive& found = table().drives[drive];
    return found.mapped ? &found : nullptr;
}

int drive_number(char letter) {
    const char upper = base::ascii_upper(letter);
    // 'c' gives 3; 0 means no letter and fits the unused element of the table.
    return upper >= 'A' && upper <= 'Z' ? upper - 'A' + 1 : 0;
}

bool drive_ready(const Drive& drive) {
    std::error_code error;
    // Opening the listing tests that the root exists and can be read; an empty directory is ready
    // too.
    const fs::directory_iterator listing(drive.root, error);
    return !error;
}

fs::path host_path(const Drive& drive, const std::vector<std::string>& components) {
    fs::path path = drive.root;
    for (const std::string& component : components) path /= component;
    return path;
}

bool follow_current_directory() {
    const Drive& drive = table().drives[table().current];
    std::error_code error;
    fs::current_path(host_path(drive, drive.directory), error);
    return !error;
}

}  // namespace internal
}  // namespace dos
