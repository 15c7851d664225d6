// orbik's windows once its resource file is gone from under it: the file was opened at the
// start and keeps serving every window, so a box still opens and answers, and the main window
// answers after it.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "tests/programs/harness/broken_resource_file.h"
#include "tests/programs/menu/orbik_scenario.h"

namespace orbik_test {
namespace {

namespace fs = std::filesystem;

class OrbikResourceFile : public OrbikScenario {};

TEST_F(OrbikResourceFile, AFileGoneAfterTheStartStillServesEveryWindow) {
    struct Case {
        const char* what;
        std::function<void(const fs::path& directory)> meanwhile;
        bool screenshots;  // the run's screenshots can still be written
    };
    const Case cases[] = {
        {"moved", [](const fs::path& d) { fs::rename(d / "orbikres.dat", d / "elsewhere.dat"); },
         true},
        {"deleted", [](const fs::path& d) { fs::remove(d / "orbikres.dat"); }, true},
        {"with the run directory deleted", [](const fs::path& d) { fs::remove_all(d); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::create_directories(screenshots);
        if (!fs::exists(directory / "orbikres.dat"))
            fs::copy_file(ORBIK_RESOURCE_FILE, directory / "orbikres.dat");
        write_settings("5", "L", "4", "10");
        const fs::path system = directory;
        after_screenshot = [&c, system](const fs::path& shot) {
            if (shot.filename() == "gone.png") c.meanwhile(system);
        };
        // The Welcome box closed, the file goes; Launch with the field empty asks for an entry.
        const harness::ProgramRun result =
            run(std::string("expect-window ORBIK_OPENER\nkey enter\nscreenshot gone.png\n") +
                "key alt+l\nexpect-window INFO_WINDOW\n" +
                (c.screenshots ? "screenshot box.png\n" : "") +
                "key enter\nexpect-window ORBIK_MAIN_WINDOW\nkey tab\nkey alt+q\n");
        EXPECT_EQ(result.exitCode, 255) << result.console;
        EXPECT_EQ(result.console, "Thanks for using Orbik v4.0!\n");
        if (c.screenshots) {
            ASSERT_EQ(result.screenshots.size(), 2u);
            EXPECT_TRUE(shows_text(result.screenshots[1], "Please select an entry to launch"));
        }
        fs::create_directories(directory);
        fs::remove(directory / "orbiksys.cfg");
    }
}

TEST_F(OrbikResourceFile, AWindowThatCannotBeLoadedIsAnsweredWithItsDefault) {
    struct Case {
        const char* what;
        std::function<void(const fs::path& file)> damage;
        const char* opener;  // settings field 2
        std::string script;
        const char* line;  // the console line before the farewell, up to its end below
    };
    const auto on_choice = [](const char* window) {
        return
            [window](const fs::path& f) { harness::point_window_at(f, window, "CHOICE_WINDOW"); };
    };
    // Each line ends where the name of the window inside does.
    const std::string named_end = "\", and a window is stored under its own name.\n";
    const Case cases[] = {
        // The info box's OK closes the prompt beneath it too: so does the box left out.
        {"the info box, after a wrong password", on_choice("INFO_WINDOW"), "I",
         "key enter\nexpect-window PASSWORD_WINDOW\ntype secret\nkey enter\nkey alt+q\n",
         "orbikres.dat is damaged: ~UIW_WINDOW~INFO_WINDOW: the window inside is named "
         "\"CHOICE_WINDOW"},
        {"the info box, in the inode table",
         [](const fs::path& f) { harness::put_window_in_inode_table(f, "INFO_WINDOW"); }, "I",
         "key alt+l\nkey alt+q\n",
         "orbikres.dat is damaged: ~UIW_WINDOW~INFO_WINDOW: the window inside is named \""},
        // A prompt left out is cancelled: nothing is launched.
        {"the password prompt", on_choice("PASSWORD_WINDOW"), "I", "key enter\nkey alt+q\n",
         "orbikres.dat is damaged: ~UIW_WINDOW~PASSWORD_WINDOW: the window inside is named "
         "\"CHOICE_WINDOW"},
        {"the opening window", on_choice("ORBIK_OPENER"), "L", "key alt+q\n",
         "orbikres.dat is damaged: ~UIW_WINDOW~ORBIK_OPENER: the window inside is named "
         "\"CHOICE_WINDOW"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(directory / "orbikres.dat");
        fs::copy_file(ORBIK_RESOURCE_FILE, directory / "orbikres.dat");
        c.damage(directory / "orbikres.dat");
        fs::remove(directory / "orbikdat.cfg");
        write_entries({program("Game", "\\", "game.exe", "", "MAIN", "Secret")});
        make_file("game.exe", true);
        fs::remove(directory / "orbiksys.cfg");
        write_settings("5", c.opener, "4", "10");
        const harness::ProgramRun result = run(c.script);
        // The window beneath answers as before: Alt+Q quits.
        EXPECT_EQ(result.exitCode, 255) << result.console;
        EXPECT_EQ(result.console, c.line + named_end + "Thanks for using Orbik v4.0!\n");
        EXPECT_FALSE(file("orlaunch.bat").has_value());
    }
}

}  // namespace
}  // namespace orbik_test
