/*
 * Builds stored records in memory and writes a set of them as one storage. The small builders
 * nest: a base record goes into a window record, which is paired with a class number and its
 * children to form a tree. Writing goes the other way, opening the storage, making its
 * directories, streaming the entries into them and saving at the end. The first step that fails
 * ends the writing.
 */
#include "tests/unit/toolkit/test_resources.h"

#include "resfile/storage_format.h"
#include "resfile/ui_storage.h"

namespace test_resources {

BaseObjectRecord Base(const std::string& name, int left, int top, int right, int bottom,
                      int objectFlags, const std::string& userFunction) {
    BaseObjectRecord b;
    b.stringID = name;
    // The casts narrow to 16 bits, so callers must keep coordinates and flags within int16_t.
    b.left = static_cast<int16_t>(left);
    b.top = static_cast<int16_t>(top);
    b.right = static_cast<int16_t>(right);
    b.bottom = static_cast<int16_t>(bottom);
    b.objectFlags = static_cast<int16_t>(objectFlags);
    b.userFunctionName = userFunction;
    return b;
}

StoredObject Object(int16_t classID, ObjectRecord record, std::vector<StoredObject> children) {
    StoredObject o;
    o.classID = classID;
    o.record = std::move(record);
    o.children = std::move(children);
    return o;
}

StoredObject WindowOf(int16_t classID, const BaseObjectRecord& base,
                      std::vector<StoredObject> children) {
    WindowRecord w;
    w.base = base;
    return Object(classID, w, std::move(children));
}

namespace {

bool WriteWindows(UI_STORAGE& storage, const std::string& directory,
                  const std::map<std::string, StoredWindow>& windows) {
    // One stream per entry: the map key is appended to the directory, so "MAIN" in "~OTHER"
    // becomes "~OTHER~MAIN".
    for (const auto& [name, window] : windows) {
        STORAGE_STREAM stream(storage, directory + "~" + name, 1007, STORAGE_CREATE);
        if (stream.streamError != 0 || WriteStoredWindow(stream, window) != 0) return false;
    }
    return true;
}

bool WriteImages(UI_STORAGE& storage, const std::string& directory, int16_t classID,
                 const std::map<std::string, ImageRecord>& images) {
    for (const auto& [name, image] : images) {
        STORAGE_STREAM stream(storage, directory + "~" + name, classID, STORAGE_CREATE);
        if (stream.streamError != 0 || WriteRecord(stream, image) != 0) return false;
    }
    return true;
}

}  // namespace

bool Write(const std::filesystem::path& path, const ResourceFile& file) {
    UI_STORAGE storage(path.string(), STORAGE_CREATE | STORAGE_WRITE);
    if (storage.storageError != 0) return false;
    for (const char* d : {"~UIW_WINDOW", "~UI_BITMAP", "~UI_ICON", "~OTHER"}) {
        if (storage.MakeDirectory(d) != 0) return false;
    }
    // The && chain stops at the first failure, so Save runs when the streams of the four maps were
    // written.
    return WriteWindows(storage, "~UIW_WINDOW", file.windows) &&
           WriteWindows(storage, "~OTHER", file.otherDirectory) &&
           WriteImages(storage, "~UI_BITMAP", 21, file.bitmaps) &&
           WriteImages(storage, "~UI_ICON", 22, file.icons) && storage.Save(0) == 0;
}

ImageRecord Image(int width, int height, uint8_t color) {
    ImageRecord image;
    image.width = static_cast<int16_t>(width);
    image.height = static_cast<int16_t>(height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // With 4 x 3 just (1,1) and (2,1) get the colour. A width or height of 1 or 2 gives
            // frame pixels alone, and 0 gives no pixels.
            const bool edge = x == 0 || y == 0 || x == width - 1 || y == height - 1;
            image.pixels.push_back(edge ? 0 : color);
        }
    }
    return image;
}

}  // namespace test_resources
