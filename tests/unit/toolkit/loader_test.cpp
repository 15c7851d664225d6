// Loading windows by name: where the window is read from, the error status and texts, the
// binding of classes and user functions, images, and the display's ratios.
#include "platform/toolkit/loader.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "platform/toolkit/border.h"
#include "platform/toolkit/button.h"
#include "platform/toolkit/display.h"
#include "platform/toolkit/icon.h"
#include "platform/toolkit/name_table.h"
#include "platform/toolkit/title.h"
#include "resfile/storage_format.h"
#include "resfile/ui_storage.h"
#include "tests/support/scratch_directory.h"
#include "tests/unit/toolkit/test_resources.h"

using namespace test_resources;

namespace {

int first_handler(WindowObject*, Event&, int) { return 0; }
int second_handler(WindowObject*, Event&, int) { return 0; }

// The spellings differ in case from those in the stored buttons ("FIRST_HANDLER",
// "second_handler"), so binding succeeds only if case is ignored. The entry with -1 ends the
// table.
const NameTableEntry user_table[] = {
    {0, first_handler, "first_handler", 0},
    {0, second_handler, "Second_Handler", 0},
    {-1, nullptr, nullptr, 0},
};

// The menu program's classes: no DATE, INTEGER or TIME.
const NameTableEntry menu_object_table[] = {
    {ID_BORDER, &Border::New, "BORDER", 0}, {ID_BUTTON, &Button::New, "BUTTON", 0},
    {ID_ICON, &Icon::New, "ICON", 0},       {ID_TITLE, &Title::New, "TITLE", 0},
    {ID_WINDOW, &Window::New, "WINDOW", 0}, {-1, nullptr, nullptr, 0},
};

// Makes a button record whose name is also its text. The value 7 is what a later test expects from
// Value() after loading.
ButtonRecord ButtonNamed(const std::string& name, const std::string& userFunction,
                         const std::string& bitmap = "") {
    ButtonRecord b;
    b.base = Base(name, 1, 1, 10, 1, 0, userFunction);
    b.text = name;
    b.value = 7;
    b.bitmapName = bitmap;
    return b;
}

StoredWindow Window1(const std::string& name, std::vector<StoredObject> children) {
    StoredWindow w;
    // Ratios stored with the window; a load has to leave the display's own ratios as they were,
    // which a later test compares field by field.
    w.ratios = {3, 7, 5, 11};
    w.window = WindowOf(ID_WINDOW, Base(name, 2, 2, 40, 12), std::move(children));
    return w;
}

// Gives each test a resource file written afresh in a scratch current directory, with the global
// user and object tables set. Tests may therefore rename or alter the file and swap the object
// table without affecting one another.
class LoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        directory_ = support::ScratchDirectory("loader");
        // Saved before the change of directory, so that TearDown can go back.
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(directory_);
        SetUserTable(user_table);
        SetObjectTable(toolkit_object_table);
        ResourceFile file;
        TitleRecord title;
        title.text = "Hello";
        // The three buttons cover the lookups by name: FIRST has a known function and a stored
        // bitmap, SECOND a known function and a bitmap that is not stored, THIRD a function the
        // table lacks.
        file.windows["MAIN_WINDOW"] =
            Window1("MAIN_WINDOW",
                    {Object(ID_BORDER, BorderRecord{}), Object(ID_TITLE, title),
                     Object(ID_BUTTON, ButtonNamed("FIRST", "FIRST_HANDLER", "folder")),
                     Object(ID_BUTTON, ButtonNamed("SECOND", "second_handler", "missing")),
                     Object(ID_BUTTON, ButtonNamed("THIRD", "no_such_handler"))});
        // These two are named like the file itself, with and without extension, so that a load
        // name without "~" has a window to find.
        file.windows["RESFILE"] = Window1("RESFILE", {});
        file.windows["RESFILE.DAT"] = Window1("RESFILE.DAT", {});
        file.windows["WITH_DATE"] =
            Window1("WITH_DATE",
                    {Object(ID_BUTTON, ButtonNamed("BEFORE", "")), Object(ID_DATE, DateRecord{}),
                     Object(ID_BUTTON, ButtonNamed("AFTER", ""))});
        // The DATE record sits between two buttons of the inner window, and another button follows
        // that window in the outer one, which shows how far a stop reaches.
        file.windows["NESTED"] =
            Window1("NESTED", {Object(ID_BUTTON, ButtonNamed("OUTER", "")),
                               WindowOf(ID_WINDOW, Base("INNER", 1, 1, 5, 5),
                                        {Object(ID_BUTTON, ButtonNamed("INNER_FIRST", "")),
                                         Object(ID_DATE, DateRecord{}),
                                         Object(ID_BUTTON, ButtonNamed("INNER_LAST", ""))}),
                               Object(ID_BUTTON, ButtonNamed("AFTER_INNER", ""))});
        // Same entry name as in the usual directory but another window name, so a test can tell
        // which of the two was read.
        file.otherDirectory["MAIN_WINDOW"] = Window1("OTHER_MAIN", {});
        file.bitmaps["folder"] = Image(12, 10, 14);
        // A fatal failure here skips the test body, while TearDown still runs.
        ASSERT_TRUE(Write(directory_ / "resfile.dat", file));
    }
    void TearDown() override {
        SetUserTable(nullptr);
        SetObjectTable(nullptr);
        // The scratch directory is left before it is removed, so the process does not stay in a
        // directory that no longer exists.
        std::filesystem::current_path(previous_);
        std::filesystem::remove_all(directory_);
    }
    std::filesystem::path directory_, previous_;
};

struct WhereCase {
    const char* name;      // as LoadWindow is given it
    const char* expected;  // the loaded window's name, "" for an empty window with WOS_ERROR
    const char* error;     // the error text reported, "" for none
};

TEST_F(LoaderTest, FindsTheWindowWhereTheNameSays) {
    // The file on disk is resfile.dat in lower case, yet upper-case names find it. The error texts
    // give the file name in upper case and keep the extension as it was passed: "nofile" is
    // reported as NOFILE, "nofile.dat" as NOFILE.DAT.
    const WhereCase cases[] = {
        {"resfile.dat~MAIN_WINDOW", "MAIN_WINDOW", ""},
        {"RESFILE.DAT~MAIN_WINDOW", "MAIN_WINDOW", ""},
        {"resfile.xyz~MAIN_WINDOW", "MAIN_WINDOW", ""},  // the extension is always .DAT
        {"resfile~MAIN_WINDOW", "MAIN_WINDOW", ""},
        {"resfile.dat", "RESFILE.DAT", ""},  // no "~": the file part names the object
        {"resfile", "RESFILE", ""},
        {"resfile.dat~~OTHER~MAIN_WINDOW", "OTHER_MAIN", ""},
        {"resfile.dat~~NOWHERE~MAIN_WINDOW", "MAIN_WINDOW", ""},  // missing path: ~UIW_WINDOW
        {"resfile.dat~NO_SUCH_WINDOW", "", "Object NO_SUCH_WINDOW was not found."},
        {"nofile.dat~MAIN_WINDOW", "", "File NOFILE.DAT was not found."},
        {"nofile~MAIN_WINDOW", "", "File NOFILE was not found."},
    };
    for (const WhereCase& c : cases) {
        const auto window = LoadWindow(c.name);
        // A failed load still gives a window, marked with WOS_ERROR and carrying the text, so
        // callers must look at the status rather than test for null.
        ASSERT_NE(window, nullptr) << c.name;
        EXPECT_EQ(window->stringID, c.expected) << c.name;
        // Both sides are bool: the error bit must be set exactly when the case expects an empty
        // name.
        EXPECT_EQ((window->status & WOS_ERROR) != 0, *c.expected == '\0') << c.name;
        EXPECT_EQ(window->errorText, c.error) << c.name;
    }
}

TEST_F(LoaderTest, ReadsEveryChildAndBindsUserFunctionsByNameIgnoringCase) {
    const auto window = LoadWindow("resfile.dat~MAIN_WINDOW");
    // Border, title and three buttons; the unknown function of THIRD does not stop the reading.
    ASSERT_EQ(window->Children().size(), 5u);
    EXPECT_EQ(window->Children()[0]->stringID, "NUMID_BORDER");
    EXPECT_STREQ(window->GetText(), "Hello");
    WindowObject* first = window->FindByName("first");
    WindowObject* second = window->FindByName("SECOND");
    WindowObject* third = window->FindByName("Third");
    ASSERT_TRUE(first && second && third);
    EXPECT_EQ(first->GetUserFunction(), &first_handler);
    EXPECT_EQ(second->GetUserFunction(), &second_handler);
    EXPECT_EQ(third->GetUserFunction(), nullptr);
    // The name is kept though nothing was bound to it, and the window's status stays free of the
    // error bit.
    EXPECT_EQ(third->userFunctionName, "no_such_handler");
    EXPECT_EQ(first->Value(), 7);
    EXPECT_EQ(window->status & WOS_ERROR, 0);
}

TEST_F(LoaderTest, BitmapsComeFromTheWindowsStorageAndAMissingOneIsNoError) {
    const auto window = LoadWindow("resfile.dat~MAIN_WINDOW");
    auto* first = dynamic_cast<Button*>(window->FindByName("FIRST"));
    auto* second = dynamic_cast<Button*>(window->FindByName("SECOND"));
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->bitmap.width, 12);
    EXPECT_EQ(first->bitmap.height, 10);
    EXPECT_TRUE(first->bitmapBytes.empty());  // released without BTF_KEEP_BITMAP
    // The missing image leaves an empty bitmap, with the name still on the button.
    EXPECT_TRUE(second->bitmap.IsEmpty());
    EXPECT_EQ(second->bitmapName, "missing");
}

TEST_F(LoaderTest, ButtonsBuiltInCodeTakeTheirBitmapFromTheDefaultStorage) {
    UI_STORAGE storage("resfile.dat", STORAGE_READ);
    ASSERT_EQ(storage.storageError, 0);
    SetDefaultStorage(&storage);
    auto button = CreateButton(0, 0, 22, "Games", 0x41, 0, nullptr, 1, "folder");
    auto plain = CreateButton(0, 0, 22, "Games", 0x41, 0, nullptr, 1, "");
    // Cleared before the local storage is destroyed, since the default is a global pointer to it.
    // The width checked next shows that the button took its image while it was being created.
    SetDefaultStorage(nullptr);
    EXPECT_EQ(button->bitmap.width, 12);
    EXPECT_TRUE(plain->bitmap.IsEmpty());
}

TEST_F(LoaderTest, AClassMissingFromTheObjectTableStopsTheWindowsRecord) {
    // The configuration program's table reads DATE; the menu program's has no DATE.
    auto full = LoadWindow("resfile.dat~WITH_DATE");
    // BEFORE, the date and AFTER.
    EXPECT_EQ(full->Children().size(), 3u);
    EXPECT_EQ(full->status & WOS_ERROR, 0);
    SetObjectTable(menu_object_table);
    auto cut = LoadWindow("resfile.dat~WITH_DATE");
    // DATE is unknown to this table, so reading ends there: BEFORE, read earlier, stays in the
    // window and AFTER is never reached.
    ASSERT_EQ(cut->Children().size(), 1u);
    EXPECT_EQ(cut->Children()[0]->stringID, "BEFORE");
    EXPECT_NE(cut->status & WOS_ERROR, 0);
    EXPECT_EQ(cut->errorText, "Unknown window object.");
}

// The unknown DATE ends INNER after INNER_FIRST, and the stop carries on outward: INNER_LAST and
// AFTER_INNER are both left out, and both windows carry WOS_ERROR. What was read up to that point
// is kept.
TEST_F(LoaderTest, AnUnknownClassInANestedWindowStopsEveryRecordAroundIt) {
    SetObjectTable(menu_object_table);
    auto window = LoadWindow("resfile.dat~NESTED");
    ASSERT_EQ(window->Children().size(), 2u);  // OUTER and the part-filled INNER
    auto* inner = dynamic_cast<Window*>(window->Children()[1].get());
    ASSERT_NE(inner, nullptr);
    ASSERT_EQ(inner->Children().size(), 1u);
    EXPECT_EQ(inner->Children()[0]->stringID, "INNER_FIRST");
    EXPECT_NE(inner->status & WOS_ERROR, 0);
    EXPECT_NE(window->status & WOS_ERROR, 0);
    EXPECT_EQ(window->FindByName("AFTER_INNER"), nullptr);
}

TEST_F(LoaderTest, TheDisplaysRatiosAreThoseOfTheFileDuringTheLoadOnly) {
    DisplayUnits& units = DisplayUnits::Current();
    // A copy, not a second reference: units refers to the live object, and comparing that with
    // itself would prove nothing.
    const DisplayUnits before = units;
    const auto window = LoadWindow("resfile.dat~MAIN_WINDOW");
    EXPECT_EQ(units.xNumerator, before.xNumerator);
    EXPECT_EQ(units.xDenominator, before.xDenominator);
    EXPECT_EQ(units.yNumerator, before.yNumerator);
    EXPECT_EQ(units.yDenominator, before.yDenominator);
    // Cells: left 2 .. right 40, top 2 .. bottom 12.
    EXPECT_EQ(window->relative, (Region{2 * 8, 2 * 24, 41 * 8 - 1, 13 * 24 - 1}));
}

// Unlike LoadWindow, which hands back an error window, this way of loading gives null when the
// file is not found.
TEST_F(LoaderTest, NewObjectByIdLoadsByNameOrGivesNone) {
    EXPECT_NE(NewObjectByID("resfile.dat~MAIN_WINDOW", nullptr, nullptr), nullptr);
    EXPECT_EQ(NewObjectByID("nofile.dat~MAIN_WINDOW", nullptr, nullptr), nullptr);
}

TEST_F(LoaderTest, TheDefaultStoragesFileIsReadFromItAlsoOnceItIsGone) {
    UI_STORAGE storage("resfile.dat", STORAGE_READ);
    ASSERT_EQ(storage.storageError, 0);
    SetDefaultStorage(&storage);
    // From here no resfile.dat exists under that name, so the loads below can succeed only through
    // the storage that is already open.
    std::filesystem::rename("resfile.dat", "moved.dat");
    const auto window = LoadWindow("resfile.dat~MAIN_WINDOW");
    const auto byId = NewObjectByID("RESFILE.DAT~MAIN_WINDOW", nullptr, nullptr);
    // A load that fails leaves the storage serving the next one.
    const auto missing = LoadWindow("resfile.dat~NO_SUCH_WINDOW");
    // Run after the failed load on purpose; the name without extension must also match the default
    // storage's file.
    const auto again = LoadWindow("resfile~MAIN_WINDOW");
    const auto other = LoadWindow("other.dat~MAIN_WINDOW");  // another file: opened by name
    // Cleared before the checks, because an ASSERT that fails returns at once and would leave the
    // global pointer aimed at a destroyed storage.
    SetDefaultStorage(nullptr);
    EXPECT_EQ(window->stringID, "MAIN_WINDOW");
    EXPECT_EQ(window->Children().size(), 5u);
    EXPECT_EQ(window->status & WOS_ERROR, 0);
    ASSERT_NE(byId, nullptr);
    EXPECT_EQ(byId->stringID, "MAIN_WINDOW");
    EXPECT_EQ(missing->errorText, "Object NO_SUCH_WINDOW was not found.");
    EXPECT_EQ(again->status & WOS_ERROR, 0);
    EXPECT_EQ(storage.storageError, 0);
    EXPECT_EQ(other->errorText, "File OTHER.DAT was not found.");
}

TEST_F(LoaderTest, AWindowStoredUnderAnotherNameIsDamagedAndNotRead) {
    // The entry of RESFILE names the object of MAIN_WINDOW.
    uint32_t mainInode = 0;
    {
        // The storage lives in a block of its own, so it is closed before LoadWindow opens the
        // same file.
        UI_STORAGE storage("resfile.dat", STORAGE_WRITE);
        ASSERT_EQ(storage.storageError, 0);
        ASSERT_EQ(storage.ChangeDirectory("~UIW_WINDOW"), 0);
        STORAGE_STREAM& directory = *storage.currentDirectory;
        DIRECTORY_ENTRY entry;
        ASSERT_EQ(directory.FindEntry("MAIN_WINDOW"), 1);
        ASSERT_GT(directory.ReadEntry(entry), 0);
        mainInode = entry.inodeNumber;
        ASSERT_EQ(directory.FindEntry("RESFILE"), 1);
        // ReadEntry moves the position past the entry, so the start is noted here and restored
        // before WriteEntry; otherwise the write would land behind RESFILE's entry instead of
        // replacing it.
        const int32_t at = directory.position;
        ASSERT_GT(directory.ReadEntry(entry), 0);
        // Just the inode number changes. The entry keeps the name RESFILE but now leads to the
        // object that MAIN_WINDOW uses as well.
        entry.inodeNumber = mainInode;
        directory.position = at;
        ASSERT_GT(directory.WriteEntry(entry), 0);
        ASSERT_EQ(storage.Save(0), 0);
    }
    const auto window = LoadWindow("resfile.dat~RESFILE");
    EXPECT_TRUE(window->Children().empty());
    EXPECT_NE(window->status & WOS_ERROR, 0);
    EXPECT_EQ(window->errorText,
              "damaged: ~UIW_WINDOW~RESFILE: the window inside is named \"MAIN_WINDOW\", and a "
              "window is stored under its own name");
    // The shared object itself is intact: read through the entry that matches its name, it loads
    // without error.
    EXPECT_EQ(LoadWindow("resfile.dat~MAIN_WINDOW")->status & WOS_ERROR, 0);
}

TEST_F(LoaderTest, AFileThatIsNoStorageGivesAnEmptyWindow) {
    {
        std::FILE* f = std::fopen("broken.dat", "wb");
        ASSERT_NE(f, nullptr);
        std::fputs("not a storage at all", f);
        // Closed before the load, so that the text has left the stream's buffer and is in the
        // file.
        std::fclose(f);
    }
    const auto window = LoadWindow("broken.dat~MAIN_WINDOW");
    EXPECT_TRUE(window->Children().empty());
    // The file exists but its content is no storage; the test asks for the error bit and no
    // children, and leaves the wording of the error open.
    EXPECT_NE(window->status & WOS_ERROR, 0);
}

}  // namespace
