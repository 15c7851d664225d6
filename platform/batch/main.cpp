// orbik-loop [ORBIK]: runs the menu program in the current directory (the system's directory)
// and the programs it launches; ORBIK defaults to the "orbik" beside this executable.
#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <system_error>

#include "platform/batch/orbik_loop.h"

int main(int argc, char** argv) {
    if (argc > 2) {
        std::cerr << "usage: orbik-loop [ORBIK]\n";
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
        std::cerr << "orbik-loop: " << error.message() << "\n";
        return batch::LOOP_FAILED;
    }
    batch::PosixProgramHost host;
    return batch::run_orbik_loop(system_directory, orbik, host, std::cout);
}
