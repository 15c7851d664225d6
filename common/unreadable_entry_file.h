// The box both programs show when the entry file cannot be read at all (no read rights, or a
// FIFO, device or directory under its name): said at once, instead of an empty menu.
#pragma once

#include <cstdint>

// Opens the info box "The entry file cannot be read!" / "No entries can be shown."; its OK
// closes it and `close_count` windows beneath it.
void show_unreadable_entry_file(std::int16_t close_count);
