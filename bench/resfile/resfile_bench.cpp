// Benchmarks of the storage file: opening orbikres.dat and reading one window's record (goal:
// under 0.5 ms), and walking and reading every object of a storage of 1 MB.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "resfile/records/stored_object.h"
#include "resfile/ui_storage.h"
#include "tests/support/scratch_directory.h"

namespace {

// Turns a host path into the form the storage is opened with: "/tmp/mega.dat" becomes
// "\tmp\mega.dat".
std::string StorageName(const std::filesystem::path& path) {
    std::string name = path.string();
    std::replace(name.begin(), name.end(), '/', '\\');
    return name;
}

// The largest window of the resource file, so that the figure is the worst case.
std::string LargestWindow(const std::string& file) {
    // An empty result stands for every failure: the file does not open, it has no such directory,
    // or none of its windows can be opened.
    UI_STORAGE storage(file, STORAGE_READ);
    if (storage.storageError != 0 || storage.ChangeDirectory("~UIW_WINDOW") != 0) return {};
    // The names are copied out first, so the search is over before the first stream opens on the
    // same storage.
    std::vector<std::string> names;
    for (const char* n = storage.FindFirstByClass(1007); n != nullptr;
         n = storage.FindNextByClass())
        names.push_back(n);
    std::string largest;
    // Starting below zero lets even a record of size 0 be chosen; as the comparison is strict, the
    // first of several equally large windows is kept.
    int32_t size = -1;
    for (const std::string& name : names) {
        STORAGE_STREAM stream(storage, name, 1007, STORAGE_READ);
        if (stream.streamError == 0 && stream.InodeRecord()->inode.size > size) {
            size = stream.InodeRecord()->inode.size;
            largest = name;
        }
    }
    return largest;
}

void OpenAndReadOneWindow(benchmark::State& state) {
    const std::string file = StorageName(ORBIKRES_DAT);
    // Chosen before the timed loop, so the search through all windows is not part of the figure.
    const std::string window = LargestWindow(file);
    if (window.empty()) {
        state.SkipWithError("orbikres.dat holds no window");
        return;
    }
    for (auto _ : state) {
        // Everything is built anew in each pass, so the time covers opening the file, changing
        // directory and reading. The stream is declared after the storage and so is destroyed
        // before it.
        UI_STORAGE storage(file, STORAGE_READ);
        storage.ChangeDirectory("~UIW_WINDOW");
        STORAGE_STREAM stream(storage, window, 1007, STORAGE_READ);
        StoredWindow stored;
        if (ReadStoredWindow(stream, stored) != 0) state.SkipWithError("the window cannot be read");
        benchmark::DoNotOptimize(stored);
    }
    state.SetLabel(window);
}
BENCHMARK(OpenAndReadOneWindow)->Unit(benchmark::kMicrosecond);

// A storage of 1 MB: 4 directories of 64 objects of 4 KB each.
class MegabyteStorage {
public:
    MegabyteStorage() {
        dir_ = support::ScratchDirectory("resfile_bench");
        name_ = StorageName(dir_ / "mega.dat");
        UI_STORAGE storage(name_, STORAGE_CREATE | STORAGE_WRITE);
        std::vector<uint8_t> bytes(4096);
        // The pattern repeats every 256 bytes: byte 255 holds 255 and byte 256 holds 0 again.
        for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i);
        for (int d = 0; d < kDirectories; ++d) {
            std::string directory = "~DIR" + std::to_string(d);
            storage.MakeDirectory(directory);
            for (int o = 0; o < kObjects; ++o) {
                // The stream lives for one turn of the loop, so each object's stream is gone
                // before the next is created and before the storage is saved.
                STORAGE_STREAM stream(storage, directory + "~OBJECT" + std::to_string(o), 21,
                                      STORAGE_CREATE);
                stream.Write(bytes.data(), static_cast<uint16_t>(bytes.size()));
            }
        }
        // Saved while the storage is still open; the local storage object then goes out of scope,
        // so the benchmark opens the finished file by name.
        storage.Save(0);
    }
    ~MegabyteStorage() { support::RemoveScratchDirectory(dir_); }
    const std::string& name() const { return name_; }

    static constexpr int kDirectories = 4;
    static constexpr int kObjects = 64;

private:
    std::filesystem::path dir_;
    std::string name_;
};

void WalkAndReadEveryObject(benchmark::State& state) {
    // Built once, outside the timed loop, and removed with its directory when the benchmark
    // function returns.
    MegabyteStorage mega;
    std::vector<uint8_t> buffer(4096);
    int64_t bytes = 0;
    for (auto _ : state) {
        UI_STORAGE storage(mega.name(), STORAGE_READ);
        std::vector<std::string> directories;
        for (const char* n = storage.FindFirstMatch("DIR*"); n != nullptr;
             n = storage.FindNextMatch())
            directories.push_back(n);
        for (const std::string& directory : directories) {
            // The matched name gets the prefix it was created with: "DIR2" becomes "~DIR2".
            storage.ChangeDirectory("~" + directory);
            std::vector<std::string> objects;
            for (const char* n = storage.FindFirstByClass(21); n != nullptr;
                 n = storage.FindNextByClass())
                objects.push_back(n);
            for (const std::string& object : objects) {
                STORAGE_STREAM stream(storage, object, 21, STORAGE_READ);
                // A result of zero or less ends the object, and only the bytes really returned are
                // counted.
                for (int got; (got = stream.Read(buffer.data(), 4096)) > 0;) bytes += got;
            }
        }
    }
    // The sum runs over all passes, as the library expects; one complete pass adds 4 * 64 * 4096 =
    // 1,048,576 bytes.
    state.SetBytesProcessed(bytes);
}
BENCHMARK(WalkAndReadEveryObject)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
