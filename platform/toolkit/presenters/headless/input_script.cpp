/*
 * Turns the text of an input script into a list of steps, one for each line that holds a command.
 * ParseInputScript splits a line into command and argument. Keys, typed text, moves and clicks at
 * a position become host input at once, through helpers that append to the step's input; clicks by
 * name, waits, screenshots and window checks are kept as a kind with its data. The first line that
 * fails ends the parse.
 */
#include "platform/toolkit/presenters/headless/input_script.h"

#include <cctype>
#include <sstream>

#include "base/ascii_case.h"
#include "base/utf8.h"
#include "platform/toolkit/code_page_437.h"
#include "platform/toolkit/codes.h"
#include "platform/toolkit/keyboard_table.h"

namespace {

// A press and its release, both with the same shift state. Modifiers travel only in that state, so
// "shift+a" gives no events for the Shift key itself.
void AddKey(std::vector<HostInput>& out, uint8_t scan, bool extended, uint16_t shift) {
    HostInput in;
    in.kind = HostInput::Kind::Key;
    in.scanCode = scan;
    in.extended = extended;
    in.shiftState = shift;
    in.pressed = true;
    out.push_back(in);
    in.pressed = false;
    out.push_back(in);
}

// Takes modifiers off the front until no '+' is left, then looks up the rest as a key name.
// Nothing is appended to `out` unless the whole spec is understood.
bool ParseKey(const std::string& spec, std::vector<HostInput>& out) {
    uint16_t shift = 0;
    std::string rest = base::ascii_lower(spec);
    for (;;) {
        // The search starts at 1 so that a leading '+' counts as the key: "ctrl++" gives "ctrl",
        // then "+".
        const size_t plus = rest.find('+', 1);
        if (plus == std::string::npos) break;
        const std::string mod = rest.substr(0, plus);
        if (mod == "shift") {
            shift |= SHIFT_LEFT;
        } else if (mod == "ctrl") {
            shift |= SHIFT_CTRL;
        } else if (mod == "alt") {
            shift |= SHIFT_ALT;
        } else {
            return false;
        }
        rest = rest.substr(plus + 1);
    }
    const auto key = KeyByName(rest);
    if (!key) return false;
    AddKey(out, key->scanCode, key->extended, shift);
    return true;
}

// A character beyond ASCII, as a host keyboard layout types it: a key of the main block that
// gives that character (its code page 437 byte, 0 when code page 437 lacks it).
void AddLayoutKey(std::vector<HostInput>& out, char32_t character) {
    HostInput in;
    in.kind = HostInput::Kind::Key;
    // The key left of 1, which kScanMap in sdl_presenter.cpp lists as SDL_SCANCODE_GRAVE.
    in.scanCode = 0x29;
    in.layoutKnown = true;
    in.layoutCharacter = CodePage437Byte(character);
    out.push_back(in);
    in.pressed = false;
    out.push_back(in);
}

// Digits with the unit right behind them, in hundredths of a second: "250ms" gives 25, "2s" 200,
// "1m" 6000. Milliseconds round down, so "9ms" gives 0.
bool ParseDuration(const std::string& word, int64_t& hundredths) {
    size_t digits = 0;
    while (digits < word.size() && std::isdigit(static_cast<unsigned char>(word[digits]))) ++digits;
    // Nine digits at most keep std::stoll from throwing and the product with 6000 well inside
    // int64_t.
    if (digits == 0 || digits > 9) return false;
    const int64_t n = std::stoll(word.substr(0, digits));
    const std::string unit = word.substr(digits);
    if (unit == "ms") {
        hundredths = n / 10;
    } else if (unit == "s") {
        hundredths = n * 100;
    } else if (unit == "m") {
        hundredths = n * 6000;
    } else {
        return false;
    }
    return true;
}

}  // namespace

void AppendClick(std::vector<HostInput>& out, Position at, int clicks) {
    HostInput in;
    in.kind = HostInput::Kind::MouseMove;
    in.position = at;
    out.push_back(in);
    // The same object goes on, so the button events carry the position of the move. The move is
    // sent once, however many clicks follow.
    in.kind = HostInput::Kind::MouseButton;
    in.button = M_LEFT;
    for (int i = 0; i < clicks; ++i) {
        in.pressed = true;
        out.push_back(in);
        in.pressed = false;
        out.push_back(in);
    }
}

// Steps are appended, and those of the lines before a failing one stay in `steps`; `error` is
// written only on failure.
bool ParseInputScript(const std::string& text, std::vector<ScriptStep>& steps, std::string& error) {
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        // Blank and comment lines count too, so the number matches the line in the script's text.
        ++number;
        size_t start = line.find_first_not_of(" \t\r");
        if (start == std::string::npos || line[start] == '#') continue;
        // Blanks at the end go as well, so "type" cannot end its text with a space.
        line = line.substr(start);
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
        const size_t blank = line.find(' ');
        const std::string command = base::ascii_lower(line.substr(0, blank));
        const std::string argument = blank == std::string::npos ? "" : line.substr(blank + 1);
        ScriptStep step;
        step.line = number;
        bool ok = true;
        if (command == "key") {
            ok = ParseKey(argument, step.input);
        } else if (command == "type") {
            // The loop has no step of its own: next_utf8_character moves `at` on. An empty
            // argument gives a step without input.
            for (size_t at = 0; at < argument.size();) {
                const char32_t typed = base::next_utf8_character(argument, at).value_or(0);
                if (typed >= 0x80) {
                    AddLayoutKey(step.input, typed);
                    continue;
                }
                const char c = static_cast<char>(typed);
                uint16_t shift = 0;
                const auto key = KeyForCharacter(c, shift);
                if (!key) {
                    ok = false;
                    break;
                }
                AddKey(step.input, key->scanCode, key->extended, shift);
            }
        } else if (command == "click" || command == "doubleclick" || command == "expect-window") {
            step.kind = command == "click"         ? ScriptStep::Kind::Click
                        : command == "doubleclick" ? ScriptStep::Kind::DoubleClick
                                                   : ScriptStep::Kind::ExpectWindow;
            step.argument = argument;
            ok = !argument.empty();
        } else if (command == "clickat" || command == "move") {
            std::istringstream xy(argument);
            Position p;
            // Column first, then line. When the read fails, the input appended below is dropped
            // with the step, which never reaches `steps`.
            ok = static_cast<bool>(xy >> p.column >> p.line);
            if (command == "clickat") {
                AppendClick(step.input, p, 1);
            } else {
                HostInput in;
                in.kind = HostInput::Kind::MouseMove;
                in.position = p;
                step.input.push_back(in);
            }
        } else if (command == "close") {
            HostInput in;
            in.kind = HostInput::Kind::Close;
            step.input.push_back(in);
            ok = argument.empty();
        } else if (command == "wait") {
            step.kind = ScriptStep::Kind::Wait;
            ok = ParseDuration(base::ascii_lower(argument), step.hundredths);
        } else if (command == "screenshot") {
            step.kind = ScriptStep::Kind::Screenshot;
            step.argument = argument;
            ok = !argument.empty();
        } else {
            ok = false;
        }
        if (!ok) {
            error = "script line " + std::to_string(number) + " not understood: " + line;
            return false;
        }
        steps.push_back(std::move(step));
    }
    return true;
}
