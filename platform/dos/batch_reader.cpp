#include "platform/dos/batch_reader.h"

#include <stdio.h>

namespace dos {

BatchReader::Result BatchReader::next(std::string& line) {
    line.clear();
    // Up to one character more than a line may hold and its CR; the rest of a longer line
    // is only counted.
    bool read_any = false;
    bool overlong = false;
    for (int c = getc_unlocked(file_); c != EOF; c = getc_unlocked(file_)) {
        read_any = true;
        if (c == '\n') break;
        if (line.size() < BATCH_LINE_MAX + 2) {
            line.push_back(static_cast<char>(c));
        } else {
            overlong = true;
        }
    }
    if (!read_any) return Result::end;
    ++line_number_;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (overlong || line.size() > BATCH_LINE_MAX) {
        line.clear();
        return Result::too_long;
    }
    return Result::line;
}

}  // namespace dos
