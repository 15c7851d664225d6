/*
 * Turns the text of a DOS batch file into a list of commands, one for each line, and runs nothing
 * itself. parse_batch cuts the text at line feeds and hands each piece to parse_batch_line. That
 * strips the piece, tests it for the forms with a meaning of their own and takes what is left as a
 * program name with arguments. No state passes from one line to the next.
 */
#include "platform/batch/batch_script.h"

#include <ostream>

namespace batch {
namespace {

bool is_blank(char c) { return c == ' ' || c == '\t'; }

char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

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
        // Blanks are passed before a word starts, so blanks at the end leave `start` at the end of
        // the text and the length test adds no empty word.
        const std::size_t start = k;
        while (k < text.size() && !is_blank(text[k])) ++k;
        if (k > start) words.emplace_back(text.substr(start, k - start));
    }
    return words;
}

// Whether `line` begins with the keyword `word` (any case), followed by its end, a blank or,
// when `path_may_follow`, a path separator or a dot ("cd\games", "cd..").
bool starts_with_keyword(std::string_view line, std::string_view word, bool path_may_follow) {
    // Keeps the loop, and the read of the character after the word, inside the line.
    if (line.size() < word.size()) return false;
    for (std::size_t k = 0; k < word.size(); ++k) {
        if (upper(line[k]) != upper(word[k])) return false;
    }
    if (line.size() == word.size()) return true;
    const char next = line[word.size()];
    return is_blank(next) || (path_may_follow && (next == '\\' || next == '/' || next == '.'));
}

}  // namespace

std::ostream& operator<<(std::ostream& out, const BatchCommand& command) {
    // Indexed by the number of the kind, so the names must stand in the order of the enumerators.
    static constexpr const char* kinds[] = {"nothing", "drive", "change_directory", "program"};
    out << kinds[static_cast<int>(command.kind)] << " '" << command.target << "'";
    for (const std::string& argument : command.arguments) out << " '" << argument << "'";
    return out;
}

BatchCommand parse_batch_line(std::string_view line) {
    line = trim(line);
    if (!line.empty() && line.front() == '@') line = trim(line.substr(1));
    BatchCommand command;
    if (line.empty() || starts_with_keyword(line, "echo", false) ||
        starts_with_keyword(line, "rem", false)) {
        return command;
    }
    if (line.size() == 2 && line[1] == ':') {
        command.kind = BatchCommand::Kind::drive;
        command.target = std::string(1, upper(line[0]));
        return command;
    }
    // Neither word begins with the other, so their order is free. "cdrom" matches neither and
    // becomes a program.
    for (std::string_view keyword : {std::string_view("chdir"), std::string_view("cd")}) {
        if (starts_with_keyword(line, keyword, true)) {
            command.kind = BatchCommand::Kind::change_directory;
            command.target = std::string(trim(line.substr(keyword.size())));
            return command;
        }
    }
    std::vector<std::string> words = split_words(line);
    command.kind = BatchCommand::Kind::program;
    // There is a first word: the line is trimmed and not empty here, so it begins with a character
    // that is no blank.
    command.target = words.front();
    command.arguments.assign(words.begin() + 1, words.end());
    return command;
}

std::vector<BatchCommand> parse_batch(std::string_view text) {
    std::vector<BatchCommand> commands;
    while (!text.empty()) {
        // On the last line `end` may be npos, which substr takes as the rest of the text. Blank
        // lines add a command too, but a line feed at the very end does not: "a\n\nb\n" gives
        // three.
        const std::size_t end = text.find('\n');
        commands.push_back(parse_batch_line(text.substr(0, end)));
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return commands;
}

}  // namespace batch
