// A whole tree of stored window objects, for the tools and tests that read or write every
// field without building live objects: each node holds its class ID, its record and its
// children. The toolkit reads through the per-class codecs instead.
#pragma once

#include <cstdint>
#include <variant>
#include <vector>

#include "resfile/records/border_record.h"
#include "resfile/records/button_record.h"
#include "resfile/records/date_record.h"
#include "resfile/records/icon_record.h"
#include "resfile/records/integer_record.h"
#include "resfile/records/prompt_record.h"
#include "resfile/records/scroll_bar_record.h"
#include "resfile/records/string_record.h"
#include "resfile/records/text_record.h"
#include "resfile/records/time_record.h"
#include "resfile/records/title_record.h"
#include "resfile/records/window_object.h"
#include "resfile/records/window_record.h"

// WINDOW and VT_LIST both hold a WindowRecord.
using ObjectRecord =
    std::variant<BorderRecord, ButtonRecord, DateRecord, IconRecord, IntegerRecord, PromptRecord,
                 StringRecord, TextRecord, TimeRecord, TitleRecord, ScrollBarRecord, WindowRecord>;

struct StoredObject {
    int16_t classID = 0;
    ObjectRecord record;
    std::vector<StoredObject> children;  // WINDOW, VT_LIST and TEXT only

    bool operator==(const StoredObject&) const = default;
};

// An empty record of the class; false for an ID that is not a window object class.
bool MakeRecordOfClass(int16_t classID, ObjectRecord& record);

// A child entry: the class ID and its record (and children). -1 for an unknown class ID, a
// damaged record or nesting too deep.
int ReadStoredObject(STORAGE_STREAM& stream, StoredObject& object);
// The record of `object.classID` (set by the caller) without the class ID in front.
int ReadStoredRecord(STORAGE_STREAM& stream, StoredObject& object);
// The child entry of `object` / its record alone; `childCount` fields are taken from
// `children`. -1 when a write fails, a text is over its maximum or the record does not match
// the class.
int WriteStoredObject(STORAGE_STREAM& stream, const StoredObject& object);
int WriteStoredRecord(STORAGE_STREAM& stream, const StoredObject& object);

// The whole data of a "~UIW_WINDOW" object: ratios, then the window record of `window`
// (class WINDOW).
struct StoredWindow {
    WindowRatios ratios;
    StoredObject window;

    bool operator==(const StoredWindow&) const = default;
};

int ReadStoredWindow(STORAGE_STREAM& stream, StoredWindow& stored);
int WriteStoredWindow(STORAGE_STREAM& stream, const StoredWindow& stored);
