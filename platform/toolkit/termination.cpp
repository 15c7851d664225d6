#include "platform/toolkit/termination.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>

namespace {

volatile sig_atomic_t requested_signal = 0;
int wake_pipe[2] = {-1, -1};

void NoteSignal(int signal_number) {
    requested_signal = signal_number;
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = write(wake_pipe[1], &byte, 1);
    errno = saved;
}

}  // namespace

void InstallTerminationHandlers() {
    if (wake_pipe[0] >= 0) return;
    if (pipe2(wake_pipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
    struct sigaction action {};
    action.sa_handler = NoteSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGHUP, &action, nullptr);
}

int TerminationWakeDescriptor() { return wake_pipe[0]; }

void EndIfTerminationRequested() {
    const int signal_number = requested_signal;
    if (signal_number == 0) return;
    signal(signal_number, SIG_DFL);
    raise(signal_number);
    _exit(128 + signal_number);  // only when the signal is blocked
}
