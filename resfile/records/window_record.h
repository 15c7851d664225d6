// WINDOW (class 1007) and VT_LIST (class 1010): base object record, the number of child
// entries, the child entries, the window flags and the compare function's name. The child
// entries are read and written by the caller, between the head and the tail.
#pragma once

#include <cstdint>
#include <string>

#include "resfile/records/base_object_record.h"
#include "resfile/records/child_entry.h"

struct WindowRecord {
    BaseObjectRecord base;
    int16_t childCount = 0;
    int16_t windowFlags = 0;
    std::string compareFunctionName;  // empty = none

    bool operator==(const WindowRecord&) const = default;
};

// Base record and childCount: 0, or -1 (also for a negative childCount).
int ReadWindowHead(STORAGE_STREAM& stream, WindowRecord& record);
// windowFlags and compareFunctionName: 0, or -1.
int ReadWindowTail(STORAGE_STREAM& stream, WindowRecord& record);
// The whole record: head, `readChild` once per child entry, tail. -1 as soon as a part fails
// (a child reader's -1 stops the reading there), or when windows nest too deep.
int ReadRecord(STORAGE_STREAM& stream, WindowRecord& record, const ChildEntryReader& readChild);

int WriteWindowHead(STORAGE_STREAM& stream, const WindowRecord& record);
int WriteWindowTail(STORAGE_STREAM& stream, const WindowRecord& record);
// Head, `writeChild` for 0 .. childCount - 1, tail: 0, or -1.
int WriteRecord(STORAGE_STREAM& stream, const WindowRecord& record,
                const ChildEntryWriter& writeChild);
