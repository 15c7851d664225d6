// Reads an arbitrary file as a batch, line by line, and takes every line apart as the batch
// loop does, once as written and once with a chained batch's parameters replaced. Nothing may
// crash or read outside a buffer, and what comes out must be what the loop can run: lines no
// longer than a DOS command line, a drive letter in upper case, program names and arguments
// that are whole words (no blank inside, none empty).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/dos/batch_line.h"
#include "platform/dos/batch_reader.h"

namespace {

bool is_word(const std::string& word) {
    return !word.empty() && word.find_first_of(" \t") == std::string::npos;
}

void check(const dos::BatchCommand& command) {
    using Kind = dos::BatchCommand::Kind;
    bool sound = true;
    switch (command.kind) {
        case Kind::nothing:
            sound = command.target.empty() && command.arguments.empty();
            break;
        case Kind::drive:
            sound = command.target.size() == 1 &&
                    !(command.target[0] >= 'a' && command.target[0] <= 'z');
            break;
        case Kind::change_directory:
            sound = command.arguments.empty();
            break;
        case Kind::program:
            sound = is_word(command.target);
            for (const std::string& argument : command.arguments)
                sound = sound && is_word(argument);
            break;
    }
    if (!sound) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    std::FILE* file = ::fmemopen(text.data(), text.size(), "r");
    if (file == nullptr) return 0;
    const std::vector<std::string> parameters = {"NEXT.BAT", "%1", "a b", ""};
    dos::BatchReader reader(file);
    std::string line;
    int lines = 0;
    for (dos::BatchReader::Result read;
         (read = reader.next(line)) != dos::BatchReader::Result::end;) {
        if (read == dos::BatchReader::Result::too_long) {
            if (!line.empty()) std::abort();
        } else if (line.size() > dos::BATCH_LINE_MAX || line.find('\n') != std::string::npos) {
            std::abort();
        }
        if (reader.line_number() != ++lines) std::abort();
        check(dos::parse_batch_line(line));
        check(dos::parse_batch_line(dos::replace_parameters(line, parameters)));
    }
    std::fclose(file);
    return 0;
}
