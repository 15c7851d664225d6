#include "menu/launch_file.h"

#include <unistd.h>

#include <cstdio>

bool write_launch_file(std::span<const std::string> lines) {
    std::FILE* file = std::fopen(LAUNCH_TEMP_FILE_NAME, "wb");
    if (file == nullptr) return false;
    bool written = true;
    for (const std::string& line : lines) {
        written = written && std::fwrite(line.data(), 1, line.size(), file) == line.size() &&
                  std::fputs("\r\n", file) >= 0;
    }
    written = written && std::fflush(file) == 0 && ::fsync(::fileno(file)) == 0;
    written = std::fclose(file) == 0 && written;
    if (written && std::rename(LAUNCH_TEMP_FILE_NAME, LAUNCH_FILE_NAME) == 0) return true;
    std::remove(LAUNCH_TEMP_FILE_NAME);
    return false;
}
