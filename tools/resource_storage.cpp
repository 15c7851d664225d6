#include "tools/resource_storage.h"

#include <cstdio>
#include <set>
#include <vector>

#include "resfile/ui_storage.h"

using namespace storage_format;

namespace {

std::string Path(std::string_view directory, const std::string& name) {
    return std::string(directory) + kPathSeparator + name;
}

bool CheckUnique(const std::vector<std::string>& names, const char* kind, std::string& error) {
    std::set<std::string> seen;
    for (const std::string& name : names) {
        if (!seen.insert(name).second) {
            error = std::string("two ") + kind + " are named \"" + name + "\"";
            return false;
        }
    }
    return true;
}

bool WriteImages(UI_STORAGE& storage, std::string_view directory, int16_t classID,
                 const std::vector<NamedImage>& images, std::string& error) {
    std::vector<std::string> names;
    for (const NamedImage& image : images) names.push_back(image.name);
    if (!CheckUnique(names, "images", error)) return false;
    for (const NamedImage& image : images) {
        STORAGE_STREAM stream(storage, Path(directory, image.name), classID, STORAGE_CREATE);
        if (stream.streamError != 0 || WriteRecord(stream, image.image) != 0) {
            error = "cannot write image \"" + image.name + "\"";
            return false;
        }
    }
    return true;
}

bool WriteAll(const ResourceDefinitions& definitions, const std::string& path,
              std::string& error) {
    std::vector<std::string> names;
    for (const StoredWindow& window : definitions.windows) names.push_back(WindowName(window));
    if (!CheckUnique(names, "windows", error)) return false;

    UI_STORAGE storage(path, STORAGE_CREATE | STORAGE_WRITE);
    if (storage.storageError != 0) {
        error = "cannot create " + path + " (error " + std::to_string(storage.storageError) + ")";
        return false;
    }
    for (std::string_view directory : {kWindowDirectory, kBitmapDirectory, kIconDirectory}) {
        if (storage.MakeDirectory(directory) != 0) {
            error = "cannot make directory " + std::string(directory);
            return false;
        }
    }
    for (const StoredWindow& window : definitions.windows) {
        STORAGE_STREAM stream(storage, Path(kWindowDirectory, WindowName(window)), kWindowClass,
                              STORAGE_CREATE);
        if (stream.streamError != 0 || WriteStoredWindow(stream, window) != 0) {
            error = "cannot write window \"" + WindowName(window) +
                    "\" (a text over its maximum?)";
            return false;
        }
    }
    if (!WriteImages(storage, kBitmapDirectory, kBitmapClass, definitions.bitmaps, error) ||
        !WriteImages(storage, kIconDirectory, kIconClass, definitions.icons, error)) {
        return false;
    }
    if (storage.Save(0) != 0) {
        error = "cannot save " + path;
        return false;
    }
    return true;
}

// The names of the objects of `classID` in `directory`.
std::vector<std::string> ObjectNames(UI_STORAGE& storage, std::string_view directory,
                                     int16_t classID) {
    std::vector<std::string> names;
    if (storage.ChangeDirectory(directory) != 0) return names;
    for (const char* name = storage.FindFirstByClass(classID); name != nullptr;
         name = storage.FindNextByClass()) {
        names.emplace_back(name);
    }
    return names;
}

bool ReadImages(UI_STORAGE& storage, std::string_view directory, int16_t classID,
                std::vector<NamedImage>& images, std::string& error) {
    for (const std::string& name : ObjectNames(storage, directory, classID)) {
        NamedImage image{name, {}};
        STORAGE_STREAM stream(storage, Path(directory, name), classID, STORAGE_READ);
        if (stream.streamError != 0 || ReadRecord(stream, image.image) != 0) {
            error = "cannot read image \"" + name + "\"";
            return false;
        }
        images.push_back(std::move(image));
    }
    return true;
}

}  // namespace

bool WriteResourceFile(const ResourceDefinitions& definitions, const std::string& path,
                       std::string& error) {
    const std::string part = path + ".part";
    std::remove(part.c_str());
    bool written = WriteAll(definitions, part, error);
    if (written && std::rename(part.c_str(), path.c_str()) != 0) {
        error = "cannot rename " + part + " to " + path;
        written = false;
    }
    std::remove(part.c_str());
    if (!written) std::remove(path.c_str());  // a stale file would hide the failure
    return written;
}

bool ReadResourceFile(const std::string& path, ResourceDefinitions& definitions,
                      std::string& error) {
    UI_STORAGE storage(path, STORAGE_READ);
    if (storage.storageError != 0) {
        error = path + " is no storage file (error " + std::to_string(storage.storageError) + ")";
        return false;
    }
    for (const std::string& name : ObjectNames(storage, kWindowDirectory, kWindowClass)) {
        StoredWindow window;
        STORAGE_STREAM stream(storage, Path(kWindowDirectory, name), kWindowClass, STORAGE_READ);
        if (stream.streamError != 0 || ReadStoredWindow(stream, window) != 0) {
            error = "cannot read window \"" + name + "\"";
            return false;
        }
        if (WindowName(window) != name) {
            error = "window \"" + name + "\" is named \"" + WindowName(window) + "\" inside";
            return false;
        }
        definitions.windows.push_back(std::move(window));
    }
    return ReadImages(storage, kBitmapDirectory, kBitmapClass, definitions.bitmaps, error) &&
           ReadImages(storage, kIconDirectory, kIconClass, definitions.icons, error);
}
