/*
 * Keeps one process-wide table of drives and turns a drive plus its current directory into a host
 * path. The table is built at first use from the host's working directory and the environment;
 * after that, control runs the other way, and selecting or remapping the current drive moves the
 * host's working directory. Lookups hand out pointers into the table itself, so a change made
 * through one is seen by every later call.
 */
#include "platform/dos/drive_table.h"

#include <fcntl.h>
#include <unistd.h>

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
    // A relative root is fixed against the host working directory now, because that directory
    // moves when another drive is selected.
    drive.root = host_root.is_absolute() ? host_root : fs::absolute(host_root);
    drive.directory.clear();
}

void map_setting_drives(DriveTable& table) {
    const char* setting = std::getenv("ORBIK_DRIVES");
    if (setting == nullptr) return;
    for (const internal::SettingDrive& drive : internal::parse_drive_setting(setting)) {
        set_drive(table, drive.number, drive.root);
    }
}

// Works on the table passed in and must not call table(), whose static is still being initialised
// when this first runs.
void start_table(DriveTable& table) {
    table = DriveTable{};
    set_drive(table, DRIVE_C, "/");
    std::error_code error;
    const fs::path working = fs::current_path(error);
    if (!error) {
        // relative_path drops the leading "/", so "/srv/games" becomes the components "srv" and
        // "games". If the working directory cannot be read, C: starts at its root.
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
    set_drive(drives, number, host_root);
    // Remapping has put the drive back at its root, so the host must move there too if the drive
    // is current.
    if (drives.current == number) internal::follow_current_directory();
    return Status::ok;
}

void reset_drive_table() { start_table(table()); }

Status select_disk(int drive) {
    if (internal::find_drive(drive) == nullptr) return Status::invalid_drive;
    table().current = drive;
    internal::follow_current_directory();
    return Status::ok;
}

int current_disk() { return table().current; }

namespace internal {

std::vector<SettingDrive> parse_drive_setting(std::string_view setting) {
    std::vector<SettingDrive> drives;
    while (!setting.empty()) {
        const std::size_t end = setting.find(';');
        const std::string_view piece = setting.substr(0, end);
        setting = end == std::string_view::npos ? std::string_view{} : setting.substr(end + 1);
        // Three characters is the shortest valid piece, as in "A=/"; "A=" has no path and is
        // skipped.
        if (piece.size() < 3 || piece[1] != '=') continue;
        const int number = drive_number(piece[0]);
        if (number == 0 || number == DRIVE_C) continue;
        drives.push_back({number, fs::path(piece.substr(2))});
    }
    return drives;
}

Drive* find_drive(int drive) {
    if (drive < 1 || drive > DRIVE_COUNT) return nullptr;
    Drive& found = table().drives[drive];
    return found.mapped ? &found : nullptr;
}

int drive_number(char letter) {
    const char upper = base::ascii_upper(letter);
    return upper >= 'A' && upper <= 'Z' ? upper - 'A' + 1 : 0;
}

bool drive_ready(const Drive& drive) {
    // Opening the directory for reading is what listing it needs; no entry is read.
    const int descriptor = ::open(drive.root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) return false;
    ::close(descriptor);
    return true;
}

// Joins names without looking at the host, so the result may not exist; no components gives the
// root itself.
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
