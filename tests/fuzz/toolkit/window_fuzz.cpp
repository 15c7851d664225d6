// Builds the windows of an arbitrary storage file with the toolkit, as the programs do: every
// window of "~UIW_WINDOW" loaded by name (checked first, then built with its bitmaps and icon
// images), and every window record read straight from its stream, so that the object readers
// meet records the checks would refuse; each window is then laid out and drawn. Nothing may
// crash, read or write outside a buffer, or hang.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/toolkit/display.h"
#include "platform/toolkit/loader.h"
#include "platform/toolkit/name_table.h"
#include "platform/toolkit/presenter_choice.h"
#include "platform/toolkit/presenters/headless/headless_presenter.h"
#include "resfile/memory_file_system.h"
#include "resfile/storage_format.h"
#include "resfile/ui_storage.h"

namespace {

constexpr size_t kMaxWindows = 16;  // keeps one input's work short
constexpr int32_t kMaxDirectoryBytes = 16 * 1024;
constexpr int32_t kRatioBytes = 16;  // the four ratios before the window record

int handler(WindowObject*, Event&, int) { return 0; }

const NameTableEntry user_table[] = {
    {0, handler, "info_choice_dialog", 0},
    {0, handler, "orbik_launch", 0},
    {0, handler, "ocfg_main_menu", 0},
    {-1, nullptr, nullptr, 0},
};

// One display for the whole run, on a presenter that shows nothing.
Display& TheDisplay() {
    static Display* display = [] {
        SetPresenterFactory([] { return std::make_unique<HeadlessPresenter>(); });
        return new Display(DISPLAY_MODE_VGA);
    }();
    return *display;
}

// The names of the first windows of "~UIW_WINDOW".
std::vector<std::string> WindowNames(UI_STORAGE& storage) {
    std::vector<std::string> names;
    if (storage.ChangeDirectory(storage_format::kWindowDirectory) != 0) return names;
    STORAGE_STREAM& directory = *storage.currentDirectory;
    const OPEN_INODE* record = directory.InodeRecord();
    if (record == nullptr || record->inode.size > kMaxDirectoryBytes) return names;
    directory.position = 0;
    DIRECTORY_ENTRY entry;
    while (names.size() < kMaxWindows && directory.ReadEntry(entry) > 0) {
        if (entry.name != "." && entry.name != "..") names.push_back(entry.name);
    }
    return names;
}

void Show(Window& window) {
    Display& display = TheDisplay();
    window.Layout(Region{});
    window.Draw(display, Region{0, 0, Display::kColumns - 1, Display::kLines - 1});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TheDisplay();
    SetObjectTable(toolkit_object_table);
    SetUserTable(user_table);
    MemoryFileSystem files;
    files.File("FUZZ.DAT").assign(data, data + size);
    UI_STORAGE storage("fuzz.dat", STORAGE_READ, files);
    if (storage.storageError != 0) return 0;
    // Buttons and icons built by the readers take their images from here too.
    SetDefaultStorage(&storage);
    for (const std::string& name : WindowNames(storage)) {
        storage.storageError = 0;
        std::unique_ptr<Window> named = LoadWindow(("fuzz.dat~" + name).c_str(), &storage);
        Show(*named);
        storage.storageError = 0;
        if (storage.ChangeDirectory(storage_format::kWindowDirectory) != 0) break;
        STORAGE_STREAM stream(storage, name, 1007, STORAGE_READ);
        if (stream.streamError != 0) continue;
        stream.position = kRatioBytes;
        std::unique_ptr<Window> read = LoadWindow(nullptr, &storage, &stream);
        Show(*read);
    }
    SetDefaultStorage(nullptr);
    return 0;
}
