// What ocfg4 says when a write to the entry file or the settings file did not happen: a file it
// may only read, a file another program holds or has just replaced, or a failed transfer.
// A success message is shown only once the records are in the file.
#pragma once

#include <cstdint>

#include "store/record_format.h"

class RecordFile;

// Shows in the info box why the last write to `file` (entry_file or settings_file) failed; its
// OK closes `windows` windows beneath it.
void show_write_failure(const RecordFile& file, std::int16_t windows);
// The same for a reason kept from an earlier write (a later one has taken it back since).
void show_write_failure(const RecordFile& file, std::int16_t windows, WriteRefusal why);

// When `file` may only be read, or could not be opened at all (unreadable, not a regular
// file), says so in the info box (closing nothing) and returns true: the caller then offers
// nothing that would write it.
bool refuse_read_only(const RecordFile& file);
