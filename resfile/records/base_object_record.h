// The base object record: the first part of the record of every window object class except
// BORDER and TITLE. The record keeps every stored field so that writing it back is exact.
#pragma once

#include <cstdint>
#include <string>

#include "resfile/storage_stream.h"

struct BaseObjectRecord {
    static constexpr uint16_t kMaxStringID = 32;

    int16_t numberID = 0;
    std::string stringID;  // at most 32 characters
    int16_t objectFlags = 0;
    int16_t objectFlags2 = 0;
    int16_t left = 0;
    int16_t top = 0;
    int16_t right = 0;
    int16_t bottom = 0;
    int16_t helpContext = 0;
    int16_t extraWord1 = 0;
    int16_t extraWord2 = 0;
    std::string functionName1;     // empty = none
    std::string userFunctionName;  // empty = none

    bool operator==(const BaseObjectRecord&) const = default;
};

// 0, or -1 when the stream fails or the data end (the record is then partly filled).
int ReadRecord(STORAGE_STREAM& stream, BaseObjectRecord& record);
// 0, or -1 when a write fails or `stringID` is over 32 characters.
int WriteRecord(STORAGE_STREAM& stream, const BaseObjectRecord& record);
