// Reading the settings file at start-up: the settings record (the defaults appended when the
// file has none), its colour scheme applied and the two screen-saver times taken. The record
// stays in settings_file's buffer until the shut-down rewrites it.
#pragma once

// Opens and defines settings_file ("orbiksys.cfg", created empty when missing), reads its
// first record or appends the default record "5", "L", "4", "10" when none can be read,
// applies field 1's colour scheme (current_color_scheme) and sets saver_blank_minutes and
// saver_bounce_seconds from fields 3 and 4 (a blank delay outside 1 to 60 as 4, a logo
// interval outside 1 to 120 as 10; the file keeps what it holds). Called once, before the
// display exists. A file that cannot be opened (unreadable, a FIFO, a device, a directory) is
// not written: the default record is in force in the buffer only.
void orbik_read_settings();
