// orbik with very large entry files: 30,000 entries in MAIN, and a file of 1,000,000 records
// of which about 30,000 lie in MAIN (the others in sub-menus, so every record is read). For
// each: the time from starting orbik to its first frame on the X server, the time from Alt+Q
// (sent by xdotool right after that frame) to the process's end, and the process's peak
// memory. A frame counts as shown when pixels near the window's top-left corner are no longer
// black. Needs DISPLAY (orbik_large_bench runs it under its own Xvfb).
// Usage: orbik_large_timings ORBIK ORBIKRES_DAT [benchmark options]
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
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
constexpr auto TIMEOUT = std::chrono::seconds(15);

std::filesystem::path orbik_file;
std::filesystem::path resources_file;
std::filesystem::path scratch;

// The focus on orbik's window, as a user's click would give it; the key is sent on its own,
// so that only orbik's answer to it is timed.
constexpr char kFocus[] =
    "w=$(xdotool search --name '^Orbik$' | head -n 1) && xdotool windowfocus --sync \"$w\"";

// A run directory with the resource file and `records` entries, every `main_every`-th of them in
// MAIN and the others in MAIN/MORE.
std::filesystem::path prepare(const char* name, int records, int main_every) {
    const std::filesystem::path directory = scratch / name;
    std::filesystem::create_directories(directory);
    std::filesystem::copy_file(resources_file, directory / "orbikres.dat",
                               std::filesystem::copy_options::overwrite_existing);
    const std::string entries = (directory / ENTRY_FILE_NAME).string();
    std::filesystem::remove(entries);
    RecordFile entry_file;
    if (entry_file.open(entries.c_str()) != RF_OK ||
        define_entry_fields(entry_file, RF_NO_READ) != RF_OK) {
        std::abort();
    }
    for (int k = 0; k < records; ++k) {
        EntryValues values;
        values[MenuEntryRecord::description] = "Program entry number " + std::to_string(k);
        values[MenuEntryRecord::drive] = "c:";
        values[MenuEntryRecord::path] = "\\usr\\bin";
        values[MenuEntryRecord::filename] = "true";
        values[MenuEntryRecord::menu] = k % main_every == 0 ? "MAIN" : "MAIN/MORE";
        values[MenuEntryRecord::is_menu] = "N";
        put_entry_values(entry_file, values);
        if (entry_file.save(RF_APPEND) != RF_OK) std::abort();
    }
    entry_file.close();
    return directory;
}

// `input` becomes the standard input.
pid_t spawn(const std::vector<const char*>& argv, const std::filesystem::path& directory,
            int input) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, directory.c_str());
    posix_spawn_file_actions_adddup2(&actions, input, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::vector<char*> args;
    for (const char* a : argv) args.push_back(const_cast<char*>(a));
    args.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

void run_large(benchmark::State& state, const std::filesystem::path& directory) {
    bench::FrameWatch screen;
    if (!screen.ok()) {
        state.SkipWithError("no X display");
        return;
    }
    for (auto _ : state) {
        // Each run's quit asks for the opening window at the next start.
        if (!bench::write_after_launch_settings(directory)) std::abort();
        screen.Drain();
        const Clock::time_point start = Clock::now();
        // A terminal of its own as orbik's standard input, as a user's run has.
        int input[2] = {posix_openpt(O_RDWR | O_NOCTTY), -1};
        if (input[0] >= 0 && grantpt(input[0]) == 0 && unlockpt(input[0]) == 0) {
            input[1] = input[0];
            input[0] = open(ptsname(input[1]), O_RDWR | O_NOCTTY);
        }
        if (input[0] < 0) {
            state.SkipWithError("no terminal");
            break;
        }
        const pid_t pid = spawn({orbik_file.c_str()}, directory, input[0]);
        const ::Window window = pid < 0 ? 0 : screen.WaitForFrame(start + TIMEOUT);
        if (window == 0) {
            if (pid > 0) kill(pid, SIGKILL);
            close(input[0]);
            close(input[1]);
            state.SkipWithError("no frame");
            break;
        }
        const double frame = std::chrono::duration<double>(Clock::now() - start).count();
        const pid_t focus = spawn({"sh", "-c", kFocus}, directory, input[0]);
        if (focus > 0) waitpid(focus, nullptr, 0);
        Clock::time_point asked = Clock::now();
        const pid_t key = spawn({"xdotool", "key", "alt+q"}, directory, input[0]);
        if (key > 0) waitpid(key, nullptr, 0);
        int status = 0;
        rusage usage{};
        while (wait4(pid, &status, WNOHANG, &usage) == 0) {
            if (Clock::now() > asked + TIMEOUT) {  // no answer: reported as -1
                kill(pid, SIGKILL);
                wait4(pid, &status, 0, &usage);
                asked = Clock::time_point{};
                break;
            }
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        const double quit = asked == Clock::time_point{}
                                ? -1
                                : std::chrono::duration<double>(Clock::now() - asked).count();
        close(input[0]);
        close(input[1]);
        state.SetIterationTime(frame);
        state.counters["first_frame_s"] = frame;
        state.counters["alt_q_ms"] = quit < 0 ? -1 : quit * 1000;
        state.counters["peak_memory_mb"] = static_cast<double>(usage.ru_maxrss) / 1024;
    }
}

void BM_Orbik30000InMain(benchmark::State& state) {
    static const std::filesystem::path directory = prepare("main30000", 30000, 1);
    run_large(state, directory);
}

void BM_OrbikMillionRecords(benchmark::State& state) {
    static const std::filesystem::path directory = prepare("million", 1000000, 33);
    run_large(state, directory);
}

BENCHMARK(BM_Orbik30000InMain)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OrbikMillionRecords)->UseManualTime()->Iterations(2)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: orbik_large_timings ORBIK ORBIKRES_DAT [options]\n");
        return 2;
    }
    orbik_file = std::filesystem::absolute(argv[1]);
    resources_file = std::filesystem::absolute(argv[2]);
    scratch = support::ScratchDirectory("large");
    argv[2] = argv[0];
    int rest = argc - 2;
    benchmark::Initialize(&rest, argv + 2);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
