#include "menu/launch_check.h"

#include <cstdio>
#include <memory>
#include <vector>

#include "platform/dos/batch_line.h"
#include "platform/dos/batch_reader.h"
#include "platform/dos/program_search.h"

namespace {

using dos::BatchCommand;

struct CloseFile {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// The lines of `text` as the loop takes them; false when one is too long to run.
bool read_back(std::string_view text, std::vector<BatchCommand>& commands) {
    const std::unique_ptr<std::FILE, CloseFile> file(
        ::fmemopen(const_cast<char*>(text.data()), text.size(), "r"));
    if (!file) return false;
    dos::BatchReader reader(file.get());
    std::string line;
    for (dos::BatchReader::Result read;
         (read = reader.next(line)) != dos::BatchReader::Result::end;) {
        if (read == dos::BatchReader::Result::too_long) return false;
        commands.push_back(dos::parse_batch_line(line));
    }
    return true;
}

bool is_absolute(std::string_view directory) {
    return !directory.empty() && (directory.front() == '\\' || directory.front() == '/');
}

}  // namespace

bool batch_runs_only(std::string_view text, const LaunchTarget& target) {
    std::vector<BatchCommand> commands;
    if (!read_back(text, commands) || commands.empty() ||
        commands.front().kind != BatchCommand::Kind::nothing) {
        return false;
    }
    std::string directory;  // where the loop will look for the program; "" the current one
    const bool fixed = target.drive.empty() && target.directory.empty();
    if (!fixed) {
        if (commands.size() != 4) return false;
        const BatchCommand& drive = commands[1];
        const BatchCommand& change = commands[2];
        if (drive.kind != BatchCommand::Kind::drive ||
            change.kind != BatchCommand::Kind::change_directory ||
            change.target != target.directory || !is_absolute(change.target)) {
            return false;
        }
        directory = drive.target + ":" + change.target;
    } else if (commands.size() != 2) {
        return false;
    }
    const BatchCommand& program = commands.back();
    return program.kind == BatchCommand::Kind::program && program.target == target.file_name &&
           dos::find_program(directory, program.target).kind == dos::ProgramFound::Kind::file;
}
