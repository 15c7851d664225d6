// How every dialog of ocfg4 reaches its windows: a window of the program's resource file opened
// by name, an open window and its children found by name through the window manager, texts
// read and set, list items appended, and events put at the end of the queue. A window or child
// that is missing (a damaged resource file) is passed over: reads give "", the rest does
// nothing.
#pragma once

#include <cstdint>
#include <string>

#include "platform/toolkit/event.h"
#include "platform/toolkit/window.h"

// Loads RESOURCE_FILE + "~" + `name` and adds it to the window manager: it becomes the front
// window. Returns the window as added (the manager owns it), or null without a manager or when
// the window cannot be loaded (a console line says so; nothing is added, and the window in
// front answers as before).
Window* open_window(const char* name);

// The open window named `window` (front first; failing that a child so named), or null.
WindowObject* find_window(const char* window);
// The child named `child`, at any depth, of the open window named `window`; null when either
// is missing.
WindowObject* find_child(const char* window, const char* child);

// The object's own text (a window's is its title); "" for null.
std::string text_of(WindowObject* object);
// Copies `text` into the object (a window: its title), as far as its maximum allows, and
// redraws it; nothing for null.
void set_text(WindowObject* object, const std::string& text);

// Appends to `list` a list item: a button at 0, 0, 22 cells wide, holding its own copy of
// `text`, with `button_flags`, object flags 0, `chosen` as its user function, `value`, and no
// bitmap. Nothing when `list` is null.
inline constexpr std::uint16_t LIST_ITEM_FLAGS = 0x41;         // no toggle, auto size
inline constexpr std::uint16_t LIST_ITEM_DOUBLE_CLICK = 0x51;  // the same, with double clicks
void append_item(WindowObject* list, const std::string& text, std::uint16_t button_flags,
                 UserFunction chosen, int value = 0);
// Sends `list` EV_REDISPLAY so that it shows its new items; nothing for null.
void redisplay(WindowObject* list);

// Changes the type of `event` (a handler's own copy) to EV_CLOSE_FRONT and puts it at the end
// of the queue `count` times: once the handler has returned, the front window and the
// `count` - 1 windows beneath it close, front first.
void close_windows(Event& event, int count);
// Puts an event of `type` with raw code 0 at the end of the queue.
void put_event(int type);

// Makes the first item of `list` (its first child that is not a frame object) its current
// item; none when the list is empty. Nothing for null.
void make_first_item_current(WindowObject* list);
// The position of `item` among the items of `list` (its children that are not frame objects),
// from 0; -1 when it is none of them or either is null.
int item_index(WindowObject* list, const WindowObject* item);
// Destroys every item of `list` (its frame objects stay); nothing for null.
void empty_list(WindowObject* list);
