// The drive table: the drive letters A to Z mapped to host directories, the current drive, and
// each drive's current directory. C: is the host's root "/" and always exists; other letters
// exist only when mapped, by a test or by the ORBIK_DRIVES setting ("A=/srv/floppy;D=/media/cd",
// read when the table starts). The host process's working directory follows the current
// drive's current directory, so bare file names resolve there. One table per process,
// single-threaded; it starts at first use from the host's working directory.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos/status.h"

namespace dos {

inline constexpr int DRIVE_COUNT = 26;  // drives are numbered 1 = A to 26 = Z
inline constexpr int DRIVE_C = 3;

// Maps drive `letter` (either case) to the host directory `host_root`, made absolute; the
// directory need not exist (a drive without its directory meets a critical error when a
// request touches it). The drive's current directory becomes its root. Returns
// invalid_drive, changing nothing, for C: and for anything that is not a letter.
Status map_drive(char letter, const std::filesystem::path& host_root);

// Starts the table again: only C: and the drives of ORBIK_DRIVES (malformed pieces of the
// setting are ignored), C: current, its current directory the host's working directory.
// For a process whose working directory was changed behind the layer's back (a test harness
// after fork, for example).
void reset_drive_table();

// DOS 0Eh: makes `drive` (1 = A) current. Returns ok, or invalid_drive with the current drive
// unchanged when no such drive exists. The disk is not read: a drive whose host directory is
// missing becomes current all the same (the host working directory then stays where it was).
Status select_disk(int drive);

// DOS 19h: the current drive, 1 = A.
int current_disk();

namespace internal {

struct Drive {
    bool mapped = false;
    std::filesystem::path root;          // the host directory of the drive's root
    std::vector<std::string> directory;  // current directory: host names of its components
};

struct SettingDrive {
    int number = 0;              // 1 = A; never C
    std::filesystem::path root;  // as the setting gives it (not empty)
};

// The drives of the setting's text ("A=/srv/floppy;D=/media/cd"), in its order: pieces
// between ';' that are a letter, '=' and a path; every other piece, and C, left out. A later
// piece for the same letter comes later in the list (and wins when mapped in order).
std::vector<SettingDrive> parse_drive_setting(std::string_view setting);

// The drive numbered `drive` (1 = A), or nullptr when it is not mapped.
Drive* find_drive(int drive);

// The number of drive `letter` (either case), or 0 when it is not a letter.
int drive_number(char letter);

// True when the drive's root is a host directory that can be listed.
bool drive_ready(const Drive& drive);

// The host path of `components` below the drive's root.
std::filesystem::path host_path(const Drive& drive, const std::vector<std::string>& components);

// Moves the host working directory to the current drive's current directory; false when the
// host refuses (the directory is missing).
bool follow_current_directory();

}  // namespace internal
}  // namespace dos
