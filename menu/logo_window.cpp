#include "menu/logo_window.h"

#include <cstdint>
#include <memory>

#include "common/program_state.h"
#include "menu/orbik_state.h"
#include "platform/toolkit/border.h"
#include "platform/toolkit/icon.h"
#include "platform/toolkit/string_field.h"
#include "platform/toolkit/text_field.h"

namespace {

// The C run time's generator of the DOS compilers: 0 to 32767, starting from seed 1.
std::uint32_t random_state = 1;
int run_time_rand() {
    random_state = random_state * 214013u + 2531011u;
    return static_cast<int>((random_state >> 16) & 0x7FFFu);
}

int random_at_most(int limit) {
    int n = run_time_rand();
    while (n > limit) n = run_time_rand();
    return n;
}

constexpr int LOGO_MAX_LEFT = 630;
constexpr int LOGO_MAX_TOP = 150;
constexpr int LOGO_TIME_LENGTH = 20;
constexpr int LOGO_TEXT_LENGTH = 100;
// View-only text on the window's background, centred, in mini-cells. View-only alone keeps
// the time from the focus; the toolkit would grey it out with WOF_NON_SELECTABLE as well.
constexpr uint16_t LOGO_STRING_FLAGS =
    WOF_VIEW_ONLY | WOF_MINICELL | WOF_NO_FRAME | WOF_JUSTIFY_CENTER;
constexpr uint16_t LOGO_TEXT_FLAGS =
    WOF_VIEW_ONLY | WOF_MINICELL | WOF_NON_SELECTABLE | WOF_NO_FRAME;

}  // namespace

void orbik_show_logo() {
    const int left = random_at_most(LOGO_MAX_LEFT);
    const int top = random_at_most(LOGO_MAX_TOP);
    auto window = std::make_unique<Window>(left, top, 278, 44, WOF_MINICELL);
    window->AddChild(std::make_unique<Border>(0));
    window->AddChild(std::make_unique<StringField>(15, 27, 230, time_text, LOGO_TIME_LENGTH, 0,
                                                   LOGO_STRING_FLAGS));
    window->AddChild(std::make_unique<TextField>(60, 2, 190, 24, "   Orbik v4.0", LOGO_TEXT_LENGTH,
                                                 0, LOGO_TEXT_FLAGS));
    window->AddChild(std::make_unique<Icon>(10, 2, "logo.icn", "", 0, WOF_MINICELL));
    window_manager->AddWindow(std::move(window));
}
