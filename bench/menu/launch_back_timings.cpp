// A launch as the user sees it: the real orbik-loop running the real orbik in a run directory
// of its own, with two entries whose program (log.exe, a script that only notes its folder)
// sits on drive D: in a folder of 10 and in a folder of 10,000 files, both named by their exact
// name ("log.exe") or both by a name the loop completes ("LOG"). Each iteration launches from
// the small folder, then from the large one, so that both meet the same load of the machine;
// each launch is timed from the Enter key (sent with XTest to the orbik on screen) to the first
// frame of the orbik that the loop starts again: the old window destroyed first, then the next
// window mapped and its pixels near the top-left corner no longer black.
// Needs DISPLAY (launch_back_bench runs it under its own Xvfb).
// Usage: launch_back_timings ORBIK ORBIK_LOOP ORBIKRES_DAT [benchmark options]
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "bench/menu/after_launch_settings.h"
#include "bench/menu/frame_watch.h"
#include "store/data_files.h"
#include "tests/support/scratch_directory.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = bench::FrameWatch::Clock;
constexpr auto TIMEOUT = std::chrono::seconds(15);
// The time orbik is left idle on screen before each key: the user reads the menu first, and
// the window's focus has reached it.
constexpr auto SETTLE = std::chrono::milliseconds(200);
constexpr int ITERATIONS = 20;

fs::path orbik_file;
fs::path loop_file;
fs::path resources_file;
fs::path scratch;  // run/ (the system's directory), disk/ (drive D:) with F10 and F10000, ran.txt
bool failed = false;
constexpr int FOLDERS[] = {10, 10000};  // the files in each folder, the entries' order in MAIN

// The two folders on drive D:, each with log.exe among documents of long host names, 10 and
// 10,000 files in all; log.exe writes the folder's count of files to ran.txt and ends with 0.
// The run directory with the resource file.
bool prepare() {
    std::error_code error;
    fs::create_directories(scratch / "run", error);
    if (error) return false;
    fs::copy_file(resources_file, scratch / "run" / "orbikres.dat", error);
    if (error) return false;
    for (const int count : FOLDERS) {
        const fs::path folder = scratch / "disk" / ("F" + std::to_string(count));
        fs::create_directories(folder, error);
        if (error) return false;
        std::ofstream(folder / "log.exe")
            << "#!/bin/sh\necho " << count << " >> \"$ORBIK_BENCH_RAN\"\n";
        fs::permissions(folder / "log.exe", fs::perms::owner_all, error);
        if (error) return false;
        for (int k = 1; k < count; ++k) {
            std::ofstream(folder / ("a document with a long name " + std::to_string(k) + ".txt"));
        }
    }
    return true;
}

// Settings as after a launch (no opening window), and in MAIN one entry for each folder, in
// the order of FOLDERS: "Go 10" and "Go 10000", drive d:, the folder, `file_name`. ran.txt
// emptied.
bool write_run_files(const char* file_name) {
    const fs::path run = scratch / "run";
    const std::string entries = (run / ENTRY_FILE_NAME).string();
    std::error_code error;
    fs::remove(entries, error);
    fs::remove(scratch / "ran.txt", error);
    RecordFile entry_file;
    if (!bench::write_after_launch_settings(run) || entry_file.open(entries.c_str()) != RF_OK ||
        define_entry_fields(entry_file, RF_NO_READ) != RF_OK) {
        return false;
    }
    bool saved = true;
    for (const int count : FOLDERS) {
        const std::string description = "Go " + std::to_string(count);
        const std::string folder = "\\F" + std::to_string(count);
        entry_file.put_field(MenuEntryRecord::description, description.c_str());
        entry_file.put_field(MenuEntryRecord::drive, "d:");
        entry_file.put_field(MenuEntryRecord::path, folder.c_str());
        entry_file.put_field(MenuEntryRecord::filename, file_name);
        entry_file.put_field(MenuEntryRecord::menu, "MAIN");
        entry_file.put_field(MenuEntryRecord::is_menu, "N");
        saved = entry_file.save(RF_APPEND) == RF_OK && saved;
    }
    return entry_file.close() == RF_OK && saved;
}

// orbik-loop started in the run directory, in a process group of its own (so that a failed
// run ends it with its orbik and program), its console in console.txt; -1 when it cannot be.
pid_t start_loop() {
    const fs::path run = scratch / "run";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, run.c_str());
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, (run / "console.txt").c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attributes, 0);
    std::string loop = loop_file.string();
    std::string orbik = orbik_file.string();
    char* args[] = {loop.data(), orbik.data(), nullptr};
    pid_t pid = -1;
    if (posix_spawn(&pid, args[0], &actions, &attributes, args, environ) != 0) pid = -1;
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

std::string text_of(const fs::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Gives `window` the keyboard focus, as a user's click would, and forgets earlier events.
void focus(bench::FrameWatch& screen, ::Window window) {
    XSetInputFocus(screen.display(), window, RevertToPointerRoot, CurrentTime);
    screen.Drain();
}

// Presses `keys` (keysyms of the server's keymap) in order, then lets them go in reverse
// order: {XK_Alt_L, XK_q} is Alt+Q.
void press(bench::FrameWatch& screen, const std::vector<KeySym>& keys) {
    ::Display* x = screen.display();
    for (const KeySym key : keys) XTestFakeKeyEvent(x, XKeysymToKeycode(x, key), True, 0);
    for (auto key = keys.rbegin(); key != keys.rend(); ++key) {
        XTestFakeKeyEvent(x, XKeysymToKeycode(x, *key), False, 0);
    }
    XFlush(x);
}

double milliseconds(Clock::duration duration) {
    return std::chrono::duration<double, std::milli>(duration).count();
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// Ends the loop by Alt+Q in the orbik of `window`; when it does not end (or `window` is 0) its
// process group is killed. True when the loop ended by itself with exit code 0.
bool end_loop(bench::FrameWatch& screen, pid_t loop, ::Window window) {
    int status = -1;
    if (window != 0) {
        focus(screen, window);
        std::this_thread::sleep_for(SETTLE);
        press(screen, {XK_Alt_L, XK_q});
        const Clock::time_point deadline = Clock::now() + TIMEOUT;
        while (waitpid(loop, &status, WNOHANG) == 0) {
            if (Clock::now() > deadline) {
                status = -1;
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    if (status == -1) {  // the loop, its orbik and its program
        kill(-loop, SIGKILL);
        waitpid(loop, nullptr, 0);
        return false;
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void fail(benchmark::State& state, const std::string& what) {
    failed = true;
    std::cerr << "launch_back_timings: " << what << "; the loop's console:\n"
              << text_of(scratch / "run" / "console.txt") << "\n";
    state.SkipWithError(what.c_str());
}

// The times of one launch, in ms: from Enter to the first frame of the orbik that comes back,
// and to the old window's end (orbik's check, orlaunch.bat written, its exit).
struct Launch {
    double back = 0;
    double closed = 0;
};

// Launches the entry `down` places below the first from the orbik of `window`, which then
// names the orbik that came back (0 after a failure). Empty, or what went wrong.
std::string launch(bench::FrameWatch& screen, ::Window& window, int down, Launch& times) {
    focus(screen, window);
    for (int k = 0; k < down; ++k) press(screen, {XK_Down});
    std::this_thread::sleep_for(SETTLE);
    const Clock::time_point enter = Clock::now();
    press(screen, {XK_Return});
    if (!screen.WaitForDestroy(window, enter + TIMEOUT)) {
        window = 0;
        return "orbik did not end after Enter";
    }
    const Clock::time_point gone = Clock::now();
    window = screen.WaitForFrame(gone + TIMEOUT);
    if (window == 0) return "orbik did not come back after the launch";
    times.back = milliseconds(Clock::now() - enter);
    times.closed = milliseconds(gone - enter);
    return "";
}

// Each iteration launches from every folder in turn (the entries in order), the launch from
// 10,000 files its time; `times[k]` gets the launches from FOLDERS[k]. Empty, or what went
// wrong; `window` as for launch().
std::string time_launches(benchmark::State& state, bench::FrameWatch& screen, ::Window& window,
                          std::vector<Launch> (&times)[2]) {
    for (auto _ : state) {
        for (int k = 0; k < 2; ++k) {
            Launch one;
            if (std::string error = launch(screen, window, k, one); !error.empty()) return error;
            times[k].push_back(one);
        }
        state.SetIterationTime(times[1].back().back / 1000);
    }
    return "";
}

double median_of(const std::vector<Launch>& launches, double Launch::*time) {
    std::vector<double> values;
    for (const Launch& one : launches) values.push_back(one.*time);
    return median(values);
}

// range(0): 0 the exact name, 1 a name the loop completes.
void BM_EnterToOrbikBack(benchmark::State& state) {
    const bool completed = state.range(0) == 1;
    bench::FrameWatch screen;
    if (!screen.ok()) {
        fail(state, "no X display");
        return;
    }
    if (!write_run_files(completed ? "LOG" : "log.exe")) {
        fail(state, "cannot write the run directory's files");
        return;
    }
    const pid_t loop = start_loop();
    if (loop < 0) {
        fail(state, "orbik-loop cannot be started");
        return;
    }
    ::Window window = screen.WaitForFrame(Clock::now() + TIMEOUT);
    std::vector<Launch> times[2];
    std::string error =
        window == 0 ? "orbik showed no first frame" : time_launches(state, screen, window, times);
    const bool ended = end_loop(screen, loop, window);
    if (error.empty() && !ended) error = "orbik-loop did not end with 0 after Alt+Q";
    std::string expected;
    for (std::size_t k = 0; k < times[1].size(); ++k) expected += "10\n10000\n";
    if (error.empty() && text_of(scratch / "ran.txt") != expected) {
        error = "the programs that ran were not the entries': " + text_of(scratch / "ran.txt");
    }
    if (!error.empty()) {
        fail(state, error);
        return;
    }
    const double small = median_of(times[0], &Launch::back);
    const double large = median_of(times[1], &Launch::back);
    state.counters["median_10_files_ms"] = small;
    state.counters["median_10000_files_ms"] = large;
    state.counters["closed_10_files_ms"] = median_of(times[0], &Launch::closed);
    state.counters["closed_10000_files_ms"] = median_of(times[1], &Launch::closed);
    state.counters["vs_10_files"] = large / small;
}

BENCHMARK(BM_EnterToOrbikBack)
    ->ArgName("name")  // 0 exact, 1 completed by the loop
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(ITERATIONS)
    ->Unit(benchmark::kMillisecond);

}  // namespace
int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr,
                     "usage: launch_back_timings ORBIK ORBIK_LOOP ORBIKRES_DAT [options]\n");
        return 2;
    }
    orbik_file = fs::absolute(argv[1]);
    loop_file = fs::absolute(argv[2]);
    resources_file = fs::absolute(argv[3]);
    scratch = support::ScratchDirectory("launch_back");
    if (!prepare()) {
        std::fprintf(stderr, "launch_back_timings: cannot prepare the run directory\n");
        return 1;
    }
    setenv("ORBIK_DRIVES", ("D=" + (scratch / "disk").string()).c_str(), 1);
    setenv("ORBIK_BENCH_RAN", (scratch / "ran.txt").c_str(), 1);
    argv[3] = argv[0];
    int rest = argc - 3;
    benchmark::Initialize(&rest, argv + 3);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return failed ? 1 : 0;
}
