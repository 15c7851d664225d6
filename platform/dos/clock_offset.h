// Where the DOS clock stands against the host's clock: an offset, kept for the user in a file
// of our own, "orbik/dos-clock" under the XDG state directory ($XDG_STATE_HOME, or
// ~/.local/state), so that every program of the system reads the same time. The file holds
// the offset in milliseconds as one decimal line; it is replaced whole, never written in
// place (a private temporary file beside it, synced and renamed over it), so a reader, or the
// system after a power loss, sees the old offset or the new one. Only a regular file is read.
#pragma once

#include <chrono>
#include <filesystem>
#include <string_view>

#include "platform/dos/status.h"

namespace dos::internal {

// The largest offset either way: far more than the DOS dates 1980 to 2099 need, and far from
// overflowing the host clock.
inline constexpr std::chrono::milliseconds LARGEST_CLOCK_OFFSET =
    std::chrono::hours(24 * 366 * 200);

// The offset file's path: under $XDG_STATE_HOME when that is an absolute path, else under
// $HOME/.local/state; empty when neither gives one.
std::filesystem::path clock_offset_file();

// The stored offset; 0 when the file is missing, unreadable, not a regular file (a FIFO there
// never blocks the reader), damaged, or holds an offset of more than 200 years either way.
std::chrono::milliseconds load_clock_offset();

// The offset that the first 32 bytes of an offset file (`text`) hold; 0 when they are no
// decimal number (trailing blanks and line ends aside) or one of more than 200 years either way.
std::chrono::milliseconds parse_clock_offset(std::string_view text);

// Stores `offset` (making the directories it needs), on the device before it returns ok.
// Returns access_denied when the file cannot be written (the stored offset is then
// unchanged); a symlink or FIFO named like the file is replaced, never written through.
Status save_clock_offset(std::chrono::milliseconds offset);

}  // namespace dos::internal
