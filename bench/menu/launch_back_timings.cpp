// A launch as the user sees it: the real orbik-loop running the real orbik in a run directory
// of its own, an entry whose program (a script that does nothing) sits in a folder of 10 and
// of 10,000 files on drive D:, named by its exact name ("log.exe") and by a name the loop
// completes ("LOG"). Each iteration is the time from the Enter key (sent with XTest to the
// orbik on screen) to the first frame of the orbik that the loop starts again: the old window
// destroyed first, then the next window mapped and its pixels near the top-left corner no
// longer black. Needs DISPLAY (launch_back_bench runs it under its own Xvfb).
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
#include <map>
#include <string>
#include <thread>
#include <vector>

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
fs::path scratch;  // run/ (the system's directory) and disk/ (drive D:) with F10 and F10000
bool failed = false;

// The two folders on drive D:, each with log.exe (a script that ends at once with 0) among
// documents of long host names, 10 and 10,000 files in all; the run directory with the
// resource file.
bool prepare() {
    std::error_code error;
    fs::create_directories(scratch / "run", error);
    if (error) return false;
    fs::copy_file(resources_file, scratch / "run" / "orbikres.dat", error);
    if (error) return false;
    for (const int count : {10, 10000}) {
        const fs::path folder = scratch / "disk" / ("F" + std::to_string(count));
        fs::create_directories(folder, error);
        if (error) return false;
        std::ofstream(folder / "log.exe") << "#!/bin/sh\nexit 0\n";
        fs::permissions(folder / "log.exe", fs::perms::owner_all, error);
        if (error) return false;
        for (int k = 1; k < count; ++k) {
            std::ofstream(folder / ("a document with a long name " + std::to_string(k) + ".txt"));
        }
    }
    return true;
}

// Settings as after a launch (no opening window) and the one entry "Go" in MAIN: drive d:,
// the folder of `files` files, `file_name`.
bool write_run_files(int files, const char* file_name) {
    const fs::path run = scratch / "run";
    const std::string settings = (run / SETTINGS_FILE_NAME).string();
    const std::string entries = (run / ENTRY_FILE_NAME).string();
    std::error_code error;
    fs::remove(settings, error);
    fs::remove(entries, error);
    RecordFile settings_file;
    RecordFile entry_file;
    if (settings_file.open(settings.c_str()) != RF_OK ||
        define_settings_fields(settings_file, RF_NO_READ) != RF_OK ||
        entry_file.open(entries.c_str()) != RF_OK ||
        define_entry_fields(entry_file, RF_NO_READ) != RF_OK) {
        return false;
    }
    put_default_settings(settings_file);
    settings_file.put_field(SystemSettingsRecord::opener_flag, "I");
    const std::string folder = "\\F" + std::to_string(files);
    entry_file.put_field(MenuEntryRecord::description, "Go");
    entry_file.put_field(MenuEntryRecord::drive, "d:");
    entry_file.put_field(MenuEntryRecord::path, folder.c_str());
    entry_file.put_field(MenuEntryRecord::filename, file_name);
    entry_file.put_field(MenuEntryRecord::menu, "MAIN");
    entry_file.put_field(MenuEntryRecord::is_menu, "N");
    const bool saved =
        settings_file.save(RF_APPEND) == RF_OK && entry_file.save(RF_APPEND) == RF_OK;
    return settings_file.close() == RF_OK && entry_file.close() == RF_OK && saved;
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

std::string console_text() {
    std::ifstream console(scratch / "run" / "console.txt");
    return {std::istreambuf_iterator<char>(console), std::istreambuf_iterator<char>()};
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

// The medians of the launches among 10 files, by name, for the 10,000 files' comparison.
std::map<int, double>& small_folder_medians() {
    static std::map<int, double> medians;
    return medians;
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
              << console_text() << "\n";
    state.SkipWithError(what.c_str());
}

// The iterations' launches, each from Enter in the orbik of `window` to the first frame of the
// next one, which `window` then names (0 after a failure); their times from Enter to that frame
// (`back`) and to the old window's end (`closed`), in ms. Empty, or what went wrong.
std::string time_launches(benchmark::State& state, bench::FrameWatch& screen, ::Window& window,
                          std::vector<double>& back, std::vector<double>& closed) {
    for (auto _ : state) {
        focus(screen, window);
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
        const Clock::time_point frame = Clock::now();
        state.SetIterationTime(std::chrono::duration<double>(frame - enter).count());
        back.push_back(milliseconds(frame - enter));
        closed.push_back(milliseconds(gone - enter));
    }
    return "";
}

// range(0): the files in the program's folder; range(1): 0 the exact name, 1 a name the loop
// completes.
void BM_EnterToOrbikBack(benchmark::State& state) {
    const int files = static_cast<int>(state.range(0));
    const int name = static_cast<int>(state.range(1));
    bench::FrameWatch screen;
    if (!screen.ok()) {
        fail(state, "no X display");
        return;
    }
    if (!write_run_files(files, name == 0 ? "log.exe" : "LOG")) {
        fail(state, "cannot write the run directory's files");
        return;
    }
    const pid_t loop = start_loop();
    if (loop < 0) {
        fail(state, "orbik-loop cannot be started");
        return;
    }
    ::Window window = screen.WaitForFrame(Clock::now() + TIMEOUT);
    std::vector<double> back;
    std::vector<double> closed;
    std::string error = window == 0 ? "orbik showed no first frame"
                                    : time_launches(state, screen, window, back, closed);
    const bool ended = end_loop(screen, loop, window);
    if (error.empty() && !ended) error = "orbik-loop did not end with 0 after Alt+Q";
    const std::string console = console_text();
    for (const char* message :
         {"Invalid drive specification", "Invalid directory", "Bad command or file name"}) {
        if (error.empty() && console.find(message) != std::string::npos) {
            error = std::string("the loop printed \"") + message + "\"";
        }
    }
    if (!error.empty()) {
        fail(state, error);
        return;
    }
    state.counters["median_ms"] = median(back);
    state.counters["max_ms"] = *std::max_element(back.begin(), back.end());
    state.counters["closed_ms"] = median(closed);  // Enter to the old window's end
    if (files == 10) {
        small_folder_medians()[name] = median(back);
    } else if (const auto small = small_folder_medians().find(name);
               small != small_folder_medians().end()) {
        state.counters["vs_10_files"] = median(back) / small->second;
    }
}

void cases(benchmark::internal::Benchmark* benchmark) {
    benchmark->ArgNames({"files", "name"});  // name: 0 exact, 1 completed by the loop
    for (const int name : {0, 1}) {
        for (const int files : {10, 10000}) benchmark->Args({files, name});
    }
    benchmark->UseManualTime()->Iterations(ITERATIONS)->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_EnterToOrbikBack)->Apply(cases);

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
    argv[3] = argv[0];
    int rest = argc - 3;
    benchmark::Initialize(&rest, argv + 3);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return failed ? 1 : 0;
}
