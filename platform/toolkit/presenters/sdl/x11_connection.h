// The X server connection under an SDL window, apart from the toolkit's headers (Xlib's own
// `Display` would clash with the toolkit's).
#pragma once

struct SDL_Window;

// The connection's file descriptor when SDL runs on X11, else -1.
int X11ConnectionOf(SDL_Window* window);
// Whether Xlib holds events it has already read from the connection (no input or output).
bool X11HasQueuedEvents(SDL_Window* window);

union SDL_Event;

// For an SDL_SYSWMEVENT that carries an X KeyPress: true, with `character` the Unicode
// character the host's keyboard layout gives that press (shift levels and lock keys applied;
// Ctrl and Alt not), 0 when it gives none (function keys, dead keys). False for other events.
bool X11KeyPressCharacter(const SDL_Event& event, char32_t& character);
