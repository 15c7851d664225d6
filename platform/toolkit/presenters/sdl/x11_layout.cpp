#include "platform/toolkit/presenters/sdl/x11_layout.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/XKBlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <xkbcommon/xkbcommon-compose.h>
#include <xkbcommon/xkbcommon.h>

#include <array>
#include <cstdlib>
#include <string_view>

#include "base/utf8.h"

namespace {

// XK_dead_grave to XK_dead_longsolidusoverlay.
bool IsDeadKey(KeySym keysym) { return keysym >= XK_dead_grave && keysym <= 0xFE93; }

// The modifier bits the keys that select the AltGr level set (ISO_Level3_Shift and its latch
// and lock, Mode_switch), from the server's modifier map.
unsigned AltGrMask(::Display* display) {
    XModifierKeymap* map = XGetModifierMapping(display);
    if (map == nullptr) return 0;
    unsigned mask = 0;
    for (int modifier = 0; modifier < 8; ++modifier) {
        for (int k = 0; k < map->max_keypermod; ++k) {
            const KeyCode code = map->modifiermap[modifier * map->max_keypermod + k];
            if (code == 0) continue;
            const KeySym keysym = XkbKeycodeToKeysym(display, code, 0, 0);
            if (keysym == XK_ISO_Level3_Shift || keysym == XK_ISO_Level3_Latch ||
                keysym == XK_ISO_Level3_Lock || keysym == XK_Mode_switch) {
                mask |= 1u << modifier;
            }
        }
    }
    XFreeModifiermap(map);
    return mask;
}

// The accent a dead key stands for, as a character of its own: what the dead key followed by
// a blank types when no compose rule says otherwise.
char32_t SpacingAccent(KeySym dead) {
    struct Accent {
        KeySym dead;
        char32_t character;
    };
    constexpr std::array kAccents = {
        Accent{XK_dead_grave, U'`'},          Accent{XK_dead_acute, U'\u00B4'},
        Accent{XK_dead_circumflex, U'^'},     Accent{XK_dead_tilde, U'~'},
        Accent{XK_dead_diaeresis, U'\u00A8'}, Accent{XK_dead_abovering, U'\u00B0'},
        Accent{XK_dead_cedilla, U'\u00B8'},   Accent{XK_dead_macron, U'\u00AF'},
    };
    for (const Accent& a : kAccents) {
        if (a.dead == dead) return a.character;
    }
    return 0;
}

// The locale whose compose rules apply, as the C library would choose it.
const char* ComposeLocale() {
    for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0') return value;
    }
    return "C";
}

}  // namespace

X11Layout::~X11Layout() {
    xkb_compose_state_unref(compose_);
    xkb_compose_table_unref(table_);
    xkb_context_unref(context_);
}

bool X11Layout::TakeKeyPress(const SDL_Event& event, LayoutPress& press) {
    if (event.type != SDL_SYSWMEVENT || event.syswm.msg == nullptr ||
        event.syswm.msg->subsystem != SDL_SYSWM_X11) {
        return false;
    }
    XEvent x = event.syswm.msg->msg.x11.event;
    if (x.type == MappingNotify) masksKnown_ = false;
    if (x.type != KeyPress) return false;
    if (!masksKnown_) {
        altGrMask_ = AltGrMask(x.xkey.display);
        masksKnown_ = true;
    }
    char bytes[8];
    KeySym keysym = NoSymbol;
    XLookupString(&x.xkey, bytes, sizeof bytes, &keysym, nullptr);
    // The modifiers the key's levels use: AltGr counts when it picked the level typed.
    unsigned int levelModifiers = 0;
    KeySym unused = NoSymbol;
    XkbLookupKeySym(x.xkey.display, static_cast<KeyCode>(x.xkey.keycode), x.xkey.state,
                    &levelModifiers, &unused);
    press.character = Compose(keysym);
    press.altGr = (x.xkey.state & levelModifiers & altGrMask_) != 0;
    return true;
}

bool X11Layout::StartCompose() {
    composeTried_ = true;
    context_ = xkb_context_new(XKB_CONTEXT_NO_DEFAULT_INCLUDES);
    if (context_ == nullptr) return false;
    table_ =
        xkb_compose_table_new_from_locale(context_, ComposeLocale(), XKB_COMPOSE_COMPILE_NO_FLAGS);
    if (table_ == nullptr) return false;
    compose_ = xkb_compose_state_new(table_, XKB_COMPOSE_STATE_NO_FLAGS);
    return compose_ != nullptr;
}

char32_t X11Layout::Compose(unsigned long keysym) {
    // The compose rules are read when the first sequence begins, not at every start.
    if (!composeTried_ && (IsDeadKey(keysym) || keysym == XK_Multi_key)) StartCompose();
    const KeySym dead = pendingDead_;
    const char32_t own = xkb_keysym_to_utf32(static_cast<xkb_keysym_t>(keysym));
    if (compose_ == nullptr) {
        // Without compose rules a dead key still waits for the next key, and before a blank
        // gives its accent.
        if (IsDeadKey(keysym)) {
            pendingDead_ = keysym;
            return 0;
        }
        if (own == 0) return 0;  // Shift and the like
        pendingDead_ = 0;
        return dead != 0 && keysym == XK_space ? SpacingAccent(dead) : own;
    }
    if (xkb_compose_state_feed(compose_, static_cast<xkb_keysym_t>(keysym)) ==
        XKB_COMPOSE_FEED_IGNORED) {
        return own;
    }
    switch (xkb_compose_state_get_status(compose_)) {
        case XKB_COMPOSE_COMPOSING:
            if (dead == 0 && IsDeadKey(keysym)) pendingDead_ = keysym;
            return 0;
        case XKB_COMPOSE_COMPOSED: {
            char text[64];
            xkb_compose_state_get_utf8(compose_, text, sizeof text);
            const xkb_keysym_t result = xkb_compose_state_get_one_sym(compose_);
            xkb_compose_state_reset(compose_);
            pendingDead_ = 0;
            const std::string_view utf8(text);
            size_t at = 0;
            if (!utf8.empty()) return base::next_utf8_character(utf8, at).value_or(0);
            return xkb_keysym_to_utf32(result);
        }
        case XKB_COMPOSE_CANCELLED:
            // The key broke the sequence and types nothing, as in every other X client;
            // a blank after a dead key still gives the accent.
            xkb_compose_state_reset(compose_);
            pendingDead_ = 0;
            return dead != 0 && keysym == XK_space ? SpacingAccent(dead) : 0;
        case XKB_COMPOSE_NOTHING:
        default:
            return own;
    }
}
