/*
 * Carries out parsed batch lines one by one: drive and directory lines go to the DOS layer,
 * program lines to a ProgramHost. run_commands and run_program_line call each other, so a batch
 * file named by a line runs as a nested call with its own argument list, and a true result on the
 * way back makes each calling batch stop. The depth passed down is what ends a batch that names
 * itself. The current drive and directory are shared by the whole chain, so a nested batch starts
 * where its caller's earlier lines left them.
 */
#include "platform/batch/batch_runner.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <ostream>
#include <system_error>

#include "base/ascii_case.h"
#include "platform/batch/host_process.h"
#include "platform/dos/current_directory.h"
#include "platform/dos/directory_search.h"
#include "platform/dos/drive_table.h"

namespace batch {
namespace {

// Depths 0 to 7 may run, so a chain holds eight batches counting the first; a ninth is refused
// with a message.
constexpr int MAX_BATCH_DEPTH = 8;

bool has_extension(std::string_view name, std::string_view extension) {
    // The length test comes first, since a shorter name would make the subtraction wrap around and
    // substr throw.
    return name.size() >= extension.size() &&
           base::equal_ignoring_case(name.substr(name.size() - extension.size()), extension);
}

// The host path of the program `name` in the current directory, found through the DOS layer
// by its DOS name or alias, without regard to case; a name without extension is tried as
// ".com", ".exe" and ".bat", as DOS does. Empty when there is none (also for a name with a
// drive or directory part).
std::filesystem::path find_program(const std::string& name) {
    if (name.find_first_of(":\\/") != std::string::npos) return {};
    // The name as written goes first: "game" tries game, game.com, game.exe and game.bat, and the
    // first one found wins, while "game.exe" tries itself alone.
    std::vector<std::string> candidates{name};
    if (name.find('.') == std::string::npos) {
        for (const char* extension : {".com", ".exe", ".bat"})
            candidates.push_back(name + extension);
    }
    for (const std::string& candidate : candidates) {
        std::filesystem::path host;
        if (dos::find_host_file(candidate, host) == dos::Status::ok) return host;
    }
    return {};
}

bool is_shell(const std::string& name) {
    return base::equal_ignoring_case(name, "command.com") ||
           base::equal_ignoring_case(name, "command");
}

void run_commands(const std::vector<BatchCommand>& commands, ProgramHost& host,
                  std::ostream& messages, int depth);

// Runs one program line; true when it handed the rest of the batch to another batch file.
bool run_program_line(const BatchCommand& command, ProgramHost& host, std::ostream& messages,
                      int depth) {
    // Tested before the search, so a command.com in the current directory is not run, and words
    // after the name are not passed on.
    if (is_shell(command.target)) {
        const ProcessEnd end = host.RunShell();
        if (!end.started) messages << "Cannot start the shell (" << end.error << ")\n";
        return false;
    }
    const std::filesystem::path program = find_program(command.target);
    if (program.empty()) {
        messages << "Bad command or file name\n";
        return false;
    }
    // The name as typed leads, so "play a b" gives {"play", "a", "b"}: argv[0] to a program, %0 to
    // a batch.
    std::vector<std::string> argv{command.target};
    argv.insert(argv.end(), command.arguments.begin(), command.arguments.end());
    // The found file decides, not the typed name: "play" may have led to a .bat.
    if (has_extension(program.filename().string(), ".bat")) {
        std::string text;
        // A refusal returns false, so the calling batch goes on with its next line.
        if (depth + 1 >= MAX_BATCH_DEPTH || !read_batch_file(program, text)) {
            messages << "Bad command or file name\n";
            return false;
        }
        run_commands(parse_batch(text, argv), host, messages, depth + 1);
        return true;
    }
    const ProcessEnd end = host.Run(program, argv);
    if (!end.started) messages << "Bad command or file name (" << end.error << ")\n";
    return false;
}

void run_commands(const std::vector<BatchCommand>& commands, ProgramHost& host,
                  std::ostream& messages, int depth) {
    for (const BatchCommand& command : commands) {
        switch (command.kind) {
            case BatchCommand::Kind::nothing:
                break;
            case BatchCommand::Kind::drive:
                // Drives count from 1: 'C' - 'A' + 1 is 3.
                if (dos::select_disk(command.target[0] - 'A' + 1) != dos::Status::ok) {
                    messages << "Invalid drive specification\n";
                }
                break;
            case BatchCommand::Kind::change_directory:
                if (command.target.empty()) {
                    messages << dos::current_directory() << "\n";
                } else if (dos::change_directory(command.target) != dos::Status::ok) {
                    messages << "Invalid directory\n";
                }
                break;
            case BatchCommand::Kind::program:
                if (run_program_line(command, host, messages, depth)) return;
                break;
        }
    }
}

}  // namespace

ProcessEnd PosixProgramHost::Run(const std::filesystem::path& program,
                                 const std::vector<std::string>& argv) {
    return run_process(program, argv);
}

ProcessEnd PosixProgramHost::RunRelayed(const std::filesystem::path& program,
                                        const std::vector<std::string>& argv,
                                        std::ostream& output) {
    return run_process(program, argv, &output);
}

ProcessEnd PosixProgramHost::RunShell() {
    const char* shell = std::getenv("SHELL");
    const std::string path = shell != nullptr && shell[0] != '\0' ? shell : "/bin/sh";
    return run_process(path, {path});
}

void run_batch(const std::vector<BatchCommand>& commands, ProgramHost& host,
               std::ostream& messages) {
    run_commands(commands, host, messages, 0);
}

bool read_batch_file(const std::filesystem::path& path, std::string& text) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return false;  // a fifo would block
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    // The bytes come in unchanged, CR included; parse_batch_line trims it later.
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

}  // namespace batch
