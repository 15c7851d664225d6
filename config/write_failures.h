// What ocfg4 says when a write to the entry file or the settings file did not happen: a file it
// may only read, a file another program holds or has just replaced, a record changed or
// removed meanwhile, or a failed transfer; and when the DOS clock could not be set.
// A success message is shown only once the records are in the file.
#pragma once

#include <cstdint>

#include "platform/dos/status.h"
#include "store/record_format.h"

class RecordFile;

// Shows in the info box why the last write to `file` (entry_file or settings_file) failed; its
// OK closes `windows` windows beneath it.
void show_write_failure(const RecordFile& file, std::int16_t windows);
// The same for a reason kept from an earlier write (a later one has taken it back since).
void show_write_failure(const RecordFile& file, std::int16_t windows, WriteRefusal why);

// Says that another program changed or removed the record the user chose (`what`: "entry" or
// "menu") since it was read, so nothing was written; its OK closes `windows` windows beneath.
void show_record_gone(const char* what, std::int16_t windows);

// Says why the DOS clock was not set (`why` is not ok): a date it does not keep (outside 1980
// to 2099), or a clock that could not be stored. Its OK closes only the box.
void show_clock_failure(dos::Status why);

// When `file` may only be read, or could not be opened at all (unreadable, not a regular
// file), says so in the info box (closing nothing) and returns true: the caller then offers
// nothing that would write it.
bool refuse_read_only(const RecordFile& file);
