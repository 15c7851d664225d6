// A record of the entry file that the user chose (an entry to edit or delete, a menu to rename
// or delete), kept as its fields were read and where it stood then. Before anything is written
// for it the record is found again by these bytes under the file's lock
// (RecordFile::stand_on_record), so that a change made after another program wrote, packed or
// sorted the file goes to that record, or to none when it was changed or removed meanwhile.
#pragma once

#include <cstdint>
#include <string>

#include "store/record_file.h"

struct ChosenRecord {
    std::string fields;        // every field's bytes, as read
    std::int32_t number = -1;  // its record number (from 0) then
};

// The record `file` stands behind (the one just read).
ChosenRecord chosen_record(const RecordFile& file);

enum StandResult : std::int16_t {
    STAND_OK,      // the record is read, the cursor behind it, `number` where it is now
    STAND_GONE,    // no record holds its bytes any more: changed or removed meanwhile
    STAND_FAILED,  // a read failed, or the record's place cannot be told: write nothing
};

// Under the caller's lock: stands on `chosen` again, as RecordFile::stand_on_record does.
StandResult stand_on_chosen(RecordFile& file, ChosenRecord& chosen);
