// orbik's start-up as the user waits for it after every launch: from starting the process to
// its first frame on the X server, with a 1,000-entry file, measured side by side with dmenu
// showing 1,000 items; and orbik's processor use, wake-ups and resident memory while it sits
// idle with its clock running.
// A frame counts as shown when pixels near the window's top-left corner are no longer black.
// Needs DISPLAY (orbik_start_bench runs it under its own Xvfb).
// Usage: orbik_start_timings ORBIK ORBIKRES_DAT [benchmark options]
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "bench/menu/after_launch_settings.h"
#include "bench/menu/frame_watch.h"
#include "store/data_files.h"
#include "tests/support/scratch_directory.h"

extern char** environ;

namespace {

using Clock = bench::FrameWatch::Clock;
constexpr int ENTRY_COUNT = 1000;
constexpr auto TIMEOUT = std::chrono::seconds(10);

std::filesystem::path orbik_file;
std::filesystem::path run_directory;  // orbikres.dat, the settings and the 1,000 entries

pid_t spawn(const std::vector<std::string>& argv, const std::filesystem::path& directory,
            const char* input) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, directory.c_str());
    posix_spawn_file_actions_addopen(&actions, 0, input, O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

void stop(pid_t pid) {
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
}

// Starts `argv` and waits for its first frame: the seconds it took, or -1. With `keep`, the
// process is left running and its pid stored there.
double first_frame(bench::FrameWatch& screen, const std::vector<std::string>& argv,
                   const char* input, pid_t* keep = nullptr) {
    screen.Drain();
    const Clock::time_point start = Clock::now();
    const pid_t pid = spawn(argv, run_directory, input);
    if (pid < 0) return -1;
    double seconds = -1;
    if (const ::Window window = screen.WaitForMap(start + TIMEOUT)) {
        while (Clock::now() < start + TIMEOUT) {
            if (screen.Drawn(window)) {
                seconds = std::chrono::duration<double>(Clock::now() - start).count();
                break;
            }
        }
    }
    if (keep != nullptr) {
        *keep = pid;
    } else {
        stop(pid);
    }
    return seconds;
}

void run_first_frames(benchmark::State& state, const std::vector<std::string>& argv,
                      const char* input) {
    bench::FrameWatch screen;
    if (!screen.ok()) {
        state.SkipWithError("no X display");
        return;
    }
    for (auto _ : state) {
        const double seconds = first_frame(screen, argv, input);
        if (seconds < 0) {
            state.SkipWithError("no frame");
            return;
        }
        state.SetIterationTime(seconds);
    }
}

void BM_OrbikFirstFrame(benchmark::State& state) {
    run_first_frames(state, {orbik_file.string()}, "/dev/null");
}

void BM_DmenuFirstFrame(benchmark::State& state) {
    const std::string items = (run_directory / "items.txt").string();
    run_first_frames(state, {"dmenu"}, items.c_str());
}

// Processor time of every thread of `pid` so far, in nanoseconds.
double cpu_nanoseconds(pid_t pid) {
    double total = 0;
    const std::filesystem::path tasks = "/proc/" + std::to_string(pid) + "/task";
    std::error_code error;
    for (const auto& task : std::filesystem::directory_iterator(tasks, error)) {
        std::ifstream stat(task.path() / "schedstat");
        double on_cpu = 0;
        if (stat >> on_cpu) total += on_cpu;
    }
    return total;
}

// A field of /proc/PID/status ("VmRSS", "voluntary_ctxt_switches") as a number, 0 when
// missing.
double status_field(pid_t pid, const std::string& name) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(name + ":", 0) == 0) return std::stod(line.substr(name.size() + 1));
    }
    return 0;
}

// Voluntary context switches of every thread of `pid` so far: how often it went to sleep.
double wake_ups(pid_t pid) {
    double total = 0;
    const std::filesystem::path tasks = "/proc/" + std::to_string(pid) + "/task";
    std::error_code error;
    for (const auto& task : std::filesystem::directory_iterator(tasks, error)) {
        std::ifstream status(task.path() / "status");
        std::string line;
        while (std::getline(status, line)) {
            if (line.rfind("voluntary_ctxt_switches:", 0) == 0) total += std::stod(line.substr(24));
        }
    }
    return total;
}

void BM_OrbikIdleCpu(benchmark::State& state) {
    bench::FrameWatch screen;
    if (!screen.ok()) {
        state.SkipWithError("no X display");
        return;
    }
    for (auto _ : state) {
        pid_t pid = -1;
        if (first_frame(screen, {orbik_file.string()}, "/dev/null", &pid) < 0) {
            if (pid > 0) stop(pid);
            state.SkipWithError("no frame");
            return;
        }
        std::this_thread::sleep_for(std::chrono::seconds(1));
        const double before = cpu_nanoseconds(pid);
        const double sleeps = wake_ups(pid);
        const Clock::time_point from = Clock::now();
        std::this_thread::sleep_for(std::chrono::seconds(10));
        const double used = cpu_nanoseconds(pid) - before;
        const double woken = wake_ups(pid) - sleeps;
        const double wall = std::chrono::duration<double>(Clock::now() - from).count();
        const double resident_kb = status_field(pid, "VmRSS");
        stop(pid);
        state.counters["idle_cpu_percent"] = 100.0 * used / 1e9 / wall;
        state.counters["wake_ups_per_s"] = woken / wall;
        state.counters["resident_mb"] = resident_kb / 1024.0;
        state.SetIterationTime(wall);
    }
}

BENCHMARK(BM_OrbikFirstFrame)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DmenuFirstFrame)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OrbikIdleCpu)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

// The run directory: the resource file, settings as after a launch (no opening window) and
// 1,000 entries in MAIN (20 of them sub-menus); dmenu gets the same descriptions.
bool prepare(const std::filesystem::path& resources) {
    run_directory = support::ScratchDirectory("orbik_start");
    std::error_code error;
    std::filesystem::copy_file(resources, run_directory / "orbikres.dat", error);
    if (error) return false;
    const std::string entries = (run_directory / ENTRY_FILE_NAME).string();
    RecordFile entry_file;
    if (!bench::write_after_launch_settings(run_directory) ||
        entry_file.open(entries.c_str()) != RF_OK ||
        define_entry_fields(entry_file, RF_NO_READ) != RF_OK) {
        return false;
    }
    std::ofstream items(run_directory / "items.txt");
    for (int k = 0; k < ENTRY_COUNT; ++k) {
        const bool menu = k % 50 == 0;
        const std::string description =
            (menu ? "Menu " : "Program entry number ") + std::to_string(k);
        entry_file.put_field(MenuEntryRecord::description, description.c_str());
        entry_file.put_field(MenuEntryRecord::drive, menu ? "" : "c:");
        entry_file.put_field(MenuEntryRecord::path, menu ? "" : "\\usr\\bin");
        entry_file.put_field(MenuEntryRecord::filename, menu ? "" : "true");
        entry_file.put_field(MenuEntryRecord::menu, "MAIN");
        entry_file.put_field(MenuEntryRecord::is_menu, menu ? "Y" : "N");
        entry_file.save(RF_APPEND);
        items << description << "\n";
    }
    return entry_file.close() == RF_OK && items.good();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: orbik_start_timings ORBIK ORBIKRES_DAT [options]\n");
        return 2;
    }
    orbik_file = std::filesystem::absolute(argv[1]);
    if (!prepare(argv[2])) {
        std::fprintf(stderr, "orbik_start_timings: cannot prepare the run directory\n");
        return 1;
    }
    argv[2] = argv[0];
    int rest = argc - 2;
    benchmark::Initialize(&rest, argv + 2);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    support::RemoveScratchDirectory(run_directory);
    return 0;
}
