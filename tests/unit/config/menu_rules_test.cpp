// The menu path rules and the menu record operations on a real entry file in a scratch
// directory: which records lie under a path, and what a new menu, a rename and a delete do to
// every record of the file.
#include "config/menu_rules.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "config/system_settings.h"
#include "store/data_files.h"
#include "tests/support/power_loss_disk.h"
#include "tests/support/power_loss_file_layer.h"
#include "tests/support/scratch_directory.h"
#include "tests/unit/store/faulty_file_layer.h"

namespace {

// What the tests look at of a record.
struct Row {
    std::string description;
    std::string menu;
    std::string is_menu = "N";
    std::string password;
    // Compares all four members, which lets a test check the whole file with one vector
    // comparison.
    bool operator==(const Row&) const = default;
};

// The password is quoted so that an empty one is visible in a failure message.
std::ostream& operator<<(std::ostream& out, const Row& row) {
    return out << "{" << row.description << ", " << row.menu << ", " << row.is_menu << ", '"
               << row.password << "'}";
}

// A menu's own record carries its name in description and the path of its parent in menu. The
// records inside it carry the full path in capitals: "Games" in "MAIN" holds entries whose menu is
// "MAIN/GAMES".
Row menu_row(std::string name, std::string parent) { return {name, parent, "Y", ""}; }
Row entry_row(std::string description, std::string menu, std::string password = "") {
    return {description, menu, "N", password};
}

class EntryFileTest : public ::testing::Test {
protected:
    EntryFileTest() {
        dir_ = support::ScratchDirectory("menu_rules");
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(dir_);
    }
    ~EntryFileTest() override {
        // Closed before the directory it lies in is left and removed.
        file.close();
        std::filesystem::current_path(previous_);
        support::RemoveScratchDirectory(dir_);
    }

    // Creates the entry file with `rows`, in order, and leaves it open.
    void create(const std::vector<Row>& rows) {
        // A failed ASSERT returns from create alone, not from the test, and needs create to return
        // void.
        ASSERT_EQ(file.open(ENTRY_FILE_NAME), RF_OK);
        // The fields are defined again after every open, here and in the tests that close and
        // reopen the file.
        ASSERT_EQ(define_entry_fields(file, RF_NO_READ), RF_OK);
        for (const Row& row : rows) {
            file.put_field(MenuEntryRecord::description, row.description.c_str());
            // Menu records leave drive, path and file name empty, as append_menu_record does.
            // Entries get fixed values, because Row does not compare these fields.
            file.put_field(MenuEntryRecord::drive, row.is_menu == "Y" ? "" : "c:");
            file.put_field(MenuEntryRecord::path, row.is_menu == "Y" ? "" : "\\games");
            file.put_field(MenuEntryRecord::filename, row.is_menu == "Y" ? "" : "game.exe");
            file.put_field(MenuEntryRecord::arguments, "");
            file.put_field(MenuEntryRecord::password, row.password.c_str());
            file.put_field(MenuEntryRecord::menu, row.menu.c_str());
            file.put_field(MenuEntryRecord::is_menu, row.is_menu.c_str());
            // One append for each row keeps the records in the order of the vector, which the
            // tests on duplicate names depend on.
            ASSERT_EQ(file.save(RF_APPEND), RF_OK);
        }
    }

    // Every record of the file, in order; deleted ones marked by a "-" before the description.
    std::vector<Row> rows() {
        std::vector<Row> out;
        // Goes to the start without loading a record, so the first next() gives the first record
        // and not the second. The file's current record is moved by this.
        file.rewind(RF_NO_READ);
        while (file.next() == RF_OK) {
            Row row{field_text(file, MenuEntryRecord::description),
                    field_text(file, MenuEntryRecord::menu),
                    field_text(file, MenuEntryRecord::is_menu),
                    field_text(file, MenuEntryRecord::password)};
            // Records marked as deleted are still visited. A delete that left them in the file
            // would show rows such as "-Games" and fail the comparison.
            if (file.state() == RS_LOADED_DELETED) row.description = "-" + row.description;
            out.push_back(row);
        }
        return out;
    }

    // The menu record of `path` chosen, as the menu window chooses it; none when not found.
    ChosenRecord chosen_menu(const char* path) {
        if (!find_menu_record(file, menu_key_of(path))) return {};
        return chosen_record(file);
    }

    // Reopens the file, as a fresh start sees it.
    void reopen() {
        file.close();
        ASSERT_EQ(file.open(ENTRY_FILE_NAME), RF_OK);
        ASSERT_EQ(define_entry_fields(file, RF_NO_READ), RF_OK);
    }

    // Reads the file by a stream of its own, so it sees what has reached the disk and not what the
    // record file may still hold in memory.
    std::string bytes() const {
        std::ifstream in(dir_ / ENTRY_FILE_NAME, std::ios::binary);
        std::stringstream all;
        all << in.rdbuf();
        return all.str();
    }

    FaultyFileLayer layer;  // fails only when a test arms it
    RecordFile file{layer};

private:
    std::filesystem::path dir_;
    std::filesystem::path previous_;
};

// ---- Path rules ----

TEST(MenuPathRules, ParentAndLastComponent) {
    struct Case {
        const char* path;
        const char* parent;
        const char* last;
    };
    for (const Case& c :
         {Case{"MAIN/GAMES", "MAIN", "GAMES"}, Case{"MAIN/GAMES/DOS", "MAIN/GAMES", "DOS"},
          Case{"MAIN/A/B/C/D", "MAIN/A/B/C", "D"}, Case{"MAIN", "", "MAIN"}}) {
        // The split is at the last slash: "MAIN/GAMES/DOS" gives "MAIN/GAMES" and "DOS". A path
        // without a slash has an empty parent and is its own last component.
        EXPECT_EQ(parent_path(c.path), c.parent) << c.path;
        EXPECT_EQ(last_component(c.path), c.last) << c.path;
    }
}

TEST(MenuPathRules, LiesUnderOnlyAtAComponentBoundary) {
    struct Case {
        const char* menu;
        const char* path;
        bool under;
    };
    for (const Case& c :
         {Case{"MAIN/GAMES", "MAIN/GAMES", true}, Case{"MAIN/GAMES/DOS", "MAIN/GAMES", true},
          Case{"MAIN/GAMES/DOS/OLD", "MAIN/GAMES", true}, Case{"MAIN/GAMES2", "MAIN/GAMES", false},
          Case{"MAIN/GAMES", "MAIN/GAME", false}, Case{"MAIN", "MAIN/GAMES", false},
          Case{"main/games", "MAIN/GAMES", false}, Case{"MAIN/GAMES", "MAIN", true}}) {
        // "MAIN/GAMES2" begins with "MAIN/GAMES", but the next character is "2" and not a slash,
        // so it is a sibling. A path lies under itself, and case counts here, unlike in the search
        // for a menu record.
        EXPECT_EQ(lies_under(c.menu, c.path), c.under) << c.menu << " under " << c.path;
    }
}

TEST(MenuPathRules, MovedPathKeepsTheDeeperLevels) {
    EXPECT_EQ(moved_path("MAIN/GAMES", "MAIN/GAMES", "MAIN/PLAY"), "MAIN/PLAY");
    // The old path is replaced and the rest, "/DOS", is carried over unchanged.
    EXPECT_EQ(moved_path("MAIN/GAMES/DOS", "MAIN/GAMES", "MAIN/PLAY"), "MAIN/PLAY/DOS");
}

TEST(MenuPathRules, CountCharFoldsAsciiLetters) {
    struct Case {
        const char* text;
        char ch;
        int count;
    };
    for (const Case& c :
         {Case{"MAIN", '/', 0}, Case{"MAIN/A/B/C/D", '/', 4}, Case{"MAIN/a/b", 'A', 2},
          Case{"aAaA", 'a', 4}, Case{"", '/', 0}, Case{"\xe4\xc4", '\xe4', 1}}) {
        // "A" is counted in both "MAIN" and "a", which gives 2. The bytes E4h and C4h differ by
        // the same bit as a letter pair but are not ASCII, so they stay distinct.
        EXPECT_EQ(count_char(c.text, c.ch), c.count) << "'" << c.text << "' " << c.ch;
    }
}

TEST(SystemSettingsRules, WholeNumbersInRange) {
    struct Case {
        const char* text;
        int high;
        int value;  // 0: refused
    };
    for (const Case& c :
         {Case{"0", 60, 0}, Case{"1", 60, 1}, Case{"60", 60, 60}, Case{"61", 60, 0},
          Case{"0", 120, 0}, Case{"1", 120, 1}, Case{"120", 120, 120}, Case{"121", 120, 0},
          Case{"", 60, 0}, Case{"-1", 60, 0}, Case{"5a", 60, 0}, Case{" 5", 60, 0},
          Case{"05", 60, 5}, Case{"99999999999", 120, 0}}) {
        // 0 can mark a refusal because the lowest accepted number is 1. Signs, blanks and trailing
        // letters are refused, a leading zero is not, and a number too large for an int is refused
        // rather than wrapped round.
        EXPECT_EQ(whole_number_in(c.text, 1, c.high).value_or(0), c.value)
            << "'" << c.text << "' in 1.." << c.high;
    }
}

// ---- Menu records ----

TEST_F(EntryFileTest, NewMenuRecordHoldsItsNameAsTypedAndItsParentPath) {
    // Opens a file without records, so the two appends below make up its whole content.
    create({});
    append_menu_record(file, "MAIN", "Games");
    append_menu_record(file, "MAIN/GAMES", "abcdefghijklmnopqrst");
    EXPECT_EQ(rows(), (std::vector<Row>{menu_row("Games", "MAIN"),
                                        menu_row("abcdefghijklmnopqrst", "MAIN/GAMES")}));
    const std::string all = bytes();
    // The size is exactly two records of 266 bytes, which leaves no room for a file header, so the
    // offsets below count from the start of the first record.
    ASSERT_EQ(all.size(), 2u * 266u);
    // drive, path, file name, arguments and password are empty, is_menu is "Y".
    for (size_t offset : {37u, 40u, 105u, 118u, 159u}) EXPECT_EQ(all[offset], '\0') << offset;
    // The last field takes bytes 264 and 265 of the record. The length 2 is given because a plain
    // literal would stop at the NUL.
    EXPECT_EQ(all.substr(264, 2), std::string("Y\0", 2));
}

TEST_F(EntryFileTest, MenuRecordIsFoundIgnoringCaseAndTheFirstOfTwoWins) {
    create({entry_row("Tools", "MAIN"), menu_row("Tools", "MAIN"), menu_row("TOOLS", "MAIN"),
            menu_row("Games", "MAIN")});
    ASSERT_TRUE(find_menu_record(file, menu_key_of("MAIN/GAMES")));
    EXPECT_EQ(field_text(file, MenuEntryRecord::description), "Games");
    ASSERT_TRUE(find_menu_record(file, menu_key_of("MAIN/TOOLS")));
    EXPECT_EQ(field_text(file, MenuEntryRecord::description), "Tools");
    EXPECT_EQ(file.record_count(), 4);
    ASSERT_TRUE(find_menu_record(file, {"main", "tools"}));
    EXPECT_EQ(field_text(file, MenuEntryRecord::description), "Tools");
    EXPECT_FALSE(find_menu_record(file, menu_key_of("MAIN/GAME")));
    EXPECT_FALSE(find_menu_record(file, menu_key_of("MAIN/GAMES/DOS")));
}

TEST_F(EntryFileTest, RenameMovesEveryLevelBelowAndLeavesTheSiblingWithALongerName) {
    create({menu_row("Games", "MAIN"), menu_row("Game", "MAIN"), entry_row("Doom", "MAIN/GAMES"),
            menu_row("Dos", "MAIN/GAMES"), entry_row("Zork", "MAIN/GAMES/DOS"),
            entry_row("Pong", "MAIN/GAME"), menu_row("Games2", "MAIN"),
            entry_row("Tetris", "MAIN/GAMES2")});
    EXPECT_EQ(rename_menu(file, chosen_menu("MAIN/GAMES"), "MAIN/GAMES", "Play"), MENU_CHANGED);
    EXPECT_EQ(renamed_path("MAIN/GAMES", "Play"), "MAIN/PLAY");
    EXPECT_EQ(rows(),
              (std::vector<Row>{menu_row("Play", "MAIN"), menu_row("Game", "MAIN"),
                                entry_row("Doom", "MAIN/PLAY"), menu_row("Dos", "MAIN/PLAY"),
                                entry_row("Zork", "MAIN/PLAY/DOS"), entry_row("Pong", "MAIN/GAME"),
                                menu_row("Games2", "MAIN"), entry_row("Tetris", "MAIN/GAMES2")}));
}

// A rename writes each changed record from a cleared buffer: nothing of the old, longer name
// or path stays behind the new value's NUL.
TEST_F(EntryFileTest, RenameLeavesNoByteOfTheOldNames) {
    create({menu_row("Adventures", "MAIN"), entry_row("Quest", "MAIN/ADVENTURES")});
    EXPECT_EQ(rename_menu(file, chosen_menu("MAIN/ADVENTURES"), "MAIN/ADVENTURES", "Go"),
              MENU_CHANGED);
    EXPECT_EQ(rows(), (std::vector<Row>{menu_row("Go", "MAIN"), entry_row("Quest", "MAIN/GO")}));
    EXPECT_EQ(bytes().find("ventures"), std::string::npos);
    EXPECT_EQ(bytes().find("VENTURES"), std::string::npos);
}

TEST_F(EntryFileTest, RenameOfGameLeavesGames) {
    const std::vector<Row> games{menu_row("Games", "MAIN"), entry_row("Doom", "MAIN/GAMES"),
                                 menu_row("Dos", "MAIN/GAMES"),
                                 entry_row("Zork", "MAIN/GAMES/DOS")};
    std::vector<Row> before = games;
    before.push_back(menu_row("Game", "MAIN"));
    before.push_back(entry_row("Pong", "MAIN/GAME"));
    create(before);
    EXPECT_EQ(rename_menu(file, chosen_menu("MAIN/GAME"), "MAIN/GAME", "Arcade"), MENU_CHANGED);
    std::vector<Row> after = games;
    after.push_back(menu_row("Arcade", "MAIN"));
    after.push_back(entry_row("Pong", "MAIN/ARCADE"));
    EXPECT_EQ(rows(), after);
}

TEST_F(EntryFileTest, RenameOfTwoToolsActsOnTheFirstRecordAndEverythingUnderThePath) {
    create({menu_row("Tools", "MAIN"), entry_row("Edit", "MAIN/TOOLS"), menu_row("tools", "MAIN"),
            entry_row("Zip", "MAIN/TOOLS")});
    EXPECT_EQ(rename_menu(file, chosen_menu("MAIN/TOOLS"), "MAIN/TOOLS", "Utils"), MENU_CHANGED);
    EXPECT_EQ(rows(),
              (std::vector<Row>{menu_row("Utils", "MAIN"), entry_row("Edit", "MAIN/UTILS"),
                                menu_row("tools", "MAIN"), entry_row("Zip", "MAIN/UTILS")}));
}

// The menu record chosen for a rename was changed by another program meanwhile (here its name
// behind the NUL): nothing is written, not even the records under the path.
TEST_F(EntryFileTest, RenameOfAMenuRecordChangedMeanwhileChangesNothing) {
    create({menu_row("Games", "MAIN"), entry_row("Doom", "MAIN/GAMES"),
            menu_row("Dos", "MAIN/GAMES")});
    ChosenRecord games = chosen_menu("MAIN/GAMES");
    games.fields[10] = 'x';
    reopen();
    const std::string before = bytes();
    EXPECT_EQ(rename_menu(file, games, "MAIN/GAMES", "Play"), MENU_RECORD_GONE);
    file.close();
    EXPECT_EQ(bytes(), before);
}

TEST_F(EntryFileTest, PasswordAnyLevelBelowIsFound) {
    create({menu_row("Games", "MAIN"), menu_row("Dos", "MAIN/GAMES"),
            menu_row("Old", "MAIN/GAMES/DOS"), entry_row("Zork", "MAIN/GAMES/DOS/OLD", "secret"),
            menu_row("Game", "MAIN"), entry_row("Pong", "MAIN/GAME")});
    // The password belongs to "Zork", two levels below "MAIN/GAMES"; the menu records on the way
    // have none.
    EXPECT_TRUE(password_under(file, "MAIN/GAMES"));
    EXPECT_TRUE(password_under(file, "MAIN/GAMES/DOS/OLD"));
    // "MAIN/GAME" must not pick up the password stored under "MAIN/GAMES".
    EXPECT_FALSE(password_under(file, "MAIN/GAME"));
}

TEST_F(EntryFileTest, DeleteRemovesTheMenuItsSubMenusAndTheirEntriesAndPacks) {
    create({entry_row("Edit", "MAIN"), menu_row("Games", "MAIN"), entry_row("Doom", "MAIN/GAMES"),
            menu_row("Dos", "MAIN/GAMES"), entry_row("Zork", "MAIN/GAMES/DOS"),
            menu_row("Game", "MAIN"), entry_row("Pong", "MAIN/GAME"), menu_row("Games2", "MAIN"),
            entry_row("Tetris", "MAIN/GAMES2")});
    EXPECT_EQ(delete_menu(file, chosen_menu("MAIN/GAMES"), "MAIN/GAMES"), MENU_CHANGED);
    EXPECT_EQ(rows(), (std::vector<Row>{entry_row("Edit", "MAIN"), menu_row("Game", "MAIN"),
                                        entry_row("Pong", "MAIN/GAME"), menu_row("Games2", "MAIN"),
                                        entry_row("Tetris", "MAIN/GAMES2")}));
    EXPECT_EQ(bytes().size(), 5u * 266u);
}

TEST_F(EntryFileTest, DeleteOfTwoToolsKeepsTheSecondMenuRecord) {
    create({menu_row("Tools", "MAIN"), entry_row("Edit", "MAIN/TOOLS"), menu_row("Tools", "MAIN"),
            entry_row("Zip", "MAIN/TOOLS")});
    EXPECT_EQ(delete_menu(file, chosen_menu("MAIN/TOOLS"), "MAIN/TOOLS"), MENU_CHANGED);
    EXPECT_EQ(rows(), (std::vector<Row>{menu_row("Tools", "MAIN")}));
}

TEST_F(EntryFileTest, DeleteOfAMenuRecordRemovedMeanwhileChangesNothing) {
    create({menu_row("Games", "MAIN"), entry_row("Doom", "MAIN/GAMES"),
            menu_row("Dos", "MAIN/GAMES")});
    const ChosenRecord games = chosen_menu("MAIN/GAMES");
    file.rewind(RF_READ);
    file.mark_deleted();  // as another program's delete leaves it before its pack
    reopen();
    const std::string before = bytes();
    EXPECT_EQ(delete_menu(file, games, "MAIN/GAMES"), MENU_RECORD_GONE);
    file.close();
    EXPECT_EQ(bytes(), before);
}

// An entry with a password appeared under the menu after the question was asked: the delete
// is refused as the question would have refused it.
TEST_F(EntryFileTest, DeleteIsRefusedWhenAPasswordAppearedUnderTheMenu) {
    create({menu_row("Games", "MAIN"), menu_row("Dos", "MAIN/GAMES")});
    const ChosenRecord games = chosen_menu("MAIN/GAMES");
    file.clear_record();
    file.put_field(MenuEntryRecord::description, "Zork");
    file.put_field(MenuEntryRecord::password, "secret");
    file.put_field(MenuEntryRecord::menu, "MAIN/GAMES/DOS");
    file.put_field(MenuEntryRecord::is_menu, "N");
    ASSERT_EQ(file.save(RF_APPEND), RF_OK);
    const std::string before = bytes();
    EXPECT_EQ(delete_menu(file, games, "MAIN/GAMES"), MENU_HAS_PASSWORDS);
    file.close();
    EXPECT_EQ(bytes(), before);
}

// A menu record of a file written by another tool may hold its parent path in lower case: it
// is the menu record of the path all the same, at every level.
TEST_F(EntryFileTest, MenuRecordIsFoundWhateverTheCaseOfItsStoredParent) {
    create({entry_row("Games", "MAIN"), menu_row("Dos", "main/games"), menu_row("games", "Main"),
            menu_row("Old", "Main/Games/dos")});
    struct Case {
        const char* path;
        const char* found;  // the description of the record found; "" none
    };
    for (const Case& c :
         {Case{"MAIN/GAMES", "games"}, Case{"MAIN/GAMES/DOS", "Dos"},
          Case{"MAIN/GAMES/DOS/OLD", "Old"}, Case{"MAIN/DOS", ""}, Case{"MAIN/OLD", ""}}) {
        SCOPED_TRACE(c.path);
        const bool found = find_menu_record(file, menu_key_of(c.path));
        EXPECT_EQ(found, *c.found != '\0');
        if (found) {
            EXPECT_EQ(field_text(file, MenuEntryRecord::description), c.found);
        }
    }
}

// Each file operation of a rename and of a delete is made to fail in turn: the result is the
// whole change or none of it (every menu as it was), and a failure is never called success
// (a directory that cannot be synced after the rename leaves the whole change, not done).
TEST_F(EntryFileTest, ARenameOrDeleteThatFailsAnywhereChangesEveryRecordOrNone) {
    const std::vector<Row> before{menu_row("Games", "MAIN"), entry_row("Doom", "MAIN/GAMES"),
                                  menu_row("Dos", "MAIN/GAMES"),
                                  entry_row("Zork", "MAIN/GAMES/DOS"), entry_row("Edit", "MAIN")};
    struct Case {
        const char* what;
        std::function<MenuChange(RecordFile&, const ChosenRecord&)> change;
        std::vector<Row> after;
    };
    for (const Case& c : {Case{"rename",
                               [](RecordFile&f, const ChosenRecord&games) {
                                   return rename_menu(f, games, "MAIN/GAMES", "Play");
                               },
                               {menu_row("Play", "MAIN"), entry_row("Doom", "MAIN/PLAY"),
                                menu_row("Dos", "MAIN/PLAY"), entry_row("Zork", "MAIN/PLAY/DOS"),
                                entry_row("Edit", "MAIN")}},
                          Case{"delete",
                               [](RecordFile&f, const ChosenRecord&games) {
                                   return delete_menu(f, games, "MAIN/GAMES");
                               },
                               {entry_row("Edit", "MAIN")}}}) {
        for (int n = 1;; ++n) {
            file.close();
            std::filesystem::remove(ENTRY_FILE_NAME);
            create(before);
            const ChosenRecord games = chosen_menu("MAIN/GAMES");
            const std::string unchanged = bytes();
            layer.fail_at(n);
            const MenuChange result = c.change(file, games);
            const std::string failed = layer.failed();
            layer.fail_at(0);
            SCOPED_TRACE(testing::Message()
                         << c.what << ": operation " << n << " (" << failed << ") failing");
            if (result == MENU_CHANGED) {
                EXPECT_EQ(rows(), c.after);
            } else if (failed == "sync_directory") {
                // The copy has its name, but may not survive a power loss: not called done.
                EXPECT_EQ(result, MENU_NOT_WRITTEN);
                EXPECT_EQ(rows(), c.after);
            } else {
                EXPECT_EQ(result, MENU_NOT_WRITTEN);
                EXPECT_FALSE(failed.empty()) << "refused without a failing operation";
                EXPECT_EQ(bytes(), unchanged);
                EXPECT_EQ(c.change(file, games), MENU_CHANGED);  // another try goes through
                EXPECT_EQ(rows(), c.after);
            }
            if (failed.empty()) break;  // every operation has had its turn
        }
    }
}

// The power goes off behind each write and sync point of a rename and of a delete, and the
// disk comes back in each way a disk may: the entry file holds every menu as it was or the
// whole change, and a change reported done is there.
TEST_F(EntryFileTest, APowerLossDuringARenameOrDeleteLeavesTheOldMenusOrTheNew) {
    using support::PowerLossDisk;
    create({menu_row("Games", "MAIN"), entry_row("Doom", "MAIN/GAMES"),
            menu_row("Dos", "MAIN/GAMES"), entry_row("Zork", "MAIN/GAMES/DOS"),
            entry_row("Edit", "MAIN")});
    file.close();
    const std::string before = bytes();
    using Change = std::function<MenuChange(RecordFile&, const ChosenRecord&)>;
    const Change rename = [](RecordFile& f, const ChosenRecord& games) {
        return rename_menu(f, games, "MAIN/GAMES", "Play");
    };
    const Change remove = [](RecordFile& f, const ChosenRecord& games) {
        return delete_menu(f, games, "MAIN/GAMES");
    };
    // The menu window's steps on a disk: open, choose MAIN/GAMES, then the change with the
    // power going off behind `cut` points of it (-1: never).
    const auto run = [&](PowerLossDisk& disk, const Change& change, long cut) {
        support::PowerLossFileLayer on_disk(disk);
        RecordFile f(on_disk);
        MenuChange result = MENU_NOT_WRITTEN;
        if (f.open(ENTRY_FILE_NAME) == RF_OK && define_entry_fields(f, RF_NO_READ) == RF_OK &&
            find_menu_record(f, menu_key_of("MAIN/GAMES"))) {
            const ChosenRecord games = chosen_record(f);
            disk.cut_after(cut);
            result = change(f, games);
        }
        f.close();
        return result;
    };
    for (const auto& [what, change] : {std::pair{"rename", rename}, std::pair{"delete", remove}}) {
        SCOPED_TRACE(what);
        PowerLossDisk uncut;
        uncut.put(ENTRY_FILE_NAME, before);
        const long start = uncut.points();
        ASSERT_EQ(run(uncut, change, -1), MENU_CHANGED);
        const long points = uncut.points() - start;
        const std::string after = uncut.contents(ENTRY_FILE_NAME).value_or("");
        ASSERT_NE(after, before);
        for (long cut = 0; cut <= points; ++cut) {
            for (const PowerLossDisk::Restart how : PowerLossDisk::kRestarts) {
                SCOPED_TRACE(testing::Message() << "cut behind point " << cut << " of " << points
                                                << ", restart " << static_cast<int>(how));
                PowerLossDisk disk;
                disk.put(ENTRY_FILE_NAME, before);
                const MenuChange result = run(disk, change, cut);
                disk.restart(how);
                const std::string left = disk.contents(ENTRY_FILE_NAME).value_or("");
                EXPECT_TRUE(left == before || left == after) << "a mix of old and new menus";
                if (result == MENU_CHANGED) {
                    EXPECT_EQ(left, after) << "reported done, then lost";
                }
            }
        }
    }
}

}  // namespace
