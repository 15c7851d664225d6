// The numbers the toolkit and the programs exchange: event types, logical codes, device
// codes, GetEvent and PutEvent flags, raw key codes and shift bits, Query requests, class ids,
// and the flag bits of the window objects. One header, so that every layer uses one spelling.
#pragma once

#include <cstdint>

// Event types. Positive numbers up to 9999 are the toolkit's, 10000 and up the programs' own.
constexpr int EV_NONE = 0;
constexpr int EV_KEY = 10;              // a key: rawCode, shiftState, character
constexpr int EV_MOUSE_PRESS = 1004;    // a mouse button went down (rawCode: M_ bits)
constexpr int EV_MOUSE_RELEASE = 1005;  // a mouse button came up
constexpr int EV_MOUSE_MOVE = 1006;     // the mouse moved (buttons held in rawCode)
constexpr int EV_MOUSE_DOUBLE = 1008;   // the second press of a double click
constexpr int EV_WINDOW_CLOSE = 1020;   // the window manager closes the program's window
constexpr int EV_NO_WINDOW = -3;        // answer of the window manager: no window is open
constexpr int EV_INITIALIZE = -9;       // sent to a loaded window whose objectFlags has 40h
constexpr int EV_CLOSE_FRONT = -11;     // remove and destroy the front window
constexpr int EV_REDISPLAY = -17;       // draw again (window manager: everything; list: itself)

// Logical codes: what an object makes of an event; also used as event types.
constexpr int CC_NOT_USED = -1;        // an object did not use the event (its parent may)
constexpr int CC_NONE = 0;             // used, nothing to report
constexpr int CC_EXIT = 1000;          // exit request (Ctrl+C, Ctrl+Break): event type 1000
constexpr int CC_SELECT = 1002;        // an object was chosen
constexpr int CC_DOUBLE_CLICK = 1012;  // an object with BTF_DOUBLE_CLICK was double-clicked

// GetEvent and PutEvent.
constexpr int GET_WAIT = 0;
constexpr int GET_NO_WAIT = 1;
constexpr int GET_OK = 0;      // GetEvent took an event
constexpr int GET_EMPTY = -2;  // GET_NO_WAIT found the queue empty
constexpr int PUT_AT_FRONT = 1;
constexpr int PUT_AT_END = 2;

// Devices: types, states and pointer images.
constexpr int DEVICE_KEYBOARD = 10;
constexpr int DEVICE_MOUSE = 30;
constexpr int DEVICE_CURSOR = 50;
constexpr int DEVICE_OFF = 1280;
constexpr int DEVICE_ON = 1281;
constexpr int IMAGE_NORMAL = 1296;
constexpr int IMAGE_WAIT = 1298;

// The display's mode word: BIOS mode 12h, 640 x 480, 16 colours.
constexpr int DISPLAY_MODE_VGA = 0x8012;

// Raw key codes: scan code in the high byte, ASCII in the low byte, as the PC BIOS gives them.
constexpr uint16_t RAW_ESCAPE = 0x011B;
constexpr uint16_t RAW_BACKSPACE = 0x0E08;
constexpr uint16_t RAW_TAB = 0x0F09;
constexpr uint16_t RAW_SHIFT_TAB = 0x0F00;
constexpr uint16_t RAW_ENTER = 0x1C0D;
constexpr uint16_t RAW_SPACE = 0x3920;
constexpr uint16_t RAW_HOME = 0x4700;
constexpr uint16_t RAW_UP = 0x4800;
constexpr uint16_t RAW_PAGE_UP = 0x4900;
constexpr uint16_t RAW_LEFT = 0x4B00;
constexpr uint16_t RAW_RIGHT = 0x4D00;
constexpr uint16_t RAW_END = 0x4F00;
constexpr uint16_t RAW_DOWN = 0x5000;
constexpr uint16_t RAW_PAGE_DOWN = 0x5100;
constexpr uint16_t RAW_INSERT = 0x5200;
constexpr uint16_t RAW_DELETE = 0x5300;
constexpr uint16_t RAW_ALT_F4 = 0x6B00;
constexpr uint16_t RAW_CTRL_C = 0x2E03;
constexpr uint16_t RAW_CTRL_S = 0x1F13;
constexpr uint16_t RAW_ALT_S = 0x1F00;
constexpr uint16_t RAW_CTRL_BREAK = 0x0000;

// Shift state: the BIOS keyboard flag bits.
constexpr uint16_t SHIFT_RIGHT = 0x01;
constexpr uint16_t SHIFT_LEFT = 0x02;
constexpr uint16_t SHIFT_CTRL = 0x04;
constexpr uint16_t SHIFT_ALT = 0x08;
constexpr uint16_t SHIFT_SCROLL_LOCK = 0x10;
constexpr uint16_t SHIFT_NUM_LOCK = 0x20;
constexpr uint16_t SHIFT_CAPS_LOCK = 0x40;
constexpr uint16_t SHIFT_INSERT = 0x80;

// Mouse buttons, in the rawCode of mouse events.
constexpr uint16_t M_LEFT = 0x01;
constexpr uint16_t M_RIGHT = 0x02;
constexpr uint16_t M_MIDDLE = 0x04;

// Query requests.
constexpr int REQ_FIND_BY_NAME = 2;
constexpr int REQ_GET_TEXT = 11;
constexpr int REQ_SET_TEXT = 12;

// Class ids of the stored objects (also their first palette-map ids).
constexpr int16_t ID_BORDER = 1;
constexpr int16_t ID_BUTTON = 2;
constexpr int16_t ID_DATE = 3;
constexpr int16_t ID_ICON = 5;
constexpr int16_t ID_INTEGER = 6;
constexpr int16_t ID_PROMPT = 11;
constexpr int16_t ID_STRING = 13;
constexpr int16_t ID_TEXT = 15;
constexpr int16_t ID_TIME = 16;
constexpr int16_t ID_TITLE = 17;
constexpr int16_t ID_WINDOW_OBJECT = 18;  // any object: the last palette-map id of every object
constexpr int16_t ID_BITMAP_IMAGE = 21;   // "~UI_BITMAP" objects
constexpr int16_t ID_ICON_IMAGE = 22;     // "~UI_ICON" objects
constexpr int16_t ID_SCROLL_BAR = 1005;
constexpr int16_t ID_WINDOW = 1007;
constexpr int16_t ID_VT_LIST = 1010;

// The toolkit's own palette-map ids.
constexpr uint16_t ID_TEXT_FORMAT = 23;      // text of a TEXT object (after ID_TEXT)
constexpr uint16_t ID_SCROLL_PART = 1009;    // the arrows and the thumb of a scroll bar
constexpr uint16_t ID_SHADE_OUTLINE = 2100;  // bevels: the dark outline
constexpr uint16_t ID_SHADE_LIGHT = 2101;    // bevels: the lit edge
constexpr uint16_t ID_SHADE_FACE = 2102;     // bevels: the face
constexpr uint16_t ID_SHADE_SHADOW = 2103;   // bevels: the shadowed edge
constexpr uint16_t ID_SHADE_DEEP = 2104;     // bevels: the inner edge of a sunken frame
constexpr uint16_t ID_LIST_AREA = 2105;      // the area of a list behind its items
constexpr uint16_t ID_FIELD_AREA = 2106;     // the inside of an editable field
constexpr uint16_t ID_END_OF_MAP = 0xFFFF;   // id of palette_map's end entry

// Logical-palette state bits (what an object is in when it is drawn).
constexpr uint16_t PM_ACTIVE = 0x01;          // on the front window
constexpr uint16_t PM_CURRENT = 0x04;         // has the focus
constexpr uint16_t PM_SELECTED = 0x08;        // marked (a list's current item outside the focus)
constexpr uint16_t PM_NON_SELECTABLE = 0x10;  // cannot be chosen: drawn greyed
constexpr uint16_t PM_PRESSED = 0x20;         // a button held down

// objectFlags (all objects).
constexpr uint16_t WOF_JUSTIFY_CENTER = 0x0001;  // centre the text
constexpr uint16_t WOF_JUSTIFY_RIGHT = 0x0002;   // right-align the text
constexpr uint16_t WOF_NO_FRAME = 0x0004;        // fields: drawn flat on the parent, no frame
constexpr uint16_t WOF_NON_SELECTABLE = 0x0010;  // never takes the focus, never chosen
constexpr uint16_t WOF_MINICELL = 0x0040;        // region in mini-cells instead of cells
constexpr uint16_t WOF_VIEW_ONLY = 0x0400;       // shows its text, cannot be edited

// objectFlags2, tested by the window manager.
constexpr uint16_t WOAF_MODAL = 0x0002;  // a window beneath cannot be reached

// windowFlags (WINDOW, VT_LIST, TEXT).
constexpr uint16_t WNF_NO_WRAP = 0x0001;  // lists: arrows stop at the first and last item

// buttonFlags.
constexpr uint16_t BTF_NO_TOGGLE = 0x0001;     // a push button that springs back
constexpr uint16_t BTF_DOUBLE_CLICK = 0x0010;  // a double click gives CC_DOUBLE_CLICK
constexpr uint16_t BTF_AUTO_SIZE = 0x0040;     // height from the text and bitmap
constexpr uint16_t BTF_KEEP_BITMAP = 0x0400;   // keep the bitmap bytes after the image is made

// stringFlags (STRING, DATE, TIME, INTEGER).
constexpr uint16_t STF_UPPER_CASE = 0x0002;
constexpr uint16_t STF_LOWER_CASE = 0x0004;
constexpr uint16_t STF_PASSWORD = 0x0008;  // shows '*' for every character

// dateFlags and timeFlags (also the flags of ExportDateText and ExportTimeText).
constexpr uint16_t DTF_ALPHA_MONTH = 0x0040;       // the month as a word: "December 27, 1993"
constexpr uint16_t TMF_TWENTY_FOUR_HOUR = 0x0002;  // 13:05:09 instead of 1:05:09 pm
constexpr uint16_t TMF_NO_SECONDS = 0x0008;        // 1:05 pm

// scrollFlags.
constexpr uint16_t SBF_HORIZONTAL = 0x0001;  // a horizontal bar (vertical when clear)
