/*
 * Turns a button press in the sort window into one sort of the entry file and reports the result
 * in an info box. The button value is the row of a table that holds up to three keys and a
 * direction. A value outside the table sorts nothing, and 99 queues the closing of the window.
 */
#include "config/sort_dialog.h"

#include <array>

#include "common/program_state.h"
#include "common/shared_dialogs.h"
#include "config/config_state.h"
#include "config/window_access.h"
#include "config/write_failures.h"
#include "store/data_files.h"

namespace {

constexpr int kClose = 99;

struct SortOrder {
    std::int16_t key1;
    std::int16_t key2;
    std::int16_t key3;
    std::int16_t order;
};

// By button value 0 to 3.
constexpr std::array<SortOrder, 4> kSorts{{
    {MenuEntryRecord::description, 0, 0, RF_ASCENDING},
    {MenuEntryRecord::description, 0, 0, RF_DESCENDING},
    {MenuEntryRecord::menu, MenuEntryRecord::is_menu, MenuEntryRecord::description, RF_ASCENDING},
    {MenuEntryRecord::menu, MenuEntryRecord::is_menu, MenuEntryRecord::description, RF_DESCENDING},
}};

void set_pointer(int image) {
    if (event_manager) event_manager->SetDeviceMode(DEVICE_MOUSE, image);
}

}  // namespace

int ocfg_sort_dialog(WindowObject* object, Event& event, int ccode) {
    if (ccode != CC_SELECT) return 0;
    const int value = object->Value();
    const bool sorts = value >= 0 && value < static_cast<int>(kSorts.size());
    set_pointer(IMAGE_WAIT);
    bool sorted = false;
    if (sorts) {
        // The range test comes before the cast: 3 takes the last row, while -1 or 99 never reaches
        // the table.
        const SortOrder& sort = kSorts[static_cast<size_t>(value)];
        sorted = entry_file.sort(RF_NO_READ, sort.key1, sort.key2, sort.key3, sort.order) == RF_OK;
    }
    // Put back before a box opens, and after a failed sort too.
    set_pointer(IMAGE_NORMAL);
    if (sorts && !sorted) {
        show_write_failure(entry_file, 0);
    } else if (sorts) {
        show_info("Sort Completed!", "", 1);
    } else if (value == kClose) {
        close_windows(event, 1);
    }
    return 0;
}
