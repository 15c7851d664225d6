// The batch loop's reading of "orlaunch.bat": a batch of 1, 16 and 64 MB of remarks (and one
// over-long line of the same size) run through run_batch. Line by line, the memory it takes
// stays the same whatever the size: peak_rss_mb, the process's peak resident size after the
// run, must not grow with the batch.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/batch/batch_runner.h"
#include "tests/support/scratch_directory.h"

namespace {

// Runs nothing: a remark-only batch never reaches the host.
class NoHost : public batch::ProgramHost {
public:
    batch::ProcessEnd Run(const std::filesystem::path&, const std::vector<std::string>&) override {
        return {};
    }
    batch::ProcessEnd RunRelayed(const std::filesystem::path&, const std::vector<std::string>&,
                                 std::ostream&) override {
        return {};
    }
    batch::ProcessEnd RunShell() override { return {}; }
};

double peak_rss_mb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // ru_maxrss is in KiB
}

// A batch file of `megabytes` of remark lines, or of one line that long.
std::filesystem::path make_batch(const std::filesystem::path& directory, int megabytes,
                                 bool one_line) {
    const std::filesystem::path path =
        directory / (std::to_string(megabytes) + (one_line ? "-line.bat" : "-rem.bat"));
    std::ofstream out(path, std::ios::binary);
    const std::string rem = "rem " + std::string(58, 'r') + "\r\n";
    const std::string chunk = one_line ? std::string(rem.size(), 'x') : rem;
    for (std::size_t written = 0; written < std::size_t(megabytes) << 20; written += chunk.size()) {
        out << chunk;
    }
    return path;
}

void BM_RunBatch(benchmark::State& state, bool one_line) {
    const std::filesystem::path directory = support::ScratchDirectory("batchbench");
    const int megabytes = static_cast<int>(state.range(0));
    const std::filesystem::path path = make_batch(directory, megabytes, one_line);
    NoHost host;
    for (auto _ : state) {
        std::ostringstream messages;
        batch::run_batch(batch::open_batch_file(path), path, host, messages);
        benchmark::DoNotOptimize(messages.str());
    }
    state.SetBytesProcessed(state.iterations() * (std::int64_t{megabytes} << 20));
    state.counters["peak_rss_mb"] = peak_rss_mb();
    support::RemoveScratchDirectory(directory);
}

BENCHMARK_CAPTURE(BM_RunBatch, remarks, false)
    ->Arg(1)
    ->Arg(16)
    ->Arg(64)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RunBatch, one_line, true)
    ->Arg(1)
    ->Arg(16)
    ->Arg(64)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
