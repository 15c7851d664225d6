#include "tests/programs/harness/program_harness.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

#include "platform/toolkit/presenter_choice.h"
#include "platform/toolkit/presenters/headless/headless_presenter.h"

namespace harness {

namespace {

// The child's report to the parent, one line each: "S path" for a screenshot, "E text" for
// a script error.
int report_fd = -1;

void Report(char kind, const std::string& text) {
    const std::string line = std::string(1, kind) + " " + text + "\n";
    if (report_fd >= 0 && write(report_fd, line.data(), line.size()) < 0) {
        // The parent is gone; nothing is left to tell.
    }
}

[[noreturn]] void EndChild(int code) {
    std::fflush(stdout);
    std::fflush(stderr);
    _exit(code);
}

[[noreturn]] void RunChild(const ProgramSpec& spec, int consoleFd) {
    dup2(consoleFd, STDOUT_FILENO);
    dup2(consoleFd, STDERR_FILENO);
    close(consoleFd);
    if (chdir(spec.directory.c_str()) != 0) {
        Report('E', "cannot enter " + spec.directory.string());
        _exit(kExpectFailed);
    }
    // The DOS layer keeps its clock offset in the user's state directory: one per run.
    const std::filesystem::path state = spec.directory / ".state";
    std::filesystem::create_directories(state);
    setenv("XDG_STATE_HOME", state.c_str(), 1);
    alarm(static_cast<unsigned>(spec.timeoutSeconds));

    static VirtualClock clock(spec.start.year, spec.start.month, spec.start.day,
                              spec.start.hundredths);
    SetClock(&clock);
    const std::filesystem::path shots = spec.screenshots.empty() ? spec.directory : spec.screenshots;
    const std::string script = spec.script;
    const bool noDisplay = spec.noDisplay;
    SetPresenterFactory([shots, script, noDisplay]() -> std::unique_ptr<Presenter> {
        HeadlessPresenter::Options options;
        options.clock = &clock;
        options.failToOpen = noDisplay;
        options.screenshotDirectory = shots;
        options.onEnd = [](int code, const std::string& message) {
            if (code != 0) Report('E', message);
            EndChild(code == 0 ? kScriptExhausted : kExpectFailed);
        };
        options.onScreenshot = [](const std::filesystem::path& path) { Report('S', path.string()); };
        auto presenter = std::make_unique<HeadlessPresenter>(options);
        std::string error;
        if (!presenter->LoadScript(script, error)) {
            Report('E', error);
            EndChild(kExpectFailed);
        }
        return presenter;
    });
    const int code = spec.main();
    std::fflush(stdout);
    std::fflush(stderr);
    // As a real program ends: static objects are destroyed, streams flushed.
    std::exit(code);
}

std::string ReadAll(int fd) {
    std::string out;
    char buffer[4096];
    ssize_t n;
    while ((n = read(fd, buffer, sizeof buffer)) > 0) out.append(buffer, static_cast<size_t>(n));
    return out;
}

}  // namespace

std::filesystem::path ScratchDirectory(const std::string& name) {
    // Valid DOS names, which the DOS layer shows as they stand: an alias would change with
    // the directories other tests make and remove beside it.
    const std::filesystem::path base = std::filesystem::temp_directory_path() / "orbiktst";
    std::filesystem::create_directories(base);
    std::string prefix;
    for (const char c : name) {
        if (prefix.size() < 2 && std::isalnum(static_cast<unsigned char>(c))) prefix += c;
    }
    std::string pattern = (base / (prefix + "XXXXXX")).string();
    if (mkdtemp(pattern.data()) == nullptr) return base / name;
    return pattern;
}

ProgramRun RunProgram(const ProgramSpec& spec) {
    ProgramRun run;
    std::error_code ignored;
    std::filesystem::create_directories(spec.directory, ignored);
    if (!spec.screenshots.empty()) std::filesystem::create_directories(spec.screenshots, ignored);

    char consoleName[] = "/tmp/orbik-console-XXXXXX";
    const int consoleFd = mkstemp(consoleName);
    int pipeFds[2];
    if (consoleFd < 0 || pipe(pipeFds) != 0) {
        run.error = "cannot set up the child's output";
        return run;
    }
    unlink(consoleName);
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid < 0) {
        run.error = "fork failed";
        return run;
    }
    if (pid == 0) {
        close(pipeFds[0]);
        report_fd = pipeFds[1];
        RunChild(spec, consoleFd);
    }
    close(pipeFds[1]);
    const std::string report = ReadAll(pipeFds[0]);
    close(pipeFds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (WIFEXITED(status)) {
        run.exitCode = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        run.signal = WTERMSIG(status);
        run.exitCode = run.signal == SIGALRM ? kTimedOut : -1;
    }
    lseek(consoleFd, 0, SEEK_SET);
    run.console = ReadAll(consoleFd);
    close(consoleFd);
    std::istringstream lines(report);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.size() < 2) continue;
        if (line[0] == 'S') run.screenshots.emplace_back(line.substr(2));
        if (line[0] == 'E') run.error += (run.error.empty() ? "" : "\n") + line.substr(2);
    }
    return run;
}

}  // namespace harness
