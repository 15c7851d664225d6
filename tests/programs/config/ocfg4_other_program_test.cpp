// Another program writes the entry file while ocfg4 has an entry or a menu open for a change:
// it deletes and packs, sorts, changes or removes records between the choice and the save,
// delete, rename or menu delete. ocfg4 then changes the record the user chose, wherever it is
// now, or none (saying why): no other record is overwritten, nothing is lost or doubled.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "store/data_files.h"
#include "tests/programs/config/ocfg4_scenario.h"

namespace ocfg4_test {
namespace {

EntryRecord entry(std::string description, std::string arguments = "", std::string menu = "MAIN") {
    EntryRecord r = program_entry(std::move(description), std::move(menu));
    r.arguments = std::move(arguments);
    return r;
}

const EntryRecord kArcade = entry("Arcade");
const EntryRecord kChess = entry("Chess", "-hard");
const EntryRecord kDarts = entry("Darts");
const EntryRecord kEagle = entry("Eagle");
const EntryRecord kGames = menu_record("Games");
const EntryRecord kDoom = entry("Doom", "", "MAIN/GAMES");

EntryRecord with_arguments(EntryRecord r, std::string arguments) {
    r.arguments = std::move(arguments);
    return r;
}

// The other program: its own handle on the entry file, for one change. Runs in ocfg4's child,
// whose current directory is the scratch directory.
void other_program(const std::function<void(RecordFile&)>& change) {
    RecordFile file;
    file.open(ENTRY_FILE_NAME);
    define_entry_fields(file, RF_NO_READ);
    change(file);
    file.close();
}

// Reads the first record of that description; false when there is none.
bool read_record(RecordFile& file, const std::string& description) {
    file.rewind(RF_NO_READ);
    while (file.next() == RF_OK) {
        if (field_text(file, MenuEntryRecord::description) == description) return true;
    }
    return false;
}

Interlude deletes(std::vector<std::string> when, std::string description) {
    return {std::move(when), [description] {
                other_program([&](RecordFile& file) {
                    if (read_record(file, description)) file.mark_deleted();
                    file.pack(RF_NO_READ);
                });
            }};
}

Interlude sorts(std::vector<std::string> when, std::int16_t order) {
    return {std::move(when), [order] {
                other_program([&](RecordFile& file) {
                    file.sort(RF_NO_READ, MenuEntryRecord::description, 0, 0, order);
                });
            }};
}

// Rewrites one field of a record in place, as another editor saving it does.
Interlude changes(std::vector<std::string> when, std::string description,
                  MenuEntryRecord::Field field, std::string value) {
    return {std::move(when), [description, field, value] {
                other_program([&](RecordFile& file) {
                    if (!read_record(file, description)) return;
                    file.put_field(field, value.c_str());
                    file.save(RF_REWRITE);
                });
            }};
}

Interlude appends(std::vector<std::string> when, EntryRecord record) {
    return {std::move(when), [record] {
                other_program([&](RecordFile& file) {
                    EntryValues values;
                    values[MenuEntryRecord::description] = record.description;
                    values[MenuEntryRecord::drive] = record.drive;
                    values[MenuEntryRecord::path] = record.path;
                    values[MenuEntryRecord::filename] = record.filename;
                    values[MenuEntryRecord::arguments] = record.arguments;
                    values[MenuEntryRecord::password] = record.password;
                    values[MenuEntryRecord::menu] = record.menu;
                    values[MenuEntryRecord::is_menu] = record.is_menu;
                    put_entry_values(file, values);
                    file.save(RF_APPEND);
                });
            }};
}

// Another program holds the file's lock from one turn until its next (holds(), then
// lets_go()): ocfg4's writes wait about a second, are refused, and go through once it lets go.
RecordFile& holding_program() {
    static RecordFile file;
    return file;
}
Interlude holds(std::vector<std::string> when) {
    return {std::move(when), [] {
                holding_program().open(ENTRY_FILE_NAME);
                define_entry_fields(holding_program(), RF_NO_READ);
                holding_program().lock();
            }};
}
const std::vector<std::string> kBusyBox{"^INFO_WINDOW", "INFO_L1=Another program is using the |",
                                        "INFO_L2=file.  Please try again later."};
Interlude lets_go() {
    return {kBusyBox, [] {
                holding_program().unlock();
                holding_program().close();
            }};
}

// The second entry of MAIN opened for editing, " -easy" added to its arguments (the other
// program acts once the field shows it).
const char kEditSecond[] =
    "key alt+e\nkey down\nkey enter\nexpect-window OCFG_ADD_EDIT_WINDOW\n"
    "key tab\nkey tab\nkey tab\nkey tab\nkey end\ntype  -easy\n";
const std::vector<std::string> kEdited{"OCFG_ADD_EDIT_ARG=-hard -easy"};
// The second entry of MAIN asked to be deleted (the other program acts at the question).
const char kDeleteSecond[] = "key alt+d\nkey down\nkey enter\nexpect-window CHOICE_WINDOW\n";
const std::vector<std::string> kAsked{"CHOICE_TEXT=Delete Orbik Entry?"};
// The menu MAIN/GAMES (second in the menu window's list) renamed to Play, or asked to be
// deleted.
const std::string kRenameGames =
    "key alt+m\nkey down\nkey enter\nkey alt+r\n" + clear_field(5) + "type Play\n";
const std::vector<std::string> kRenaming{"OCFG_MENU_EDIT=Play |"};
const char kDeleteGames[] = "key alt+m\nkey down\nkey enter\nkey alt+d\n";
const std::vector<std::string> kMenuAsked{"CHOICE_TEXT=Delete this Menu?"};

// The boxes of a file replaced meanwhile (another try then finds the record where it is now)
// and of a record changed or removed meanwhile.
const std::vector<std::string> kReplacedBox{"^INFO_WINDOW", "INFO_L1=Another program changed the |",
                                            "INFO_L2=file.  Please try again."};
std::vector<std::string> gone_box(const char* what) {
    return {"^INFO_WINDOW", "INFO_L1=Another program changed or |",
            std::string("INFO_L2=removed this ") + what + ". |"};
}

struct OtherProgramCase {
    const char* name;
    std::vector<EntryRecord> before;
    std::string script;
    std::vector<Interlude> others;                  // the other program's turns, in order
    std::vector<std::vector<std::string>> screens;  // seen in this order
    EntryRecord untouched;                          // in the file exactly once, as it is here
    std::vector<EntryRecord> after;                 // the file's records, exactly
};

std::ostream& operator<<(std::ostream& out, const OtherProgramCase& c) { return out << c.name; }

class Ocfg4OtherProgram : public ::testing::TestWithParam<OtherProgramCase> {};

TEST_P(Ocfg4OtherProgram, ChangesTheChosenRecordOrNone) {
    const OtherProgramCase& c = GetParam();
    const auto directory = prepare_directory(std::string("other-") + c.name, c.before);
    const Scenario scenario{c.script,
                            {"OCFG_ADD_EDIT_ARG", "OCFG_ENTRY_LIST", "OCFG_MENU_EDIT",
                             "OCFG_CURRENT_MENU"},
                            {},
                            false};
    const Ocfg4Run run = run_ocfg4(directory, scenario, {}, {}, c.others);
    EXPECT_TRUE(run.program.ScriptExhausted()) << describe(run);
    int from = 0;
    for (const auto& parts : c.screens) {
        const int at = run.find(parts, from);
        EXPECT_GE(at, 0) << "after screen " << from << ", no screen with " << parts.front()
                         << (parts.size() > 1 ? " " + parts[1] : "") << "\n"
                         << describe(run);
        if (at < 0) break;
        from = at;
    }
    const std::vector<EntryRecord> records = read_entries(directory);
    EXPECT_EQ(std::count(records.begin(), records.end(), c.untouched), 1)
        << c.untouched << " changed, lost or doubled\n"
        << describe(run);
    EXPECT_EQ(records, c.after) << describe(run);
}

INSTANTIATE_TEST_SUITE_P(
    Entries, Ocfg4OtherProgram,
    ::testing::Values(
        // Chess is edited; the other program deletes Arcade and packs. The save finds the file
        // replaced; the next one rewrites Chess where it is now, not the record now second.
        OtherProgramCase{"edit_after_pack",
                         {kArcade, kChess, kDarts, kEagle},
                         std::string(kEditSecond) +
                             "key alt+v\nexpect-window INFO_WINDOW\nkey enter\nkey alt+v\n"
                             "key enter\n",
                         {deletes(kEdited, "Arcade")},
                         {kReplacedBox,
                          {"^OCFG_ADD_EDIT_WINDOW OCFG_ENTRY_WINDOW", "-hard -easy"},
                          {"^INFO_WINDOW", "INFO_L1=Orbik Entry Re-Saved!"},
                          {"^OCFG_MAIN_WINDOW |"}},
                         kDarts,
                         {with_arguments(kChess, "-hard -easy"), kDarts, kEagle}},
        OtherProgramCase{"edit_after_sort",
                         {kArcade, kChess, kDarts, kEagle},
                         std::string(kEditSecond) +
                             "key alt+v\nexpect-window INFO_WINDOW\nkey enter\nkey alt+v\n"
                             "key enter\n",
                         {sorts(kEdited, RF_DESCENDING)},
                         {kReplacedBox,
                          {"^INFO_WINDOW", "INFO_L1=Orbik Entry Re-Saved!"},
                          {"^OCFG_MAIN_WINDOW |"}},
                         kDarts,
                         {kEagle, kDarts, with_arguments(kChess, "-hard -easy"), kArcade}},
        // The other program holds the file at the save: refused, nothing written; the next
        // save goes through once it has let go.
        OtherProgramCase{
            "edit_while_busy",
            {kArcade, kChess, kDarts, kEagle},
            std::string(kEditSecond) +
                "key alt+v\nexpect-window INFO_WINDOW\nkey enter\nkey alt+v\n"
                "key enter\n",
            {holds(kEdited), lets_go()},
            {kBusyBox, {"^INFO_WINDOW", "INFO_L1=Orbik Entry Re-Saved!"}, {"^OCFG_MAIN_WINDOW |"}},
            kDarts,
            {kArcade, with_arguments(kChess, "-hard -easy"), kDarts, kEagle}},
        // Changed in place by the other program: ocfg4 writes nothing over its change, closes
        // the editor and lists the entries afresh.
        OtherProgramCase{"edit_of_changed_entry",
                         {kArcade, kChess, kDarts, kEagle},
                         std::string(kEditSecond) + "key alt+v\nkey enter\n",
                         {changes(kEdited, "Chess", MenuEntryRecord::arguments, "-pro")},
                         {gone_box("entry"),
                          {"^OCFG_ENTRY_WINDOW OCFG_MAIN_WINDOW",
                           "OCFG_ENTRY_LIST=[Arcade,Chess,Darts,Eagle]"}},
                         with_arguments(kChess, "-pro"),
                         {kArcade, with_arguments(kChess, "-pro"), kDarts, kEagle}},
        OtherProgramCase{"edit_of_removed_entry",
                         {kArcade, kChess, kDarts, kEagle},
                         std::string(kEditSecond) +
                             "key alt+v\nexpect-window INFO_WINDOW\nkey enter\nkey alt+v\n"
                             "key enter\n",
                         {deletes(kEdited, "Chess")},
                         {kReplacedBox,
                          gone_box("entry"),
                          {"^OCFG_ENTRY_WINDOW OCFG_MAIN_WINDOW",
                           "OCFG_ENTRY_LIST=[Arcade,Darts,Eagle]"}},
                         kDarts,
                         {kArcade, kDarts, kEagle}},
        // Chess is to be deleted; the other program deletes Arcade and packs: the OK after the
        // box deletes Chess, not Darts.
        OtherProgramCase{"delete_after_pack",
                         {kArcade, kChess, kDarts, kEagle},
                         std::string(kDeleteSecond) +
                             "key enter\nexpect-window INFO_WINDOW\nkey enter\n"
                             "expect-window CHOICE_WINDOW\nkey enter\nkey enter\n",
                         {deletes(kAsked, "Arcade")},
                         {kReplacedBox,
                          {"^CHOICE_WINDOW OCFG_ENTRY_WINDOW"},
                          {"^INFO_WINDOW", "INFO_L1=Orbik Entry Deleted!"},
                          {"^OCFG_MAIN_WINDOW |"}},
                         kDarts,
                         {kDarts, kEagle}},
        OtherProgramCase{"delete_after_sort",
                         {kArcade, kChess, kDarts, kEagle},
                         std::string(kDeleteSecond) +
                             "key enter\nexpect-window INFO_WINDOW\nkey enter\n"
                             "expect-window CHOICE_WINDOW\nkey enter\nkey enter\n",
                         {sorts(kAsked, RF_DESCENDING)},
                         {kReplacedBox,
                          {"^INFO_WINDOW", "INFO_L1=Orbik Entry Deleted!"},
                          {"^OCFG_MAIN_WINDOW |"}},
                         kDarts,
                         {kEagle, kDarts, kArcade}},
        OtherProgramCase{"delete_of_changed_entry",
                         {kArcade, kChess, kDarts, kEagle},
                         std::string(kDeleteSecond) + "key enter\nkey enter\n",
                         {changes(kAsked, "Chess", MenuEntryRecord::arguments, "-pro")},
                         {gone_box("entry"),
                          {"^OCFG_ENTRY_WINDOW OCFG_MAIN_WINDOW",
                           "OCFG_ENTRY_LIST=[Arcade,Chess,Darts,Eagle]"}},
                         with_arguments(kChess, "-pro"),
                         {kArcade, with_arguments(kChess, "-pro"), kDarts, kEagle}},
        OtherProgramCase{
            "delete_of_removed_entry",
            {kArcade, kChess, kDarts, kEagle},
            std::string(kDeleteSecond) + "key enter\nexpect-window INFO_WINDOW\nkey enter\n"
                                         "expect-window CHOICE_WINDOW\nkey enter\nkey enter\n",
            {deletes(kAsked, "Chess")},
            {kReplacedBox,
             gone_box("entry"),
             {"^OCFG_ENTRY_WINDOW OCFG_MAIN_WINDOW", "OCFG_ENTRY_LIST=[Arcade,Darts,Eagle]"}},
            kDarts,
            {kArcade, kDarts, kEagle}}),
    [](const auto& test) { return std::string(test.param.name); });

INSTANTIATE_TEST_SUITE_P(
    Menus, Ocfg4OtherProgram,
    ::testing::Values(
        OtherProgramCase{"rename_after_pack",
                         {kArcade, kGames, kDoom, kEagle},
                         kRenameGames + "key enter\nexpect-window INFO_WINDOW\nkey enter\n"
                                        "expect-window OCFG_M_EDIT_WINDOW\nkey enter\nkey enter\n",
                         {deletes(kRenaming, "Arcade")},
                         {kReplacedBox,
                          {"^INFO_WINDOW", "INFO_L1=Menu name changed and set CURRENT."},
                          {"^OCFG_MAIN_WINDOW |"}},
                         kEagle,
                         {menu_record("Play"), entry("Doom", "", "MAIN/PLAY"), kEagle}},
        OtherProgramCase{"rename_after_sort",
                         {kGames, kDoom, kArcade},
                         kRenameGames + "key enter\nexpect-window INFO_WINDOW\nkey enter\n"
                                        "expect-window OCFG_M_EDIT_WINDOW\nkey enter\nkey enter\n",
                         {sorts(kRenaming, RF_ASCENDING)},
                         {kReplacedBox,
                          {"^INFO_WINDOW", "INFO_L1=Menu name changed and set CURRENT."},
                          {"^OCFG_MAIN_WINDOW |"}},
                         kArcade,
                         {kArcade, entry("Doom", "", "MAIN/PLAY"), menu_record("Play")}},
        OtherProgramCase{"rename_while_busy",
                         {kGames, kDoom, kArcade},
                         kRenameGames + "key enter\nexpect-window INFO_WINDOW\nkey enter\n"
                                        "expect-window OCFG_M_EDIT_WINDOW\nkey enter\nkey enter\n",
                         {holds(kRenaming), lets_go()},
                         {kBusyBox,
                          {"^INFO_WINDOW", "INFO_L1=Menu name changed and set CURRENT."},
                          {"^OCFG_MAIN_WINDOW |"}},
                         kArcade,
                         {menu_record("Play"), entry("Doom", "", "MAIN/PLAY"), kArcade}},
        // The menu record renamed by the other program: no record is moved to MAIN/PLAY.
        OtherProgramCase{"rename_of_changed_menu",
                         {kGames, kDoom, kArcade},
                         kRenameGames + "key enter\nkey enter\n",
                         {changes(kRenaming, "Games", MenuEntryRecord::description, "Gamez")},
                         {gone_box("menu"), {"^OCFG_MAIN_WINDOW |"}},
                         kDoom,
                         {menu_record("Gamez"), kDoom, kArcade}},
        OtherProgramCase{
            "menu_delete_after_pack",
            {kArcade, kGames, kDoom, kEagle},
            std::string(kDeleteGames) + "key enter\nexpect-window INFO_WINDOW\nkey enter\n"
                                        "expect-window CHOICE_WINDOW\nkey enter\n",
            {deletes(kMenuAsked, "Arcade")},
            {kReplacedBox, {"^CHOICE_WINDOW OCFG_MENU_WINDOW"}, {"^OCFG_MAIN_WINDOW |"}},
            kEagle,
            {kEagle}},
        OtherProgramCase{"menu_delete_after_sort",
                         {kGames, kDoom, kArcade},
                         std::string(kDeleteGames) +
                             "key enter\nexpect-window INFO_WINDOW\nkey enter\n"
                             "expect-window CHOICE_WINDOW\nkey enter\n",
                         {sorts(kMenuAsked, RF_ASCENDING)},
                         {kReplacedBox, {"^OCFG_MAIN_WINDOW |"}},
                         kArcade,
                         {kArcade}},
        OtherProgramCase{"menu_delete_while_busy",
                         {kGames, kDoom, kArcade},
                         std::string(kDeleteGames) +
                             "key enter\nexpect-window INFO_WINDOW\nkey enter\n"
                             "expect-window CHOICE_WINDOW\nkey enter\n",
                         {holds(kMenuAsked), lets_go()},
                         {kBusyBox, {"^OCFG_MAIN_WINDOW |"}},
                         kArcade,
                         {kArcade}},
        OtherProgramCase{"menu_delete_of_removed_menu",
                         {kGames, kDoom, kArcade},
                         std::string(kDeleteGames) +
                             "key enter\nexpect-window INFO_WINDOW\nkey enter\n"
                             "expect-window CHOICE_WINDOW\nkey enter\nkey enter\n",
                         {deletes(kMenuAsked, "Games")},
                         {kReplacedBox, gone_box("menu"), {"^OCFG_MAIN_WINDOW |"}},
                         kDoom,
                         {kDoom, kArcade}},
        // An entry with a password appeared under the menu after the question: refused as the
        // question would have refused it.
        OtherProgramCase{"menu_delete_with_new_password",
                         {kGames, kDoom, kArcade},
                         std::string(kDeleteGames) + "key enter\nkey enter\n",
                         {appends(kMenuAsked, program_entry("Safe", "MAIN/GAMES", "pw"))},
                         {{"^INFO_WINDOW", "INFO_L1=There are entries with passwords"},
                          {"^OCFG_MAIN_WINDOW |"}},
                         kDoom,
                         {kGames, kDoom, kArcade, program_entry("Safe", "MAIN/GAMES", "pw")}}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace ocfg4_test
