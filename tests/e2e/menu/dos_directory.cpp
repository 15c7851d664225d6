// dos_directory HOST_DIRECTORY: prints the DOS path of a host directory as the DOS layer shows
// it ("C:\TMP\LON~88FF\ORABC123"), so that a script names it in an entry as the file chooser
// would, whatever the temporary directory is called.
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>

#include "platform/dos/current_directory.h"
#include "platform/dos/drive_table.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: dos_directory HOST_DIRECTORY\n";
        return 2;
    }
    if (::chdir(argv[1]) != 0) {
        std::cerr << "dos_directory: " << argv[1] << ": " << std::strerror(errno) << "\n";
        return 1;
    }
    dos::reset_drive_table();
    std::cout << dos::current_directory() << "\n";
    return 0;
}
