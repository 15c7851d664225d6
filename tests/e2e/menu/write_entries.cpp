// write_entries FILE: appends to the entry file FILE one record for each line of standard
// input, its eight fields separated by '|' (description|drive|path|filename|arguments|
// password|menu|is_menu), as the configuration program would write them, but without waiting
// for the device after each one: a fixture of 30,000 entries is written in a moment.
#include <iostream>
#include <string>
#include <vector>

#include "store/data_files.h"
#include "tests/support/unsynced_file_layer.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: write_entries FILE < records\n";
        return 2;
    }
    UnsyncedFileLayer layer;
    RecordFile file(layer);
    if (file.open(argv[1]) != RF_OK || define_entry_fields(file, RF_NO_READ) != RF_OK) {
        std::cerr << "write_entries: cannot open " << argv[1] << "\n";
        return 1;
    }
    std::string line;
    while (std::getline(std::cin, line)) {
        if (line.empty()) continue;
        std::vector<std::string> fields(1);
        for (const char c : line) {
            if (c == '|') {
                fields.emplace_back();
            } else {
                fields.back() += c;
            }
        }
        if (fields.size() != static_cast<size_t>(MenuEntryRecord::FIELD_COUNT)) {
            std::cerr << "write_entries: not eight fields: " << line << "\n";
            return 1;
        }
        for (std::int16_t k = 1; k <= MenuEntryRecord::FIELD_COUNT; ++k) {
            file.put_field(k, fields[static_cast<size_t>(k - 1)].c_str());
        }
        if (file.save(RF_APPEND) != RF_OK) {
            std::cerr << "write_entries: cannot write " << argv[1] << "\n";
            return 1;
        }
    }
    return file.close() == RF_OK ? 0 : 1;
}
