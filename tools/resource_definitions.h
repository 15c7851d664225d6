// The text form of a resource file: its windows (trees of stored objects carrying every field
// of their records), its button bitmaps and its icon images, as JSON. rescomp reads it, resdump
// writes it; both go through the record codecs of resfile/. Texts are UTF-8 in the JSON and
// code page 437 bytes in the records (code_page_437.h).
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "resfile/records/image_record.h"
#include "resfile/records/stored_object.h"

struct NamedImage {
    std::string name;
    ImageRecord image;
    bool operator==(const NamedImage&) const = default;
};

struct ResourceDefinitions {
    std::vector<StoredWindow> windows;  // stored under their own names (base.stringID)
    std::vector<NamedImage> bitmaps;    // "~UI_BITMAP", class 21
    std::vector<NamedImage> icons;      // "~UI_ICON", class 22
    bool operator==(const ResourceDefinitions&) const = default;
};

// Adds the definitions of one JSON document to `out`. False with `error` naming the file, the
// object (a path of names from the window down) and the field when anything is missing, of
// the wrong kind, out of range or unknown, holds a character code page 437 lacks, or would not
// be read back by the programs (a name with "~" or over 31 characters, nesting over 32).
bool ParseDefinitions(const nlohmann::ordered_json& document, const std::string& file,
                      ResourceDefinitions& out, std::string& error);

// The whole of `definitions` as one JSON document, every field written out.
nlohmann::ordered_json DefinitionsToJson(const ResourceDefinitions& definitions);

// The name a window is stored and loaded under.
const std::string& WindowName(const StoredWindow& window);
