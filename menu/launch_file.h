// The launch batch file "orlaunch.bat" in the current directory, which the outer batch loop
// runs when orbik ends with exit code 0. It is replaced whole: written to a private temporary
// file (owner-only from its creation, never written through a file or symlink of that name),
// synced and renamed into place, the directory synced, so the loop never finds a half-written
// one.
#pragma once

#include <span>
#include <string>
#include <string_view>

inline constexpr char LAUNCH_FILE_NAME[] = "orlaunch.bat";
inline constexpr char LAUNCH_TEMP_FILE_NAME[] = "orlaunch.tmp";

// The text of a batch file of `lines`, each followed by CR LF.
std::string launch_file_text(std::span<const std::string> lines);

// Writes `text` as the new "orlaunch.bat". True on success. False when the temporary file
// cannot be created, written, synced or renamed: "orlaunch.bat" is then as it was and the
// temporary file is gone. A stale temporary file is removed first.
bool write_launch_file(std::string_view text);
