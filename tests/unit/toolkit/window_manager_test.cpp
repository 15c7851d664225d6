// The window manager's answers, closing and removing windows, the front window taking the
// keyboard, clicks that bring a window to the front, and finding objects by name.
#include <gtest/gtest.h>

#include "platform/toolkit/border.h"
#include "platform/toolkit/button.h"
#include "platform/toolkit/string_field.h"
#include "platform/toolkit/title.h"
#include "platform/toolkit/vt_list.h"
#include "tests/unit/toolkit/toolkit_fixture.h"

namespace {

// Shared by the tests of this file, so a test that reads it sets it to 0 first.
int destroyed = 0;

// A window that reports its own destruction, which lets the tests tell a destroyed window from one
// merely taken out. The border is child 0 and the title child 1; the dragging test depends on that
// order.
class CountedWindow : public Window {
public:
    CountedWindow(const char* name, int left, int top, uint16_t flags2 = 0)
        : Window(left, top, 20, 5, 0, flags2) {
        stringID = name;
        AddChild(std::make_unique<Border>());
        AddChild(std::make_unique<Title>(name));
    }
    ~CountedWindow() override { ++destroyed; }
};

Event Of(int type) {
    Event e;
    e.type = type;
    return e;
}

using WindowManagerTest = ToolkitFixture;

// Without a window even a redisplay is answered with EV_NO_WINDOW. With one, the exit request
// comes back as the answer and the window stays open: quitting is left to the caller.
TEST_F(WindowManagerTest, AnswersNoWindowAndExit) {
    EXPECT_EQ(windows->HandleEvent(Of(EV_KEY)), EV_NO_WINDOW);
    EXPECT_EQ(windows->HandleEvent(Of(EV_REDISPLAY)), EV_NO_WINDOW);
    windows->AddWindow(std::make_unique<CountedWindow>("ONE", 1, 1));
    EXPECT_EQ(windows->HandleEvent(Of(CC_EXIT)), CC_EXIT);
    EXPECT_EQ(windows->WindowCount(), 1);
    EXPECT_NE(windows->HandleEvent(Of(EV_KEY)), EV_NO_WINDOW);
}

TEST_F(WindowManagerTest, CloseFrontDestroysTheFrontWindowOnly) {
    destroyed = 0;
    windows->AddWindow(std::make_unique<CountedWindow>("BACK", 1, 1));
    windows->AddWindow(std::make_unique<CountedWindow>("FRONT", 5, 5));
    windows->AddWindow(nullptr);  // ignored
    EXPECT_EQ(windows->WindowCount(), 2);
    EXPECT_EQ(windows->Front()->stringID, "FRONT");
    EXPECT_NE(windows->HandleEvent(Of(EV_CLOSE_FRONT)), EV_NO_WINDOW);
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(windows->Front()->stringID, "BACK");
    // The close that takes away the last window already answers EV_NO_WINDOW, so a caller's loop
    // can stop on that answer. Repeating it on an empty manager gives the same answer and destroys
    // nothing more.
    EXPECT_EQ(windows->HandleEvent(Of(EV_CLOSE_FRONT)), EV_NO_WINDOW);
    EXPECT_EQ(destroyed, 2);
    EXPECT_EQ(windows->HandleEvent(Of(EV_CLOSE_FRONT)), EV_NO_WINDOW);
}

TEST_F(WindowManagerTest, RemoveWindowKeepsItForAddingAgain) {
    destroyed = 0;
    windows->AddWindow(std::make_unique<CountedWindow>("MAIN", 1, 1));
    Window* main = windows->Front();
    // Removing hands ownership to the caller. The window lives on in `kept`, so `main` stays valid
    // while the manager no longer knows it, and a second removal of the same pointer returns null.
    std::unique_ptr<Window> kept = windows->RemoveWindow(main);
    ASSERT_EQ(kept.get(), main);
    EXPECT_EQ(windows->WindowCount(), 0);
    EXPECT_EQ(windows->RemoveWindow(main), nullptr);
    EXPECT_EQ(destroyed, 0);
    windows->AddWindow(std::move(kept));
    EXPECT_EQ(windows->Front(), main);
    EXPECT_EQ(destroyed, 0);
}

TEST_F(WindowManagerTest, AClickBringsAWindowBeneathToTheFrontUnlessTheFrontIsModal) {
    windows->AddWindow(std::make_unique<CountedWindow>("BACK", 1, 1));
    windows->AddWindow(std::make_unique<CountedWindow>("FRONT", 40, 10));
    const Region back = windows->Query(REQ_FIND_BY_NAME, "BACK").object->trueRegion;
    // The point lies in BACK and clear of the window at column 40, so the click can reach BACK
    // alone. The same point is used again below, where the modal window in front keeps its place
    // although the click misses it.
    Click({back.left + 10, back.top + 30});
    Pump();
    EXPECT_EQ(windows->Front()->stringID, "BACK");

    windows->AddWindow(std::make_unique<CountedWindow>("MODAL", 40, 12, WOAF_MODAL));
    Click({back.left + 10, back.top + 30});
    Pump();
    EXPECT_EQ(windows->Front()->stringID, "MODAL");
}

TEST_F(WindowManagerTest, DraggingTheTitleMovesTheWindowInsideTheScreen) {
    windows->AddWindow(std::make_unique<CountedWindow>("ONE", 5, 5));
    Window* w = windows->Front();
    // The regions are copied before the drag, since the window's own ones change with it.
    const Region before = w->trueRegion;
    const Region title = w->Children()[1]->trueRegion;
    const Position grab{title.left + 20, title.top + 5};
    Mouse(HostInput::Kind::MouseButton, grab, true);
    Mouse(HostInput::Kind::MouseMove, {grab.column + 30, grab.line + 12});
    Mouse(HostInput::Kind::MouseButton, {grab.column + 30, grab.line + 12}, false);
    Pump();
    EXPECT_EQ(w->trueRegion, before.Moved(30, 12));
    EXPECT_EQ(w->Children()[1]->trueRegion, title.Moved(30, 12));
    // This is the first grab point after the move: 20 + 30 = 50 and 5 + 12 = 17 from the old title
    // corner. The pointer then goes far beyond the upper left, and the window stops at 0, 0
    // instead of following it.
    Mouse(HostInput::Kind::MouseButton, {title.left + 50, title.top + 17}, true);
    Mouse(HostInput::Kind::MouseMove, {title.left - 2000, title.top - 2000});
    Mouse(HostInput::Kind::MouseButton, {0, 0}, false);
    Pump();
    EXPECT_EQ(w->trueRegion.left, 0);
    EXPECT_EQ(w->trueRegion.top, 0);
}

TEST_F(WindowManagerTest, FindsByNameWindowsFrontFirstThenChildrenAtAnyDepth) {
    // Three objects answer to the same name: a child of BACK, a child of FRONT and a window. The
    // mixed case of "Field" and the lower case of the names looked up show that case does not
    // matter.
    auto back = std::make_unique<CountedWindow>("BACK", 1, 1);
    auto field = std::make_unique<StringField>(1, 1, 10, "in back", 20, 0, 0);
    field->stringID = "FIELD";
    back->AddChild(std::move(field));
    auto list = std::make_unique<VtList>(1, 2, 10, 3);
    list->stringID = "LIST";
    auto item = CreateButton(0, 0, 22, "deep", 0x41, 0, nullptr, 0, "");
    item->stringID = "DEEP";
    list->AddChild(std::move(item));
    back->AddChild(std::move(list));
    windows->AddWindow(std::move(back));
    auto front = std::make_unique<CountedWindow>("FRONT", 30, 10);
    auto other = std::make_unique<StringField>(1, 1, 10, "in front", 20, 0, 0);
    other->stringID = "Field";
    front->AddChild(std::move(other));
    windows->AddWindow(std::move(front));
    windows->AddWindow(std::make_unique<CountedWindow>("FIELD", 60, 15));  // a window so named

    struct FindCase {
        const char* name;
        const char* text;  // GetText of the object found, nullptr for none
    };
    const FindCase cases[] = {
        {"field", "FIELD"},  // the window named FIELD comes before any child
        {"deep", "deep"},    // a list's item, two levels down
        {"back", "BACK"},    // a window's text is its title
        {"nothing", nullptr},
    };
    for (const FindCase& c : cases) {
        WindowObject* found = windows->Query(REQ_FIND_BY_NAME, c.name);
        if (c.text == nullptr) {
            EXPECT_EQ(found, nullptr) << c.name;
            continue;
        }
        ASSERT_NE(found, nullptr) << c.name;
        EXPECT_STREQ(found->Query(REQ_GET_TEXT).text, c.text) << c.name;
    }
    // Once the window FIELD is gone, the front window's child comes before the back window's.
    windows->HandleEvent(Of(EV_CLOSE_FRONT));
    EXPECT_STREQ(windows->Query(REQ_FIND_BY_NAME, "FIELD").object->GetText(), "in front");
    // A window answers for its own children only.
    WindowObject* backWindow = windows->Query(REQ_FIND_BY_NAME, "BACK");
    // Asked directly, BACK finds its own field, although the manager's search just above reached
    // the one in FRONT first.
    EXPECT_STREQ(backWindow->Query(REQ_FIND_BY_NAME, "field").object->GetText(), "in back");
}

TEST_F(WindowManagerTest, SetTextCopiesAndAWindowsTextIsItsTitle) {
    windows->AddWindow(std::make_unique<CountedWindow>("ONE", 1, 1));
    WindowObject* window = windows->Front();
    std::string text = "Edit Entry";
    window->Query(REQ_SET_TEXT, text.c_str());
    // The source string is overwritten after the call. A window that had kept just the pointer
    // would no longer answer "Edit Entry".
    text = "changed";
    EXPECT_STREQ(window->Query(REQ_GET_TEXT).text, "Edit Entry");
}

TEST_F(WindowManagerTest, TheFrontWindowTakesTheKeyboard) {
    auto back = std::make_unique<CountedWindow>("BACK", 1, 1);
    auto backField = std::make_unique<StringField>(1, 1, 10, "", 20, 0, 0);
    // The plain pointers are taken before the moves empty the unique_ptrs. They stay valid because
    // the windows own the fields until the fixture takes down the stack.
    StringField* b = backField.get();
    back->AddChild(std::move(backField));
    windows->AddWindow(std::move(back));
    auto front = std::make_unique<CountedWindow>("FRONT", 30, 10);
    auto frontField = std::make_unique<StringField>(1, 1, 10, "", 20, 0, 0);
    StringField* f = frontField.get();
    front->AddChild(std::move(frontField));
    windows->AddWindow(std::move(front));
    // Both windows have a field that could take the letter. It goes to the window added last, and
    // the one beneath must stay empty.
    Key("x");
    Pump();
    EXPECT_STREQ(f->GetText(), "x");
    EXPECT_STREQ(b->GetText(), "");
}

}  // namespace
