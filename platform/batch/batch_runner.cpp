/*
 * Runs a batch file line by line, printing a message for a line that fails and going on with the
 * next. run_batch owns the batch in hand and parses each line; a drive or directory line goes to
 * change_place and a program line to run_program_line, which starts processes only through the
 * ProgramHost. When a line names another batch, run_program_line swaps it into the shared
 * RunningBatch and answers true, and run_batch starts over with a new reader. Nothing returns to
 * the calling batch.
 */
#include "platform/batch/batch_runner.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <ostream>

#include "platform/batch/host_process.h"
#include "platform/dos/batch_line.h"
#include "platform/dos/batch_reader.h"
#include "platform/dos/current_directory.h"
#include "platform/dos/drive_table.h"
#include "platform/dos/program_search.h"

namespace batch {
namespace {

using dos::BatchCommand;

constexpr int MAX_BATCH_DEPTH = 8;

// A drive or directory line.
void change_place(const BatchCommand& command, std::ostream& messages) {
    if (command.kind == BatchCommand::Kind::drive) {
        // Drives count from 1, so "A" selects 1 and "C" selects 3; the target must start with a
        // capital letter.
        if (dos::select_disk(command.target[0] - 'A' + 1) != dos::Status::ok) {
            messages << "Invalid drive specification\n";
        }
    } else if (command.target.empty()) {
        messages << dos::current_directory() << "\n";
    } else if (dos::change_directory(command.target) != dos::Status::ok) {
        messages << "Invalid directory\n";
    }
}

// A batch in hand: its file, its host path and the parameters of the line that called it
// (none for "orlaunch.bat", whose lines run as written).
struct RunningBatch {
    BatchFile file;
    std::filesystem::path path;
    std::vector<std::string> parameters;
};

// Runs one program line; true when it handed the rest of the batch to another batch file,
// which `batch` then holds.
bool run_program_line(const BatchCommand& command, ProgramHost& host, std::ostream& messages,
                      RunningBatch& batch, int& depth) {
    const dos::ProgramFound program = dos::find_program("", command.target);
    if (program.kind == dos::ProgramFound::Kind::shell) {
        const ProcessEnd end = host.RunShell();
        if (!end.started) messages << "Cannot start the shell (" << end.error << ")\n";
        return false;
    }
    if (program.kind == dos::ProgramFound::Kind::none) {
        messages << "Bad command or file name\n";
        return false;
    }
    std::vector<std::string> argv{command.target};
    argv.insert(argv.end(), command.arguments.begin(), command.arguments.end());
    if (program.batch) {
        // The first batch has depth 0, so the seventh hand-over (6 to 7) is the last one allowed.
        // Depth never goes down, so a batch that names itself stops after 8 runs instead of
        // looping forever; the refused line gets the message and the current batch goes on.
        BatchFile next = depth + 1 < MAX_BATCH_DEPTH ? open_batch_file(program.host) : nullptr;
        if (!next) {
            messages << "Bad command or file name\n";
            return false;
        }
        // This assignment closes the old batch's file while the reader in run_batch still points
        // to it, so the caller must not read again after true.
        batch = {std::move(next), program.host, std::move(argv)};
        ++depth;
        return true;
    }
    const ProcessEnd end = host.Run(program.host, argv);
    if (!end.started) messages << "Bad command or file name (" << end.error << ")\n";
    return false;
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
    // An empty SHELL counts as unset.
    const std::string path = shell != nullptr && shell[0] != '\0' ? shell : "/bin/sh";
    return run_process(path, {path});
}

BatchFile open_batch_file(const std::filesystem::path& path) {
    // Without blocking: a FIFO would wait for a writer, before fstat could tell.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return nullptr;
    struct stat info {};
    std::FILE* file = nullptr;
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) file = ::fdopen(fd, "r");
    // Once fdopen succeeds the stream owns the descriptor; it is closed here only when no stream
    // took it over.
    if (file == nullptr) ::close(fd);
    return BatchFile(file);
}

void run_batch(BatchFile file, std::filesystem::path path, ProgramHost& host,
               std::ostream& messages) {
    RunningBatch batch{std::move(file), std::move(path), {}};
    int depth = 0;
    bool chained = true;
    while (chained) {
        chained = false;
        dos::BatchReader reader(batch.file.get());
        std::string line;
        // The test of chained must come first: after a hand-over it keeps next from reading the
        // closed file.
        for (dos::BatchReader::Result read;
             !chained && (read = reader.next(line)) != dos::BatchReader::Result::end;) {
            if (read == dos::BatchReader::Result::too_long) {
                messages << "orbik-loop: " << batch.path << " line " << reader.line_number()
                         << " is longer than " << dos::BATCH_LINE_MAX << " characters: not run\n";
                continue;
            }
            // A called batch has at least its own name as %0, so only the first batch has no
            // parameters and keeps its percent signs untouched.
            const BatchCommand command = dos::parse_batch_line(
                batch.parameters.empty() ? line : dos::replace_parameters(line, batch.parameters));
            if (command.kind == BatchCommand::Kind::program) {
                chained = run_program_line(command, host, messages, batch, depth);
            } else if (command.kind != BatchCommand::Kind::nothing) {
                change_place(command, messages);
            }
        }
    }
}

}  // namespace batch
