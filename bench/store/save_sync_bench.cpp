// What a save costs now that it waits for the device: one append, and one rewrite of the record
// just read, through the record file engine, against a bare write and fdatasync of the same
// bytes at the same place of the same file (the floor any durable save has to pay). A rewrite
// that changes the record writes and syncs its redo note (and its directory) first; one that
// changes nothing needs none.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "store/data_files.h"
#include "store/record_file.h"
#include "tests/support/scratch_directory.h"
#include "tests/support/unsynced_file_layer.h"

namespace {

constexpr int kRecords = 1000;
constexpr long kSpan = static_cast<long>(record_size_of(MenuEntryRecord::WIDTHS)) + 1;

// The benchmarks run in a scratch directory, removed when they end.
const std::filesystem::path scratch = support::ScratchDirectory("save_bench");

std::string path(const char* name) { return (scratch / name).string(); }

void put_entry(RecordFile& file, int k) {
    const std::string name = "Program " + std::to_string(k);
    file.put_field(MenuEntryRecord::description, name.c_str());
    file.put_field(MenuEntryRecord::drive, "c:");
    file.put_field(MenuEntryRecord::path, "\\apps\\tool");
    file.put_field(MenuEntryRecord::filename, "tool.exe");
    file.put_field(MenuEntryRecord::arguments, "");
    file.put_field(MenuEntryRecord::password, "");
    file.put_field(MenuEntryRecord::menu, "MAIN");
    file.put_field(MenuEntryRecord::is_menu, "N");
}

// An entry file of kRecords records, written without syncs.
void make_entry_file(const std::string& name) {
    std::filesystem::remove(name);
    UnsyncedFileLayer unsynced;
    RecordFile file(unsynced);
    if (file.open(name.c_str()) != RF_OK || define_entry_fields(file, RF_NO_READ) != RF_OK) {
        std::abort();
    }
    for (int k = 0; k < kRecords; ++k) {
        put_entry(file, k);
        if (file.save(RF_APPEND) != RF_OK) std::abort();
    }
    file.close();
}

void BM_SaveAppend(benchmark::State& state) {
    const std::string name = path("append.cfg");
    make_entry_file(name);
    RecordFile file;
    if (file.open(name.c_str()) != RF_OK || define_entry_fields(file, RF_NO_READ) != RF_OK) {
        std::abort();
    }
    put_entry(file, kRecords);
    for (auto _ : state) {
        if (file.save(RF_APPEND) != RF_OK) state.SkipWithError("save failed");
    }
    file.close();
}
BENCHMARK(BM_SaveAppend)->Unit(benchmark::kMicrosecond);

// The bytes of one record written at the end with one write, then fdatasync.
void BM_BareAppendAndSync(benchmark::State& state) {
    const std::string name = path("bare_append.cfg");
    make_entry_file(name);
    const int fd = ::open(name.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) std::abort();
    const std::string record(static_cast<std::size_t>(kSpan), 'c');
    off_t end = static_cast<off_t>(kRecords * kSpan);
    for (auto _ : state) {
        if (::pwrite(fd, record.data(), record.size(), end) != kSpan || ::fdatasync(fd) != 0) {
            state.SkipWithError("write failed");
        }
        end += kSpan;
    }
    ::close(fd);
}
BENCHMARK(BM_BareAppendAndSync)->Unit(benchmark::kMicrosecond);

// Each rewrite changes the description (two values in turn), or, with `changed` 0, nothing.
void BM_SaveRewrite(benchmark::State& state) {
    const std::string name = path("rewrite.cfg");
    make_entry_file(name);
    RecordFile file;
    if (file.open(name.c_str()) != RF_OK || define_entry_fields(file, RF_NO_READ) != RF_OK ||
        file.skip(RF_READ, kRecords / 2) != RF_OK) {
        std::abort();
    }
    const bool changed = state.range(0) != 0;
    long round = 0;
    for (auto _ : state) {
        if (changed) {
            file.put_field(MenuEntryRecord::description, ++round % 2 == 0 ? "Even" : "Odd");
        }
        if (file.save(RF_REWRITE) != RF_OK) state.SkipWithError("save failed");
    }
    file.close();
}
BENCHMARK(BM_SaveRewrite)->ArgName("changed")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// The fields of one record written in place with one write, then fdatasync.
void BM_BareRewriteAndSync(benchmark::State& state) {
    const std::string name = path("bare_rewrite.cfg");
    make_entry_file(name);
    const int fd = ::open(name.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) std::abort();
    const std::string fields(static_cast<std::size_t>(kSpan - 1), 'x');
    const off_t at = static_cast<off_t>((kRecords / 2 - 1) * kSpan + 1);
    for (auto _ : state) {
        if (::pwrite(fd, fields.data(), fields.size(), at) != kSpan - 1 || ::fdatasync(fd) != 0) {
            state.SkipWithError("write failed");
        }
    }
    ::close(fd);
}
BENCHMARK(BM_BareRewriteAndSync)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
