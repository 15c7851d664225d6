/*
 * Runs one program to its end by fork and execv, and tells a failed start apart from a program
 * that ran and failed. Up to two pipes link parent and child: one carries errno back if execv
 * fails, the other, made only with a relay, carries standard output. The parent first learns the
 * outcome of the exec, then drains the output, then reaps the child, and restores its own signal
 * handling last.
 */
#include "platform/batch/host_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ostream>

namespace batch {

namespace {

// Writes what comes through `from` to `relay` until its end; notes whether the last byte
// written ended a line.
void relay_output(int from, std::ostream& relay, ProcessEnd& end) {
    char buffer[4096];
    for (;;) {
        const ssize_t got = ::read(from, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        // Flushed after each chunk, so a prompt without a line end shows at once.
        relay.write(buffer, got).flush();
        end.line_open = buffer[got - 1] != '\n';
    }
}

}  // namespace

ProcessEnd run_process(const std::filesystem::path& file, const std::vector<std::string>& argv,
                       std::ostream* relay) {
    ProcessEnd end;
    std::vector<char*> arguments;
    for (const std::string& argument : argv)
        arguments.push_back(const_cast<char*>(argument.c_str()));
    arguments.push_back(nullptr);

    // The child reports a failed exec through a pipe that closes on a successful one.
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0) {
        end.error = std::strerror(errno);
        return end;
    }
    int output[2] = {-1, -1};
    if (relay != nullptr && ::pipe2(output, O_CLOEXEC) != 0) {
        end.error = std::strerror(errno);
        ::close(report[0]);
        ::close(report[1]);
        return end;
    }
    // Ignored before the fork, so that Ctrl+C cannot end the parent between the fork and the wait;
    // the child puts the saved settings back, since ignored signals stay ignored across exec.
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    struct sigaction old_interrupt {
    }, old_quit{};
    ::sigaction(SIGINT, &ignore, &old_interrupt);
    ::sigaction(SIGQUIT, &ignore, &old_quit);

    const pid_t child = ::fork();
    if (child == 0) {
        ::sigaction(SIGINT, &old_interrupt, nullptr);
        ::sigaction(SIGQUIT, &old_quit, nullptr);
        ::close(report[0]);
        // The copy on standard output stays open on exec (the pipe's own descriptors close).
        if (relay != nullptr && output[1] == STDOUT_FILENO) ::fcntl(output[1], F_SETFD, 0);
        // The copy dup2 makes does not inherit O_CLOEXEC, so it survives the exec.
        if (relay != nullptr && output[1] != STDOUT_FILENO) ::dup2(output[1], STDOUT_FILENO);
        ::execv(file.c_str(), arguments.data());
        const int error = errno;
        (void)!::write(report[1], &error, sizeof error);
        ::_exit(127);
    }
    ::close(report[1]);
    // While the parent held a write end, relay_output would never see the end of the pipe.
    if (relay != nullptr) ::close(output[1]);
    if (child < 0) {
        end.error = std::strerror(errno);
    } else {
        int error = 0;
        ssize_t got;
        // Blocks until a successful exec closes the pipe (0 bytes) or the child sends errno.
        do got = ::read(report[0], &error, sizeof error);
        while (got < 0 && errno == EINTR);
        // Comes before waitpid, since a child that fills the pipe would block and never exit.
        if (relay != nullptr) relay_output(output[0], *relay, end);
        int status = 0;
        while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
        if (got == static_cast<ssize_t>(sizeof error)) {
            end.error = std::strerror(error);
        } else {
            end.started = true;
            if (WIFEXITED(status)) end.exit_code = WEXITSTATUS(status);
            if (WIFSIGNALED(status)) end.signal = WTERMSIG(status);
        }
    }
    ::close(report[0]);
    if (relay != nullptr) ::close(output[0]);
    ::sigaction(SIGINT, &old_interrupt, nullptr);
    ::sigaction(SIGQUIT, &old_quit, nullptr);
    return end;
}

}  // namespace batch
