/*
 * Reads one batch line into a command and, as a separate step, fills in the parameters of a line.
 * replace_parameters works on the raw text, so it has to run before parse_batch_line: a parameter
 * may hold blanks or a keyword that changes how the line is split or understood. Both functions
 * depend on their arguments alone and keep nothing between calls.
 */
#include "platform/dos/batch_line.h"

#include <ostream>

#include "base/ascii_case.h"

namespace dos {
namespace {

bool is_blank(char c) { return c == ' ' || c == '\t'; }

std::string_view trim(std::string_view text) {
    while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && (is_blank(text.back()) || text.back() == '\r')) text.remove_suffix(1);
    return text;
}

std::vector<std::string> split_words(std::string_view text) {
    std::vector<std::string> words;
    std::size_t k = 0;
    while (k < text.size()) {
        while (k < text.size() && is_blank(text[k])) ++k;
        const std::size_t start = k;
        while (k < text.size() && !is_blank(text[k])) ++k;
        if (k > start) words.emplace_back(text.substr(start, k - start));
    }
    return words;
}

// Whether `line` begins with the keyword `word` (any case), followed by its end, a blank or,
// when `path_may_follow`, a path separator or a dot ("cd\games", "cd..").
bool starts_with_keyword(std::string_view line, std::string_view word, bool path_may_follow) {
    // substr stops at the end of the line, so a line shorter than the word is compared as it
    // stands, without a length test first.
    if (!base::equal_ignoring_case(line.substr(0, word.size()), word)) return false;
    if (line.size() == word.size()) return true;
    const char next = line[word.size()];
    return is_blank(next) || (path_may_follow && (next == '\\' || next == '/' || next == '.'));
}

}  // namespace

std::ostream& operator<<(std::ostream& out, const BatchCommand& command) {
    // Must follow the order of BatchCommand::Kind, whose value is the index.
    static constexpr const char* kinds[] = {"nothing", "drive", "change_directory", "program"};
    out << kinds[static_cast<int>(command.kind)] << " '" << command.target << "'";
    for (const std::string& argument : command.arguments) out << " '" << argument << "'";
    return out;
}

BatchCommand parse_batch_line(std::string_view line) {
    line = trim(line);
    // Trimmed again because blanks may follow the "@": "@ cd games" is read like "cd games". Only
    // one "@" is dropped.
    if (!line.empty() && line.front() == '@') line = trim(line.substr(1));
    BatchCommand command;
    if (line.empty() || starts_with_keyword(line, "echo", false) ||
        starts_with_keyword(line, "rem", false)) {
        return command;
    }
    // The length test leaves "c:menu" to be read as a program name.
    if (line.size() == 2 && line[1] == ':') {
        command.kind = BatchCommand::Kind::drive;
        command.target = std::string(1, base::ascii_upper(line[0]));
        return command;
    }
    for (std::string_view keyword : {std::string_view("chdir"), std::string_view("cd")}) {
        if (starts_with_keyword(line, keyword, true)) {
            command.kind = BatchCommand::Kind::change_directory;
            // The separator or dot that ended the keyword stays in the path: "cd\games" gives
            // "\games" and "cd.." gives "..".
            command.target = std::string(trim(line.substr(keyword.size())));
            return command;
        }
    }
    std::vector<std::string> words = split_words(line);
    command.kind = BatchCommand::Kind::program;
    // The line is trimmed and not empty at this point, so split_words gives at least one word.
    command.target = words.front();
    command.arguments.assign(words.begin() + 1, words.end());
    return command;
}

std::string replace_parameters(std::string_view line, std::span<const std::string> parameters) {
    std::string replaced;
    for (std::size_t k = 0; k < line.size(); ++k) {
        // Past the end `next` is a NUL, neither "%" nor a digit, so a "%" that ends the line is
        // kept.
        const char next = k + 1 < line.size() ? line[k + 1] : '\0';
        if (line[k] != '%' || (next != '%' && (next < '0' || next > '9'))) {
            replaced += line[k];
            continue;
        }
        // Steps over the second character, so it is not looked at again: "%%1" becomes "%1", and
        // "%12" is parameter 1 followed by "2". Inserted text is not searched for further
        // parameters.
        ++k;
        if (next == '%') {
            replaced += '%';
        } else if (const auto n = static_cast<std::size_t>(next - '0'); n < parameters.size()) {
            replaced += parameters[n];
        }
    }
    return replaced;
}

}  // namespace dos
