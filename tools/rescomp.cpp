// rescomp: compiles resource definitions (JSON) into a storage file.
//   rescomp OUTPUT.dat DEFINITION.json...
#include <cstdio>
#include <fstream>
#include <string>

#include "tools/resource_storage.h"

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: rescomp OUTPUT.dat DEFINITION.json...\n");
        return 2;
    }
    const std::string output = argv[1];
    ResourceDefinitions definitions;
    std::string error;
    for (int i = 2; i < argc; ++i) {
        std::ifstream in(argv[i]);
        const auto document = nlohmann::ordered_json::parse(in, nullptr, false);
        if (!in && !in.eof()) {
            error = std::string(argv[i]) + ": cannot be read";
        } else if (document.is_discarded()) {
            error = std::string(argv[i]) + ": not valid JSON";
        } else {
            ParseDefinitions(document, argv[i], definitions, error);
        }
        if (!error.empty()) {
            std::remove(output.c_str());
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
