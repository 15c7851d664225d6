#include "platform/toolkit/presenters/sdl/compose_sequence.h"

#include <xkbcommon/xkbcommon-compose.h>
#include <xkbcommon/xkbcommon.h>

#include <array>
#include <cstdlib>
#include <string_view>

#include "base/utf8.h"

namespace {

bool IsDeadKey(uint32_t keysym) {
    return keysym >= XKB_KEY_dead_grave && keysym <= XKB_KEY_dead_longsolidusoverlay;
}

// The accent a dead key stands for, as a character of its own.
char32_t SpacingAccent(uint32_t dead) {
    struct Accent {
        uint32_t dead;
        char32_t character;
    };
    constexpr std::array kAccents = {
        Accent{XKB_KEY_dead_grave, U'`'},          Accent{XKB_KEY_dead_acute, U'\u00B4'},
        Accent{XKB_KEY_dead_circumflex, U'^'},     Accent{XKB_KEY_dead_tilde, U'~'},
        Accent{XKB_KEY_dead_diaeresis, U'\u00A8'}, Accent{XKB_KEY_dead_abovering, U'\u00B0'},
        Accent{XKB_KEY_dead_cedilla, U'\u00B8'},   Accent{XKB_KEY_dead_macron, U'\u00AF'},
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

ComposeSequence::~ComposeSequence() {
    xkb_compose_state_unref(state_);
    xkb_compose_table_unref(table_);
    xkb_context_unref(context_);
}

void ComposeSequence::ReadRules() {
    rulesTried_ = true;
    context_ = xkb_context_new(XKB_CONTEXT_NO_DEFAULT_INCLUDES);
    if (context_ == nullptr) return;
    table_ =
        xkb_compose_table_new_from_locale(context_, ComposeLocale(), XKB_COMPOSE_COMPILE_NO_FLAGS);
    if (table_ != nullptr) state_ = xkb_compose_state_new(table_, XKB_COMPOSE_STATE_NO_FLAGS);
}

char32_t ComposeSequence::Take(uint32_t keysym) {
    if (!rulesTried_ && (IsDeadKey(keysym) || keysym == XKB_KEY_Multi_key)) ReadRules();
    const uint32_t dead = pendingDead_;
    const char32_t own = xkb_keysym_to_utf32(keysym);
    if (state_ == nullptr) {
        // Without rules a dead key still waits for the next key, and before a blank gives its
        // accent.
        if (IsDeadKey(keysym)) {
            pendingDead_ = keysym;
            return 0;
        }
        if (own == 0) return 0;  // Shift and the like
        pendingDead_ = 0;
        return dead != 0 && keysym == XKB_KEY_space ? SpacingAccent(dead) : own;
    }
    if (xkb_compose_state_feed(state_, keysym) == XKB_COMPOSE_FEED_IGNORED) return own;
    switch (xkb_compose_state_get_status(state_)) {
        case XKB_COMPOSE_COMPOSING:
            if (dead == 0 && IsDeadKey(keysym)) pendingDead_ = keysym;
            return 0;
        case XKB_COMPOSE_COMPOSED: {
            char text[64];
            xkb_compose_state_get_utf8(state_, text, sizeof text);
            const xkb_keysym_t result = xkb_compose_state_get_one_sym(state_);
            xkb_compose_state_reset(state_);
            pendingDead_ = 0;
            const std::string_view utf8(text);
            size_t at = 0;
            if (!utf8.empty()) return base::next_utf8_character(utf8, at).value_or(0);
            return xkb_keysym_to_utf32(result);
        }
        case XKB_COMPOSE_CANCELLED:
            // The key broke the sequence and types nothing, as in other X clients; a blank
            // after a dead key still gives the accent.
            xkb_compose_state_reset(state_);
            pendingDead_ = 0;
            return dead != 0 && keysym == XKB_KEY_space ? SpacingAccent(dead) : 0;
        case XKB_COMPOSE_NOTHING:
        default:
            return own;
    }
}
