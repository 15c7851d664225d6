// Key presses, as keysyms, combined by the host's compose rules: dead keys and the Multi key
// with the keys after them, through libxkbcommon's compose tables (the user's XCOMPOSEFILE,
// ~/.XCompose or the locale's Compose file, as LC_ALL, LC_CTYPE or LANG name it), read at the
// first dead key or Multi key, not at every start. A dead key followed by a blank gives what
// the rules say, or the accent itself where they say nothing or none could be read.
#pragma once

#include <cstdint>

struct xkb_context;
struct xkb_compose_table;
struct xkb_compose_state;

class ComposeSequence {
public:
    ComposeSequence() = default;
    ~ComposeSequence();
    ComposeSequence(const ComposeSequence&) = delete;
    ComposeSequence& operator=(const ComposeSequence&) = delete;

    // The Unicode character the press of `keysym` types: the keysym's own outside a sequence,
    // the sequence's result at its last key, 0 while a sequence waits for more keys, for a
    // key that breaks a sequence and for keys without a character (Shift and the like, which
    // a sequence lets pass).
    char32_t Take(uint32_t keysym);

private:
    void ReadRules();

    bool rulesTried_ = false;
    uint32_t pendingDead_ = 0;  // the dead key a sequence began with, 0 when none
    xkb_context* context_ = nullptr;
    xkb_compose_table* table_ = nullptr;
    xkb_compose_state* state_ = nullptr;
};
