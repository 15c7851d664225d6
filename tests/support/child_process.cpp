/*
 * Runs a function in a forked child and reports its exit code or signal together with what it
 * printed. Both output streams go to one unnamed temporary file, which the parent reads after the
 * child has ended, so long output cannot block the child as a full pipe would.
 */
#include "tests/support/child_process.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace support {

int NamelessFile() {
    std::string name = (std::filesystem::temp_directory_path() / "orbik-child-XXXXXX").string();
    const int fd = mkstemp(name.data());
    // The open descriptor keeps the file alive; closing the last one frees it.
    if (fd >= 0) unlink(name.c_str());
    return fd;
}

std::string ReadFromStart(int fd) {
    std::string out;
    // Parent and child share one file offset, which the child's writes have moved to the end.
    if (lseek(fd, 0, SEEK_SET) < 0) return out;
    char buffer[4096];
    for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) {
        out.append(buffer, static_cast<size_t>(n));
    }
    return out;
}

ChildEnd RunInChild(const std::function<int()>& body) {
    ChildEnd end;
    const int output = NamelessFile();
    if (output < 0) {
        end.error = "cannot make a file for the child's output";
        return end;
    }
    // Text still buffered here would be copied by fork and printed twice.
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child < 0) {
        close(output);
        end.error = "fork failed";
        return end;
    }
    if (child == 0) {
        dup2(output, STDOUT_FILENO);
        dup2(output, STDERR_FILENO);
        close(output);
        const int code = body();
        std::fflush(stdout);
        std::fflush(stderr);
        // _exit skips the parent's exit handlers inherited by the child, and also stdio's
        // flushing, hence the two calls above.
        _exit(code);
    }
    int status = 0;
    pid_t waited;
    while ((waited = waitpid(child, &status, 0)) < 0 && errno == EINTR) {
    }
    if (waited != child) end.error = "the child was lost";
    if (WIFEXITED(status)) {
        end.exitCode = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        end.signal = WTERMSIG(status);
    }
    end.output = ReadFromStart(output);
    close(output);
    return end;
}

}  // namespace support
