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

// Under the caller's lock: stands on `chosen` again (its number updated to where it is now).
// RF_ERROR when the file no longer holds it, or a read failed (write_refusal() WR_FAILED).
std::int16_t stand_on_chosen(RecordFile& file, ChosenRecord& chosen);
