#include "tests/programs/harness/program_harness.h"

#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <system_error>

#include "platform/toolkit/presenter_choice.h"
#include "platform/toolkit/presenters/headless/headless_presenter.h"
#include "tests/support/child_process.h"

namespace harness {

namespace {

// The child's report to the parent, one line each: "S path" for a screenshot, "E text" for
// a script error.
int report_fd = -1;

// The line goes straight to the descriptor, with no buffer between, so it is not lost when the
// child leaves through _exit right afterwards.
void Report(char kind, const std::string& text) {
    const std::string line = std::string(1, kind) + " " + text + "\n";
    if (report_fd >= 0 && write(report_fd, line.data(), line.size()) < 0) {
        // A full disk: nothing is left to tell it with.
    }
}

// _exit runs no exit handlers or static destructors and flushes no stdio buffers, hence the two
// flushes by hand.
[[noreturn]] void EndChild(int code) {
    std::fflush(stdout);
    std::fflush(stderr);
    _exit(code);
}

[[noreturn]] void RunChild(const ProgramSpec& spec) {
    if (chdir(spec.directory.c_str()) != 0) {
        Report('E', "cannot enter " + spec.directory.string());
        _exit(kExpectFailed);
    }
    // The DOS layer keeps its clock offset in the user's state directory: one per run.
    setenv("XDG_STATE_HOME", StateDirectory(spec.directory).c_str(), 1);
    alarm(static_cast<unsigned>(spec.timeoutSeconds));

    static VirtualClock clock(spec.start.year, spec.start.month, spec.start.day,
                              spec.start.hundredths);
    SetClock(&clock);
    const std::filesystem::path shots =
        spec.screenshots.empty() ? spec.directory : spec.screenshots;
    const std::string script = spec.script;
    const bool noDisplay = spec.noDisplay;
    const auto afterScreenshot = spec.afterScreenshot;
    SetPresenterFactory(
        [shots, script, noDisplay, afterScreenshot]() -> std::unique_ptr<Presenter> {
            HeadlessPresenter::Options options;
            options.clock = &clock;
            options.failToOpen = noDisplay;
            options.screenshotDirectory = shots;
            options.onEnd = [](int code, const std::string& message) {
                if (code != 0) Report('E', message);
                EndChild(code == 0 ? kScriptExhausted : kExpectFailed);
            };
            options.onScreenshot = [afterScreenshot](const std::filesystem::path& path) {
                Report('S', path.string());
                if (afterScreenshot) afterScreenshot(path);
            };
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

}  // namespace

std::filesystem::path StateDirectory(const std::filesystem::path& directory) {
    return directory / ".state";
}

ProgramRun RunProgram(const ProgramSpec& spec) {
    ProgramRun run;
    std::error_code ignored;
    std::filesystem::create_directories(spec.directory, ignored);
    // Made here, where a failure cannot throw in the child: a directory the test left only
    // readable by the user has none, as a user's state directory that does not yet exist.
    std::filesystem::create_directories(StateDirectory(spec.directory), ignored);
    if (!spec.screenshots.empty()) std::filesystem::create_directories(spec.screenshots, ignored);

    const int reportFd = support::NamelessFile();
    if (reportFd < 0) {
        run.error = "cannot set up the child's output";
        return run;
    }
    const support::ChildEnd end = support::RunInChild([&]() -> int {
        report_fd = reportFd;
        RunChild(spec);
    });
    const std::string report = support::ReadFromStart(reportFd);
    close(reportFd);
    run.error = end.error;
    run.console = end.output;
    run.exitCode = end.exitCode;
    run.signal = end.signal;
    if (run.signal == SIGALRM) run.exitCode = kTimedOut;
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
