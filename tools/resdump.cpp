// resdump: prints a storage file's windows, bitmaps and icons as resource definitions.
//   resdump FILE.dat
// Exit 0 with the definitions on the standard output (what they cannot hold is listed on the
// standard error); 1 with a message when the file cannot be read, is no storage or is damaged.
#include <cstdio>
#include <exception>
#include <string>

#include "tools/resource_storage.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: resdump FILE.dat\n");
        return 2;
    }
    try {
        ResourceDefinitions definitions;
        std::string error;
        std::vector<std::string> notes;
        const bool read = ReadResourceFile(argv[1], definitions, error, &notes);
        for (const std::string& note : notes)
            std::fprintf(stderr, "resdump: %s: %s\n", argv[1], note.c_str());
        if (!read) {
            std::fprintf(stderr, "resdump: %s: %s\n", argv[1], error.c_str());
            return 1;
        }
        const std::string text = DefinitionsToJson(definitions).dump(2) + "\n";
        if (std::fputs(text.c_str(), stdout) < 0 || std::fflush(stdout) != 0) {
            std::fprintf(stderr, "resdump: cannot write the definitions\n");
            return 1;
        }
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "resdump: %s: %s\n", argv[1], e.what());
        return 1;
    }
}
