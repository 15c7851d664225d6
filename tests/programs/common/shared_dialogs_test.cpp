// The info box, the choice box and the password prompt in a small program of their own: three
// base windows, one dialog opened over them, and the event loop of the configuration program.
// The program prints the open windows, front first, whenever they change.
#include "common/shared_dialogs.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

#include "common/color_scheme.h"
#include "common/program_state.h"
#include "common/toolkit_session.h"
#include "platform/toolkit/border.h"
#include "platform/toolkit/button.h"
#include "platform/toolkit/name_table.h"
#include "platform/toolkit/title.h"
#include "tests/programs/harness/program_harness.h"
#include "tests/support/scratch_directory.h"

// Runs a whole small program for each case and judges it by its printed text. A test gives
// RunDialogs a script of keys and a callback; RunDialogs prepares a directory with the resource
// file and has the harness run DialogProgram there. That opens BASE1 to BASE3, calls the callback
// to put a dialog over them, and handles events until the end. The handlers and the loop print to
// standard output, which comes back as run.console for the tests to search. Shared variables such
// as entry_password are set inside the callback, just before the dialog that uses them.
const char RESOURCE_FILE[] = "orbikres.dat";

namespace {

// Prints the root window's name because the base windows all have this button: the name tells
// which of them got the key.
int AltSReached(WindowObject* object, Event& /*event*/, int code) {
    if (code == CC_SELECT)
        std::printf("alt+s reached %s\n", object->RootWindow()->stringID.c_str());
    return 0;
}

// Closes nothing itself, so a test can see whether the choice box stays open after its action has
// run.
int ChoiceAction(WindowObject* /*object*/, Event& /*event*/, int code) {
    if (code == CC_SELECT) std::printf("action\n");
    return 0;
}

void Continued() { std::printf("continued\n"); }

const NameTableEntry user_table[] = {
    {0, info_choice_dialog, "info_choice_dialog", 0},
    {0, password_field_dialog, "password_field_dialog", 0},
    {0, password_dialog, "password_dialog", 0},
    {-1, nullptr, nullptr, 0},
};

// Each name brings its own leading space, so with no window left the result is exactly "windows:",
// which the tests compare against.
std::string OpenWindows() {
    std::string names = "windows:";
    for (Window* window : window_manager->Windows()) names += " " + window->stringID;
    return names;
}

// Opens the base windows, then whatever `open` opens, and runs the loop until no window is
// left (or the script ends). `scheme` colours everything.
int DialogProgram(int scheme, const std::function<void()>& open) {
    apply_color_scheme(static_cast<int16_t>(scheme));
    SetObjectTable(toolkit_object_table);
    SetUserTable(user_table);
    if (!start_toolkit(RESOURCE_FILE)) return 1;
    for (int i = 1; i <= 3; ++i) {
        // Each window is offset from the one before, BASE1 at 6,3 and BASE3 at 14,7. BASE3 is
        // added last and so is listed in front.
        auto window = std::make_unique<Window>(2 + 4 * i, 1 + 2 * i, 40, 6);
        window->stringID = "BASE" + std::to_string(i);
        window->AddChild(std::make_unique<Border>());
        window->AddChild(std::make_unique<Title>(window->stringID.c_str()));
        window->AddChild(
            CreateButton(2, 1, 12, "&Select", BTF_NO_TOGGLE, 0, AltSReached, 0, nullptr));
        window_manager->AddWindow(std::move(window));
    }
    open();
    // Printed before the first event, so the console shows the dialog on top of the base windows
    // even if the first key closes it.
    std::string shown = OpenWindows();
    std::printf("%s\n", shown.c_str());
    int answer = CC_NONE;
    while (answer != CC_EXIT && answer != EV_NO_WINDOW) {
        Event event;
        event_manager->GetEvent(event, GET_WAIT);
        answer = window_manager->HandleEvent(event);
        // Compared once per handled event: windows that close during the same event show up as a
        // single new listing.
        if (OpenWindows() != shown) {
            shown = OpenWindows();
            std::printf("%s\n", shown.c_str());
        }
    }
    return 0;
}

harness::ProgramRun RunDialogs(const std::string& name, const std::string& script,
                               const std::function<void()>& open, int scheme = 5) {
    harness::ProgramSpec spec;
    spec.directory = support::ScratchDirectory("shared_dialogs_" + name);
    // copy_file fails if the target exists. Removing the directory after the run lets a test use
    // the same name again in a loop.
    std::filesystem::copy_file(std::string(RESOURCE_DIR) + "/orbikres.dat",
                               spec.directory / "orbikres.dat");
    spec.screenshots = SCREENSHOT_DIR;
    spec.script = script;
    // Captures by value, so the stored function does not depend on this function's parameters.
    spec.main = [scheme, open] { return DialogProgram(scheme, open); };
    harness::ProgramRun run = harness::RunProgram(spec);
    std::filesystem::remove_all(spec.directory);
    return run;
}

// The last listing of open windows the program printed.
std::string LastWindows(const std::string& console) {
    const size_t at = console.rfind("windows:");
    // If the last listing has no newline after it, the length becomes very large and substr stops
    // at the end of the text.
    return at == std::string::npos ? "" : console.substr(at, console.find('\n', at) - at);
}

struct CloseCase {
    int16_t closeCount;
    const char* left;
};

// The count covers the windows under the box, not the box itself: with 2, INFO_WINDOW, BASE3 and
// BASE2 go and BASE1 is left.
TEST(InfoBox, OkClosesTheBoxAndTheCountOfWindowsBeneathIt) {
    const CloseCase cases[] = {{0, "windows: BASE3 BASE2 BASE1"},
                               {1, "windows: BASE2 BASE1"},
                               {2, "windows: BASE1"},
                               {3, "windows:"}};
    for (const CloseCase& c : cases) {
        const auto run = RunDialogs("info" + std::to_string(c.closeCount), "key enter\n",
                                    [&c] { show_info("Line one", "Line two", c.closeCount); });
        EXPECT_NE(run.console.find("windows: INFO_WINDOW BASE3 BASE2 BASE1"), std::string::npos)
            << "count " << c.closeCount << "\n"
            << run.console;
        EXPECT_EQ(LastWindows(run.console), c.left) << "count " << c.closeCount;
        // No focus hop was asked for, so closing the box must not send alt+s to a base window.
        EXPECT_EQ(run.console.find("alt+s"), std::string::npos) << run.console;
    }
}

TEST(InfoBox, ShowsItsTwoLines) {
    const auto run = RunDialogs("lines", "key enter\n", [] {
        show_info("Cannot find file belonging to the", "description.  Check configuration!", 0);
        // Read inside the callback, while the box is still open; the scripted enter is handled
        // only later, in the loop.
        WindowObject* box = window_manager->Query(REQ_FIND_BY_NAME, "INFO_WINDOW");
        std::printf("L1=%s|L2=%s\n", box->Query(REQ_FIND_BY_NAME, "INFO_L1").object->GetText(),
                    box->Query(REQ_FIND_BY_NAME, "INFO_L2").object->GetText());
    });
    EXPECT_NE(run.console.find(
                  "L1=Cannot find file belonging to the|L2=description.  Check configuration!"),
              std::string::npos)
        << run.console;
}

TEST(ChoiceBox, CancelClosesTheQuestionAndItsCountWithoutTheAction) {
    // Cancels once by hot key and once by mouse. The count of 2 takes BASE3 and BASE2 along with
    // the question.
    for (const char* key : {"key alt+c\n", "click CHOICE_CANCEL\n"}) {
        const auto run =
            RunDialogs("cancel", key, [] { ask_choice(ChoiceAction, "Delete Orbik Entry?", 2); });
        EXPECT_EQ(LastWindows(run.console), "windows: BASE1") << key << run.console;
        EXPECT_EQ(run.console.find("action"), std::string::npos) << key << run.console;
    }
}

TEST(ChoiceBox, OkRunsTheActionAndLeavesTheBoxToIt) {
    for (const char* key : {"key enter\n", "key alt+o\n"}) {
        const auto run =
            RunDialogs("ok", key, [] { ask_choice(ChoiceAction, "Delete Orbik Entry?", 2); });
        EXPECT_NE(run.console.find("action"), std::string::npos) << key << run.console;
        // All four windows remain although the count was 2: after OK, closing is up to the action,
        // and this one closes nothing.
        EXPECT_EQ(LastWindows(run.console), "windows: CHOICE_WINDOW BASE3 BASE2 BASE1")
            << key << run.console;
    }
}

struct PasswordCase {
    const char* typed;
    bool accepted;
};

// The wrong entries differ in case, are empty, or add a character to the right password, so
// neither a comparison that ignores case nor a match on the beginning would pass.
TEST(PasswordPrompt, AcceptsOnlyTheExactPassword) {
    const PasswordCase cases[] = {
        {"Secret", true}, {"secret", false}, {"SECRET", false}, {"", false}, {"Secret1", false}};
    for (const PasswordCase& c : cases) {
        const std::string script = std::string("type ") + c.typed + "\nkey enter\n";
        const auto run = RunDialogs("password", script, [] {
            std::strcpy(entry_password, "Secret");
            ask_password(Continued);
        });
        EXPECT_EQ(run.console.find("continued") != std::string::npos, c.accepted) << c.typed << "\n"
                                                                                  << run.console;
        // A refusal puts the info box over the prompt. With the check above, each entry must lead
        // to exactly one of the two outcomes.
        EXPECT_EQ(run.console.find("windows: INFO_WINDOW PASSWORD_WINDOW") != std::string::npos,
                  !c.accepted)
            << c.typed << "\n"
            << run.console;
    }
}

// The first enter submits the wrong password, the second presses OK in the info box, which must
// take the prompt with it and leave the base windows.
TEST(PasswordPrompt, AfterARefusalOkClosesTheBoxAndThePrompt) {
    const auto run = RunDialogs("refused", "type wrong\nkey enter\nkey enter\n", [] {
        std::strcpy(entry_password, "Secret");
        ask_password(Continued);
    });
    EXPECT_EQ(LastWindows(run.console), "windows: BASE3 BASE2 BASE1") << run.console;
}

TEST(PasswordPrompt, CancelClosesThePrompt) {
    // Types the right password, so the missing "continued" is due to the cancel and not to a
    // refusal.
    const auto run = RunDialogs("cancel_prompt", "type Secret\nkey alt+c\n", [] {
        std::strcpy(entry_password, "Secret");
        ask_password(Continued);
    });
    EXPECT_EQ(LastWindows(run.console), "windows: BASE3 BASE2 BASE1") << run.console;
    EXPECT_EQ(run.console.find("continued"), std::string::npos) << run.console;
}

// The count of 1 closes the info box and BASE3. Only then may alt+s arrive, which is why BASE2
// must be the one to report it; a key handled before the closes would not find BASE2 in front. The
// values 0 and 2 show that only exactly 1 counts as pending.
TEST(FocusHop, PutsAltSBehindTheClosesOnlyWhenPending) {
    for (int pending : {0, 1, 2}) {
        const auto run = RunDialogs("hop", "key enter\n", [pending] {
            focus_hop_pending = static_cast<int16_t>(pending);
            show_info("New Orbik Entry Added!", "Use CANCEL if finished Adding Entries.", 1);
        });
        const bool hopped = run.console.find("alt+s reached BASE2") != std::string::npos;
        EXPECT_EQ(hopped, pending == 1) << "pending " << pending << "\n" << run.console;
        EXPECT_EQ(LastWindows(run.console), "windows: BASE2 BASE1") << run.console;
    }
}

TEST(SharedDialogs, OtherCodesThanSelectDoNothing) {
    const auto run = RunDialogs("codes", "key enter\n", [] {
        Event event;
        // Both variables are set so that a handler acting on the wrong code would leave a trace:
        // an event in the queue or a changed pending flag.
        focus_hop_pending = 1;
        windows_to_close = 2;
        for (auto handler : {info_choice_dialog, password_field_dialog, password_dialog}) {
            // The null object also requires the handlers to look at the code before they touch the
            // object.
            handler(nullptr, event, CC_DOUBLE_CLICK);
        }
        std::printf("queued %d pending %d\n", event_manager->QueuedCount(), focus_hop_pending);
    });
    EXPECT_NE(run.console.find("queued 0 pending 1"), std::string::npos) << run.console;
}

TEST(SharedDialogs, ScreenshotInEveryScheme) {
    for (int scheme = 1; scheme <= 6; ++scheme) {
        const std::string shot = "-scheme-" + std::to_string(scheme) + ".png";
        // Follows the stack from the front: enter closes the info box to uncover the choice box,
        // and alt+c closes that to uncover the prompt. The typed password is never submitted, so
        // it need not match.
        const std::string script = "screenshot info" + shot + "\nkey enter\nscreenshot choice" +
                                   shot + "\nkey alt+c\ntype secret\nscreenshot password" + shot +
                                   "\n";
        const auto run = RunDialogs(
            "shot", script,
            [] {
                // Opened in the reverse of the order in which they are photographed, since the
                // last one opened lies in front. The counts of 0 make each box close alone.
                std::strcpy(entry_password, "x");
                ask_password(Continued);
                ask_choice(ChoiceAction, "Delete Orbik Entry?", 0);
                show_info("Invalid Value! Must be between", "1 and 60.  Please try again.", 0);
            },
            scheme);
        // Checks that three pictures were taken, not what they show.
        ASSERT_EQ(run.screenshots.size(), 3u) << run.error;
    }
}

}  // namespace
