#include "menu/launch_file.h"

#include <unistd.h>

#include <cstdio>

#include "store/private_file.h"

std::string launch_file_text(std::span<const std::string> lines) {
    std::string text;
    for (const std::string& line : lines) text.append(line).append("\r\n");
    return text;
}

bool write_launch_file(std::string_view text) {
    // Owner-only and never through a file or symlink left under that name.
    std::FILE* file = create_private_file(LAUNCH_TEMP_FILE_NAME);
    if (file == nullptr) return false;
    bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    written = written && std::fflush(file) == 0 && ::fsync(::fileno(file)) == 0;
    written = std::fclose(file) == 0 && written;
    if (written && std::rename(LAUNCH_TEMP_FILE_NAME, LAUNCH_FILE_NAME) == 0) {
        sync_directory_of(LAUNCH_FILE_NAME);  // the rename is done; a failed sync changes nothing
        return true;
    }
    std::remove(LAUNCH_TEMP_FILE_NAME);
    return false;
}
