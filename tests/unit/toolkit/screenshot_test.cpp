// A window holding every class, loaded from a small resource file and drawn in each of the
// six colour schemes. The PNG files are written to the build tree for a look; the test checks
// the colours that the schemes fix.
#include <gtest/gtest.h>

#include <filesystem>

#include "common/color_scheme.h"
#include "platform/toolkit/loader.h"
#include "platform/toolkit/name_table.h"
#include "platform/toolkit/vt_list.h"
#include "resfile/storage_format.h"
#include "resfile/ui_storage.h"
#include "tests/support/scratch_directory.h"
#include "tests/unit/toolkit/test_resources.h"
#include "tests/unit/toolkit/toolkit_fixture.h"

using namespace test_resources;

namespace {

// Builds a window record in memory, writes it with its images to a resource file, loads it back
// and draws it under six colour schemes. For each scheme the palettes are changed first, then a
// redisplay event repaints the windows and a flush brings the frame out, which is saved as a PNG.
// The expected colours are read from the palettes after the change, so the test compares the
// drawing with the tables and not with fixed numbers. The window manager, display and presenter
// come from the base fixture.
ImageRecord Folder() {
    // A folder in yellow with a dark outline, transparent around it.
    const char* rows[] = {
        "................", ".0000...........", "0EEEE0..........", "0EEEEE000000000.",
        "0EEEEEEEEEEEEE0.", "0EEEEEEEEEEEEE0.", "0EEEEEEEEEEEEE0.", "0EEEEEEEEEEEEE0.",
        "0EEEEEEEEEEEEE0.", "0EEEEEEEEEEEEE0.", "000000000000000.", "................",
    };
    ImageRecord image;
    image.width = 16;
    image.height = 12;
    for (const char* row : rows) {
        for (const char* c = row; *c; ++c) {
            // A dot becomes 0xFF, the transparent pixel, E becomes 14 and the digit 0 becomes 0.
            // The 12 rows of 16 characters give 192 pixels, which must agree with the width and
            // height set above.
            image.pixels.push_back(*c == '.' ? 0xFF : *c == 'E' ? 14 : 0);
        }
    }
    return image;
}

StoredWindow EveryClass() {
    std::vector<StoredObject> items;
    for (const char* text : {"Games", "Tools", "Editor", "Word processor", "Spreadsheet",
                             "Database", "Paint", "Terminal"}) {
        ButtonRecord b;
        // The eight buttons carry the same cells, 0 to 21 in row 0, so their records do not place
        // them one below the other.
        b.base = Base("", 0, 0, 21, 0);
        b.buttonFlags = 0x41;
        b.text = text;
        // Only the first button names a bitmap, so the list shows items with and without one.
        b.bitmapName = std::string(text) == "Games" ? "childDirectory" : "";
        items.push_back(Object(ID_BUTTON, b));
    }
    ScrollBarRecord bar;
    bar.base = Base("LIST_BAR", 0, 0, 1, 1);
    // This bar goes into the list's own children; the one named BAR further down belongs to the
    // window itself.
    items.push_back(Object(ID_SCROLL_BAR, bar));

    TitleRecord title;
    title.text = "Every Class";
    PromptRecord namePrompt{Base("NAME_PROMPT", 1, 0, 10, 0), "&Name:"};
    StringRecord name{Base("NAME", 12, 0, 40, 0), 0, 30, "Orbik v4.0"};
    PromptRecord passPrompt{Base("PASS_PROMPT", 1, 1, 10, 1), "&Password:"};
    StringRecord pass{Base("PASS", 12, 1, 26, 1), STF_PASSWORD, 11, "secret"};
    // The inner braces hold the part shared with a string field: base, flags, maximum length and
    // text. The date's own flags and range follow. The text is given in numbers while the flag
    // asks for the month as a word.
    DateRecord date{{Base("DATE", 12, 2, 30, 2), 0, 20, "12-27-1993"}, DTF_ALPHA_MONTH, ""};
    TimeRecord time{{Base("TIME", 12, 3, 26, 3), 0, 12, "1:05 pm"}, 0, ""};
    // 120 is the upper end of the range 1..120 and fills the three characters allowed.
    IntegerRecord number{{Base("NUMBER", 12, 4, 18, 4), 0, 3, "120"}, 0, "1..120"};
    TextRecord text;
    text.base = Base("TEXT", 44, 0, 70, 3);
    text.maxLength = 200;
    text.text = "A text of several lines, wrapped at words to the width of the field.";
    ButtonRecord ok;
    ok.base = Base("OK", 44, 13, 55, 13);
    ok.buttonFlags = 0x01;
    ok.text = "&OK";
    ButtonRecord cancel;
    cancel.base = Base("CANCEL", 58, 13, 69, 13);
    cancel.buttonFlags = 0x01;
    cancel.text = "&Cancel";
    IconRecord icon{Base("ICON", 60, 6, 63, 7), 0, "Logo", "logo.icn"};
    ScrollBarRecord standalone;
    standalone.base = Base("BAR", 72, 0, 73, 13);
    PromptRecord listPrompt{Base("LIST_PROMPT", 1, 6, 20, 6), "&Entries:"};

    StoredWindow w;
    // The order of the children matters: the test takes the title as child 1 and expects 16
    // children in all. The list's buttons and bar are not among them, as they sit one level
    // deeper.
    w.window = WindowOf(ID_WINDOW, Base("EVERY_CLASS", 2, 1, 77, 18),
                        {Object(ID_BORDER, BorderRecord{}), Object(ID_TITLE, title),
                         Object(ID_PROMPT, namePrompt), Object(ID_STRING, name),
                         Object(ID_PROMPT, passPrompt), Object(ID_STRING, pass),
                         Object(ID_DATE, date), Object(ID_TIME, time), Object(ID_INTEGER, number),
                         Object(ID_TEXT, text), Object(ID_PROMPT, listPrompt),
                         WindowOf(ID_VT_LIST, Base("LIST", 1, 7, 30, 13), std::move(items)),
                         Object(ID_ICON, icon), Object(ID_SCROLL_BAR, standalone),
                         Object(ID_BUTTON, ok), Object(ID_BUTTON, cancel)});
    w.window.children.back().record = cancel;
    return w;
}

class ScreenshotTest : public ToolkitFixture {
protected:
    void SetUp() override {
        // The base fixture is set up first and taken down last, so its objects outlive what this
        // class adds.
        ToolkitFixture::SetUp();
        directory_ = support::ScratchDirectory("screenshot");
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(directory_);
        ResourceFile file;
        file.windows["EVERY_CLASS"] = EveryClass();
        file.bitmaps["childDirectory"] = Folder();
        // The key has to match the name in the icon's record.
        file.icons["logo.icn"] = Image(32, 32, 9);
        ASSERT_TRUE(Write("test.dat", file));
        SetObjectTable(toolkit_object_table);
    }
    void TearDown() override {
        SetObjectTable(nullptr);
        std::filesystem::current_path(previous_);
        std::filesystem::remove_all(directory_);
        ToolkitFixture::TearDown();
    }
    std::filesystem::path directory_, previous_;
};

TEST_F(ScreenshotTest, EveryClassInEachScheme) {
    // The window is handed over to the manager, so the test fetches a plain pointer to it from the
    // front.
    windows->AddWindow(LoadWindow("test.dat~EVERY_CLASS"));
    Window* window = windows->Front();
    ASSERT_NE(window, nullptr);
    // A failed load also returns a window, so a null check alone would not notice it.
    ASSERT_EQ(window->status & WOS_ERROR, 0);
    ASSERT_EQ(window->Children().size(), 16u);
    const std::filesystem::path out = ORBIK_SCREENSHOT_DIR;
    std::filesystem::create_directories(out);
    for (int16_t scheme = 1; scheme <= 6; ++scheme) {
        apply_color_scheme(scheme);
        Event redisplay;
        redisplay.type = EV_REDISPLAY;
        // Changing the palettes does not by itself give a new picture: the windows have to be
        // repainted and the display flushed before LastFrame is read, or the PNG could show the
        // previous scheme.
        windows->HandleEvent(redisplay);
        display->Flush();
        const std::string name = "every_class_scheme" + std::to_string(scheme) + ".png";
        ASSERT_TRUE(WritePng(presenter->LastFrame(), out / name)) << name;
        // The screen background, the title bar of the front window and a button's face.
        SCOPED_TRACE(name);
        // With a checkerboard pattern the corner pixel takes the foreground colour; otherwise the
        // background colour is expected there.
        EXPECT_EQ(display->Pixel(0, 0), background_palette.fillPattern == PTN_CHECKERBOARD
                                            ? background_palette.colorForeground
                                            : background_palette.colorBackground);
        const Region title = window->Children()[1]->trueRegion;
        // Two pixels in from the corner, to stay off the edge. Entry 28 is the one for an active
        // title, which fits because this window is in front.
        EXPECT_EQ(display->Pixel(title.left + 2, title.top + 2),
                  palette_map[28].palette.colorBackground);
        const Region cancel = window->FindByName("CANCEL")->trueRegion;
        // Entry 5 is for a button that is neither current nor pressed, so CANCEL must not have the
        // focus here. Three pixels in from the corner the sample should hit the face and not the
        // frame.
        EXPECT_EQ(display->Pixel(cancel.left + 3, cancel.top + 3),
                  palette_map[5].palette.colorBackground);
    }
}

}  // namespace
