#include "store/private_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>

#include "base/host_file.h"
#include "store/record_format.h"

std::FILE* create_private_file(const char* name) {
    const int fd = base::create_private_file(name);
    if (fd < 0) return nullptr;
    std::FILE* stream = ::fdopen(fd, "w+b");
    if (stream == nullptr) {
        ::close(fd);
        ::unlink(name);
    }
    return stream;
}

int sync_file_data(std::FILE* stream) {
    if (std::fflush(stream) != 0) return -1;
    return ::fdatasync(::fileno(stream)) == 0 ? 0 : -1;
}

std::string resolve_link(const char* name) {
    struct stat info {};
    if (::lstat(name, &info) != 0 || !S_ISLNK(info.st_mode)) return name;
    const std::unique_ptr<char, decltype(&std::free)> target(::realpath(name, nullptr), &std::free);
    return target ? std::string(target.get()) : std::string();
}

std::string copy_name_of(const std::string& target) { return target + PACK_COPY_SUFFIX; }
