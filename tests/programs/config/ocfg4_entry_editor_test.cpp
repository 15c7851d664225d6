// The entry editor: adding, editing and deleting entries, with and without passwords, and the
// records each leaves in orbikdat.cfg.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include <filesystem>

#include "tests/programs/config/ocfg4_scenario.h"

namespace ocfg4_test {
namespace {

namespace fs = std::filesystem;

const std::vector<std::string> kEditorFields = {"OCFG_ADD_EDIT_WINDOW",   "OCFG_ADD_EDIT_DESC",
                                                "OCFG_ADD_EDIT_DRIVE",    "OCFG_ADD_EDIT_PATH",
                                                "OCFG_ADD_EDIT_FILENAME", "OCFG_ADD_EDIT_ARG",
                                                "OCFG_ADD_EDIT_PASS",     "OCFG_ADD_EDIT_MENU"};

EntryRecord entry(std::string description, std::string drive, std::string path,
                  std::string filename, std::string arguments, std::string password,
                  std::string menu = "MAIN") {
    return EntryRecord{'c',
                       std::move(description),
                       std::move(drive),
                       std::move(path),
                       std::move(filename),
                       std::move(arguments),
                       std::move(password),
                       std::move(menu),
                       "N"};
}

// One flow of the editor: the records before, the keys, what the screen shows at the end (its
// windows, front first, and texts), and the records after.
struct EditorCase {
    const char* name;
    std::vector<EntryRecord> before;
    const char* script;
    std::vector<std::string> last_screen;
    std::vector<EntryRecord> after;
};

std::ostream& operator<<(std::ostream& out, const EditorCase& c) { return out << c.script; }

class Ocfg4EntryEditor : public ::testing::TestWithParam<EditorCase> {};

TEST_P(Ocfg4EntryEditor, LeavesTheScreenAndTheRecordsAsTheUserMeant) {
    const EditorCase& c = GetParam();
    const fs::path directory = prepare_directory(c.name, c.before);
    Scenario scenario{c.script, kEditorFields, {}, false};
    scenario.watch.push_back("OCFG_ENTRY_MENU");
    scenario.watch.push_back("OCFG_ENTRY_LIST");
    const Ocfg4Run run = run_ocfg4(directory, scenario);
    EXPECT_TRUE(run.program.ScriptExhausted()) << describe(run);
    ASSERT_FALSE(run.screens.empty()) << describe(run);
    const int last = static_cast<int>(run.screens.size()) - 1;
    EXPECT_EQ(run.find(c.last_screen, last), last) << c.script << "\n" << describe(run);
    EXPECT_EQ(read_entries(directory), c.after) << c.script << "\n" << describe(run);
}

const EntryRecord kArcade = entry("Arcade", "c:", "\\games", "arcade.exe", "", "");
const EntryRecord kChess = entry("Chess", "d:", "\\board", "chess.com", "-hard", "");
const EntryRecord kSecret = entry("Secret", "c:", "\\", "diary.bat", "", "Key11chars!");
const EntryRecord kGames = menu_record("Games");

EntryRecord with_arguments(EntryRecord r, std::string arguments) {
    r.arguments = std::move(arguments);
    return r;
}
EntryRecord with_menu(EntryRecord r, std::string menu) {
    r.menu = std::move(menu);
    return r;
}

INSTANTIATE_TEST_SUITE_P(
    Adding, Ocfg4EntryEditor,
    ::testing::Values(
        // The record as typed, in the current menu, with "N" and no password; the editor is
        // emptied for the next entry, and the box's OK hops back to the description.
        EditorCase{"add",
                   {},
                   "key alt+a\ntype Arcade\nkey tab\ntype c:\nkey tab\ntype \\games\nkey tab\n"
                   "type arcade.exe\nkey tab\ntype -fast\nkey alt+v\n"
                   "expect-window INFO_WINDOW\nkey enter\ntype X\n",
                   {"^OCFG_ADD_EDIT_WINDOW OCFG_MAIN_WINDOW | focus=OCFG_ADD_EDIT_DESC",
                    "OCFG_ADD_EDIT_DESC=X |", "OCFG_ADD_EDIT_DRIVE= |", "OCFG_ADD_EDIT_PATH= |",
                    "OCFG_ADD_EDIT_FILENAME= |", "OCFG_ADD_EDIT_ARG= |", "OCFG_ADD_EDIT_PASS= |",
                    "OCFG_ADD_EDIT_MENU=MAIN"},
                   {with_arguments(kArcade, "-fast")}},
        EditorCase{"add_message",
                   {},
                   "key alt+a\ntype Arcade\nkey tab\ntype c:\nkey alt+v\n",
                   {"^INFO_WINDOW OCFG_ADD_EDIT_WINDOW OCFG_MAIN_WINDOW",
                    "INFO_L1=New Orbik Entry Added!",
                    "INFO_L2=Use CANCEL if finished Adding Entries."},
                   {entry("Arcade", "c:", "", "", "", "")}},
        // Characters of a host keyboard layout enter their code page 437 bytes; one that code
        // page 437 lacks (the euro sign) is dropped.
        EditorCase{"add_code_page_437",
                   {},
                   "key alt+a\ntype Caf\u00e9 M\u00fcller \u00df\u00a3\u00f1\u20ac!\nkey tab\n"
                   "type c:\nkey alt+v\n",
                   {"^INFO_WINDOW OCFG_ADD_EDIT_WINDOW OCFG_MAIN_WINDOW",
                    "INFO_L1=New Orbik Entry Added!"},
                   {entry("Caf\x82 M\x81ller \xe1\x9c\xa4!", "c:", "", "", "", "")}},
        // With both fields empty only the description is named; nothing is written.
        EditorCase{"blank_description",
                   {},
                   "key alt+a\nkey alt+v\n",
                   {"^INFO_WINDOW OCFG_ADD_EDIT_WINDOW", "INFO_L1=Entry cannot be saved if",
                    "INFO_L2=Description field is blank!"},
                   {}},
        EditorCase{"blank_drive",
                   {},
                   "key alt+a\ntype Arcade\nkey tab\nkey tab\nkey tab\ntype arcade.exe\n"
                   "key alt+v\n",
                   {"^INFO_WINDOW OCFG_ADD_EDIT_WINDOW", "INFO_L1=Entry cannot be saved without",
                    "INFO_L2=a specified File!"},
                   {}},
        EditorCase{"refusal_keeps_editor",
                   {},
                   "key alt+a\nkey alt+v\nkey enter\n",
                   {"^OCFG_ADD_EDIT_WINDOW OCFG_MAIN_WINDOW |"},
                   {}},
        // A password set for the first entry is not carried to the second.
        EditorCase{"two_entries",
                   {},
                   "key alt+a\ntype One\nkey tab\ntype c:\nkey alt+p\nkey alt+s\ntype pw\n"
                   "key tab\ntype pw\nkey enter\nkey enter\nkey alt+v\nkey enter\n"
                   "type Two\nkey tab\ntype c:\nkey alt+v\nkey enter\n",
                   {"^OCFG_ADD_EDIT_WINDOW OCFG_MAIN_WINDOW", "OCFG_ADD_EDIT_PASS= |"},
                   {entry("One", "c:", "", "", "", "pw"), entry("Two", "c:", "", "", "", "")}},
        // The added entry goes into the menu chosen in the editor, which stays current.
        EditorCase{"add_into_chosen_menu",
                   {kGames},
                   "key alt+a\ntype Pinball\nkey tab\ntype c:\nkey alt+m\nkey down\nkey enter\n"
                   "key alt+v\nkey enter\nkey alt+c\nkey alt+a\n",
                   {"^OCFG_ADD_EDIT_WINDOW OCFG_MAIN_WINDOW", "OCFG_ADD_EDIT_MENU=MAIN/GAMES"},
                   {kGames, entry("Pinball", "c:", "", "", "", "", "MAIN/GAMES")}},
        // The password of an entry opened for editing is not carried into the next Add.
        EditorCase{"add_after_edit_with_password",
                   {kSecret},
                   "key alt+e\nkey enter\ntype Key11chars!\nkey enter\nkey alt+c\nkey alt+c\n"
                   "key alt+a\ntype New\nkey tab\ntype c:\nkey alt+v\nkey enter\n",
                   {"^OCFG_ADD_EDIT_WINDOW OCFG_MAIN_WINDOW |", "OCFG_ADD_EDIT_PASS= |"},
                   {kSecret, entry("New", "c:", "", "", "", "")}},
        EditorCase{"cancel_add",
                   {kArcade},
                   "key alt+a\ntype Other\nkey alt+c\n",
                   {"^OCFG_MAIN_WINDOW |"},
                   {kArcade}}),
    [](const auto& test) { return std::string(test.param.name); });

INSTANTIATE_TEST_SUITE_P(
    Editing, Ocfg4EntryEditor,
    ::testing::Values(
        // The chosen record is rewritten in place; the box closes the editor and the entry
        // window with it.
        EditorCase{"edit",
                   {kArcade, kGames, kChess},
                   "key alt+e\nkey down\nkey enter\nexpect-window OCFG_ADD_EDIT_WINDOW\n"
                   "key tab\nkey tab\nkey tab\nkey tab\nkey end\ntype  -easy\nkey alt+v\n",
                   {"^INFO_WINDOW OCFG_ADD_EDIT_WINDOW OCFG_ENTRY_WINDOW OCFG_MAIN_WINDOW",
                    "INFO_L1=Orbik Entry Re-Saved!", "INFO_L2= |"},
                   {kArcade, kGames, with_arguments(kChess, "-hard -easy")}},
        EditorCase{"edit_filled",
                   {kArcade, kChess},
                   "key alt+e\nkey down\nkey enter\n",
                   {"^OCFG_ADD_EDIT_WINDOW OCFG_ENTRY_WINDOW OCFG_MAIN_WINDOW",
                    "OCFG_ADD_EDIT_WINDOW=Edit Entry", "OCFG_ADD_EDIT_DESC=Chess",
                    "OCFG_ADD_EDIT_DRIVE=d:", "OCFG_ADD_EDIT_PATH=\\board",
                    "OCFG_ADD_EDIT_FILENAME=chess.com", "OCFG_ADD_EDIT_ARG=-hard",
                    "OCFG_ADD_EDIT_PASS= |", "OCFG_ADD_EDIT_MENU=MAIN"},
                   {kArcade, kChess}},
        EditorCase{"edit_closes_two",
                   {kArcade, kChess},
                   "key alt+e\nkey enter\nkey alt+v\nkey enter\n",
                   {"^OCFG_MAIN_WINDOW |"},
                   {kArcade, kChess}},
        // With a password: the prompt first; the editor shows "SET"; the box closes three.
        EditorCase{"edit_password",
                   {kSecret},
                   "key alt+e\nkey enter\nexpect-window PASSWORD_WINDOW\ntype Key11chars!\n"
                   "key enter\n",
                   {"^OCFG_ADD_EDIT_WINDOW PASSWORD_WINDOW OCFG_ENTRY_WINDOW OCFG_MAIN_WINDOW",
                    "OCFG_ADD_EDIT_DESC=Secret", "OCFG_ADD_EDIT_PASS=SET"},
                   {kSecret}},
        EditorCase{"edit_password_saved",
                   {kSecret},
                   "key alt+e\nkey enter\ntype Key11chars!\nkey enter\nkey alt+v\nkey enter\n",
                   {"^OCFG_MAIN_WINDOW |"},
                   {kSecret}},
        // Cancel closes the editor and the prompt beneath it; the entry window stays.
        EditorCase{"edit_password_cancel",
                   {kSecret},
                   "key alt+e\nkey enter\ntype Key11chars!\nkey enter\nkey alt+c\n",
                   {"^OCFG_ENTRY_WINDOW OCFG_MAIN_WINDOW |"},
                   {kSecret}},
        EditorCase{"wrong_password",
                   {kSecret},
                   "key alt+e\nkey enter\ntype key11chars!\nkey enter\n",
                   {"^INFO_WINDOW PASSWORD_WINDOW OCFG_ENTRY_WINDOW", "INFO_L1=Invalid Password!",
                    "INFO_L2=Access Denied"},
                   {kSecret}},
        EditorCase{"wrong_password_ok",
                   {kSecret},
                   "key alt+e\nkey enter\ntype nope\nkey enter\nkey enter\n",
                   {"^OCFG_ENTRY_WINDOW OCFG_MAIN_WINDOW |"},
                   {kSecret}},
        // Another menu chosen for the entry: the same record, now in that menu.
        EditorCase{"edit_into_other_menu",
                   {kGames, kArcade},
                   "key alt+e\nkey enter\nkey alt+m\nkey down\nkey enter\nkey alt+v\nkey enter\n",
                   {"^OCFG_MAIN_WINDOW |"},
                   {kGames, with_menu(kArcade, "MAIN/GAMES")}},
        // The menu chooser left without a choice: the re-save still rewrites the chosen
        // record, although the chooser's walk left the file on the menu record.
        EditorCase{
            "chooser_cancelled",
            {kArcade, kChess, kGames},
            "key alt+e\nkey down\nkey enter\nkey alt+m\nexpect-window OCFG_ML_LIST\n"
            "key alt+c\nkey alt+s\nkey tab\nkey tab\nkey tab\nkey tab\nkey end\ntype  -easy\n"
            "key alt+v\nkey enter\n",
            {"^OCFG_MAIN_WINDOW |"},
            {kArcade, with_arguments(kChess, "-hard -easy"), kGames}},
        // An earlier record whose description is the same (in another menu) or begins with
        // the chosen one's is never edited in its place.
        EditorCase{"same_description_elsewhere",
                   {with_menu(kChess, "MAIN/GAMES"),
                    entry("Chess Master", "c:", "\\", "cm.exe", "", ""), kChess},
                   "key alt+e\nkey down\nkey enter\nkey tab\nkey tab\nkey tab\nkey tab\n"
                   "key end\ntype  -easy\nkey alt+v\nkey enter\n",
                   {"^OCFG_MAIN_WINDOW |"},
                   {with_menu(kChess, "MAIN/GAMES"),
                    entry("Chess Master", "c:", "\\", "cm.exe", "", ""),
                    with_arguments(kChess, "-hard -easy")}}),
    [](const auto& test) { return std::string(test.param.name); });

INSTANTIATE_TEST_SUITE_P(
    Deleting, Ocfg4EntryEditor,
    ::testing::Values(EditorCase{"delete_question",
                                 {kArcade, kChess},
                                 "key alt+d\nkey down\nkey enter\n",
                                 {"^CHOICE_WINDOW OCFG_ENTRY_WINDOW OCFG_MAIN_WINDOW",
                                  "CHOICE_TEXT=Delete Orbik Entry?"},
                                 {kArcade, kChess}},
                      // OK deletes and packs; the message closes the question and the entry window.
                      EditorCase{"delete",
                                 {kArcade, kGames, kChess},
                                 "key alt+d\nkey enter\nkey enter\n",
                                 {"^INFO_WINDOW CHOICE_WINDOW OCFG_ENTRY_WINDOW OCFG_MAIN_WINDOW",
                                  "INFO_L1=Orbik Entry Deleted!", "INFO_L2= |"},
                                 {kGames, kChess}},
                      EditorCase{"delete_closes",
                                 {kArcade, kChess},
                                 "key alt+d\nkey down\nkey enter\nkey enter\nkey enter\n",
                                 {"^OCFG_MAIN_WINDOW |"},
                                 {kArcade}},
                      EditorCase{"delete_cancel",
                                 {kArcade, kChess},
                                 "key alt+d\nkey enter\nkey alt+c\n",
                                 {"^OCFG_ENTRY_WINDOW OCFG_MAIN_WINDOW |"},
                                 {kArcade, kChess}},
                      // The only record deleted: the file is empty and the next Edit refuses.
                      EditorCase{"delete_only_then_edit",
                                 {kSecret},
                                 "key alt+d\nkey enter\ntype Key11chars!\nkey enter\n"
                                 "expect-window CHOICE_WINDOW\nkey enter\nkey enter\nkey alt+e\n",
                                 {"^INFO_WINDOW OCFG_MAIN_WINDOW |",
                                  "INFO_L1=There are no Orbik entries to"},
                                 {}},
                      EditorCase{"delete_password_cancel",
                                 {kSecret},
                                 "key alt+d\nkey enter\ntype Key11chars!\nkey enter\nkey alt+c\n",
                                 {"^OCFG_ENTRY_WINDOW OCFG_MAIN_WINDOW |"},
                                 {kSecret}},
                      EditorCase{"delete_same_description_elsewhere",
                                 {with_menu(kChess, "MAIN/GAMES"), kArcade, kChess},
                                 "key alt+d\nkey down\nkey enter\nkey enter\nkey enter\n",
                                 {"^OCFG_MAIN_WINDOW |"},
                                 {with_menu(kChess, "MAIN/GAMES"), kArcade}},
                      EditorCase{"entry_window_close",
                                 {kArcade},
                                 "key alt+e\nkey alt+c\n",
                                 {"^OCFG_MAIN_WINDOW |"},
                                 {kArcade}},
                      // The entry window's menu button lists the entries of the menu chosen there.
                      EditorCase{"entry_window_menu",
                                 {kGames, kArcade, with_menu(kChess, "MAIN/GAMES")},
                                 "key alt+d\nkey alt+m\nkey down\nkey enter\n",
                                 {"^OCFG_ENTRY_WINDOW OCFG_MAIN_WINDOW |",
                                  "OCFG_ENTRY_MENU=MAIN/GAMES |", "OCFG_ENTRY_LIST=[Chess]"},
                                 {kGames, kArcade, with_menu(kChess, "MAIN/GAMES")}}),
    [](const auto& test) { return std::string(test.param.name); });

// A password removed in the editor and the entry saved again: no byte of it stays in the file.
TEST(Ocfg4EntryEditorBytes, ARemovedPasswordLeavesNothingBehind) {
    const fs::path directory = prepare_directory("removed_password_bytes", {kSecret});
    const Ocfg4Run run =
        run_ocfg4(directory,
                  {"key alt+e\nkey enter\ntype Key11chars!\nkey enter\nkey alt+p\nkey alt+r\n"
                   "key enter\nkey enter\nkey alt+v\nkey enter\n",
                   {},
                   {},
                   false});
    EXPECT_TRUE(run.program.ScriptExhausted()) << describe(run);
    EntryRecord without = kSecret;
    without.password = "";
    EXPECT_EQ(read_entries(directory), std::vector<EntryRecord>{without}) << describe(run);
    std::ifstream in(directory / "orbikdat.cfg", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(bytes.find("ey11"), std::string::npos);
}

}  // namespace
}  // namespace ocfg4_test
