/*
 * Opens one window holding a border, title, prompt, text field, list and button, drives it by keys
 * through the fixture, checks which list item was chosen, and leaves the drawn frame as a picture
 * file.
 */
#include <filesystem>

#include "platform/toolkit/border.h"
#include "platform/toolkit/button.h"
#include "platform/toolkit/prompt.h"
#include "platform/toolkit/string_field.h"
#include "platform/toolkit/title.h"
#include "platform/toolkit/vt_list.h"
#include "tests/unit/toolkit/toolkit_fixture.h"

namespace {
int selected = 0;
int OnSelect(WindowObject* o, Event&, int code) {
    if (code == CC_SELECT) selected = o->Value();
    return 0;
}
}  // namespace

TEST_F(ToolkitFixture, Smoke) {
    auto w = std::make_unique<Window>(5, 3, 50, 12, 0);
    w->stringID = "TEST";
    w->AddChild(std::make_unique<Border>());
    w->AddChild(std::make_unique<Title>("A test window"));
    w->AddChild(std::make_unique<Prompt>(1, 0, "&Name:"));
    w->AddChild(std::make_unique<StringField>(10, 0, 30, "hello", 40, 0, 0));
    auto list = std::make_unique<VtList>(1, 2, 20, 5);
    for (int i = 0; i < 8; ++i) {
        list->AddChild(CreateButton(0, 0, 22, ("Item " + std::to_string(i)).c_str(), 0x41, 0, OnSelect, i, ""));
    }
    w->AddChild(std::move(list));
    w->AddChild(CreateButton(30, 8, 10, "&OK", 0x01, 0, OnSelect, 99, nullptr));
    windows->AddWindow(std::move(w));
    Pump();
    // Tab leaves the text field for the list, whose first item is current. Down moves to the item
    // made with i = 1, and Enter calls OnSelect, which stores that value.
    Key("tab");
    Key("down");
    Key("enter");
    Pump();
    EXPECT_EQ(selected, 1);
    display->Flush();
    WritePng(presenter->LastFrame(), "/tmp/toolkit_smoke.png");
}
