// The window objects' behaviour: focus order, Tab and Shift+Tab, hot keys, how a button is
// chosen by the keyboard and the mouse, double clicks, text fields, lists and their current
// item, and the event manager's queue and devices.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/toolkit/border.h"
#include "platform/toolkit/button.h"
#include "platform/toolkit/font.h"
#include "platform/toolkit/integer_field.h"
#include "platform/toolkit/prompt.h"
#include "platform/toolkit/string_field.h"
#include "platform/toolkit/text_field.h"
#include "platform/toolkit/title.h"
#include "platform/toolkit/vt_list.h"
#include "tests/unit/toolkit/toolkit_fixture.h"

namespace {

// What the user function saw at one call. Keyboard and mouse choices can share a code, so the
// event type is kept as well to tell them apart.
struct Call {
    int value;
    int eventType;
    int code;
};
// Record is a plain function with no object to keep state in, so its calls gather here. SetUp
// empties the list before each ObjectsTest test; other fixtures do not.
std::vector<Call> calls;

int Record(WindowObject* object, Event& event, int code) {
    calls.push_back({object->Value(), event.type, code});
    return 0;
}

class ObjectsTest : public ToolkitFixture {
protected:
    // The base SetUp must run first, since it makes the window manager that receives the dialog.
    // The order of the AddChild calls is the Tab order the tests expect: NAME, PASS, LIST, OK,
    // CANCEL. A prompt has to stand directly before the field its hot key leads to.
    void SetUp() override {
        ToolkitFixture::SetUp();
        calls.clear();
        auto w = std::make_unique<Window>(2, 1, 60, 15, 0);
        w->stringID = "DIALOG";
        w->AddChild(std::make_unique<Border>());
        w->AddChild(std::make_unique<Title>("Dialog"));
        w->AddChild(std::make_unique<Prompt>(1, 0, "&Name:"));
        w->AddChild(Named(std::make_unique<StringField>(10, 0, 20, "", 5, 0, 0, Record), "NAME"));
        w->AddChild(std::make_unique<Prompt>(1, 1, "Pass&word:"));
        w->AddChild(
            Named(std::make_unique<StringField>(10, 1, 20, "", 11, STF_PASSWORD, 0), "PASS"));
        auto list = std::make_unique<VtList>(1, 3, 20, 4);  // 4 rows: 96 px
        list->stringID = "LIST";
        for (int i = 0; i < 10; ++i) {
            // Item 0 alone has the 10h bit, so one list serves both sides of the double click
            // test. The values run from 100 to 109, apart from the 1 and 99 of the buttons, so a
            // recorded value names its object.
            list->AddChild(CreateButton(0, 0, 22, ("Item " + std::to_string(i)).c_str(),
                                        i == 0 ? 0x51 : 0x41, 0, Record, 100 + i, ""));
        }
        w->AddChild(std::move(list));
        w->AddChild(
            Named(CreateButton(30, 10, 10, "&OK", BTF_NO_TOGGLE, 0, Record, 1, nullptr), "OK"));
        w->AddChild(
            Named(CreateButton(42, 10, 10, "&Cancel", BTF_NO_TOGGLE, 0, Record, 99, nullptr),
                  "CANCEL"));
        windows->AddWindow(std::move(w));
        // Takes whatever opening the dialog queued, so that a test starts with its own input.
        Pump();
    }
    template <typename T>
    static std::unique_ptr<T> Named(std::unique_ptr<T> o, const char* name) {
        o->stringID = name;
        return o;
    }
    WindowObject* Find(const char* name) { return windows->Query(REQ_FIND_BY_NAME, name); }
    Window* Dialog() { return windows->Front(); }
    // Gives null when the object found is not a VtList.
    VtList* List() { return dynamic_cast<VtList*>(Find("LIST")); }
    Position Centre(const char* name) {
        const Region r = Find(name)->trueRegion;
        return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }
};

// Six Tabs from NAME pass the four other stops, wrap round to NAME and end on PASS. Two Shift+Tabs
// then go back to NAME and wrap the other way to CANCEL. Border, title and prompts are stepped
// over.
TEST_F(ObjectsTest, TabAndShiftTabWalkTheSelectableObjectsInOrder) {
    EXPECT_EQ(Dialog()->Current(), Find("NAME"));
    const char* order[] = {"PASS", "LIST", "OK", "CANCEL", "NAME", "PASS"};
    for (const char* name : order) {
        Key("tab");
        Pump();
        EXPECT_EQ(Dialog()->Current(), Find(name)) << name;
    }
    Key("tab", SHIFT_LEFT);
    Pump();
    EXPECT_EQ(Dialog()->Current(), Find("NAME"));
    Key("tab", SHIFT_LEFT);
    Pump();
    EXPECT_EQ(Dialog()->Current(), Find("CANCEL"));
}

// The hot key of a prompt moves the focus and calls nothing, whereas that of a button both focuses
// and chooses it. Chosen by key, the button's function gets CC_SELECT as the event type too, not
// EV_KEY.
TEST_F(ObjectsTest, HotKeysChooseButtonsAndPromptsFocusTheFieldAfterThem) {
    Key("w", SHIFT_ALT);  // Pass&word:
    Pump();
    EXPECT_EQ(Dialog()->Current(), Find("PASS"));
    EXPECT_TRUE(calls.empty());
    Key("c", SHIFT_ALT);
    Pump();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].value, 99);
    EXPECT_EQ(calls[0].eventType, CC_SELECT);
    EXPECT_EQ(calls[0].code, CC_SELECT);
    EXPECT_EQ(Dialog()->Current(), Find("CANCEL"));
}

TEST_F(ObjectsTest, AltWithADigitChoosesTheButtonMarkedWithIt) {
    auto w = std::make_unique<Window>(5, 5, 30, 6, 0);
    w->AddChild(CreateButton(1, 1, 10, "Scheme &1", BTF_NO_TOGGLE, 0, Record, 1, nullptr));
    w->AddChild(CreateButton(1, 2, 10, "Scheme &6", BTF_NO_TOGGLE, 0, Record, 6, nullptr));
    windows->AddWindow(std::move(w));
    // The keys are pressed in the opposite order to the buttons, so the calls 6, 1 show that they
    // follow the keys. The digit without a button adds no third call.
    Key("6", SHIFT_ALT);
    Key("1", SHIFT_ALT);
    Key("7", SHIFT_ALT);  // no such hot key
    Pump();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].value, 6);
    EXPECT_EQ(calls[1].value, 1);
}

// Expects three calls: Enter and Space on OK, then the click on CANCEL. Keyboard choices arrive
// with the event type CC_SELECT, a mouse choice with EV_MOUSE_RELEASE, since the button acts on
// the release.
TEST_F(ObjectsTest, AButtonChosenByKeyboardOrByAReleaseOverIt) {
    SetCurrentItem(Dialog(), Find("OK"));
    Key("enter");
    Key("space");
    Pump();
    Click(Centre("CANCEL"));
    Pump();
    // A press on the button released elsewhere chooses nothing.
    Mouse(HostInput::Kind::MouseButton, Centre("OK"), true);
    Mouse(HostInput::Kind::MouseMove, {5, 5});
    Mouse(HostInput::Kind::MouseButton, {5, 5}, false);
    Pump();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].eventType, CC_SELECT);
    EXPECT_EQ(calls[1].eventType, CC_SELECT);
    EXPECT_EQ(calls[2].value, 99);
    EXPECT_EQ(calls[2].eventType, EV_MOUSE_RELEASE);
    EXPECT_EQ(calls[2].code, CC_SELECT);
}

// The first click of a double click is reported as an ordinary choice before the second brings
// CC_DOUBLE_CLICK. A function that handles both codes therefore runs twice for item 0. Item 1
// lacks the flag and gives CC_SELECT both times, which makes four calls in all.
TEST_F(ObjectsTest, ADoubleClickCountsOnlyWithTheDoubleClickFlag) {
    VtList* list = List();
    const Region item0 = list->Children()[0]->trueRegion;
    const Region item1 = list->Children()[1]->trueRegion;
    const Position at0{item0.left + 20, item0.top + 5};
    const Position at1{item1.left + 20, item1.top + 5};
    Click(at0);
    Click(at0);  // within half a second: a double click on a button with 10h
    Pump();
    // Puts time between the two pairs of clicks, so that they are not taken as one run.
    clock.Advance(100);
    Click(at1);
    Click(at1);  // a button without 10h: two single clicks
    Pump();
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0].code, CC_SELECT);
    EXPECT_EQ(calls[0].eventType, EV_MOUSE_RELEASE);
    EXPECT_EQ(calls[1].code, CC_DOUBLE_CLICK);
    EXPECT_EQ(calls[1].value, 100);
    EXPECT_EQ(calls[2].code, CC_SELECT);
    EXPECT_EQ(calls[3].code, CC_SELECT);
    EXPECT_EQ(calls[3].value, 101);
}

TEST_F(ObjectsTest, AStringFieldEditsUpToItsMaximumAndCallsItsFunctionOnEnter) {
    WindowObject* name = Find("NAME");
    // With a maximum of 5 the text stops at "abcde", and f and g are dropped. Left puts the caret
    // before e, Backspace removes d, Home and Delete remove a, and "bce" is left. Editing calls
    // nothing; the one call comes from Enter.
    for (const char* k : {"a", "b", "c", "d", "e", "f", "g"}) Key(k);  // maximum 5
    Key("left");
    Key("backspace");
    Key("home");
    Key("delete");
    Key("enter");
    Pump();
    EXPECT_STREQ(name->GetText(), "bce");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].code, CC_SELECT);
    EXPECT_EQ(calls[0].eventType, CC_SELECT);
}

TEST_F(ObjectsTest, APasswordFieldShowsStarsAndKeepsTheText) {
    SetCurrentItem(Dialog(), Find("PASS"));
    for (const char* k : {"s", "e", "c"}) Key(k);
    Pump();
    display->Flush();
    // The text is read after the field has been drawn, so masking on the screen must not have
    // touched what is stored.
    EXPECT_STREQ(Find("PASS")->GetText(), "sec");
    // Enter in a field without a user function goes no further.
    Key("enter");
    Pump();
    EXPECT_TRUE(calls.empty());
}

// Ten items with four rows showing. The list scrolls no further than needed: with item 5 current
// the top is 5 - 3 = 2, and with item 9 it is 9 - 3 = 6. Wrapping to item 0 brings the top back to
// 0, and Page Down moves by the four visible rows to item 4, whose value is 104.
TEST_F(ObjectsTest, ListsMoveTheirCurrentItemAndScroll) {
    VtList* list = List();
    SetCurrentItem(Dialog(), list);
    EXPECT_EQ(list->Current(), list->Children()[0].get());
    EXPECT_EQ(list->VisibleCount(), 4);
    for (int i = 0; i < 5; ++i) Key("down");
    Pump();
    EXPECT_EQ(list->Current(), list->Children()[5].get());
    EXPECT_EQ(list->TopItem(), 2);  // scrolled so that the current item shows
    Key("end");
    Pump();
    EXPECT_EQ(list->Current(), list->Children()[9].get());
    EXPECT_EQ(list->TopItem(), 6);
    Key("down");  // wraps without WNF_NO_WRAP
    Pump();
    EXPECT_EQ(list->Current(), list->Children()[0].get());
    EXPECT_EQ(list->TopItem(), 0);
    Key("pagedown");
    Pump();
    EXPECT_EQ(list->Current(), list->Children()[4].get());
    EXPECT_TRUE(calls.empty());  // moving chooses nothing
    Key("enter");
    Pump();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].value, 104);
    EXPECT_EQ(calls[0].eventType, CC_SELECT);
}

TEST_F(ObjectsTest, EachMovingKeyTakesTheListWhereItsRowSays) {
    // The list of the fixture holds 10 items and shows 4; each row starts with the list shown
    // from its first item.
    struct Case {
        int from;
        const char* key;
        bool noWrap;  // WNF_NO_WRAP
        int to;
        int top;  // the first item shown afterwards
    };
    const Case cases[] = {
        {0, "down", false, 1, 0},     {3, "down", false, 4, 1},   {9, "down", false, 0, 0},
        {9, "down", true, 9, 6},      {5, "up", false, 4, 2},     {0, "up", false, 9, 6},
        {0, "up", true, 0, 0},        {4, "home", false, 0, 0},   {2, "end", false, 9, 6},
        {6, "pageup", false, 2, 2},   {1, "pageup", false, 0, 0}, {1, "pagedown", false, 5, 2},
        {8, "pagedown", false, 9, 6},
    };
    VtList* list = List();
    SetCurrentItem(Dialog(), list);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " " + c.key + (c.noWrap ? " without wrapping" : ""));
        list->windowFlags = c.noWrap ? WNF_NO_WRAP : 0;
        SetCurrentItem(list, list->Children()[0].get());  // shown from the first item
        SetCurrentItem(list, list->Children()[static_cast<size_t>(c.from)].get());
        Key(c.key);
        Pump();
        EXPECT_EQ(list->Current(), list->Children()[static_cast<size_t>(c.to)].get());
        EXPECT_EQ(list->TopItem(), c.top);
    }
    EXPECT_TRUE(calls.empty());  // moving chooses nothing
}

TEST_F(ObjectsTest, AListShowsOnlyWholeItemsAndItsFocusWhenEmpty) {
    // A list 95 mini-cells high: room for 9 items of 24 pixels and 12 pixels more.
    auto w = std::make_unique<Window>(2, 1, 40, 15, 0);
    auto tall = std::make_unique<VtList>(1, 1, 20, 95, 0, WOF_MINICELL);
    auto empty = std::make_unique<VtList>(24, 1, 10, 3);
    for (int i = 0; i < 12; ++i) {
        tall->AddChild(
            CreateButton(0, 0, 22, ("Item " + std::to_string(i)).c_str(), 0x41, 0, Record, i, ""));
    }
    VtList* list = tall.get();
    VtList* none = empty.get();
    w->AddChild(std::move(tall));
    w->AddChild(std::move(empty));
    Window* window = w.get();
    windows->AddWindow(std::move(w));
    Pump();
    display->Flush();
    ASSERT_EQ(list->VisibleCount(), 9);
    const Region client = list->Client();
    const int rest = client.top + 9 * 24;
    ASSERT_LT(rest, client.bottom);
    // Below the ninth item, inside the list's sunken edge, the list's own colour alone: no
    // part of the tenth.
    const uint8_t colour = display->Pixel(client.left + 1, rest);
    for (int y = rest; y < client.bottom; ++y) {
        for (int x = client.left + 1; x < client.right; ++x) {
            ASSERT_EQ(display->Pixel(x, y), colour) << x << ", " << y;
        }
    }
    // The empty list shows whether it has the focus.
    auto pixels = [&](const Region& r) {
        std::vector<uint8_t> out;
        for (int y = r.top; y <= r.bottom; ++y) {
            for (int x = r.left; x <= r.right; ++x) out.push_back(display->Pixel(x, y));
        }
        return out;
    };
    const std::vector<uint8_t> without = pixels(none->Client());
    SetCurrentItem(window, none);
    Pump();
    display->Flush();
    EXPECT_NE(pixels(none->Client()), without);
    SetCurrentItem(window, list);
    Pump();
    display->Flush();
    EXPECT_EQ(pixels(none->Client()), without);
}

class DisplayDrawing : public ToolkitFixture {};

TEST_F(DisplayDrawing, LinesAndOutlinesReachingFarOffTheScreenDrawWhatShows) {
    // As the regions of a damaged window may: every pixel of the screen's part, and no other.
    constexpr int kFar = 1 << 30;
    struct Case {
        const char* what;
        std::function<void(Display&)> draw;
        std::function<bool(int x, int y)> drawn;
        bool dotted;  // every other pixel of what `drawn` takes
    };
    const Case cases[] = {
        {"across", [](Display& d) { d.DrawLine(-kFar, 10, kFar, 10, 0x0E); },
         [](int, int y) { return y == 10; }, false},
        {"down", [](Display& d) { d.DrawLine(20, kFar, 20, -kFar, 0x0E); },
         [](int x, int) { return x == 20; }, false},
        {"an outline",
         [](Display& d) {
             d.DrawFocusOutline(Region{-kFar, -kFar, kFar, 5});
         },
         [](int, int y) { return y == 5; }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        display->FillRegion(Region{0, 0, Display::kColumns - 1, Display::kLines - 1}, Palette{});
        const Display::Frame before = display->Pixels();
        c.draw(*display);
        for (int y = 0; y < Display::kLines; ++y) {
            for (int x = 0; x < Display::kColumns; ++x) {
                const size_t at =
                    static_cast<size_t>(y) * Display::kColumns + static_cast<size_t>(x);
                const bool expected = c.drawn(x, y) && (!c.dotted || (x + y) % 2 == 0);
                ASSERT_EQ(display->Pixels()[at] != before[at], expected) << x << ", " << y;
            }
        }
    }
    // Stored mini-cells under any ratios stay in a range whose sums fit.
    DisplayUnits units;
    units.xNumerator = INT32_MAX;
    units.xDenominator = 1;
    units.yNumerator = INT32_MIN;
    units.yDenominator = 1;
    EXPECT_EQ(units.MiniCellsToColumns(32767), 1 << 24);
    EXPECT_EQ(units.MiniCellsToLines(32767), -(1 << 24));
}

// Item 1 is made current before the items go, so a list that kept its old current pointer would be
// left with a destroyed object. Current() must be null instead, and Down and Enter on the empty
// list must do nothing. The list keeps the focus throughout, so the later Enter reaches the new
// items.
TEST_F(ObjectsTest, DestroyItemsEmptiesAListAndItFillsAgain) {
    VtList* list = List();
    SetCurrentItem(Dialog(), list);
    Key("down");
    Pump();
    DestroyItems(list);
    EXPECT_EQ(list->ItemCount(), 0);
    EXPECT_EQ(list->Current(), nullptr);
    Key("down");
    Key("enter");
    Pump();
    EXPECT_TRUE(calls.empty());
    AddChild(list, CreateButton(0, 0, 22, "again", 0x41, 0, Record, 7, ""));
    AddChild(list, CreateButton(0, 0, 22, "and again", 0x41, 0, Record, 8, ""));
    // A null child is ignored, as the count of 2 below shows.
    AddChild(list, nullptr);
    Event redisplay;
    redisplay.type = EV_REDISPLAY;
    // The refilled list is redisplayed before its current item is read; by then the first new item
    // is current.
    list->HandleEvent(redisplay);
    EXPECT_EQ(list->ItemCount(), 2);
    EXPECT_EQ(list->Current(), list->Children()[0].get());  // the first item is current
    SetCurrentItem(list, list->Children()[1].get());
    Key("enter");
    Pump();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].value, 8);
}

// Adding an item to a list on the screen places that item by itself. This compares those places
// with the ones a full layout gives, for twelve plain rows and a taller last one with a child
// text, whose height differs from that of the rows.
TEST_F(ObjectsTest, ItemsAddedToAListOnTheScreenTakeThePlacesOfAWholeLayout) {
    VtList* list = List();
    DestroyItems(list);
    for (int i = 0; i < 12; ++i) {
        AddChild(list, CreateButton(0, 0, 22, ("Entry " + std::to_string(i)).c_str(), 0x41, 0,
                                    Record, i, ""));
    }
    AddChild(list, CreateButton(0, 0, 22, "Tall", BTF_AUTO_SIZE | 0x01, 0, Record, 12, "child"));
    std::vector<Region> added;
    // The regions are copied, because the new layout below writes to the same objects.
    for (const auto& item : list->Children()) added.push_back(item->trueRegion);
    // Taking the window off the screen and back lays everything out from scratch.
    Window* dialog = Dialog();
    // Ownership passes straight from RemoveWindow to AddWindow, so the dialog is not destroyed and
    // `list` still points at a live object.
    windows->AddWindow(windows->RemoveWindow(dialog));
    std::vector<Region> laidOut;
    for (const auto& item : list->Children()) laidOut.push_back(item->trueRegion);
    EXPECT_EQ(added, laidOut);
    EXPECT_EQ(list->ItemCount(), 13);
    // The count an added item keeps up stays true when items go by other means.
    list->RemoveChild(list->Children().back().get());
    EXPECT_EQ(list->ItemCount(), 12);
    AddChild(list, CreateButton(0, 0, 22, "Last", 0x41, 0, Record, 13, ""));
    EXPECT_EQ(list->ItemCount(), 13);
    // The std::string on the right makes this compare characters and not addresses.
    EXPECT_EQ(list->Children().back()->GetText(), std::string("Last"));
}

// With no user function Enter on the button calls nothing. Once Record is set again, the call
// carries 5, the value given in the meantime, so the value is read when the button is chosen and
// not when it is made.
TEST_F(ObjectsTest, ValueAndUserFunctionCanBeReadAndSet) {
    WindowObject* ok = Find("OK");
    EXPECT_EQ(ok->Value(), 1);
    EXPECT_EQ(ok->GetUserFunction(), &Record);
    ok->SetValue(5);
    ok->SetUserFunction(nullptr);
    SetCurrentItem(Dialog(), ok);
    Key("enter");
    Pump();
    EXPECT_TRUE(calls.empty());
    ok->SetUserFunction(Record);
    Key("enter");
    Pump();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].value, 5);
}

TEST_F(ObjectsTest, IntegerFieldsTakeDigitsAndReadTheirNumber) {
    auto w = std::make_unique<Window>(5, 5, 30, 5, 0);
    auto field = std::make_unique<IntegerField>(1, 1, 10, 60, "1..60", 0, 0);
    IntegerField* f = field.get();
    w->AddChild(std::move(field));
    w->AddChild(std::make_unique<StringField>(1, 2, 10, "", 10, 0, 0));  // where Tab goes
    windows->AddWindow(std::move(w));
    EXPECT_STREQ(f->GetText(), "60");
    // Two Backspaces empty "60", the x is refused, and 1, 2, 0 give "120". Neither typing nor
    // leaving the field by Tab holds the number to the "1..60" it was made with.
    for (const char* k : {"backspace", "backspace", "1", "x", "2", "0"}) Key(k);
    Key("tab");
    Pump();
    EXPECT_STREQ(f->GetText(), "120");
    EXPECT_EQ(f->number, 120);
    // Parsing takes a leading minus and digits and stops at the first other character. Too large a
    // number is held at INT32_MAX instead of wrapping, and no digits at all give 0.
    EXPECT_EQ(IntegerField::ParseNumber("-42abc"), -42);
    EXPECT_EQ(IntegerField::ParseNumber("99999999999"), INT32_MAX);
    EXPECT_EQ(IntegerField::ParseNumber(""), 0);
}

using EventsTest = ToolkitFixture;

// The queue holds 10005 when the keys are polled. Ctrl+C goes before it and Ctrl+Break before
// that, so the events come out as Break, C, 10005: the later request is read first. The key
// releases leave no events behind.
TEST_F(EventsTest, ExitRequestsGoToTheFrontOfTheQueue) {
    Event user;
    user.type = 10005;
    events->PutEvent(user, PUT_AT_END);
    Key("c", SHIFT_CTRL);
    Key("pause", SHIFT_CTRL);
    Event e;
    ASSERT_EQ(events->GetEvent(e, GET_NO_WAIT), GET_OK);
    // Both requests came in one poll; each went to the front.
    EXPECT_EQ(e.type, CC_EXIT);
    EXPECT_EQ(e.rawCode, RAW_CTRL_BREAK);
    ASSERT_EQ(events->GetEvent(e, GET_NO_WAIT), GET_OK);
    EXPECT_EQ(e.type, CC_EXIT);
    EXPECT_EQ(e.rawCode, RAW_CTRL_C);
    ASSERT_EQ(events->GetEvent(e, GET_NO_WAIT), GET_OK);
    EXPECT_EQ(e.type, 10005);
    EXPECT_EQ(events->GetEvent(e, GET_NO_WAIT), GET_EMPTY);
}

TEST_F(EventsTest, KeyEventsCarryRawCodeShiftStateAndCharacter) {
    Key("s", SHIFT_ALT);
    Event e;
    ASSERT_EQ(events->GetEvent(e, GET_NO_WAIT), GET_OK);
    // The fields are type, raw code, shift state, character and position. With Alt held the letter
    // arrives as a raw code and the character is 0.
    EXPECT_EQ(e, (Event{EV_KEY, RAW_ALT_S, SHIFT_ALT, 0, {}}));
}

TEST_F(EventsTest, EveryMoveIsAMouseEventButTheWarpOfThePointerIsNone) {
    Event e;
    // A plain move: an event with no button held; the pointer shows where it went.
    Mouse(HostInput::Kind::MouseMove, {100, 50});
    ASSERT_EQ(events->GetEvent(e, GET_NO_WAIT), GET_OK);
    EXPECT_EQ(e, (Event{EV_MOUSE_MOVE, 0, 0, 0, {100, 50}}));
    EXPECT_EQ(display->PointerPosition(), (Position{100, 50}));
    // The host reporting the place the program put the pointer at is no move.
    events->SetDevicePosition(DEVICE_MOUSE, 320, 240);
    Mouse(HostInput::Kind::MouseMove, {320, 240});
    EXPECT_EQ(events->GetEvent(e, GET_NO_WAIT), GET_EMPTY);
    // A move with the left button held carries it.
    Mouse(HostInput::Kind::MouseButton, {320, 240}, true);
    Mouse(HostInput::Kind::MouseMove, {330, 240});
    ASSERT_EQ(events->GetEvent(e, GET_NO_WAIT), GET_OK);
    EXPECT_EQ(e.type, EV_MOUSE_PRESS);
    ASSERT_EQ(events->GetEvent(e, GET_NO_WAIT), GET_OK);
    EXPECT_EQ(e, (Event{EV_MOUSE_MOVE, M_LEFT, 0, 0, {330, 240}}));
}

// Leaving the window changes what is drawn without telling the program anything. Coming back must
// count as a move even at the old position; comparing positions alone would swallow it and leave
// the pointer hidden.
TEST_F(EventsTest, ThePointerIsHiddenWhileTheHostPointerIsOutsideTheWindow) {
    // The composed frame shows the pointer when it differs from the frame near it.
    const auto pointerShown = [this](Position at) {
        Display::Frame composed;
        // ComposeFrame fills a separate frame, and Pixels() stays without the pointer. A
        // difference within the 4 x 8 pixels from `at` therefore means that the pointer is shown.
        display->ComposeFrame(composed);
        for (int y = at.line; y < at.line + 8; ++y) {
            for (int x = at.column; x < at.column + 4; ++x) {
                const size_t k =
                    static_cast<size_t>(y) * Display::kColumns + static_cast<size_t>(x);
                if (composed[k] != display->Pixels()[k]) return true;
            }
        }
        return false;
    };
    Mouse(HostInput::Kind::MouseMove, {0, 200});
    Event e;
    // The pointer follows the input when events are fetched, so the queue is emptied before
    // looking.
    while (events->GetEvent(e, GET_NO_WAIT) == GET_OK) {
    }
    EXPECT_TRUE(pointerShown({0, 200}));
    Mouse(HostInput::Kind::MouseLeave, {0, 200});
    EXPECT_EQ(events->GetEvent(e, GET_NO_WAIT), GET_EMPTY);  // leaving is no event
    EXPECT_FALSE(pointerShown({0, 200}));
    // Back in, at the very place it left: shown again, and a move.
    Mouse(HostInput::Kind::MouseMove, {0, 200});
    ASSERT_EQ(events->GetEvent(e, GET_NO_WAIT), GET_OK);
    EXPECT_EQ(e.type, EV_MOUSE_MOVE);
    EXPECT_TRUE(pointerShown({0, 200}));
}

// With room for three, 10001 to 10003 stay and 10004 and 10005 are dropped without an error.
// Putting at the front does not push out an older event either, so the first one read is still
// 10001.
TEST_F(EventsTest, AFullQueueLosesWhatIsPut) {
    EventManager small(*display, 3);
    Event e;
    for (int i = 1; i <= 5; ++i) {
        e.type = 10000 + i;
        small.PutEvent(e, PUT_AT_END);
    }
    EXPECT_EQ(small.QueuedCount(), 3);
    e.type = 1;
    small.PutEvent(e, PUT_AT_FRONT);  // lost as well
    ASSERT_EQ(small.GetEvent(e, GET_NO_WAIT), GET_OK);
    EXPECT_EQ(e.type, 10001);
}

TEST_F(EventsTest, PollingWithoutInputWaitsBrieflyAndFindsNothing) {
    const int64_t before = ClockTicks(clock.Now());
    Event e;
    for (int i = 0; i < 10; ++i) EXPECT_EQ(events->GetEvent(e, GET_NO_WAIT), GET_EMPTY);
    // The headless presenter lets the virtual clock run for the waits.
    const int64_t waited = ClockTicks(clock.Now()) - before;
    EXPECT_GT(waited, 0);
    // Ten polls may wait kPollWaitMilliseconds each. The division by 10 turns milliseconds into
    // clock ticks.
    EXPECT_LE(waited, 10 * EventManager::kPollWaitMilliseconds / 10);
}

TEST_F(EventsTest, APollWaitSetHoldsForTheNextPollsWithinItsBounds) {
    const struct {
        int set;
        int64_t hundredthsPerPoll;  // at most
    } cases[] = {{700, 70}, {5000, EventManager::kMaxPollWaitMilliseconds / 10}, {-3, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.set);
        events->SetPollWait(c.set);
        const int64_t before = ClockTicks(clock.Now());
        Event e;
        for (int i = 0; i < 3; ++i) EXPECT_EQ(events->GetEvent(e, GET_NO_WAIT), GET_EMPTY);
        const int64_t waited = ClockTicks(clock.Now()) - before;
        EXPECT_LE(waited, 3 * c.hundredthsPerPoll);
        if (c.hundredthsPerPoll > EventManager::kPollWaitMilliseconds / 10) {
            EXPECT_GT(waited, 3 * EventManager::kPollWaitMilliseconds / 10);
        }
    }
}

// Uses no fixture because it needs a mouse that starts with the wait image and must look at it
// before the first GetEvent. It therefore sets the clock and the presenter factory itself and puts
// both back at the end.
TEST(MousePointer, TheStartUpImageGoesAtTheFirstGetEventAndLaterChangesShowAtOnce) {
    HeadlessPresenter* presenter = nullptr;
    VirtualClock clock(1993, 12, 27, 0);
    SetClock(&clock);
    SetPresenterFactory([&] {
        HeadlessPresenter::Options options;
        options.clock = &clock;
        auto p = std::make_unique<HeadlessPresenter>(options);
        presenter = p.get();
        return p;
    });
    {
        // As both programs make it: the mouse starts with the wait image.
        Display display(DISPLAY_MODE_VGA);
        EventManager events(display, 100);
        events.AddDevice(std::make_unique<MouseDevice>(DEVICE_ON, IMAGE_WAIT));
        Device* mouse = events.FindDevice(DEVICE_MOUSE);
        HostInput move;
        move.kind = HostInput::Kind::MouseMove;
        move.position = {100, 100};
        presenter->Feed(move);
        EXPECT_EQ(mouse->image(), IMAGE_WAIT);
        Event e;
        // Feeding input alone leaves the image as it was. The first GetEvent moves the pointer and
        // changes the image from wait to normal.
        events.GetEvent(e, GET_NO_WAIT);
        EXPECT_EQ(mouse->image(), IMAGE_NORMAL);
        EXPECT_EQ(display.PointerImage(), IMAGE_NORMAL);
        // The pointer is in the next frame, drawn black and white at its place.
        display.Flush();
        EXPECT_EQ(presenter->LastFrame()[100 * Display::kColumns + 100], 0);
        // A handler about to be busy: the wait image is presented before it returns.
        const int frames = presenter->FramesPresented();
        events.SetDeviceMode(DEVICE_MOUSE, IMAGE_WAIT);
        EXPECT_EQ(presenter->FramesPresented(), frames + 1);
        EXPECT_EQ(display.PointerImage(), IMAGE_WAIT);
        // The change to the normal image happens once, at start-up. Later calls must leave a wait
        // image alone, or it would vanish while the program is still busy.
        events.GetEvent(e, GET_NO_WAIT);
        EXPECT_EQ(mouse->image(), IMAGE_WAIT);  // stays as the program asked
        events.SetDeviceMode(DEVICE_MOUSE, IMAGE_NORMAL);
        EXPECT_EQ(display.PointerImage(), IMAGE_NORMAL);
    }
    SetPresenterFactory(nullptr);
    SetClock(nullptr);
}

TEST_F(EventsTest, DeviceModesAndPositions) {
    Device* mouse = events->FindDevice(DEVICE_MOUSE);
    ASSERT_NE(mouse, nullptr);
    // SetDeviceMode takes images as well as on and off. Giving it an image leaves the device's
    // state at DEVICE_ON.
    events->SetDeviceMode(DEVICE_MOUSE, IMAGE_WAIT);
    EXPECT_EQ(mouse->image(), IMAGE_WAIT);
    EXPECT_EQ(mouse->state(), DEVICE_ON);
    events->SetDeviceMode(DEVICE_MOUSE, IMAGE_NORMAL);
    EXPECT_EQ(mouse->image(), IMAGE_NORMAL);
    events->SetDevicePosition(DEVICE_MOUSE, 320, 240);
    EXPECT_EQ(display->PointerPosition(), (Position{320, 240}));
    // A keyboard that is off makes no events.
    events->SetDeviceMode(DEVICE_KEYBOARD, DEVICE_OFF);
    Key("a");
    Event e;
    EXPECT_EQ(events->GetEvent(e, GET_NO_WAIT), GET_EMPTY);
}

}  // namespace

namespace {

TEST(ObjectsInCode, OneLineObjectsAreALineHighAlsoInMiniCells) {
    const int line = DisplayUnits::Current().cellHeight;
    // In mini-cells the position and width use a finer unit, and a height taken in that unit would
    // be less than a line. The combined flags are wrapped in uint16_t because | yields an int, and
    // the braced list needs a single type.
    for (uint16_t flags : {uint16_t{0}, WOF_MINICELL, uint16_t{WOF_MINICELL | WOF_VIEW_ONLY}}) {
        StringField field(15, 27, 230, "12:34:56 pm", 20, 0, flags);
        EXPECT_EQ(field.relative.Height(), line) << "string field, flags " << flags;
        Button button(10, 2, 40, "&OK", BTF_NO_TOGGLE, flags);
        EXPECT_EQ(button.relative.Height(), line) << "button, flags " << flags;
    }
}

}  // namespace

namespace {

// Whether the frame shows `text` in the 8x16 font, one colour on another, within `area`.
// Whether `frame` shows `text` in the 8x16 font somewhere in `area`: every pixel of its cells
// the glyph's ink where the glyph has a stroke, and another colour where it has none.
bool FrameShowsText(const Display::Frame& frame, const Region& area, std::string_view text) {
    const int width = static_cast<int>(text.size()) * 8;
    for (int top = area.top; top + 16 <= area.bottom + 1; ++top) {
        for (int left = area.left; left + width <= area.right + 1; ++left) {
            int ink = -1;
            bool shown = true;
            for (int y = 0; y < 16 && shown; ++y) {
                for (int x = 0; x < width && shown; ++x) {
                    const uint8_t row =
                        kFont8x16[static_cast<uint8_t>(text[static_cast<size_t>(x / 8)])]
                                 [static_cast<size_t>(y)];
                    const bool on = (row >> (7 - x % 8)) & 1;
                    const int pixel = frame[static_cast<size_t>(top + y) * Display::kColumns +
                                            static_cast<size_t>(left + x)];
                    if (on && ink < 0) ink = pixel;
                    shown = on ? pixel == ink : pixel != ink || ink < 0;
                }
            }
            if (shown && ink >= 0) return true;
        }
    }
    return false;
}

bool FrameShowsText(const Display& display, const Region& area, std::string_view text) {
    return FrameShowsText(display.Pixels(), area, text);
}

class StringFieldView : public ToolkitFixture {
protected:
    // A field of 12 cells: room for 10 characters between its frame and margins.
    StringField* Open(int maxLength) {
        auto w = std::make_unique<Window>(2, 1, 30, 5, 0);
        auto field = std::make_unique<StringField>(1, 1, 12, "", maxLength, 0, 0);
        // The window owns the field, so the pointer handed back is good until that window is
        // closed.
        StringField* f = field.get();
        w->AddChild(std::move(field));
        windows->AddWindow(std::move(w));
        Pump();
        return f;
    }
    void Type(std::string_view text) {
        for (const char c : text) {
            uint16_t shift = 0;
            const auto key = KeyForCharacter(c, shift);
            // A failed assertion returns from Type alone, and the calling test goes on.
            ASSERT_TRUE(key) << c;
            HostInput in;
            in.kind = HostInput::Kind::Key;
            in.scanCode = key->scanCode;
            in.shiftState = shift;
            presenter->Feed(in);
        }
        Pump();
        // Pixels are read after typing, so the events are handled and the frame is drawn before
        // returning.
        display->Flush();
    }
    // The left edge of what the composed frame draws over the frame in `area` (the caret).
    int CaretLeft(const Region& area) const {
        Display::Frame composed;
        display->ComposeFrame(composed);
        // Columns form the outer loop, so the first difference found is the leftmost one. The
        // mouse pointer is drawn into the composed frame too and would be taken for the caret if
        // it lay in `area`. Without a difference the result is -1.
        for (int x = area.left; x <= area.right; ++x) {
            for (int y = area.top; y <= area.bottom; ++y) {
                const size_t at =
                    static_cast<size_t>(y) * Display::kColumns + static_cast<size_t>(x);
                if (composed[at] != display->Pixels()[at]) return x;
            }
        }
        return -1;
    }
};

TEST_F(StringFieldView, NoTextFieldTakesAControlCharacter) {
    // Key events that carry a control character (as a program or a host key could deliver
    // them), and code page 437 characters beside them that are taken.
    auto w = std::make_unique<Window>(2, 1, 30, 8, 0);
    auto line = std::make_unique<StringField>(1, 1, 12, "", 20, 0, 0);
    auto text = std::make_unique<TextField>(1, 2, 20, 3, "", 40, 0, 0);
    const std::vector<WindowObject*> fields{line.get(), text.get()};
    w->AddChild(std::move(line));
    w->AddChild(std::move(text));
    Window* window = w.get();
    windows->AddWindow(std::move(w));
    Pump();
    for (WindowObject* field : fields) {
        SetCurrentItem(window, field);
        // The events go straight to the field, past the keyboard device. Codes below 20h and 7Fh
        // must be refused, while 82h and E1h must be kept, so a check on a signed char would
        // wrongly drop them. The zero at the end must add nothing.
        for (const int c : {0x01, 0x09, 0x0A, 0x1B, 0x1F, 0x7F, 0x82, 0xE1, 0x00}) {
            Event key;
            key.type = EV_KEY;
            key.rawCode = static_cast<uint16_t>(c);
            key.character = static_cast<uint8_t>(c);
            field->HandleEvent(key);
        }
        EXPECT_STREQ(field->GetText(), "\x82\xe1") << "class " << field->searchID;
    }
}

TEST_F(StringFieldView, ATextThatFitsIsShownWholeAndOnlyALongerOneScrolls) {
    struct Case {
        const char* typed;
        const char* shown;   // what the field shows
        const char* hidden;  // what it must not show
        int caretCell;       // the cell before which the caret stands
    };
    const Case cases[] = {
        {"12-27-2026", "12-27-2026", "", 10},      // full: the caret behind the last cell
        {"1-2-2026", "1-2-2026", "", 8},           // shorter: the caret behind the text
        {"12-27-20261", "-27-20261", "12-27", 9},  // longer: scrolled, a cell for the caret
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        StringField* field = Open(20);
        Type(c.typed);
        EXPECT_STREQ(field->GetText(), c.typed);
        const Region area = field->trueRegion;
        EXPECT_TRUE(FrameShowsText(*display, area, c.shown));
        if (*c.hidden != '\0') {
            EXPECT_FALSE(FrameShowsText(*display, area, c.hidden));
        }
        // In the blank column at the end of the cell before.
        EXPECT_EQ(CaretLeft(area), area.left + 5 + c.caretCell * 8 - 1);
        Event close;
        close.type = EV_CLOSE_FRONT;
        windows->HandleEvent(close);
    }
}

TEST_F(StringFieldView, TheCaretLeavesEveryCharacterReadable) {
    // Fields whose text fills them (10 characters) or not, the caret at its start, inside and
    // at its end: every pixel the caret changes lies in a column where the character of its
    // cell has no stroke.
    const char* texts[] = {"8:54 pm", "12-27-2026", "MWMWMWMWMW", "HNBEDKRP8m"};
    const char* moves[] = {"home", "right", "end", "left"};
    for (const std::string text : texts) {
        StringField* field = Open(20);
        Type(text);
        for (const char* move : moves) {
            SCOPED_TRACE(text + ", then " + move);
            Key(move);
            Pump();
            display->Flush();
            const Region area = field->trueRegion;
            const int textLeft = area.left + 5;  // frame and margin
            Display::Frame composed;
            display->ComposeFrame(composed);
            int changed = 0;
            for (int y = area.top; y <= area.bottom; ++y) {
                for (int x = area.left; x <= area.right; ++x) {
                    const size_t at =
                        static_cast<size_t>(y) * Display::kColumns + static_cast<size_t>(x);
                    if (composed[at] == display->Pixels()[at]) continue;
                    ++changed;
                    const int cell = (x - textLeft) / 8;
                    if (x < textLeft || cell >= static_cast<int>(text.size())) continue;
                    uint8_t strokes = 0;  // the columns the glyph inks in any row
                    for (const uint8_t row : kFont8x16[static_cast<uint8_t>(text[cell])])
                        strokes |= row;
                    EXPECT_EQ((strokes >> (7 - (x - textLeft) % 8)) & 1, 0)
                        << "a stroke of '" << text[cell] << "' at " << x << ", " << y;
                }
            }
            EXPECT_GT(changed, 0);  // the caret shows
            EXPECT_TRUE(FrameShowsText(*display, area, text));
        }
        Event close;
        close.type = EV_CLOSE_FRONT;
        windows->HandleEvent(close);
    }
}

}  // namespace
