#include "platform/toolkit/loader.h"

#include <string>

#include "platform/toolkit/display.h"
#include "platform/toolkit/name_table.h"
#include "resfile/records/image_record.h"
#include "resfile/records/record_io.h"
#include "resfile/records/window_object.h"
#include "resfile/storage_format.h"
#include "resfile/stored_object_check.h"
#include "resfile/ui_storage.h"

namespace {

// Borrowed: nothing here opens, closes or deletes it, so whoever sets it keeps it alive or sets
// null before it goes.
UI_STORAGE* default_storage = nullptr;

// The display's four ratios, put back when the load ends.
class RatioSwap {
public:
    RatioSwap() : units_(DisplayUnits::Current()), saved_(units_) {}
    // Runs on whichever path the load returns by. Only the four ratios go back; a change to
    // another member of the display units during the load would stay.
    ~RatioSwap() {
        units_.xNumerator = saved_.xNumerator;
        units_.xDenominator = saved_.xDenominator;
        units_.yNumerator = saved_.yNumerator;
        units_.yDenominator = saved_.yDenominator;
    }
    RatioSwap(const RatioSwap&) = delete;
    RatioSwap& operator=(const RatioSwap&) = delete;
    void Use(const WindowRatios& r) {
        units_.xNumerator = r.xNumerator;
        units_.xDenominator = r.xDenominator;
        units_.yNumerator = r.yNumerator;
        units_.yDenominator = r.yDenominator;
    }

private:
    // Declared before saved_, since members are initialised in this order and saved_ is copied
    // through this reference.
    DisplayUnits& units_;
    DisplayUnits saved_;
};

// Steps 4 to 9 of a load by name: the window object of `storage` into `window`.
void ReadNamedWindow(Window& window, UI_STORAGE& storage, const StorageNameParts& parts,
                     RatioSwap& ratios) {
    const bool ownPath =
        !parts.objectPath.empty() && storage.ChangeDirectory(parts.objectPath) == 0;
    const bool windows = !ownPath && storage.ChangeDirectory(storage_format::kWindowDirectory) == 0;
    const std::string objectName = parts.objectName.empty() ? parts.file : parts.objectName;
    if (windows) {
        // A window the dump of the file would call damaged is not built at all.
        const std::string fault = StoredWindowFault(storage, objectName);
        if (!fault.empty()) {
            const std::string where =
                std::string(storage_format::kWindowDirectory) + "~" + ShownName(objectName);
            window.ReportError(kDamagedWindow, (where + ": " + fault).c_str());
            return;
        }
    }
    STORAGE_STREAM stream(storage, objectName, ID_WINDOW, STORAGE_READ);
    if (stream.streamError != 0) {
        window.ReportError(kObjectNotFound, objectName.c_str());
        return;
    }
    WindowRatios stored;
    if (ReadRecord(stream, stored) != 0) {
        window.ReportError(kObjectNotFound, objectName.c_str());
        return;
    }
    ratios.Use(stored);
    window.ReadRecord(storage, stream);
}

// The default storage when `path` names its file and it is open: the program's own resource
// file, opened at start-up, serves every later load, also once the file was moved or deleted.
UI_STORAGE* KeptStorage(const std::string& path) {
    if (default_storage == nullptr || default_storage->fileHandle < 0) return nullptr;
    if (UI_STORAGE::MakePath(default_storage->directoryName, default_storage->fileName) != path)
        return nullptr;
    default_storage->storageError = 0;  // what a failed read of an earlier load left
    return default_storage;
}

}  // namespace

void SetDefaultStorage(UI_STORAGE* storage) { default_storage = storage; }
UI_STORAGE* DefaultStorage() { return default_storage; }

std::unique_ptr<Window> LoadWindow(const char* name, UI_STORAGE* storage, STORAGE_STREAM* stream) {
    auto window = std::make_unique<Window>(ID_WINDOW);
    if (stream != nullptr) {
        // A window record in a stream the caller holds (a child entry's record).
        if (storage != nullptr) window->ReadRecord(*storage, *stream);
        return window;
    }
    if (name == nullptr) return window;
    RatioSwap ratios;
    const StorageNameParts parts = UI_STORAGE::SplitName(name);
    if (storage != nullptr) {
        ReadNamedWindow(*window, *storage, parts, ratios);
    } else {
        std::string path = UI_STORAGE::MakePath(parts.directory, parts.file);
        UI_STORAGE::ChangeExtension(path, ".DAT");
        if (UI_STORAGE* kept = KeptStorage(path)) {
            ReadNamedWindow(*window, *kept, parts, ratios);
            kept->storageError = 0;  // the window carries the failure; the storage serves on
        } else {
            UI_STORAGE own(path, STORAGE_READ);
            if (own.storageError != 0) {
                window->ReportError(kFileNotFound, parts.file.c_str());
            } else {
                ReadNamedWindow(*window, own, parts, ratios);
            }
        }
    }
    // Initialisation while the file's ratios are still in effect.
    if (window->objectFlags & WOF_MINICELL) {
        Event initialize;
        initialize.type = EV_INITIALIZE;
        window->HandleEvent(initialize);
    }
    return window;
}

std::unique_ptr<WindowObject> NewObjectByID(const char* name, UI_STORAGE* storage,
                                            STORAGE_STREAM* stream) {
    if (stream == nullptr) {
        if (name == nullptr) return nullptr;
        // Loads by name; none when the storage cannot be opened or reports an error.
        if (storage != nullptr) {
            auto window = LoadWindow(name, storage, nullptr);
            if (storage->storageError != 0) return nullptr;
            return window;
        }
        const StorageNameParts parts = UI_STORAGE::SplitName(name);
        std::string path = UI_STORAGE::MakePath(parts.directory, parts.file);
        UI_STORAGE::ChangeExtension(path, ".DAT");
        if (UI_STORAGE* kept = KeptStorage(path)) {
            auto window = LoadWindow(name, kept, nullptr);
            const bool failed = kept->storageError != 0;
            kept->storageError = 0;
            if (failed) return nullptr;
            return window;
        }
        UI_STORAGE own(path, STORAGE_READ);
        if (own.storageError != 0) return nullptr;
        auto window = LoadWindow(name, &own, nullptr);
        if (own.storageError != 0) return nullptr;
        return window;
    }
    int16_t classID = 0;
    if (records::ReadWord(*stream, classID) != 0) return nullptr;
    const ObjectConstructor make = FindObjectConstructor(classID);
    if (make == nullptr) return nullptr;
    std::unique_ptr<WindowObject> object = make(nullptr, storage, stream);
    if (object) object->searchID = classID;
    return object;
}

bool ReadImage(UI_STORAGE* storage, const char* directory, const char* name, int16_t classID,
               DisplayImage& image, std::vector<uint8_t>* keepBytes) {
    if (storage == nullptr || storage->storageError != 0 || name == nullptr || *name == '\0') {
        return false;
    }
    storage->ChangeDirectory(directory);
    STORAGE_STREAM stream(*storage, name, classID, STORAGE_READ);
    if (stream.streamError != 0) return false;
    ImageRecord record;
    // A size of zero or less counts as damage. `image` is first written after this last check, so
    // a false return leaves it as the caller passed it.
    if (ReadRecord(stream, record) != 0 || record.width <= 0 || record.height <= 0) return false;
    // Copied before the pixels are moved out of the record below.
    if (keepBytes) *keepBytes = record.pixels;
    image.width = record.width;
    image.height = record.height;
    image.pixels = std::move(record.pixels);
    return true;
}
