// PROMPT (class 11): base object record and the prompt's text.
#pragma once

#include <string>

#include "resfile/records/base_object_record.h"

struct PromptRecord {
    BaseObjectRecord base;
    std::string text;

    bool operator==(const PromptRecord&) const = default;
};

// 0, or -1 when the stream fails or the data end.
int ReadRecord(STORAGE_STREAM& stream, PromptRecord& record);
int WriteRecord(STORAGE_STREAM& stream, const PromptRecord& record);
