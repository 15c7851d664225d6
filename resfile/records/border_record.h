// BORDER (class 1): a border has no record beyond its class ID.
#pragma once

#include "resfile/storage_stream.h"

struct BorderRecord {
    bool operator==(const BorderRecord&) const = default;
};

// Nothing is read or written; always 0.
int ReadRecord(STORAGE_STREAM& stream, BorderRecord& record);
int WriteRecord(STORAGE_STREAM& stream, const BorderRecord& record);
