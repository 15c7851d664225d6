// TEXT (class 15): base object record, the maximum length, the text, the number of child
// entries, the child entries and the window flags. The child entries are the caller's, as for
// a window.
#pragma once

#include <cstdint>
#include <string>

#include "resfile/records/base_object_record.h"
#include "resfile/records/child_entry.h"

struct TextRecord {
    BaseObjectRecord base;
    int16_t maxLength = 0;
    std::string text;  // at most maxLength characters (taken as unsigned)
    int16_t childCount = 0;
    int16_t windowFlags = 0;

    bool operator==(const TextRecord&) const = default;
};

// Base record, maxLength, text and childCount: 0, or -1 (also for a negative childCount).
int ReadTextHead(STORAGE_STREAM& stream, TextRecord& record);
// windowFlags: 0, or -1.
int ReadTextTail(STORAGE_STREAM& stream, TextRecord& record);
int ReadRecord(STORAGE_STREAM& stream, TextRecord& record, const ChildEntryReader& readChild);

int WriteTextHead(STORAGE_STREAM& stream, const TextRecord& record);
int WriteTextTail(STORAGE_STREAM& stream, const TextRecord& record);
int WriteRecord(STORAGE_STREAM& stream, const TextRecord& record,
                const ChildEntryWriter& writeChild);
