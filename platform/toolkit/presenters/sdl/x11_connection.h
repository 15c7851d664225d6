// The descriptor of the X server connection under an SDL window, apart from the toolkit's
// headers (Xlib's own `Display` would clash with the toolkit's).
#pragma once

struct SDL_Window;

// The connection's file descriptor when SDL runs on X11, else -1.
int X11ConnectionOf(SDL_Window* window);
