// Benchmarks of one launch without a display: an entry whose program sits in a folder of 10 and
// of 10,000 files, launched as orbik launches it and run as the loop runs it. orbik's part
// (BM_LaunchCheck): the lines built, read back and the program found (batch_runs_only), then
// orlaunch.bat written. The loop's part (BM_LoopRunsTheLaunch): orlaunch.bat taken and run,
// the drive and directory lines and the program's lookup (the program itself runs nothing).
// BM_WholeLaunch: both through the real loop (run_orbik_loop), with an "orbik" that checks and
// writes the launch and then quits. Each by the exact name ("log.exe"), by the lower case of an
// upper-case host name ("tool.exe" for TOOL.EXE, as the file chooser stores it) and by a name
// the loop completes ("LOG": the bare name, then ".com", ".exe", from the folder's names).
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "menu/launch_check.h"
#include "menu/launch_file.h"
#include "platform/batch/batch_runner.h"
#include "platform/batch/orbik_loop.h"
#include "platform/dos/current_directory.h"
#include "platform/dos/drive_table.h"
#include "tests/support/scratch_directory.h"

namespace {

namespace fs = std::filesystem;

// The system directory (orbik's, where orlaunch.bat is written), and F10, F10000 holding
// log.exe and TOOL.EXE among long-named documents; their DOS paths on C: as the DOS layer gives
// them.
class Tree {
public:
    Tree() : root_(support::ScratchDirectory("launch_bench")) {
        fs::create_directory(system());
        for (const int count : {10, 10000}) {
            const fs::path folder = root_ / ("F" + std::to_string(count));
            fs::create_directory(folder);
            std::ofstream(folder / "log.exe") << "x";
            std::ofstream(folder / "TOOL.EXE") << "x";
            for (int k = 2; k < count; ++k) {
                std::ofstream(folder /
                              ("a document with a long name " + std::to_string(k) + ".txt"));
            }
        }
        if (::chdir(root_.c_str()) != 0) return;
        dos::reset_drive_table();
        dos_root_ = dos::current_directory().substr(2);  // without "C:"
    }

    fs::path system() const { return root_ / "SYSTEM"; }
    std::string dos_folder(int count) const { return dos_root_ + "\\F" + std::to_string(count); }

private:
    fs::path root_;
    std::string dos_root_;
};

const Tree& tree() {
    static const Tree instance;
    return instance;
}

// The entry's file name, and the host file it runs.
const char* program_name(const benchmark::State& state) {
    static const char* const names[] = {"log.exe", "tool.exe", "LOG"};
    return names[state.range(1)];
}

const char* program_host(const benchmark::State& state) {
    return state.range(1) == 1 ? "TOOL.EXE" : "log.exe";
}

// orbik's launch of the entry: the lines, their reading back, orlaunch.bat written. False
// when the check refuses or the file cannot be written.
bool launch_entry(const std::string& directory, const char* file_name) {
    const std::vector<std::string> lines{"@echo off", "c:", "cd" + directory,
                                         std::string(file_name) + " -x"};
    const std::string text = launch_file_text(lines);
    return batch_runs_only(text, {"c:", directory, file_name}) && write_launch_file(text);
}

// A host that runs nothing: the programs a batch names end at once; "orbik" launches the
// entry on its first run and quits on the next.
class LaunchingHost : public batch::ProgramHost {
public:
    LaunchingHost(std::string directory, const benchmark::State& state)
        : directory_(std::move(directory)),
          file_name_(program_name(state)),
          host_name_(program_host(state)) {}

    batch::ProcessEnd Run(const fs::path& program, const std::vector<std::string>&) override {
        ran_ = program;
        return ended(0);
    }
    batch::ProcessEnd RunRelayed(const fs::path&, const std::vector<std::string>&,
                                 std::ostream&) override {
        launched_ = !launched_;
        if (launched_ && !launch_entry(directory_, file_name_)) failed_ = true;
        return ended(launched_ ? 0 : 255);
    }
    batch::ProcessEnd RunShell() override { return ended(0); }

    bool ran_the_program() const { return !failed_ && ran_.filename() == host_name_; }

private:
    static batch::ProcessEnd ended(int code) {
        batch::ProcessEnd end;
        end.started = true;
        end.exit_code = code;
        return end;
    }

    std::string directory_;
    const char* file_name_;
    const char* host_name_;
    bool launched_ = false;
    bool failed_ = false;
    fs::path ran_;
};

void enter_system() {
    if (::chdir(tree().system().c_str()) != 0) return;
    dos::reset_drive_table();
}

void BM_LaunchCheck(benchmark::State& state) {
    const std::string directory = tree().dos_folder(static_cast<int>(state.range(0)));
    enter_system();
    for (auto _ : state) {
        if (!launch_entry(directory, program_name(state))) state.SkipWithError("refused");
    }
}

void BM_LoopRunsTheLaunch(benchmark::State& state) {
    const std::string directory = tree().dos_folder(static_cast<int>(state.range(0)));
    const fs::path launch_file = tree().system() / "orlaunch.bat";
    for (auto _ : state) {
        state.PauseTiming();
        enter_system();
        if (!launch_entry(directory, program_name(state))) state.SkipWithError("refused");
        state.ResumeTiming();
        LaunchingHost host(directory, state);
        std::ostringstream messages;
        batch::BatchFile file = batch::open_batch_file(launch_file);
        fs::remove(launch_file);
        batch::run_batch(std::move(file), launch_file, host, messages);
        if (!host.ran_the_program()) state.SkipWithError(("not run: " + messages.str()).c_str());
    }
}

void BM_WholeLaunch(benchmark::State& state) {
    const std::string directory = tree().dos_folder(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        LaunchingHost host(directory, state);
        std::ostringstream messages;
        if (batch::run_orbik_loop(tree().system(), "orbik", host, messages) != batch::LOOP_DONE ||
            !host.ran_the_program()) {
            state.SkipWithError(("the launch did not run: " + messages.str()).c_str());
        }
    }
}

void sizes(benchmark::internal::Benchmark* benchmark) {
    benchmark->ArgNames({"files", "name"});  // name: 0 exact, 1 lower case, 2 completed
    for (const int files : {10, 10000}) {
        for (const int name : {0, 1, 2}) benchmark->Args({files, name});
    }
    benchmark->Unit(benchmark::kMicrosecond);
}

BENCHMARK(BM_LaunchCheck)->Apply(sizes);
BENCHMARK(BM_LoopRunsTheLaunch)->Apply(sizes);
BENCHMARK(BM_WholeLaunch)->Apply(sizes);

}  // namespace

BENCHMARK_MAIN();
