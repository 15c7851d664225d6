/*
 * Holds the single definitions of the state shared by start-up, main loop, buttons and shut-down.
 */
#include "menu/orbik_state.h"

#include <cstring>

#include "common/program_state.h"

const char RESOURCE_FILE[] = "orbikres.dat";

RecordFile entry_file;
RecordFile settings_file;

LaunchKind LaunchMode = LAUNCH_PROGRAM;
SaverPhase SaverState = SAVER_OFF;

char current_menu[MENU_PATH_SIZE] = "MAIN";

std::int16_t current_color_scheme = 0;
std::int32_t saver_blank_minutes = 0;
std::int32_t saver_bounce_seconds = 0;

char time_text[CLOCK_TEXT_SIZE] = "";
char date_text[CLOCK_TEXT_SIZE] = "";

void copy_text(char* dest, std::size_t size, const char* text) {
    if (size == 0) return;
    const std::size_t length = text == nullptr ? 0 : std::strlen(text);
    // With a size of 24, a text of 30 characters keeps 23 and the terminator lands at index 23;
    // null counts as empty.
    const std::size_t kept = length < size - 1 ? length : size - 1;
    if (kept > 0) std::memcpy(dest, text, kept);
    dest[kept] = '\0';
}
