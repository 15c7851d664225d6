/*
 * Resolves storage names to host paths and takes the time from the environment when that holds a
 * usable number.
 */
#include "tools/host_path_file_system.h"

#include <cerrno>
#include <cstdlib>

HostPathFileSystem::HostPathFileSystem(const std::filesystem::path& file)
    : file_(file), directory_(file.parent_path()) {}

std::string HostPathFileSystem::Resolve(const std::string& path) {
    if (path == kStorageName) return file_.string();
    return (directory_ / path).string();
}

int32_t HostPathFileSystem::Now() {
    if (const char* epoch = std::getenv("SOURCE_DATE_EPOCH")) {
        char* end = nullptr;
        errno = 0;
        const long long seconds = std::strtoll(epoch, &end, 10);
        // Text that is empty, has trailing characters ("12x") or exceeds 32 bits falls through to
        // the clock.
        if (*epoch != '\0' && *end == '\0' && errno == 0 && seconds >= INT32_MIN &&
            seconds <= INT32_MAX)
            return static_cast<int32_t>(seconds);
    }
    return PosixFileSystem::Now();
}
