#include "platform/batch/orbik_loop.h"

#include <ostream>
#include <string>
#include <system_error>
#include <utility>

#include "platform/dos/drive_table.h"

namespace batch {

namespace {
constexpr int ORBIK_QUIT = 255;
constexpr int ORBIK_LAUNCH = 0;
constexpr char LAUNCH_FILE[] = "orlaunch.bat";

// Opens the launch batch file and takes its name out of the way, so that the next turn finds
// one only if its orbik wrote one; the open file is read as it runs. Null when there is none,
// when it cannot be read (no regular file among them: it is never waited for), or when it
// cannot be removed (then it is not run either: it would run again at every turn).
BatchFile take_launch_file(const std::filesystem::path& path, std::ostream& messages) {
    std::error_code error;
    if (!std::filesystem::exists(std::filesystem::symlink_status(path, error))) return nullptr;
    BatchFile file = open_batch_file(path);
    if (!std::filesystem::remove(path, error) || error) {
        messages << "orbik-loop: cannot remove " << path << ": " << error.message() << "\n";
        return nullptr;
    }
    if (!file) messages << "orbik-loop: cannot read " << path << "\n";
    return file;
}

}  // namespace

int run_orbik_loop(const std::filesystem::path& system_directory,
                   const std::filesystem::path& orbik, ProgramHost& host, std::ostream& messages) {
    for (;;) {
        std::error_code error;
        std::filesystem::current_path(system_directory, error);
        if (error) {
            messages << "orbik-loop: cannot enter " << system_directory << ": " << error.message()
                     << "\n";
            return LOOP_FAILED;
        }
        // The DOS layer starts again from the system's directory, as DOS's own loop would.
        dos::reset_drive_table();
        const ProcessEnd end = host.RunRelayed(orbik, {"orbik"}, messages);
        // "Loading program, please standby ... " has no line end: whatever follows starts on
        // a line of its own.
        if (end.line_open) messages << "\n";
        messages.flush();
        if (!end.started) {
            messages << "orbik-loop: cannot start " << orbik << ": " << end.error << "\n";
            return LOOP_FAILED;
        }
        if (end.signal != 0) {
            messages << "orbik-loop: orbik ended by signal " << end.signal << "\n";
            return LOOP_FAILED;
        }
        if (end.exit_code == ORBIK_QUIT) return LOOP_DONE;
        if (end.exit_code != ORBIK_LAUNCH) {
            messages << "orbik-loop: orbik ended with exit code " << end.exit_code << "\n";
            return LOOP_FAILED;
        }
        // A missing batch file (an end without a launch) runs nothing, as on DOS.
        const std::filesystem::path launch_file = system_directory / LAUNCH_FILE;
        if (BatchFile file = take_launch_file(launch_file, messages)) {
            messages.flush();
            run_batch(std::move(file), launch_file, host, messages);
        }
        messages.flush();
    }
}

}  // namespace batch
