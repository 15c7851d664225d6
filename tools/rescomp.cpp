// rescomp: compiles resource definitions (JSON) into a storage file.
//   rescomp OUTPUT.dat DEFINITION.json...
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "base/host_file.h"
#include "tools/resource_storage.h"

namespace {

// The whole of the definition file `path` into `text`; false when it cannot be read or is no
// regular file (a FIFO would block the build, a directory is no definition).
bool ReadDefinitionFile(const char* path, std::string& text) {
    const int fd = base::open_regular_file(path, O_RDONLY);
    if (fd < 0) return false;
    char buffer[65536];
    ssize_t got;
    while ((got = ::read(fd, buffer, sizeof buffer)) != 0) {
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) break;
        text.append(buffer, static_cast<size_t>(got));
    }
    ::close(fd);
    return got == 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: rescomp OUTPUT.dat DEFINITION.json...\n");
        return 2;
    }
    const std::string output = argv[1];
    ResourceDefinitions definitions;
    std::string error;
    for (int i = 2; i < argc; ++i) {
        std::string text;
        if (!ReadDefinitionFile(argv[i], text)) {
            error = std::string(argv[i]) + ": cannot be read";
        } else if (const auto document = nlohmann::ordered_json::parse(text, nullptr, false);
                   document.is_discarded()) {
            error = std::string(argv[i]) + ": not valid JSON";
        } else {
            ParseDefinitions(document, argv[i], definitions, error);
        }
        if (!error.empty()) {
            RemoveStaleOutput(output);
            std::fprintf(stderr, "rescomp: %s\n", error.c_str());
            return 1;
        }
    }
    if (!WriteResourceFile(definitions, output, error)) {
        std::fprintf(stderr, "rescomp: %s: %s\n", output.c_str(), error.c_str());
        return 1;
    }
    return 0;
}
