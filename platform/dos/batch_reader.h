// The lines of a batch file, one at a time, as COMMAND.COM reads them: each ends with CR LF or
// LF (the last may have neither), and none may be longer than a DOS command line. Only the
// line in hand is kept, so a batch of any size is read in the same little memory. The batch
// loop reads "orlaunch.bat" and the batches it chains through it, and orbik its launch lines.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

namespace dos {

// The longest batch line DOS runs, in characters, without its line end.
inline constexpr std::size_t BATCH_LINE_MAX = 127;

class BatchReader {
public:
    enum class Result { line, too_long, end };

    // Reads from `file`, which the caller owns and keeps open while it reads.
    explicit BatchReader(std::FILE* file) : file_(file) {}

    // The next line, without its line end, in `line`: Result::line. A line longer than
    // BATCH_LINE_MAX is read to its end and given as Result::too_long with `line` empty.
    // Result::end when nothing is left (or the file cannot be read further).
    Result next(std::string& line);

    // The number of the line last given, from 1.
    int line_number() const { return line_number_; }

private:
    std::FILE* file_;
    int line_number_ = 0;
};

}  // namespace dos
