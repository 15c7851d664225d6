// Benchmarks of the record file engine on the entry file as the programs use it: the menu
// program's list build, find by description, the walk of the sub-menu records, pack after one
// deletion (10,000 records), appending 1,000 records, sorting 1,000 to 100,000 records and a
// pack of 100,000 with nothing deleted.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "store/data_files.h"
#include "store/record_file.h"
#include "tests/support/scratch_directory.h"
#include "tests/support/unsynced_file_layer.h"

namespace {

// The benchmarks run in a scratch directory: pack writes its temporary file into the current
// directory (removed when the benchmarks end).
class InScratchDirectory {
public:
    InScratchDirectory() : previous_(std::filesystem::current_path()) {
        std::filesystem::current_path(support::ScratchDirectory("store_bench"));
    }
    ~InScratchDirectory() {
        std::error_code ignored;
        std::filesystem::current_path(previous_, ignored);
    }

private:
    std::filesystem::path previous_;
};
const InScratchDirectory scratch;

constexpr int kMenus = 100;  // sub-menus of MAIN, each holding the entries that follow it

std::string number(const char* format, int n) {
    char text[32];
    std::snprintf(text, sizeof text, format, n);
    return text;
}

// Entry k: every 100th is a sub-menu of MAIN, the others are program entries of the sub-menu
// before them. With `shuffled`, the descriptions are in random order.
// With `description` below 0 every record is named "Program".
void put_entry(RecordFile& file, int k, int description) {
    const bool is_menu = k % (10000 / kMenus) == 0;
    const std::string name =
        description < 0 ? "Program" : number(is_menu ? "Menu %03d" : "Program %05d", description);
    const std::string menu = is_menu ? "MAIN" : number("MAIN/MENU %03d", k / (10000 / kMenus));
    file.put_field(MenuEntryRecord::description, name.c_str());
    file.put_field(MenuEntryRecord::drive, is_menu ? "" : "c:");
    file.put_field(MenuEntryRecord::path, is_menu ? "" : "\\apps\\tool");
    file.put_field(MenuEntryRecord::filename, is_menu ? "" : "tool.exe");
    file.put_field(MenuEntryRecord::arguments, "");
    file.put_field(MenuEntryRecord::password, "");
    file.put_field(MenuEntryRecord::menu, menu.c_str());
    file.put_field(MenuEntryRecord::is_menu, is_menu ? "Y" : "N");
}

// Writes an entry file of `count` records and leaves it open in `file`; every `repeat`
// records share a description (a `repeat` of 0: all records one).
void make_entry_file(RecordFile& file, const char* name, int count, bool shuffled, int repeat = 1) {
    std::filesystem::remove(name);
    std::vector<int> descriptions(static_cast<std::size_t>(count));
    for (int k = 0; k < count; ++k) {
        descriptions[static_cast<std::size_t>(k)] = repeat == 0 ? -1 : k / repeat;
    }
    if (shuffled) std::shuffle(descriptions.begin(), descriptions.end(), std::mt19937(7));
    {
        // Written without waiting for the device: the set-up is not what is measured.
        UnsyncedFileLayer unsynced;
        RecordFile setup(unsynced);
        if (setup.open(name) != RF_OK || define_entry_fields(setup, RF_NO_READ) != RF_OK) {
            std::abort();
        }
        for (int k = 0; k < count; ++k) {
            put_entry(setup, k, descriptions[static_cast<std::size_t>(k)]);
            if (setup.save(RF_APPEND) != RF_OK) std::abort();
        }
        setup.close();
    }
    if (file.open(name) != RF_OK || define_entry_fields(file, RF_NO_READ) != RF_OK) std::abort();
}

void BM_ListBuild(benchmark::State& state) {
    RecordFile file;
    make_entry_file(file, ENTRY_FILE_NAME, 10000, false);
    char menu[94], description[36], is_menu[2];
    for (auto _ : state) {
        int buttons = 0;
        file.rewind(RF_NO_READ);
        while (file.next() == RF_OK) {
            file.get_field(MenuEntryRecord::menu, menu);
            file.get_field(MenuEntryRecord::description, description);
            file.get_field(MenuEntryRecord::is_menu, is_menu);
            if (std::string_view(menu, value_length(menu, sizeof menu)) == "MAIN") ++buttons;
        }
        benchmark::DoNotOptimize(buttons);
    }
    file.close();
}
BENCHMARK(BM_ListBuild)->Unit(benchmark::kMillisecond);

void BM_FindLastDescription(benchmark::State& state) {
    RecordFile file;
    make_entry_file(file, ENTRY_FILE_NAME, 10000, false);
    for (auto _ : state) {
        if (file.find(RF_READ, MenuEntryRecord::description, "Program 09999", RF_EXACT_CASE,
                      RF_FROM_START) != RF_OK) {
            state.SkipWithError("the last record was not found");
        }
    }
    file.close();
}
BENCHMARK(BM_FindLastDescription)->Unit(benchmark::kMillisecond);

void BM_SubMenuWalk(benchmark::State& state) {
    RecordFile file;
    make_entry_file(file, ENTRY_FILE_NAME, 10000, false);
    int finds = 0;
    for (auto _ : state) {
        std::int16_t start = RF_FROM_START;
        int found = 0;
        while (file.find(RF_READ, MenuEntryRecord::is_menu, "Y", RF_EXACT_CASE, start) == RF_OK) {
            ++found;
            start = RF_CONTINUE;
        }
        if (found != kMenus) state.SkipWithError("the walk missed sub-menus");
        finds += found + 1;
    }
    state.counters["finds_per_walk"] = kMenus + 1;
    state.counters["time_per_find"] =
        benchmark::Counter(finds, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    file.close();
}
BENCHMARK(BM_SubMenuWalk)->Unit(benchmark::kMillisecond);

void BM_PackAfterOneDeletion(benchmark::State& state) {
    RecordFile file;
    make_entry_file(file, ENTRY_FILE_NAME, 10000, false);
    for (auto _ : state) {
        state.PauseTiming();
        // Record 5000 is deleted, and a copy of it appended, so that every pack finds 10,001
        // records of which one is deleted.
        if (file.rewind(RF_NO_READ) != RF_OK || file.skip(RF_READ, 5001) != RF_OK ||
            file.mark_deleted() != RF_OK || file.save(RF_APPEND) != RF_OK) {
            state.SkipWithError("could not prepare the deletion");
        }
        state.ResumeTiming();
        if (file.pack(RF_NO_READ) != RF_OK) state.SkipWithError("pack failed");
    }
    if (file.record_count() != 10000) state.SkipWithError("pack lost or kept records");
    file.close();
}
BENCHMARK(BM_PackAfterOneDeletion)->Unit(benchmark::kMillisecond);

// Appends 1,000 entries: each save is on the device before it returns.
void BM_Append1000(benchmark::State& state) {
    RecordFile file;
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove(ENTRY_FILE_NAME);
        if (file.open(ENTRY_FILE_NAME) != RF_OK || define_entry_fields(file, RF_NO_READ) != RF_OK) {
            state.SkipWithError("could not open the file");
        }
        state.ResumeTiming();
        for (int k = 0; k < 1000; ++k) {
            put_entry(file, k, k);
            if (file.save(RF_APPEND) != RF_OK) state.SkipWithError("save failed");
        }
        state.PauseTiming();
        file.close();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Append1000)->Unit(benchmark::kMillisecond);

// How the records of a sort benchmark share their descriptions, and the order they start in.
enum SortKeys { kDistinct = 0, kTenEach = 1, kAllEqual = 2 };
enum SortStart { kShuffled = 0, kInOrder = 1, kReversed = 2 };

// Writes "unsorted.cfg": `count` entries with their descriptions shared as `keys` says, in
// random order, or already sorted ascending by `key1` (kInOrder), or sorted descending
// (kReversed, for the ascending sort: a file sorted one way, then the other).
void make_sort_input(int count, std::int16_t key1, std::int16_t key2, std::int16_t key3,
                     SortKeys keys, SortStart start) {
    RecordFile file;
    make_entry_file(file, "unsorted.cfg", count, true,
                    keys == kDistinct  ? 1
                    : keys == kTenEach ? 10
                                       : 0);
    if (start != kShuffled &&
        file.sort(RF_NO_READ, key1, key2, key3, start == kInOrder ? RF_ASCENDING : RF_DESCENDING) !=
            RF_OK) {
        std::abort();
    }
    file.close();
}

void open_copy(benchmark::State& state, RecordFile& file) {
    std::filesystem::copy_file("unsorted.cfg", ENTRY_FILE_NAME,
                               std::filesystem::copy_options::overwrite_existing);
    if (file.open(ENTRY_FILE_NAME) != RF_OK || define_entry_fields(file, RF_NO_READ) != RF_OK) {
        state.SkipWithError("could not open the file");
    }
}

// Sorts `count` records (range 0) ascending by description or by menu path, kind and
// description (range 1); range 2 says how they share descriptions (SortKeys: each its own,
// ten records each, all one), range 3 the order they start in (SortStart).
void BM_Sort(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const std::int16_t key1 = static_cast<std::int16_t>(state.range(1));
    const std::int16_t key2 = key1 == MenuEntryRecord::menu ? MenuEntryRecord::is_menu : 0;
    const std::int16_t key3 = key1 == MenuEntryRecord::menu ? MenuEntryRecord::description : 0;
    make_sort_input(count, key1, key2, key3, static_cast<SortKeys>(state.range(2)),
                    static_cast<SortStart>(state.range(3)));
    RecordFile file;
    for (auto _ : state) {
        state.PauseTiming();
        open_copy(state, file);
        state.ResumeTiming();
        if (file.sort(RF_NO_READ, key1, key2, key3, RF_ASCENDING) != RF_OK) {
            state.SkipWithError("sort failed");
        }
        state.PauseTiming();
        file.close();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Sort)
    ->ArgNames({"records", "key", "keys", "start"})
    ->Args({1000, MenuEntryRecord::description, kDistinct, kShuffled})
    ->Args({1000, MenuEntryRecord::menu, kDistinct, kShuffled})
    ->Args({1000, MenuEntryRecord::description, kTenEach, kShuffled})
    ->Args({10000, MenuEntryRecord::description, kDistinct, kShuffled})
    ->Args({10000, MenuEntryRecord::description, kTenEach, kShuffled})
    ->Args({100000, MenuEntryRecord::description, kDistinct, kShuffled})
    ->Args({100000, MenuEntryRecord::description, kTenEach, kShuffled})
    ->Args({100000, MenuEntryRecord::description, kTenEach, kInOrder})
    ->Args({100000, MenuEntryRecord::description, kTenEach, kReversed})
    ->Args({100000, MenuEntryRecord::description, kAllEqual, kShuffled})
    ->Unit(benchmark::kMillisecond);

// A pack of the same 100,000 records with nothing to drop: the copy and rename a sort that
// moves records also makes, the yardstick of the sorts above.
void BM_PackNothingDeleted(benchmark::State& state) {
    make_sort_input(static_cast<int>(state.range(0)), MenuEntryRecord::description, 0, 0, kAllEqual,
                    kShuffled);
    RecordFile file;
    for (auto _ : state) {
        state.PauseTiming();
        open_copy(state, file);
        state.ResumeTiming();
        if (file.pack(RF_NO_READ) != RF_OK) state.SkipWithError("pack failed");
        state.PauseTiming();
        file.close();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PackNothingDeleted)->ArgName("records")->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
