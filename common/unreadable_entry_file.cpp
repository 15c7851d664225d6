/*
 * Fixes the wording in one place and forwards the window count.
 */
#include "common/unreadable_entry_file.h"

#include "common/shared_dialogs.h"

void show_unreadable_entry_file(std::int16_t close_count) {
    show_info("The entry file cannot be read!", "No entries can be shown.", close_count);
}
