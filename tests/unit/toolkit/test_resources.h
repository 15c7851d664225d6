// Resource files for the toolkit's tests, written through resfile's writing side: windows as
// trees of stored records, and images for "~UI_BITMAP" and "~UI_ICON".
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "resfile/records/image_record.h"
#include "resfile/records/stored_object.h"

namespace test_resources {

BaseObjectRecord Base(const std::string& name, int left, int top, int right, int bottom,
                      int objectFlags = 0, const std::string& userFunction = "");

StoredObject Object(int16_t classID, ObjectRecord record, std::vector<StoredObject> children = {});

// A window record with its children; windowFlags 0.
StoredObject WindowOf(int16_t classID, const BaseObjectRecord& base,
                      std::vector<StoredObject> children);

struct ResourceFile {
    std::map<std::string, StoredWindow> windows;         // "~UIW_WINDOW"
    std::map<std::string, ImageRecord> bitmaps;          // "~UI_BITMAP"
    std::map<std::string, ImageRecord> icons;            // "~UI_ICON"
    std::map<std::string, StoredWindow> otherDirectory;  // "~OTHER", for object paths
};

// Writes `file` as a storage at `path`; false when any step fails.
bool Write(const std::filesystem::path& path, const ResourceFile& file);

// A simple image: `width` x `height` of `color`, with a frame of colour 0.
ImageRecord Image(int width, int height, uint8_t color);

}  // namespace test_resources
