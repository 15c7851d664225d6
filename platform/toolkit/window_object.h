// The base of every window object: its stored identity (class, number, name, flags, help
// context, the two kept words, the names of its functions), its region, its value and user
// function, and the virtual behaviour every class gives its own way: event handling (one
// switch), drawing, text, Query. An object belongs to its parent window once added; windows
// belong to the window manager.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/toolkit/codes.h"
#include "platform/toolkit/event.h"
#include "platform/toolkit/palette.h"
#include "platform/toolkit/region.h"

class Display;
class EventManager;
class Window;
class WindowManager;
class WindowObject;
struct BaseObjectRecord;

// A handler the object calls with itself, a copy of the event (which it may retype and
// queue) and a logical code (CC_SELECT, CC_DOUBLE_CLICK). Returns 0.
using UserFunction = int (*)(WindowObject* object, Event& event, int ccode);

// The answer of Query: the object found (REQ_FIND_BY_NAME) or the text (REQ_GET_TEXT).
struct QueryResult {
    WindowObject* object = nullptr;
    const char* text = nullptr;
    operator WindowObject*() const { return object; }  // NOLINT: found objects read naturally
};

// Status bits of an object.
constexpr uint16_t WOS_CURRENT = 0x0001;  // the current object of its parent
constexpr uint16_t WOS_ERROR = 0x0200;    // a load reported an error here or in a child

class WindowObject {
public:
    virtual ~WindowObject();
    WindowObject(const WindowObject&) = delete;
    WindowObject& operator=(const WindowObject&) = delete;

    // ---- Stored identity ----
    int16_t searchID;  // the class id (ID_BUTTON, ...); recorded on load
    int16_t numberID = 0;
    std::string stringID;       // the name REQ_FIND_BY_NAME compares, case ignored
    uint16_t objectFlags = 0;   // WOF_ bits
    uint16_t objectFlags2 = 0;  // WOAF_ bits
    int16_t helpContext = 0;
    int16_t extraWord1 = 0;  // kept unchanged
    int16_t extraWord2 = 0;
    std::string functionName1;  // names as stored; they stay after binding
    std::string userFunctionName;
    UserFunction function1 = nullptr;  // bound from functionName1; the toolkit calls nothing
    uint16_t status = 0;               // WOS_ bits

    // Region relative to the parent's client area (windows: to the screen), in pixels, and
    // the object's place on the screen once laid out.
    Region relative;
    Region trueRegion;
    WindowObject* parent = nullptr;

    // ---- Value and user function ----
    int Value() const { return value_; }
    void SetValue(int value) { value_ = static_cast<int16_t>(value); }
    UserFunction GetUserFunction() const { return userFunction_; }
    void SetUserFunction(UserFunction function) { userFunction_ = function; }
    // Calls the user function (when there is one) with a copy of `event`; its answer, or 0.
    int CallUserFunction(const Event& event, int ccode);
    // The object chosen from the keyboard: its user function gets CC_SELECT with a copy of
    // `key` retyped CC_SELECT. Returns CC_SELECT.
    int SelectByKeyboard(const Event& key);

    // ---- Behaviour ----
    // One event; returns the logical code it made of it (CC_NONE when it did nothing with it,
    // so that the parent may use it). EV_REDISPLAY draws the object again.
    virtual int HandleEvent(const Event& event);
    // REQ_FIND_BY_NAME: this object when `data` names it, else (windows) a child at any depth,
    // else nothing. REQ_GET_TEXT: the object's own text. REQ_SET_TEXT: copies `data` in and
    // redraws. Other requests give an empty result.
    virtual QueryResult Query(int request, const char* data = nullptr, int flags = 0);
    // The object's text ("" for objects without one); valid until the text changes.
    virtual const char* GetText() const { return ""; }
    // Copies `text` (null = "") as far as the object's maximum allows and redraws.
    virtual void SetText(const char* text) { (void)text; }

    // Paints the object (and its children) where it meets `clip`.
    virtual void Draw(Display& display, const Region& clip) = 0;
    // Places the object on the screen inside `client` (its parent's client area).
    virtual void Layout(const Region& client);
    // Frame objects (border, title, a list's scroll bar) take their part of the parent's
    // region and shrink its client area; they are not items and take no focus.
    virtual bool IsSupportObject() const { return false; }
    virtual void AdjustClient(Region& client) const { (void)client; }
    // Whether Tab and clicks may give the object the focus.
    virtual bool IsSelectable() const;
    // The Alt hot key of the object ('&' in its text), upper case, or 0.
    virtual uint8_t HotKey() const { return 0; }
    // Called when the object becomes or stops being the focus of the front window.
    virtual void FocusChanged(bool focused) { (void)focused; }

    // ---- Context ----
    Window* ParentWindow() const;  // the parent, when it is a window
    Window* RootWindow();          // the outermost window holding the object
    WindowManager* Manager();      // the window manager of the root window, or null
    EventManager* Events();        // the event manager of that manager, or null
    bool HasFocus() const;         // current all the way up, on the front window
    bool IsActive() const;         // on the front window
    // PM_ bits of the object's present state, for the palette lookup.
    virtual uint16_t DrawState() const;
    // The palette of the object's own ids (most specific first; ID_WINDOW_OBJECT is added).
    const Palette& PaletteOf(std::initializer_list<uint16_t> ids) const;
    // Marks the object's screen area to be painted again.
    void Redisplay();
    // Records a load error: this object and all its parents get WOS_ERROR, and this object
    // keeps the text with its argument in `errorText` (the last one reported). Nothing is shown.
    void ReportError(const char* format, const char* argument);
    std::string errorText;

protected:
    explicit WindowObject(int16_t classID);
    // The stored base record: identity, flags and region (converted to pixels with the
    // display's present units), names bound through the user table.
    void ReadBase(const BaseObjectRecord& record);
    // A region given in code: cells, or mini-cells with WOF_MINICELL in objectFlags.
    void SetRegion(int left, int top, int width, int height);
    // A region one text line high (a cell's height, also when the position and width are in
    // mini-cells, where one unit would be a sliver).
    void SetLineRegion(int left, int top, int width);

private:
    int16_t value_ = 0;
    UserFunction userFunction_ = nullptr;
};
