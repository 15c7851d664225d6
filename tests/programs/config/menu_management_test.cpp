// The menu window as the user works it: new menus down to five levels, refused names, the
// rename and delete of a menu with everything below it (also at the fifth level), the
// refusals for MAIN and for passwords, two menus of one name, a rename to a sibling's name,
// and leaving the windows without a change.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "base/ascii_case.h"
#include "tests/programs/config/ocfg4_scenario.h"

namespace {

using ocfg4_test::clear_field;
using ocfg4_test::EntryRecord;
using ocfg4_test::menu_record;
using ocfg4_test::Ocfg4Run;
using ocfg4_test::program_entry;

// The controls whose values the screens are to record. The expectations below end a value with "
// |" where it must match in full: "OCFG_CURRENT_MENU=MAIN |" does not accept MAIN/GAMES, and
// "OCFG_MENU_NAME= |" asks for an empty field.
const std::vector<std::string> kWatch{"OCFG_CURRENT_MENU", "OCFG_MENU_LIST", "OCFG_ADDING_TO",
                                      "OCFG_MENU_NAME", "OCFG_MENU_EDIT"};

// Adds the key that quits the program, so each script has to close its own boxes and windows first
// and end with a newline. An exit code of 0 then also shows that the keys led back to the main
// window.
Ocfg4Run run(const std::filesystem::path& directory, const std::string& script) {
    return ocfg4_test::run_ocfg4(directory, {script + "key alt+q\n", kWatch, {}, false});
}

// Expects, in order from `from`, a screen holding every part of each entry of `screens`;
// returns the index of the last one found.
int expect_screens(const Ocfg4Run& run, const std::vector<std::vector<std::string>>& screens,
                   int from = 0) {
    for (const auto& parts : screens) {
        const int at = run.find(parts, from);
        std::string wanted;
        for (const auto& part : parts) wanted += " [" + part + "]";
        EXPECT_GE(at, 0) << "no screen after " << from << " with" << wanted << "\n"
                         << ocfg4_test::describe(run);
        // Stops at the first screen not found, since the later ones could then be matched out of
        // order; one missing screen gives one failure. The failure is not fatal, so the caller
        // goes on to check the records.
        if (at < 0) return from;
        // The next search begins at the screen just found, not after it, so two neighbouring
        // entries of the list may be met by the same screen if their parts allow it.
        from = at;
    }
    return from;
}

// The menus Games (with Doom and the sub-menu Dos with Zork) and Game (with Pong) under MAIN.
std::vector<EntryRecord> games_tree() {
    // The order is that of the records in the file, which the tests compare as well. Names keep
    // the case they were typed in, while paths are in capitals. MAIN/GAME is the beginning of
    // MAIN/GAMES, so code that compared paths by their first characters alone would take Doom for
    // an entry of Game.
    return {menu_record("Games"),
            menu_record("Game"),
            program_entry("Doom", "MAIN/GAMES"),
            menu_record("Dos", "MAIN/GAMES"),
            program_entry("Zork", "MAIN/GAMES/DOS"),
            program_entry("Pong", "MAIN/GAME")};
}

TEST(MenuWindow, NewMenusGoDownToFiveLevelsAndEachBecomesCurrent) {
    const auto dir = ocfg4_test::prepare_directory("menus-levels");
    std::string script;
    for (const char* name : {"A", "b", "C", "d"}) {
        // The first enter accepts the name and the second closes the message, which brings back
        // the main window for the next round. Since each new menu becomes current, the next is
        // made inside it: A gives MAIN/A, then b gives MAIN/A/B.
        script += "key alt+m\nkey alt+n\ntype " + std::string(name) + "\nkey enter\nkey enter\n";
    }
    // The fifth attempt starts in MAIN/A/B/C/D, which is already five levels counting MAIN. Enter
    // closes the refusal and alt+c the menu window, so that the quit key reaches the main window.
    script += "key alt+m\nkey alt+n\nkey enter\nkey alt+c\n";
    const Ocfg4Run r = run(dir, script);
    EXPECT_EQ(r.program.exitCode, 0) << ocfg4_test::describe(r);
    // The index of the last screen found is handed to the second call, so the refusal is looked
    // for after the fourth menu was made and not among the earlier screens.
    const int made =
        expect_screens(r, {{"^OCFG_M_ADD_WINDOW OCFG_MENU_WINDOW OCFG_MAIN_WINDOW",
                            "OCFG_ADDING_TO=MAIN |"},
                           {"^INFO_WINDOW OCFG_M_ADD_WINDOW OCFG_MENU_WINDOW OCFG_MAIN_WINDOW",
                            "INFO_L1=New menu set and made current!", "INFO_L2= |"},
                           {"^OCFG_MAIN_WINDOW |"},
                           {"OCFG_ADDING_TO=MAIN/A/B/C |"},
                           {"^OCFG_MAIN_WINDOW |"}});
    // Below five levels the new-menu window does not open; the box closes alone.
    expect_screens(r,
                   {{"^OCFG_MENU_WINDOW", "OCFG_CURRENT_MENU=MAIN/A/B/C/D |",
                     "OCFG_MENU_LIST=[MAIN,MAIN/A,MAIN/A/B,MAIN/A/B/C,MAIN/A/B/C/D]"},
                    {"^INFO_WINDOW OCFG_MENU_WINDOW OCFG_MAIN_WINDOW",
                     "INFO_L1=Sorry, a maximum of 5", "INFO_L2=menus allowed!"},
                    {"^OCFG_MENU_WINDOW OCFG_MAIN_WINDOW |"}},
                   made);
    // Four records for four menus: the refused fifth leaves none. Each keeps its name as typed,
    // but lies under a path in capitals, so d is found in MAIN/A/B/C.
    EXPECT_EQ(ocfg4_test::read_entries(dir),
              (std::vector<EntryRecord>{menu_record("A"), menu_record("b", "MAIN/A"),
                                        menu_record("C", "MAIN/A/B"),
                                        menu_record("d", "MAIN/A/B/C")}));
}

TEST(MenuWindow, RefusedNamesKeepTheWindowOpenAndCancelLeavesWithoutAChange) {
    const auto dir = ocfg4_test::prepare_directory("menus-names");
    // A refused name stays in the field, so the three characters of "a/b" have to be cleared
    // before the long name is typed. The empty name needs no clearing.
    const Ocfg4Run r = run(dir,
                           // Empty, then "a/b": refused, the window stays for another try.
                           "key alt+m\nkey alt+n\nkey enter\nkey enter\n"
                           "type a/b\nkey enter\nkey enter\n" +
                               clear_field(3) +
                               // 21 characters typed: the field keeps 20.
                               "type abcdefghijklmnopqrstu\nkey alt+o\nkey enter\n"
                               // A second new menu, left with cancel.
                               "key alt+m\nkey alt+n\ntype Spare\nkey alt+c\nkey alt+c\n");
    EXPECT_EQ(r.program.exitCode, 0) << ocfg4_test::describe(r);
    // Each refusal is followed by the name window in front again with the field unchanged: empty
    // after the first, "a/b" after the second. The name cut to 20 characters is the one that is
    // accepted.
    const int refused =
        expect_screens(r, {{"^INFO_WINDOW OCFG_M_ADD_WINDOW OCFG_MENU_WINDOW",
                            "INFO_L1=Invalid Menu name!", "INFO_L2=Try again"},
                           {"^OCFG_M_ADD_WINDOW OCFG_MENU_WINDOW", "OCFG_MENU_NAME= |"},
                           {"^INFO_WINDOW OCFG_M_ADD_WINDOW", "OCFG_MENU_NAME=a/b |",
                            "INFO_L1=Invalid Menu name!"},
                           {"^OCFG_M_ADD_WINDOW OCFG_MENU_WINDOW", "OCFG_MENU_NAME=a/b |"},
                           {"OCFG_MENU_NAME=abcdefghijklmnopqrst |"},
                           {"INFO_L1=New menu set and made current!"}});
    // The second new menu is offered below the first, which became current. Its two cancels close
    // the name window and then the menu window, and the current menu stays as it was.
    expect_screens(r,
                   {{"^OCFG_M_ADD_WINDOW OCFG_MENU_WINDOW",
                     "OCFG_ADDING_TO=MAIN/ABCDEFGHIJKLMNOPQRST |", "OCFG_MENU_NAME=Spare"},
                    {"^OCFG_MENU_WINDOW OCFG_MAIN_WINDOW",
                     "OCFG_CURRENT_MENU=MAIN/ABCDEFGHIJKLMNOPQRST |"},
                    {"^OCFG_MAIN_WINDOW |"}},
                   refused);
    EXPECT_EQ(ocfg4_test::read_entries(dir),
              (std::vector<EntryRecord>{menu_record("abcdefghijklmnopqrst")}));
}

TEST(MenuWindow, MainCannotBeRenamedOrDeleted) {
    const auto dir = ocfg4_test::prepare_directory("menus-main", games_tree());
    // MAIN is current when the menu window opens, so nothing is chosen in the list first. Each
    // enter closes a refusal and leaves the menu window open for the next key.
    const Ocfg4Run r =
        run(dir, "key alt+m\nkey alt+r\nkey enter\nkey alt+d\nkey enter\nkey alt+c\n");
    EXPECT_EQ(r.program.exitCode, 0) << ocfg4_test::describe(r);
    expect_screens(r, {{"^INFO_WINDOW OCFG_MENU_WINDOW OCFG_MAIN_WINDOW",
                        "INFO_L1=The MAIN menu cannot be changed!", "INFO_L2= |"},
                       {"^OCFG_MENU_WINDOW OCFG_MAIN_WINDOW |"},
                       {"^INFO_WINDOW OCFG_MENU_WINDOW OCFG_MAIN_WINDOW",
                        "INFO_L1=The MAIN menu cannot be deleted!"},
                       {"^OCFG_MENU_WINDOW OCFG_MAIN_WINDOW |"}});
    EXPECT_EQ(ocfg4_test::read_entries(dir), games_tree());
}

TEST(MenuWindow, RenameMovesTheMenuAndEverythingBelowItAndMakesItCurrent) {
    const auto dir = ocfg4_test::prepare_directory("menus-rename", games_tree());
    // The list: MAIN, MAIN/GAMES, MAIN/GAME, MAIN/GAMES/DOS; the second is chosen.
    const Ocfg4Run r = run(dir, "key alt+m\nkey down\nkey enter\nkey alt+r\n" + clear_field(5) +
                                    "type Play\nkey enter\nkey enter\nkey alt+m\nkey alt+c\n");
    EXPECT_EQ(r.program.exitCode, 0) << ocfg4_test::describe(r);
    expect_screens(r, {{"^OCFG_MENU_WINDOW", "OCFG_CURRENT_MENU=MAIN/GAMES |",
                        "OCFG_MENU_LIST=[MAIN,MAIN/GAMES,MAIN/GAME,MAIN/GAMES/DOS]"},
                       // The name as typed when the menu was made.
                       {"^OCFG_M_EDIT_WINDOW OCFG_MENU_WINDOW", "OCFG_MENU_EDIT=Games |"},
                       {"^INFO_WINDOW OCFG_M_EDIT_WINDOW OCFG_MENU_WINDOW OCFG_MAIN_WINDOW",
                        "INFO_L1=Menu name changed and set CURRENT.", "INFO_L2= |"},
                       {"^OCFG_MAIN_WINDOW |"},
                       {"^OCFG_MENU_WINDOW", "OCFG_CURRENT_MENU=MAIN/PLAY |",
                        "OCFG_MENU_LIST=[MAIN,MAIN/PLAY,MAIN/GAME,MAIN/PLAY/DOS]"}});
    // The records keep their places. Dos keeps its name and gets a new parent path, Zork two
    // levels down goes from MAIN/GAMES/DOS to MAIN/PLAY/DOS, and Pong in MAIN/GAME is left alone.
    EXPECT_EQ(ocfg4_test::read_entries(dir),
              (std::vector<EntryRecord>{menu_record("Play"), menu_record("Game"),
                                        program_entry("Doom", "MAIN/PLAY"),
                                        menu_record("Dos", "MAIN/PLAY"),
                                        program_entry("Zork", "MAIN/PLAY/DOS"),
                                        program_entry("Pong", "MAIN/GAME")}));
}

TEST(MenuWindow, RenameRefusesBadNamesAndCancelChangesNothing) {
    const auto dir = ocfg4_test::prepare_directory("menus-rename-cancel", games_tree());
    // Two steps down reach MAIN/GAME, whose four characters are cleared. The empty name and "x/y"
    // are both refused, and alt+c then closes just the name window, so the following alt+m is
    // pressed with the menu window still in front. Two steps up from MAIN/GAME lead to MAIN.
    const Ocfg4Run r =
        run(dir, "key alt+m\nkey down\nkey down\nkey enter\nkey alt+r\n" + clear_field(4) +
                     "key enter\nkey enter\ntype x/y\nkey alt+o\n" +
                     "key enter\nkey alt+c\nkey alt+m\nkey up\nkey up\nkey enter\nkey alt+c\n");
    EXPECT_EQ(r.program.exitCode, 0) << ocfg4_test::describe(r);
    expect_screens(r, {{"^OCFG_M_EDIT_WINDOW", "OCFG_MENU_EDIT=Game |"},
                       {"^INFO_WINDOW OCFG_M_EDIT_WINDOW", "INFO_L1=Invalid Menu name!"},
                       {"^INFO_WINDOW OCFG_M_EDIT_WINDOW", "OCFG_MENU_EDIT=x/y |"},
                       {"^OCFG_MENU_WINDOW OCFG_MAIN_WINDOW", "OCFG_CURRENT_MENU=MAIN/GAME |"},
                       // Choosing MAIN in the list makes the root current.
                       {"^OCFG_MENU_WINDOW", "OCFG_CURRENT_MENU=MAIN |"}});
    EXPECT_EQ(ocfg4_test::read_entries(dir), games_tree());
}

TEST(MenuWindow, DeleteRemovesTheMenuWithItsSubMenusAndEntriesWithoutAMessage) {
    const auto dir = ocfg4_test::prepare_directory("menus-delete", games_tree());
    // The question is asked twice: alt+c declines it and leaves Games as the current menu, then
    // enter accepts it. The accepted delete returns to the main window, so alt+m is needed to show
    // the list that is left.
    const Ocfg4Run r = run(dir,
                           "key alt+m\nkey down\nkey enter\nkey alt+d\nkey alt+c\n"
                           "key alt+d\nkey enter\nkey alt+m\nkey alt+c\n");
    EXPECT_EQ(r.program.exitCode, 0) << ocfg4_test::describe(r);
    expect_screens(
        r, {{"^CHOICE_WINDOW OCFG_MENU_WINDOW OCFG_MAIN_WINDOW", "CHOICE_TEXT=Delete this Menu?"},
            // The question's cancel closes only the question.
            {"^OCFG_MENU_WINDOW OCFG_MAIN_WINDOW", "OCFG_CURRENT_MENU=MAIN/GAMES |"},
            {"^CHOICE_WINDOW OCFG_MENU_WINDOW"},
            {"^OCFG_MAIN_WINDOW |"},
            {"^OCFG_MENU_WINDOW", "OCFG_CURRENT_MENU=MAIN |", "OCFG_MENU_LIST=[MAIN,MAIN/GAME]"}});
    // The search covers the whole run from its first screen, and -1 means that no message box
    // appeared at any point.
    EXPECT_EQ(r.find({"INFO_WINDOW"}), -1) << ocfg4_test::describe(r);
    // Four of the six records go: Games, Doom, Dos and Zork. Game and Pong keep their order.
    EXPECT_EQ(ocfg4_test::read_entries(dir),
              (std::vector<EntryRecord>{menu_record("Game"), program_entry("Pong", "MAIN/GAME")}));
}

TEST(MenuWindow, APasswordThreeLevelsDownRefusesTheWholeDelete) {
    // The password is on Zork in MAIN/GAMES/DOS/OLD, while the delete is asked for MAIN/GAMES. A
    // check of the chosen menu's own entries would see just Doom, which has no password, and let
    // the delete through.
    const std::vector<EntryRecord> records{menu_record("Games"), menu_record("Dos", "MAIN/GAMES"),
                                           menu_record("Old", "MAIN/GAMES/DOS"),
                                           program_entry("Doom", "MAIN/GAMES"),
                                           program_entry("Zork", "MAIN/GAMES/DOS/OLD", "secret")};
    const auto dir = ocfg4_test::prepare_directory("menus-password", records);
    const Ocfg4Run r =
        run(dir, "key alt+m\nkey down\nkey enter\nkey alt+d\nkey enter\nkey alt+c\n");
    EXPECT_EQ(r.program.exitCode, 0) << ocfg4_test::describe(r);
    // The refusal lies directly on the menu window, with no question between them, and closing it
    // leaves Games as the current menu.
    expect_screens(r, {{"^INFO_WINDOW OCFG_MENU_WINDOW OCFG_MAIN_WINDOW",
                        "INFO_L1=There are entries with passwords",
                        "INFO_L2=under this menu!  Deletion failed!"},
                       {"^OCFG_MENU_WINDOW OCFG_MAIN_WINDOW", "OCFG_CURRENT_MENU=MAIN/GAMES |"}});
    // All five records have to remain, Doom included: a delete that removed records until it met
    // the password would fail here.
    EXPECT_EQ(ocfg4_test::read_entries(dir), records);
}

TEST(MenuWindow, TwoMenusOfOneNameShareTheirPathAndTheFirstRecordIsTheOneChanged) {
    // Both menus have the path MAIN/TOOLS, and an entry names its menu by path alone, so nothing
    // in the records says which of the two Edit or Zip belongs to.
    const std::vector<EntryRecord> records{menu_record("Tools"),
                                           program_entry("Edit", "MAIN/TOOLS"),
                                           menu_record("Tools"),
                                           program_entry("Zip", "MAIN/TOOLS")};
    // The rename and the delete each get a directory of their own with the same records, so the
    // second run does not start from the result of the first.
    const auto renamed = ocfg4_test::prepare_directory("menus-tools-rename", records);
    const Ocfg4Run rename = run(renamed, "key alt+m\nkey down\nkey enter\nkey alt+r\n" +
                                             clear_field(5) + "type Utils\nkey enter\nkey enter\n");
    EXPECT_EQ(rename.program.exitCode, 0) << ocfg4_test::describe(rename);
    expect_screens(rename, {{"OCFG_MENU_LIST=[MAIN,MAIN/TOOLS,MAIN/TOOLS]"},
                            {"INFO_L1=Menu name changed and set CURRENT."}});
    // The first Tools record becomes Utils, and both entries follow because both carried the old
    // path. The second Tools record keeps its name and is left without entries.
    EXPECT_EQ(ocfg4_test::read_entries(renamed),
              (std::vector<EntryRecord>{menu_record("Utils"), program_entry("Edit", "MAIN/UTILS"),
                                        menu_record("Tools"), program_entry("Zip", "MAIN/UTILS")}));

    const auto deleted = ocfg4_test::prepare_directory("menus-tools-delete", records);
    const Ocfg4Run remove = run(deleted, "key alt+m\nkey down\nkey enter\nkey alt+d\nkey enter\n");
    EXPECT_EQ(remove.program.exitCode, 0) << ocfg4_test::describe(remove);
    // The first Tools record is removed together with both entries, since they share its path; the
    // second menu record is what remains.
    EXPECT_EQ(ocfg4_test::read_entries(deleted), (std::vector<EntryRecord>{menu_record("Tools")}));
}

// A rename to the name of a sibling menu (in any case) gives both one path: the entries of
// both are then listed as one menu's, and nothing else under the sibling changes.
struct SiblingCase {
    // Becomes part of the directory's name and of the test's name, so it has to be unique in the
    // table and made of letters, digits and underscores.
    const char* name;
    int downs;       // the renamed menu's place in the list after MAIN
    int old_length;  // the length of its name, to clear
    // Typed exactly as written; its case is kept in the menu's record, while the paths take it in
    // capitals.
    const char* new_name;
    const char* path;                  // the path both menus then have
    const char* list;                  // the menu window's list afterwards
    const char* entries;               // the entry window's list for that path
    std::vector<EntryRecord> records;  // the file afterwards
};

// Lets the test library and the failure messages show a case as readable text instead of its raw
// bytes.
std::ostream& operator<<(std::ostream& out, const SiblingCase& c) {
    return out << c.name << ": list item " << c.downs << " renamed to " << c.new_name;
}

class MenuWindowSibling : public ::testing::TestWithParam<SiblingCase> {};

TEST_P(MenuWindowSibling, RenameToASiblingsNameListsTheirEntriesTogether) {
    const SiblingCase& c = GetParam();
    const auto dir =
        ocfg4_test::prepare_directory(std::string("menus-sibling-") + c.name, games_tree());
    std::string script = "key alt+m\n";
    for (int k = 0; k < c.downs; ++k) script += "key down\n";
    // After the rename the menu window is opened and closed to record its list, then alt+e opens
    // the entry window for the path that is now current. The script stops there with the window
    // open.
    script += "key enter\nkey alt+r\n" + clear_field(c.old_length) + "type " + c.new_name +
              "\nkey enter\nkey enter\nkey alt+m\nkey alt+c\nkey alt+e\n";
    std::vector<std::string> watch = kWatch;
    watch.emplace_back("OCFG_ENTRY_LIST");
    // Called directly and not through run(), because the script ends in the entry window, where no
    // quit key is sent. That is why the check below asks whether the script was used up and not
    // for an exit code.
    const Ocfg4Run r = ocfg4_test::run_ocfg4(dir, {script, watch, {}, false});
    EXPECT_TRUE(r.program.ScriptExhausted()) << c << "\n" << ocfg4_test::describe(r);
    expect_screens(r, {{"INFO_L1=Menu name changed and set CURRENT."},
                       {"^OCFG_MENU_WINDOW", std::string("OCFG_CURRENT_MENU=") + c.path + " |",
                        std::string("OCFG_MENU_LIST=") + c.list},
                       {"^OCFG_ENTRY_WINDOW", std::string("OCFG_ENTRY_LIST=") + c.entries}});
    // The entry list shows which entries share a path; the records show more, namely that both
    // menu records still exist and that no entry was lost or moved elsewhere.
    EXPECT_EQ(ocfg4_test::read_entries(dir), c.records) << c;
}

// The two cases rename in opposite directions, from the shorter name to the longer and back. In
// both, the path appears twice in the menu list, once for each record, and Doom comes before Pong
// as in the file. Zork is not listed with them because its path goes one level deeper.
INSTANTIATE_TEST_SUITE_P(
    Table, MenuWindowSibling,
    ::testing::Values(
        // Game becomes games: Pong joins Doom; Games and its Dos stay as they were.
        SiblingCase{"game_to_games",
                    2,
                    4,
                    "games",
                    "MAIN/GAMES",
                    "[MAIN,MAIN/GAMES,MAIN/GAMES,MAIN/GAMES/DOS]",
                    "[Doom,Pong]",
                    {menu_record("Games"), menu_record("games"),
                     program_entry("Doom", "MAIN/GAMES"), menu_record("Dos", "MAIN/GAMES"),
                     program_entry("Zork", "MAIN/GAMES/DOS"), program_entry("Pong", "MAIN/GAMES")}},
        // Games becomes Game: Doom and the sub-menu Dos with Zork move beside Pong.
        SiblingCase{"games_to_game",
                    1,
                    5,
                    "Game",
                    "MAIN/GAME",
                    "[MAIN,MAIN/GAME,MAIN/GAME,MAIN/GAME/DOS]",
                    "[Doom,Pong]",
                    {menu_record("Game"), menu_record("Game"), program_entry("Doom", "MAIN/GAME"),
                     menu_record("Dos", "MAIN/GAME"), program_entry("Zork", "MAIN/GAME/DOS"),
                     program_entry("Pong", "MAIN/GAME")}}),
    [](const auto& test) { return std::string(test.param.name); });

// A menu at the fifth level, MAIN/A/B/C/D, can still be renamed and deleted, also when every
// name has 20 characters and the path is as long as a path can be.
struct DeepCase {
    // Used in the directory names and as the test's name, under the same limits as in the table
    // above.
    const char* name;
    std::vector<std::string> names;  // the four menus, each under the one before
    // Kept apart from the four names, so that the tree after the rename can be built from the same
    // case as the tree before it.
    std::string new_name;            // for the fifth level's rename
};

std::ostream& operator<<(std::ostream& out, const DeepCase& c) { return out << c.name; }

// MAIN and the paths of the four levels below it.
std::vector<std::string> deep_paths(const DeepCase& c) {
    // Index 0 is MAIN and index k the path of the k-th menu below it. The names A, b, C, d give
    // MAIN, MAIN/A, MAIN/A/B, MAIN/A/B/C and MAIN/A/B/C/D, so paths[3] is the parent of the fifth
    // level and paths[4] the fifth level itself.
    std::vector<std::string> paths{"MAIN"};
    for (const std::string& name : c.names)
        paths.push_back(paths.back() + "/" + base::ascii_upper(name));
    return paths;
}

// The four menus, an entry at the fifth level and at the fourth, and a sibling of the fifth.
std::vector<EntryRecord> deep_tree(const DeepCase& c, const std::string& fifth) {
    // The fifth level's name is passed in, so one function gives the records before a rename and
    // those expected after it. Its path is therefore built from that argument and not taken from
    // paths[4], which holds the old name. The delete test relies on the order here: the fifth menu
    // and its entry are at indexes 3 and 4.
    const std::vector<std::string> paths = deep_paths(c);
    return {menu_record(c.names[0]),
            menu_record(c.names[1], paths[1]),
            menu_record(c.names[2], paths[2]),
            menu_record(fifth, paths[3]),
            program_entry("Deep", paths[3] + "/" + base::ascii_upper(fifth)),
            program_entry("Mid", paths[3]),
            menu_record("Side", paths[3])};
}

class MenuWindowFifthLevel : public ::testing::TestWithParam<DeepCase> {};

// The list: MAIN, the four levels, the sibling; the fifth level is chosen.
constexpr char kChooseFifth[] = "key alt+m\nkey down\nkey down\nkey down\nkey down\nkey enter\n";

TEST_P(MenuWindowFifthLevel, RenameMovesItsEntries) {
    const DeepCase& c = GetParam();
    const std::vector<std::string> paths = deep_paths(c);
    const auto dir = ocfg4_test::prepare_directory(std::string("menus-deep-rename-") + c.name,
                                                   deep_tree(c, c.names[3]));
    // The key constant is a plain character array, so it is made a string before the literal is
    // added to it. The number of characters to clear follows the old name: 1 in the short case, 20
    // in the longest.
    const Ocfg4Run r = run(dir, std::string(kChooseFifth) + "key alt+r\n" +
                                    clear_field(static_cast<int>(c.names[3].size())) + "type " +
                                    c.new_name + "\nkey enter\nkey enter\nkey alt+m\nkey alt+c\n");
    EXPECT_EQ(r.program.exitCode, 0) << c << "\n" << ocfg4_test::describe(r);
    // For the short case this is MAIN/A/B/C/E.
    const std::string renamed = paths[3] + "/" + base::ascii_upper(c.new_name);
    // The renamed menu keeps its place in the list before SIDE, and the three levels above it keep
    // their paths.
    expect_screens(r, {{"^OCFG_MENU_WINDOW", "OCFG_CURRENT_MENU=" + paths[4] + " |"},
                       {"^OCFG_M_EDIT_WINDOW", "OCFG_MENU_EDIT=" + c.names[3] + " |"},
                       {"INFO_L1=Menu name changed and set CURRENT."},
                       {"^OCFG_MENU_WINDOW", "OCFG_CURRENT_MENU=" + renamed + " |",
                        "OCFG_MENU_LIST=[MAIN," + paths[1] + "," + paths[2] + "," + paths[3] + "," +
                            renamed + "," + paths[3] + "/SIDE]"}});
    // Deep has to follow the menu to its new path, while Mid and Side, which lie in the parent
    // menu, stay as they were.
    EXPECT_EQ(ocfg4_test::read_entries(dir), deep_tree(c, c.new_name)) << c;
}

TEST_P(MenuWindowFifthLevel, DeleteRemovesOnlyItAndItsEntries) {
    const DeepCase& c = GetParam();
    const std::vector<std::string> paths = deep_paths(c);
    const auto dir = ocfg4_test::prepare_directory(std::string("menus-deep-delete-") + c.name,
                                                   deep_tree(c, c.names[3]));
    // One enter is enough after alt+d: it accepts the question, no message follows, and the main
    // window is in front for alt+m.
    const Ocfg4Run r =
        run(dir, std::string(kChooseFifth) + "key alt+d\nkey enter\nkey alt+m\nkey alt+c\n");
    EXPECT_EQ(r.program.exitCode, 0) << c << "\n" << ocfg4_test::describe(r);
    // After the delete the current menu is MAIN, not the parent of the deleted menu, however deep
    // that menu was.
    expect_screens(r, {{"^CHOICE_WINDOW OCFG_MENU_WINDOW", "CHOICE_TEXT=Delete this Menu?",
                        "OCFG_CURRENT_MENU=" + paths[4] + " |"},
                       {"^OCFG_MENU_WINDOW", "OCFG_CURRENT_MENU=MAIN |",
                        "OCFG_MENU_LIST=[MAIN," + paths[1] + "," + paths[2] + "," + paths[3] + "," +
                            paths[3] + "/SIDE]"}});
    std::vector<EntryRecord> left = deep_tree(c, c.names[3]);
    // The end of the range is not included, so this takes out indexes 3 and 4, the fifth menu and
    // Deep. Of the seven records five are left: the three upper menus, Mid and Side.
    left.erase(left.begin() + 3, left.begin() + 5);
    EXPECT_EQ(ocfg4_test::read_entries(dir), left) << c;
}

// In the second case each name has 20 characters, so the fifth level's path has 4 + 4 * 21 = 88,
// before the rename and after it. A buffer too short for that would cut the path, and the entry
// would no longer be found under its menu.
INSTANTIATE_TEST_SUITE_P(Table, MenuWindowFifthLevel,
                         ::testing::Values(DeepCase{"short", {"A", "b", "C", "d"}, "e"},
                                           DeepCase{"longest",
                                                    {"Alphaalphaalphaalpha", "Bravobravobravobravo",
                                                     "Charliecharliecharli",
                                                     "Deltadeltadeltadelta"},
                                                    "Echoechoechoechoecho"}),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
