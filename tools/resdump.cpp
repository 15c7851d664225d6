// resdump: prints a storage file's windows, bitmaps and icons as resource definitions.
//   resdump FILE.dat
#include <cstdio>
#include <string>

#include "tools/resource_storage.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: resdump FILE.dat\n");
        return 2;
    }
    ResourceDefinitions definitions;
    std::string error;
    if (!ReadResourceFile(argv[1], definitions, error)) {
        std::fprintf(stderr, "resdump: %s\n", error.c_str());
        return 1;
    }
    std::printf("%s\n", DefinitionsToJson(definitions).dump(2).c_str());
    return 0;
}
