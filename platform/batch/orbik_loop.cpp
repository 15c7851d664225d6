#include "platform/batch/orbik_loop.h"

#include <ostream>
#include <system_error>

#include "platform/dos/drive_table.h"

namespace batch {

namespace {
constexpr int ORBIK_QUIT = 255;
constexpr int ORBIK_LAUNCH = 0;
constexpr char LAUNCH_FILE[] = "orlaunch.bat";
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
        const ProcessEnd end = host.Run(orbik, {"orbik"});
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
        run_batch_file(system_directory / LAUNCH_FILE, host, messages);
        messages.flush();
    }
}

}  // namespace batch
