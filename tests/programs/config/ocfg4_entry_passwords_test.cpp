// The password and set-password windows of the entry editor: every answer, what stays open,
// and the password the entry is then saved with.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/programs/config/ocfg4_scenario.h"

namespace ocfg4_test {
namespace {

namespace fs = std::filesystem;

// The editor of a new entry "Game" on c:, ready to be saved.
constexpr char kNewEntry[] = "key alt+a\ntype Game\nkey tab\ntype c:\n";
// Opens the password window and in it the set-password window. A case that names a saved
// password ends in the editor, whose save then shows what the entry keeps.
constexpr char kSetWindow[] = "key alt+p\nkey alt+s\n";

struct PasswordCase {
    const char* name;
    std::string script;                    // after kNewEntry
    std::vector<std::string> last_screen;  // parts of the screen after the script
    const char* saved;  // the password saved with the entry afterwards; null: not saved
};

std::ostream& operator<<(std::ostream& out, const PasswordCase& c) { return out << c.script; }

class Ocfg4EntryPasswords : public ::testing::TestWithParam<PasswordCase> {};

TEST_P(Ocfg4EntryPasswords, AnswerAndKeepTheEntryPassword) {
    const PasswordCase& c = GetParam();
    const fs::path directory = prepare_directory(c.name);
    std::string script = kNewEntry + c.script;
    const Ocfg4Run run = run_ocfg4(directory, {script, {"OCFG_ADD_EDIT_PASS"}, {}, false});
    EXPECT_TRUE(run.program.ScriptExhausted()) << describe(run);
    ASSERT_FALSE(run.screens.empty()) << describe(run);
    const int last = static_cast<int>(run.screens.size()) - 1;
    EXPECT_EQ(run.find(c.last_screen, last), last) << script << "\n" << describe(run);
    if (c.saved == nullptr) return;
    // Save from the editor, then look at the record.
    const fs::path saved_directory = prepare_directory(std::string(c.name) + "_saved");
    script += "key alt+v\n";
    const Ocfg4Run saving = run_ocfg4(saved_directory, {script, {}, {}, false});
    const std::vector<EntryRecord> records = read_entries(saved_directory);
    ASSERT_EQ(records.size(), 1u) << script << "\n" << describe(saving);
    EXPECT_EQ(records[0].password, c.saved) << script;
}

const std::string kSet =
    std::string(kSetWindow) + "type pw\nkey tab\ntype pw\nkey enter\nkey enter\n";

INSTANTIATE_TEST_SUITE_P(
    Table, Ocfg4EntryPasswords,
    ::testing::Values(
        PasswordCase{"window",
                     "key alt+p\n",
                     {"^OCFG_PASSWORD_WINDOW OCFG_ADD_EDIT_WINDOW", "focus=OCFG_PASSWORD_SET"},
                     nullptr},
        PasswordCase{"set_window",
                     kSetWindow,
                     {"^OCFG_PASSSET_WINDOW OCFG_PASSWORD_WINDOW OCFG_ADD_EDIT_WINDOW",
                      "focus=OCFG_PASSWORD_1"},
                     nullptr},
        PasswordCase{"set_message",
                     std::string(kSetWindow) + "type pw\nkey tab\ntype pw\nkey enter\n",
                     {"^INFO_WINDOW OCFG_PASSSET_WINDOW OCFG_PASSWORD_WINDOW",
                      "INFO_L1=Password set!", "INFO_L2= |"},
                     nullptr},
        // OK closes the box and both password windows; the editor says "SET".
        PasswordCase{"set",
                     kSet,
                     {"^OCFG_ADD_EDIT_WINDOW OCFG_MAIN_WINDOW |", "OCFG_ADD_EDIT_PASS=SET"},
                     "pw"},
        PasswordCase{"set_by_ok_button",
                     std::string(kSetWindow) + "type pw\nkey tab\ntype pw\nkey alt+o\nkey enter\n",
                     {"^OCFG_ADD_EDIT_WINDOW OCFG_MAIN_WINDOW |", "OCFG_ADD_EDIT_PASS=SET"},
                     "pw"},
        // Eleven characters stay whole.
        PasswordCase{"eleven",
                     std::string(kSetWindow) +
                         "type Abcdefghijk\nkey tab\ntype Abcdefghijk\nkey enter\nkey enter\n",
                     {"OCFG_ADD_EDIT_PASS=SET"},
                     "Abcdefghijk"},
        PasswordCase{"differ_in_case",
                     std::string(kSetWindow) + "type pw\nkey tab\ntype pW\nkey enter\n",
                     {"^INFO_WINDOW OCFG_PASSSET_WINDOW", "INFO_L1=Passwords DO NOT match!",
                      "INFO_L2=Try again"},
                     nullptr},
        // The box closes the set-password window with it: back at the password window.
        PasswordCase{"differ_ok",
                     std::string(kSetWindow) + "type pw\nkey tab\ntype pW\nkey enter\nkey enter\n",
                     {"^OCFG_PASSWORD_WINDOW OCFG_ADD_EDIT_WINDOW", "OCFG_ADD_EDIT_PASS= |"},
                     nullptr},
        PasswordCase{"one_empty",
                     std::string(kSetWindow) + "type pw\nkey tab\nkey enter\n",
                     {"^INFO_WINDOW OCFG_PASSSET_WINDOW", "INFO_L1=Passwords DO NOT match!"},
                     nullptr},
        PasswordCase{"both_empty",
                     std::string(kSetWindow) + "key tab\nkey enter\n",
                     {"^INFO_WINDOW OCFG_PASSSET_WINDOW", "INFO_L1=Invalid Password!",
                      "INFO_L2=Try again"},
                     nullptr},
        PasswordCase{"set_window_cancel",
                     std::string(kSetWindow) + "type pw\nkey alt+c\n",
                     {"^OCFG_PASSWORD_WINDOW OCFG_ADD_EDIT_WINDOW"},
                     nullptr},
        PasswordCase{"already_set",
                     kSet + "key alt+p\nkey alt+s\n",
                     {"^INFO_WINDOW OCFG_PASSWORD_WINDOW OCFG_ADD_EDIT_WINDOW",
                      "INFO_L1=This is alredy a password", "INFO_L2=set!"},
                     nullptr},
        PasswordCase{"already_set_ok",
                     kSet + "key alt+p\nkey alt+s\nkey enter\n",
                     {"^OCFG_PASSWORD_WINDOW OCFG_ADD_EDIT_WINDOW"},
                     nullptr},
        PasswordCase{"remove_none",
                     "key alt+p\nkey alt+r\n",
                     {"^INFO_WINDOW OCFG_PASSWORD_WINDOW", "INFO_L1=This is no password to",
                      "INFO_L2=remove!"},
                     nullptr},
        PasswordCase{"remove_question",
                     kSet + "key alt+p\nkey alt+r\n",
                     {"^CHOICE_WINDOW OCFG_PASSWORD_WINDOW", "CHOICE_TEXT=Remove password?"},
                     nullptr},
        PasswordCase{"remove_cancel",
                     kSet + "key alt+p\nkey alt+r\nkey alt+c\n",
                     {"^OCFG_PASSWORD_WINDOW OCFG_ADD_EDIT_WINDOW", "OCFG_ADD_EDIT_PASS=SET"},
                     nullptr},
        PasswordCase{"removed_message",
                     kSet + "key alt+p\nkey alt+r\nkey enter\n",
                     {"^INFO_WINDOW CHOICE_WINDOW OCFG_PASSWORD_WINDOW",
                      "INFO_L1=Password Removed!"},
                     nullptr},
        // The box closes the question and the password window; the editor shows nothing.
        PasswordCase{"removed",
                     kSet + "key alt+p\nkey alt+r\nkey enter\nkey enter\n",
                     {"^OCFG_ADD_EDIT_WINDOW OCFG_MAIN_WINDOW |", "OCFG_ADD_EDIT_PASS= |"},
                     ""},
        // Removed and set again: the new one replaces it.
        PasswordCase{"replaced",
                     kSet + "key alt+p\nkey alt+r\nkey enter\nkey enter\nkey alt+p\nkey alt+s\n"
                            "type new\nkey tab\ntype new\nkey enter\nkey enter\n",
                     {"OCFG_ADD_EDIT_PASS=SET"},
                     "new"},
        PasswordCase{
            "close", "key alt+p\nkey alt+c\n", {"^OCFG_ADD_EDIT_WINDOW OCFG_MAIN_WINDOW |"}, ""}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace ocfg4_test
