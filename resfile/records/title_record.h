// TITLE (class 17): the title text alone, without a base object record.
#pragma once

#include <string>

#include "resfile/storage_stream.h"

struct TitleRecord {
    std::string text;

    bool operator==(const TitleRecord&) const = default;
};

// 0, or -1 when the stream fails or the data end.
int ReadRecord(STORAGE_STREAM& stream, TitleRecord& record);
int WriteRecord(STORAGE_STREAM& stream, const TitleRecord& record);
