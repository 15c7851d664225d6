// The X server connection under an SDL window, apart from the toolkit's headers (Xlib's own
// `Display` would clash with the toolkit's).
#pragma once

struct SDL_Window;

// The connection's file descriptor when SDL runs on X11, else -1.
int X11ConnectionOf(SDL_Window* window);
// Hands the requests Xlib holds to the server (before a wait on the connection), then tells
// whether Xlib holds events it has already read from the connection (no input).
bool X11HasQueuedEvents(SDL_Window* window);

// From now on, a lost connection to an X server (an I/O error on any of the process's
// connections) calls `end`, which must end the process without returning: Xlib's own handler
// would exit() and let the exit handlers tear down through the dead connection, where SDL then
// waits for ever.
void X11OnLostConnection(void (*end)());
