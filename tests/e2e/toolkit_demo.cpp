// A small program on the sdl presenter for the end-to-end test: a window with a field and an
// OK button; the button's user function prints what it received and closes the window. It
// prints the button's place on the screen first, so that the test can click on it.
#include <cstdio>
#include <memory>

#include "platform/toolkit/border.h"
#include "platform/toolkit/button.h"
#include "platform/toolkit/prompt.h"
#include "platform/toolkit/string_field.h"
#include "platform/toolkit/title.h"
#include "tests/programs/harness/toolkit_stack.h"

namespace {

int Selected(WindowObject* object, Event& event, int code) {
    WindowObject* field = object->RootWindow()->Query(REQ_FIND_BY_NAME, "DEMO_FIELD");
    std::printf("selected code %d event %d value %d text \"%s\"\n", code, event.type,
                object->Value(), field->Query(REQ_GET_TEXT).text);
    std::fflush(stdout);
    if (code == CC_SELECT) {
        event.type = EV_CLOSE_FRONT;
        object->Events()->PutEvent(event, PUT_AT_END);
    }
    return 0;
}

}  // namespace

int main() {
    ToolkitStack toolkit;
    if (!toolkit.display.installed) {
        std::printf("no display\n");
        return 255;
    }
    auto window = std::make_unique<Window>(15, 5, 50, 8, 0);
    window->stringID = "DEMO_WINDOW";
    window->AddChild(std::make_unique<Border>());
    window->AddChild(std::make_unique<Title>("Toolkit demo"));
    window->AddChild(std::make_unique<Prompt>(2, 1, "&Name:"));
    auto field = std::make_unique<StringField>(10, 1, 34, "", 30, 0, 0);
    field->stringID = "DEMO_FIELD";
    window->AddChild(std::move(field));
    auto ok = CreateButton(18, 3, 12, "&OK", BTF_NO_TOGGLE, 0, Selected, 42, nullptr);
    WindowObject* button = ok.get();
    window->AddChild(std::move(ok));
    toolkit.windows.AddWindow(std::move(window));
    const Region r = button->trueRegion;
    std::printf("button %d %d %d %d\n", r.left, r.top, r.right, r.bottom);
    std::fflush(stdout);
    return toolkit.Run(GET_WAIT) == CC_EXIT ? 1 : 0;
}
