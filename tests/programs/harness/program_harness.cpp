#include "tests/programs/harness/program_harness.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <system_error>
#include <vector>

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

// The scratch directories made in this process and its forked children, each removed when the
// process that made it exits: a child runs the same exit code over a copy of the list.
class ScratchDirectories {
public:
    ~ScratchDirectories() {
        for (const Made& made : directories_) {
            std::error_code ignored;
            if (made.maker == getpid()) std::filesystem::remove_all(made.directory, ignored);
        }
    }
    void Add(const std::filesystem::path& directory) {
        directories_.push_back({getpid(), directory});
    }
    // False when the directory is not one of them.
    bool Keep(const std::filesystem::path& directory) {
        return std::erase_if(directories_,
                             [&](const Made& made) { return made.directory == directory; }) != 0;
    }

private:
    struct Made {
        pid_t maker;
        std::filesystem::path directory;
    };
    std::vector<Made> directories_;
};

ScratchDirectories& MadeDirectories() {
    static ScratchDirectories made;
    return made;
}

}  // namespace

std::filesystem::path ScratchDirectory(const std::string& name) {
    // A valid DOS name, which the DOS layer shows as it stands: an alias would change with the
    // directories other tests make and remove beside it.
    std::string prefix;
    for (const char c : name) {
        if (prefix.size() < 2 && std::isalnum(static_cast<unsigned char>(c))) prefix += c;
    }
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "XXXXXX")).string();
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::filesystem::filesystem_error("cannot make a scratch directory", pattern,
                                                std::error_code(errno, std::generic_category()));
    }
    MadeDirectories().Add(pattern);
    return pattern;
}

void KeepScratchDirectory(const std::filesystem::path& directory) {
    if (MadeDirectories().Keep(directory)) {
        std::fprintf(stderr, "the failed case's files are kept in %s\n", directory.c_str());
    }
}

ProgramRun RunProgram(const ProgramSpec& spec) {
    ProgramRun run;
    std::error_code ignored;
    std::filesystem::create_directories(spec.directory, ignored);
    if (!spec.screenshots.empty()) std::filesystem::create_directories(spec.screenshots, ignored);

    std::string consoleName =
        (std::filesystem::temp_directory_path() / "orbik-console-XXXXXX").string();
    const int consoleFd = mkstemp(consoleName.data());
    if (consoleFd >= 0) unlink(consoleName.c_str());  // open, nameless: nothing is left behind
    int pipeFds[2];
    if (consoleFd < 0 || pipe(pipeFds) != 0) {
        if (consoleFd >= 0) close(consoleFd);
        run.error = "cannot set up the child's output";
        return run;
    }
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
