// Reads arbitrary bytes as rescomp reads a definition file: JSON, then the definitions. A
// document taken is dumped and read again, and must give the same definitions. Nothing may
// crash, throw out of the reader, or read outside a buffer.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "tools/resource_definitions.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto document = nlohmann::ordered_json::parse(data, data + size, nullptr, false);
    if (document.is_discarded()) return 0;
    ResourceDefinitions definitions;
    std::string error;
    if (!ParseDefinitions(document, "fuzz.json", definitions, error)) {
        if (error.empty()) std::abort();  // a refusal always says why
        return 0;
    }
    ResourceDefinitions again;
    if (!ParseDefinitions(DefinitionsToJson(definitions), "dump.json", again, error) ||
        !(again == definitions)) {
        std::abort();
    }
    return 0;
}
