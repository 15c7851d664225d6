// The harness on a small program of its own: a window with a field and a button whose user
// function prints the field's text and closes the window.
#include "tests/programs/harness/program_harness.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>

#include "platform/toolkit/border.h"
#include "platform/toolkit/button.h"
#include "platform/toolkit/string_field.h"
#include "platform/toolkit/time_value.h"
#include "platform/toolkit/title.h"
#include "tests/programs/harness/toolkit_stack.h"
#include "tests/support/scratch_directory.h"

namespace {

// The OK button's user function. It ignores calls with a code other than CC_SELECT, finds the
// field by name from the root window, so it needs no pointer from SmallProgram, and ends the
// program through the event queue.
int PrintAndClose(WindowObject* object, Event& event, int code) {
    if (code != CC_SELECT) return 0;
    WindowObject* field = object->RootWindow()->Query(REQ_FIND_BY_NAME, "NAME_FIELD");
    // Printed before event.type is overwritten below: the number tells how the button was pressed,
    // 1002 in the cases that use keys and 1005 in the one that clicks.
    std::printf("got %s by %d\n", field->Query(REQ_GET_TEXT).text, event.type);
    // The close request is queued rather than carried out here, so the loop in SmallProgram
    // handles it on a later turn.
    event.type = EV_CLOSE_FRONT;
    object->Events()->PutEvent(event, PUT_AT_END);
    return 0;
}

// Waits for events (flags 0) or polls (GET_NO_WAIT), printing the time on every "tick" key.
int SmallProgram(int getFlags) {
    ToolkitStack toolkit;
    // 255 is a code the loop below cannot return, so the nodisplay case can tell this exit from an
    // ordinary end.
    if (!toolkit.display.installed) {
        std::printf("no display\n");
        return 255;
    }
    auto window = std::make_unique<Window>(10, 4, 40, 8, 0);
    window->stringID = "SMALL_WINDOW";
    window->AddChild(std::make_unique<Border>());
    window->AddChild(std::make_unique<Title>("Small"));
    auto field = std::make_unique<StringField>(2, 1, 30, "", 20, 0, 0);
    field->stringID = "NAME_FIELD";
    window->AddChild(std::move(field));
    auto ok = CreateButton(2, 3, 10, "&OK", BTF_NO_TOGGLE, 0, PrintAndClose, 1, nullptr);
    ok->stringID = "OK_BUTTON";
    window->AddChild(std::move(ok));
    toolkit.windows.AddWindow(std::move(window));
    int answer = CC_NONE;
    // EV_NO_WINDOW follows the queued close of the one window, CC_EXIT follows Ctrl+Break. When
    // polling, a GetEvent without an event goes round again with the answer unchanged.
    while (answer != EV_NO_WINDOW && answer != CC_EXIT) {
        Event event;
        if (toolkit.events.GetEvent(event, getFlags) != GET_OK) continue;
        if (event.type == EV_KEY && event.rawCode == 0x2F16) {  // Ctrl+V: tell the time
            std::printf("time %s\n", TimeValue().ExportTimeText(TMF_TWENTY_FOUR_HOUR).c_str());
        }
        answer = toolkit.windows.HandleEvent(event);
    }
    return answer == CC_EXIT ? 3 : 0;
}

// An empty console string leaves just the exit code checked, as a search for "" succeeds at
// position 0 of any output.
struct HarnessCase {
    const char* name;
    const char* script;
    int getFlags;
    bool noDisplay;
    int exitCode;
    const char* console;  // must appear in the console output
};

class HarnessTest : public ::testing::TestWithParam<HarnessCase> {};

TEST_P(HarnessTest, RunsTheScript) {
    const HarnessCase& c = GetParam();
    harness::ProgramSpec spec;
    // The capture by reference holds because RunProgram waits for the child before it returns.
    spec.main = [&c] { return SmallProgram(c.getFlags); };
    spec.script = c.script;
    spec.directory = support::ScratchDirectory(c.name);
    spec.noDisplay = c.noDisplay;
    const harness::ProgramRun run = harness::RunProgram(spec);
    EXPECT_EQ(run.exitCode, c.exitCode) << c.script << "\n" << run.console << run.error;
    EXPECT_NE(run.console.find(c.console), std::string::npos) << c.script << "\n" << run.console;
    std::filesystem::remove_all(spec.directory);
}

// The clock starts at 10:00:00, so "wait 4m" in the polling loop must give 10:04:00 and "wait 90s"
// in the blocking one 10:01:30. The clicked case writes ok_button for OK_BUTTON, so the name
// search has to ignore letter case.
INSTANTIATE_TEST_SUITE_P(
    Scripts, HarnessTest,
    ::testing::Values(
        HarnessCase{"typed", "type Hello World\nkey tab\nkey enter\n", GET_WAIT, false, 0,
                    "got Hello World by 1002"},
        HarnessCase{"clicked", "type abc\nclick ok_button\n", GET_WAIT, false, 0,
                    "got abc by 1005"},
        HarnessCase{"hotkey", "type x\nkey alt+o\n", GET_WAIT, false, 0, "got x by 1002"},
        HarnessCase{"exhausted", "type abc\n", GET_WAIT, false, harness::kScriptExhausted, ""},
        HarnessCase{"missing", "click NO_SUCH_OBJECT\n", GET_WAIT, false, harness::kExpectFailed,
                    ""},
        HarnessCase{"break", "key ctrl+break\n", GET_WAIT, false, 3, ""},
        HarnessCase{"nodisplay", "", GET_WAIT, true, 255, "no display"},
        HarnessCase{"virtual_wait", "key ctrl+v\nwait 4m\nkey ctrl+v\nkey tab\nkey enter\n",
                    GET_NO_WAIT, false, 0, "time 10:00:00\ntime 10:04:00"},
        HarnessCase{"blocking_wait", "wait 90s\nkey ctrl+v\nkey tab\nkey enter\n", GET_WAIT, false,
                    0, "time 10:01:30"}),
    [](const ::testing::TestParamInfo<HarnessCase>& param) {
        // gtest accepts letters, digits and underscores here and wants the names distinct; the
        // same name also serves as the case's scratch directory.
        return std::string(param.param.name);
    });

TEST(HarnessScreenshots, AreWrittenAndListed) {
    harness::ProgramSpec spec;
    spec.main = [] { return SmallProgram(GET_WAIT); };
    // The screenshot comes before Enter closes the window. With spec.screenshots left empty it
    // goes to the scratch directory, so the checks must come before remove_all.
    spec.script = "type shot\nscreenshot small.png\nkey tab\nkey enter\n";
    spec.directory = support::ScratchDirectory("screenshots");
    const harness::ProgramRun run = harness::RunProgram(spec);
    ASSERT_EQ(run.exitCode, 0) << run.console << run.error;
    ASSERT_EQ(run.screenshots.size(), 1u);
    EXPECT_EQ(run.screenshots[0].filename(), "small.png");
    EXPECT_GT(std::filesystem::file_size(run.screenshots[0]), 100u);
    std::filesystem::remove_all(spec.directory);
}

// A scratch directory goes when the process that made it ends: not when a child of that process
// ends, and not when a failed case keeps it.
TEST(HarnessScratchDirectories, GoWithTheProcessThatMadeThem) {
    const std::filesystem::path parents = support::ScratchDirectory("parents");
    for (const bool keep : {false, true}) {
        SCOPED_TRACE(keep ? "kept" : "not kept");
        harness::ProgramSpec spec;
        spec.directory = parents;
        // This body runs in the forked child, so the directory it makes belongs to the child and
        // not to the test.
        spec.main = [keep] {
            const std::filesystem::path own = support::ScratchDirectory("childs");
            std::ofstream(own / "file") << "x";
            if (keep) support::KeepScratchDirectory(own);
            // The child's variables are lost to the parent, so the path travels back through the
            // console.
            std::printf("made %s\n", own.c_str());
            return 0;
        };
        const harness::ProgramRun run = harness::RunProgram(spec);
        ASSERT_EQ(run.exitCode, 0) << run.console << run.error;
        const size_t at = run.console.find("made ");
        ASSERT_NE(at, std::string::npos) << run.console;
        // "made " is 5 characters long: in "made /x\n" found at 0 the newline is at 7, which
        // leaves 7 - 0 - 5 = 2 characters, "/x".
        const std::filesystem::path own =
            run.console.substr(at + 5, run.console.find('\n', at) - at - 5);
        EXPECT_EQ(std::filesystem::exists(own / "file"), keep) << run.console;
        EXPECT_EQ(run.console.find("kept in " + own.string()) != std::string::npos, keep)
            << run.console;
        // Removes the kept directory; in the other round it is already gone, which remove_all does
        // not treat as an error.
        std::filesystem::remove_all(own);
    }
    EXPECT_TRUE(std::filesystem::is_directory(parents));
}

}  // namespace
