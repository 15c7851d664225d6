#include "config/color_selection.h"

#include <string>

#include "common/color_scheme.h"
#include "common/program_state.h"
#include "config/config_state.h"
#include "config/window_access.h"
#include "config/write_failures.h"
#include "store/data_files.h"

namespace {

constexpr int kSave = 0;
constexpr int kCancel = 99;

// Applies `scheme` and draws the screen again in it.
void show_scheme(int16_t scheme) {
    current_color_scheme = scheme;
    apply_color_scheme(scheme);
    if (!window_manager) return;
    Event redisplay;
    redisplay.type = EV_REDISPLAY;
    window_manager->HandleEvent(redisplay);
}

// The scheme of the settings record; the start-up default when it holds no valid one.
int16_t stored_scheme() {
    const std::int32_t stored = field_number(settings_file, SystemSettingsRecord::color_scheme);
    return stored >= 1 && stored <= COLOR_SCHEME_COUNT ? static_cast<int16_t>(stored)
                                                       : DEFAULT_COLOR_SCHEME;
}

}  // namespace

int PaletteSelect(WindowObject* object, Event& /*event*/, int ccode) {
    if (ccode != CC_SELECT) return 0;
    show_scheme(static_cast<int16_t>(object->Value()));
    return 0;
}

int color_selection_dialog(WindowObject* object, Event& event, int ccode) {
    if (ccode != CC_SELECT) return 0;
    if (object->Value() == kSave) {
        if (rewrite_settings(settings_file, {{SystemSettingsRecord::color_scheme,
                                              std::to_string(current_color_scheme)}}) != RF_OK) {
            show_write_failure(settings_file, 1);  // its OK closes the colour window too
            return 0;
        }
    } else if (object->Value() == kCancel) {
        show_scheme(stored_scheme());
    }
    close_windows(event, 1);
    return 0;
}
