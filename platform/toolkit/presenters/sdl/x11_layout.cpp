#include "platform/toolkit/presenters/sdl/x11_layout.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/XKBlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

namespace {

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

}  // namespace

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
    press.character = compose_.Take(static_cast<uint32_t>(keysym));
    press.altGr = (x.xkey.state & levelModifiers & altGrMask_) != 0;
    return true;
}
