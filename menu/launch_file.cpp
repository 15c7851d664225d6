#include "menu/launch_file.h"

#include "base/host_file.h"

std::string launch_file_text(std::span<const std::string> lines) {
    std::string text;
    for (const std::string& line : lines) text.append(line).append("\r\n");
    return text;
}

bool write_launch_file(std::string_view text) {
    // Once renamed into place the new file is what the loop runs, whether or not the directory
    // could be synced after it.
    return base::replace_file(LAUNCH_FILE_NAME, text, LAUNCH_TEMP_FILE_NAME) !=
           base::Replacement::failed;
}
