// Benchmarks of the DOS layer as the programs call it: the existence test of one program
// (orbik's check before a launch: find_first with attribute 0) and the loop's lookup of it
// (find_host_file), each in a folder of 10 and of 10,000 files; and the file chooser's
// listing ("*.*" with the directory bit, the program names in lower case where that names
// them, then the current directory) of 10,000 and 20,000 long names. The folders lie in a scratch
// directory mapped as drive D:.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/dos/current_directory.h"
#include "platform/dos/directory_search.h"
#include "platform/dos/drive_table.h"
#include "platform/dos/lower_case_names.h"
#include "tests/support/scratch_directory.h"

namespace {

namespace fs = std::filesystem;

// D:\F10, D:\F10000 hold log.exe and LOG2.EXE among other files (long names, as in a folder
// of documents); D:\L10000 and D:\L20000 hold only long names, a tenth of them programs.
class Tree {
public:
    Tree() : root_(support::ScratchDirectory("dos_bench")) {
        for (const int count : {10, 10000}) {
            const fs::path folder = root_ / ("F" + std::to_string(count));
            fs::create_directory(folder);
            std::ofstream(folder / "log.exe") << "x";
            std::ofstream(folder / "LOG2.EXE") << "x";
            for (int k = 2; k < count; ++k) std::ofstream(folder / long_name(k, "txt"));
        }
        for (const int count : {10000, 20000}) {
            const fs::path folder = root_ / ("L" + std::to_string(count));
            fs::create_directory(folder);
            for (int k = 0; k < count; ++k) {
                std::ofstream(folder / long_name(k, k % 10 == 0 ? "exe" : "txt"));
            }
        }
        dos::map_drive('D', root_);
    }

private:
    static std::string long_name(int k, const char* extension) {
        char name[64];
        std::snprintf(name, sizeof name, "a document with a long name %05d.%s", k, extension);
        return name;
    }

    fs::path root_;
};

void ensure_tree() { static const Tree tree; }

std::string folder(const benchmark::State& state, const char* prefix) {
    return std::string("d:\\") + prefix + std::to_string(state.range(0));
}

// orbik's check that the entry's program exists.
void BM_FindFirstOfOneProgram(benchmark::State& state) {
    ensure_tree();
    const std::string path = folder(state, "F") + "\\log.exe";
    dos::FindRecord record;
    for (auto _ : state) {
        if (dos::find_first(path, 0, record) != dos::Status::ok) state.SkipWithError("not found");
        benchmark::DoNotOptimize(record);
    }
}
BENCHMARK(BM_FindFirstOfOneProgram)->Arg(10)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The loop's lookup of the program of a launch line, by its exact host name.
void BM_FindHostFileOfOneProgram(benchmark::State& state) {
    ensure_tree();
    const std::string path = folder(state, "F") + "\\log.exe";
    fs::path host;
    for (auto _ : state) {
        if (dos::find_host_file(path, host) != dos::Status::ok) state.SkipWithError("not found");
        benchmark::DoNotOptimize(host);
    }
}
BENCHMARK(BM_FindHostFileOfOneProgram)->Arg(10)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The same by a name that differs from the host's in case: the folder's names are read.
void BM_FindHostFileInAnotherCase(benchmark::State& state) {
    ensure_tree();
    const std::string path = folder(state, "F") + "\\log2.exe";
    fs::path host;
    for (auto _ : state) {
        if (dos::find_host_file(path, host) != dos::Status::ok) state.SkipWithError("not found");
        benchmark::DoNotOptimize(host);
    }
}
BENCHMARK(BM_FindHostFileInAnotherCase)->Arg(10)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The file chooser's fill of its lists in a folder of long names.
void BM_ChooserListing(benchmark::State& state) {
    ensure_tree();
    if (dos::change_directory(folder(state, "L")) != dos::Status::ok) {
        state.SkipWithError("no folder");
    }
    dos::select_disk(4);
    std::size_t listed = 0;
    for (auto _ : state) {
        listed = 0;
        std::vector<std::string> programs;
        dos::FindRecord record;
        for (dos::Status found = dos::find_first("*.*", dos::ATTR_DIRECTORY, record);
             found == dos::Status::ok; found = dos::find_next(record)) {
            ++listed;
            const std::string name(record.file_name());
            if (name.size() > 4 && name.substr(name.size() - 4) == ".EXE") programs.push_back(name);
        }
        const std::string here = dos::current_directory();
        benchmark::DoNotOptimize(dos::lower_case_names(here, programs));
    }
    state.counters["entries"] = static_cast<double>(listed);
    dos::select_disk(dos::DRIVE_C);
}
BENCHMARK(BM_ChooserListing)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
