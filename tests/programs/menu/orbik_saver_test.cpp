// The screen saver on the virtual clock: the blank delay, the logo's jumps and places, Ctrl+S,
// the wake-up and what the blanking closes. While the screen is blank a key only wakes it, so
// "key alt+q" quits (255) when the screen was on and leaves the script to run out when not.
#include <fstream>
#include <iterator>

#include "tests/programs/menu/orbik_scenario.h"

namespace orbik_test {
namespace {

class OrbikSaver : public OrbikScenario {
protected:
    void SetUp() override {
        OrbikScenario::SetUp();
        write_settings("5", "I", "4", "10");
    }
    std::optional<std::array<int, 4>> shot(const harness::ProgramRun& run, size_t k) const {
        if (k >= run.screenshots.size()) return std::nullopt;
        return lit_area(run.screenshots[k]);
    }
};

TEST_F(OrbikSaver, TheScreenBlanksFourMinutesAfterTheLastEvent) {
    struct Case {
        const char* script;
        int exit_code;
    };
    const Case cases[] = {
        {"wait 239s\nkey alt+q\n", 255},
        {"wait 241s\nkey alt+q\n", harness::kScriptExhausted},
        // Every event restarts the delay, also the dropped Alt+F4 and Ctrl+C.
        {"wait 200s\nkey alt+f4\nwait 200s\nkey alt+q\n", 255},
        {"wait 200s\nkey ctrl+c\nwait 200s\nkey alt+q\n", 255},
        {"wait 200s\nkey down\nwait 239s\nkey alt+q\n", 255},
        // The waking key goes no further; the next one reaches the main window.
        {"wait 241s\nkey alt+q\nkey alt+q\n", 255},
        {"wait 241s\nkey alt+f4\nkey alt+q\n", 255},
        // Ctrl+S blanks at once; as the waking key it blanks again.
        {"key ctrl+s\nkey alt+q\n", harness::kScriptExhausted},
        {"key ctrl+s\nkey ctrl+s\nkey alt+q\n", harness::kScriptExhausted},
        {"key ctrl+s\nkey ctrl+s\nkey a\nkey alt+q\n", 255},
        // A plain mouse move is a mouse event: it restarts the delay and wakes the screen
        // (going no further), as a key does; a click does the same.
        {"move 100 100\nwait 200s\nmove 110 100\nwait 200s\nkey alt+q\n", 255},
        {"wait 241s\nmove 100 100\nkey alt+q\n", 255},
        {"key ctrl+s\nmove 100 100\nkey alt+q\n", 255},
        {"key ctrl+s\nclickat 5 5\nkey alt+q\n", 255},
        // Only moves: the screen stays on as long as the mouse moves.
        {"move 1 1\nwait 200s\nmove 2 2\nwait 200s\nmove 3 3\nwait 200s\nkey alt+q\n", 255},
    };
    write_entries({program("Game", "\\", "game.exe")});
    for (const Case& c : cases) {
        settings_after_launch();
        const harness::ProgramRun result = run(c.script);
        EXPECT_EQ(result.exitCode, c.exit_code) << c.script;
    }
}

TEST_F(OrbikSaver, TheBlankScreenShowsOnlyTheLogoAtTheSamePlaceInEveryRun) {
    const std::string script =
        "screenshot on.png\nkey ctrl+s\nscreenshot first.png\nwait 9s\nscreenshot same.png\n"
        "wait 2s\nscreenshot jumped.png\nkey a\nscreenshot woken.png\n";
    harness::ProgramRun first = run(script);
    ASSERT_EQ(first.screenshots.size(), 5u) << first.error;
    harness::ProgramRun second = run(script);
    ASSERT_EQ(second.screenshots.size(), 5u);

    const auto on = shot(first, 0);
    const auto logo = shot(first, 1);
    ASSERT_TRUE(on && logo);
    EXPECT_GT((*on)[2] - (*on)[0], 600) << "the main window fills the screen";
    EXPECT_GT((*on)[3] - (*on)[1], 440) << "the main window fills the screen";
    // The logo is a small window: 278 x 44 mini-cells are 222 x 105 pixels.
    EXPECT_LT((*logo)[2] - (*logo)[0], 240);
    EXPECT_LT((*logo)[3] - (*logo)[1], 120);
    EXPECT_EQ(shot(first, 2), logo) << "no jump before 10 seconds";
    EXPECT_NE(shot(first, 3), logo) << "a jump after 10 seconds";
    EXPECT_EQ(shot(second, 1), logo) << "the first place of every run";
    EXPECT_EQ(shot(second, 3), shot(first, 3)) << "the second place of every run";
    EXPECT_EQ(shot(first, 4), on) << "the wake-up restores the main window";
    // The main window's clock fields, refreshed by the loop.
    EXPECT_TRUE(shows_text(first.screenshots[0], "December 27, 1993"));
    EXPECT_TRUE(shows_text(first.screenshots[0], "10:00:00 am"));
    EXPECT_TRUE(shows_text(first.screenshots[4], "10:00:11 am")) << "the clock after the wake-up";
    // The logo reads "Orbik v4.0" and the time of its creation; the virtual clock started at
    // 10:00:00 and the second logo came with the jump, ten seconds later.
    EXPECT_TRUE(shows_text(first.screenshots[1], "Orbik v4.0"));
    EXPECT_TRUE(shows_text(first.screenshots[1], "10:00:00 am"));
    EXPECT_TRUE(shows_text(first.screenshots[3], "10:00:10 am"));
}

TEST_F(OrbikSaver, ALogoIntervalOf120SecondsJumpsAfter120Seconds) {
    std::filesystem::remove(directory / "orbiksys.cfg");
    write_settings("5", "I", "60", "120");
    const harness::ProgramRun result =
        run("key ctrl+s\nscreenshot first.png\nwait 119s\nscreenshot same.png\nwait 2s\n"
            "screenshot jumped.png\n");
    ASSERT_EQ(result.screenshots.size(), 3u);
    EXPECT_EQ(shot(result, 1), shot(result, 0)) << "no jump before 120 seconds";
    EXPECT_NE(shot(result, 2), shot(result, 0)) << "a jump after 120 seconds";
    EXPECT_TRUE(shows_text(result.screenshots[2], "10:02:00 am"));
}

TEST_F(OrbikSaver, ADeadlineAfterMidnightIsReachedAtMidnight) {
    // At 23:59 the four minutes end past the day's count of hundredths, which the time never
    // reaches; the change of the date blanks the screen at midnight.
    clock_start = {1993, 12, 27, 23 * 360000 + 59 * 6000};
    struct Case {
        const char* script;
        int exit_code;
    };
    const Case cases[] = {
        {"wait 59s\nkey alt+q\n", 255},
        {"wait 61s\nkey alt+q\n", harness::kScriptExhausted},
    };
    for (const Case& c : cases) {
        settings_after_launch();
        const harness::ProgramRun result = run(c.script);
        EXPECT_EQ(result.exitCode, c.exit_code) << c.script;
    }
}

TEST_F(OrbikSaver, TheBlankingAndTheWakeUpPlaceThePointer) {
    // The pointer, shown once the mouse moved, goes to the bottom-right corner when the
    // screen blanks (where its tip is black on black: the blank screen equals one of a run
    // whose pointer never showed) and to the middle when it wakes (the woken screen equals
    // one whose pointer was moved to (320, 240) by hand at the same moment).
    const harness::ProgramRun reference = run("move 320 240\nscreenshot reference.png\n");
    settings_after_launch();
    const harness::ProgramRun unmoved = run("key ctrl+s\nscreenshot blank.png\n");
    settings_after_launch();
    const harness::ProgramRun result =
        run("move 100 100\nscreenshot moved.png\nkey ctrl+s\nscreenshot blank.png\nkey a\n"
            "screenshot woken.png\n");
    ASSERT_EQ(reference.screenshots.size(), 1u);
    ASSERT_EQ(unmoved.screenshots.size(), 1u);
    ASSERT_EQ(result.screenshots.size(), 3u);
    const auto bytes = [](const std::filesystem::path& png) {
        std::ifstream in(png, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    EXPECT_NE(bytes(result.screenshots[0]), bytes(reference.screenshots[0]));
    EXPECT_EQ(bytes(result.screenshots[1]), bytes(unmoved.screenshots[0]));
    EXPECT_EQ(bytes(result.screenshots[2]), bytes(reference.screenshots[0]));
}

TEST_F(OrbikSaver, TheBlankingClosesTheWindowsAboveTheMainWindowForGood) {
    make_file("game.exe", true);
    write_entries({program("Game", "\\", "game.exe", "", "MAIN", "pw")});
    struct Case {
        const char* what;
        const char* opened;
    };
    const Case cases[] = {
        {"the password prompt", "key enter\nexpect-window PASSWORD_WINDOW\n"},
        {"an info box", "key alt+d\nexpect-window INFO_WINDOW\n"},
    };
    for (const Case& c : cases) {
        settings_after_launch();
        // After the wake-up Alt+Q reaches the main window: nothing modal is left above it.
        const harness::ProgramRun result =
            run(std::string(c.opened) + "wait 241s\nkey a\nkey alt+q\n");
        EXPECT_EQ(result.exitCode, 255) << c.what;
        EXPECT_EQ(file("orlaunch.bat"), std::nullopt) << c.what;
    }
    // The opening window too.
    std::filesystem::remove(directory / "orbiksys.cfg");
    write_settings("5", "L", "4", "10");
    const harness::ProgramRun result =
        run("expect-window ORBIK_OPENER\nkey ctrl+s\nkey a\nkey alt+q\n");
    EXPECT_EQ(result.exitCode, 255);
}

TEST_F(OrbikSaver, ALaunchStillWorksAfterTheWakeUp) {
    make_file("game.exe", true);
    write_entries({program("Game", "\\", "game.exe", "-x")});
    const harness::ProgramRun result = run("key ctrl+s\nwait 30s\nkey a\nkey enter\n");
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(file("orlaunch.bat"), entry_batch("d:", "\\", "game.exe", "-x"));
}

}  // namespace
}  // namespace orbik_test
