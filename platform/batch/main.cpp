// orbik-loop [ORBIK]: runs the menu program in the current directory (the system's directory)
// and the programs it launches; ORBIK defaults to the "orbik" beside this executable.
#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <string_view>
#include <system_error>

#include "platform/batch/orbik_loop.h"

namespace {

constexpr char USAGE[] =
    "usage: orbik-loop [ORBIK]\n"
    "Runs the menu program ORBIK (the \"orbik\" beside orbik-loop unless given) in the current\n"
    "directory, then the \"orlaunch.bat\" it writes there, until it quits.\n";

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && (std::string_view(argv[1]) == "--help" || std::string_view(argv[1]) == "-h")) {
        std::cout << USAGE;
        return 0;
    }
    if (argc > 2 || (argc == 2 && argv[1][0] == '-')) {
        std::cerr << USAGE;
        return 2;
    }
    std::error_code error;
    std::filesystem::path orbik;
    if (argc == 2) {
        orbik = std::filesystem::absolute(argv[1], error);
    } else {
        orbik = std::filesystem::read_symlink("/proc/self/exe", error).parent_path() / "orbik";
    }
    const std::filesystem::path system_directory = std::filesystem::current_path(error);
    if (error) {
        // The kernel still names a directory that is gone ("... (deleted)").
        std::error_code ignored;
        const std::filesystem::path where =
            std::filesystem::read_symlink("/proc/self/cwd", ignored);
        std::cerr << "orbik-loop: cannot use the current directory " << where << ": "
                  << error.message() << "\n";
        return batch::LOOP_FAILED;
    }
    batch::PosixProgramHost host;
    return batch::run_orbik_loop(system_directory, orbik, host, std::cout);
}
