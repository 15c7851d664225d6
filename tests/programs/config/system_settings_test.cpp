// The system settings window: the bounds of the blank delay and the logo interval with their
// messages and the bytes they leave in orbiksys.cfg, the time and date shown when the window
// opens, and the DOS clock set from them (never the host clock).
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <ostream>
#include <string>

#include "platform/dos/dos_clock.h"
#include "store/data_files.h"
#include "tests/programs/config/ocfg4_scenario.h"
#include "tests/support/ordinary_user.h"

namespace {

using ocfg4_test::clear_field;
using ocfg4_test::file_bytes;
using ocfg4_test::write_settings;

const std::vector<std::string> kWatch{"OCFG_TIME", "OCFG_DATE", "OCFG_BLANK", "OCFG_BOUNCE"};

// Opens the window, types the four texts (each field emptied first), presses Set, confirms the
// box and quits; a refusal (`refused`) leaves the window open, so it is closed first.
std::string set_script(const std::string& time, const std::string& date, const std::string& blank,
                       const std::string& bounce, bool refused = false) {
    auto typed = [](const std::string& text) { return text.empty() ? "" : "type " + text + "\n"; };
    return "key alt+y\nkey alt+t\n" + clear_field(16) + typed(time) + "key alt+d\n" +
           clear_field(16) + typed(date) + "key alt+b\n" + clear_field(2) + typed(blank) +
           "key alt+o\n" + clear_field(3) + typed(bounce) + "key alt+s\nkey enter\n" +
           (refused ? "key alt+c\n" : "") + "key alt+q\n";
}

// The record bytes of orbiksys.cfg for scheme 5, "L" and these two texts as put by put_field.
std::string settings_bytes(const std::string& blank, const std::string& bounce) {
    auto field = [](const std::string& value, size_t width) {
        std::string bytes = value.substr(0, width);
        if (bytes.size() < width) bytes += '\0';
        return bytes + std::string(width - bytes.size(), '\0');
    };
    return "c" + field("5", 3) + field("L", 2) + field(blank, 2) + field(bounce, 3);
}

struct BoundsCase {
    const char* blank;
    const char* bounce;
    const char* line2;  // the message's second line; "" when the values are stored
};

void PrintTo(const BoundsCase& c, std::ostream* out) {
    *out << "blank '" << c.blank << "' bounce '" << c.bounce << "'";
}

class SystemSettingsBounds : public ::testing::TestWithParam<BoundsCase> {};

TEST_P(SystemSettingsBounds, RefusedValuesKeepTheWindowAndTheFile) {
    const BoundsCase& c = GetParam();
    const auto dir = ocfg4_test::prepare_directory("system-bounds");
    write_settings(dir, "5", "L", "4", "10");
    const std::string before = file_bytes(dir / SETTINGS_FILE_NAME);
    const bool refused = *c.line2 != '\0';
    const auto run =
        ocfg4_test::run_ocfg4(dir,
                              {set_script("", "", c.blank, c.bounce, refused), kWatch, {}, false});
    const std::string input = std::string("blank '") + c.blank + "' bounce '" + c.bounce + "'";
    EXPECT_EQ(run.program.exitCode, 0) << input << "\n" << ocfg4_test::describe(run);
    const std::string stored = file_bytes(dir / SETTINGS_FILE_NAME);
    if (!refused) {
        const int set = run.find({"^INFO_WINDOW OCFG_SYSTEM_CONFIG OCFG_MAIN_WINDOW",
                                  "INFO_L1=System Configuration Set!", "INFO_L2= |"});
        EXPECT_GE(set, 0) << input << "\n" << ocfg4_test::describe(run);
        // Its OK closes the window too.
        EXPECT_GE(run.find({"^OCFG_MAIN_WINDOW |"}, set), 0) << input;
        EXPECT_EQ(stored, settings_bytes(c.blank, c.bounce)) << input;
    } else {
        EXPECT_GE(run.find({"^INFO_WINDOW OCFG_SYSTEM_CONFIG OCFG_MAIN_WINDOW",
                            "INFO_L1=Invalid Value! Must be between",
                            std::string("INFO_L2=") + c.line2}),
                  0)
            << input << "\n"
            << ocfg4_test::describe(run);
        EXPECT_EQ(run.find({"INFO_L1=System Configuration Set!"}), -1) << input;
        EXPECT_EQ(stored, before) << input;
    }
}

INSTANTIATE_TEST_SUITE_P(Bounds, SystemSettingsBounds,
                         ::testing::Values(BoundsCase{"0", "10", "1 and 60.  Please try again."},
                                           BoundsCase{"1", "10", ""}, BoundsCase{"60", "10", ""},
                                           BoundsCase{"61", "10", "1 and 60.  Please try again."},
                                           BoundsCase{"", "10", "1 and 60.  Please try again."},
                                           BoundsCase{"5", "0", "1 and 120.  Please try again."},
                                           BoundsCase{"5", "1", ""}, BoundsCase{"5", "120", ""},
                                           BoundsCase{"5", "121", "1 and 120.  Please try again."},
                                           // The blank delay is looked at first, and alone.
                                           BoundsCase{"0", "0", "1 and 60.  Please try again."}));

TEST(SystemSettings, SixtyAndOneHundredTwentyFillTheirFieldsWithoutTerminator) {
    const auto dir = ocfg4_test::prepare_directory("system-full");
    write_settings(dir, "5", "L", "4", "10");
    const auto run =
        ocfg4_test::run_ocfg4(dir, {set_script("", "", "60", "120"), kWatch, {}, false});
    EXPECT_EQ(run.program.exitCode, 0) << ocfg4_test::describe(run);
    EXPECT_EQ(file_bytes(dir / SETTINGS_FILE_NAME), std::string("c5\0\0L\0"
                                                                "60120",
                                                                11));
}

TEST(SystemSettings, TheWindowShowsTheStoredValuesAndThePresentTimeAndDate) {
    const auto dir = ocfg4_test::prepare_directory("system-shown");
    write_settings(dir, "5", "L", "60", "120");
    const auto run =
        ocfg4_test::run_ocfg4(dir, {"key alt+y\nkey alt+c\nkey alt+q\n", kWatch, {}, false});
    // The harness's clock stands at 10:00 on 27 December 1993.
    EXPECT_GE(run.find({"^OCFG_SYSTEM_CONFIG OCFG_MAIN_WINDOW", "focus=OCFG_TIME",
                        "OCFG_TIME=10:00 am |", "OCFG_DATE=12-27-1993 |", "OCFG_BLANK=60 |",
                        "OCFG_BOUNCE=120 |"}),
              0)
        << ocfg4_test::describe(run);
}

// The DOS clock of a run: it keeps its offset in the run's own state directory.
dos::DosDateTime dos_clock_of(const std::filesystem::path& dir) {
    const char* saved = std::getenv("XDG_STATE_HOME");
    const std::string previous = saved == nullptr ? "" : saved;
    setenv("XDG_STATE_HOME", (dir / ".state").c_str(), 1);
    const dos::DosDateTime now = dos::get_date_time();
    if (saved == nullptr) {
        unsetenv("XDG_STATE_HOME");
    } else {
        setenv("XDG_STATE_HOME", previous.c_str(), 1);
    }
    return now;
}

TEST(SystemSettings, TimeAndDateAreSetOnTheDosClockOnly) {
    const auto dir = ocfg4_test::prepare_directory("system-clock");
    write_settings(dir, "5", "L", "4", "10");
    const auto run =
        ocfg4_test::run_ocfg4(dir,
                              {set_script("23:59", "12-31-1999", "4", "10"), kWatch, {}, false});
    EXPECT_EQ(run.program.exitCode, 0) << ocfg4_test::describe(run);
    const dos::DosDateTime set = dos_clock_of(dir);
    // Set a moment ago to 23:59:00.00 on 31 December 1999; the run took less than a minute.
    EXPECT_EQ(set.date.year, 1999);
    EXPECT_EQ(set.date.month, 12);
    EXPECT_EQ(set.date.day, 31);
    EXPECT_EQ(set.time.hour, 23);
    EXPECT_EQ(set.time.minute, 59);
    // The host clock is not the DOS clock: it does not stand in 1999.
    EXPECT_NE(dos_clock_of(dir / "elsewhere").date.year, 1999);
}

TEST(SystemSettings, EmptyTimeAndDateLeaveTheClockAndStillStoreTheValues) {
    const auto dir = ocfg4_test::prepare_directory("system-no-clock");
    write_settings(dir, "5", "L", "4", "10");
    const auto run = ocfg4_test::run_ocfg4(dir, {set_script("", "", "7", "30"), kWatch, {}, false});
    EXPECT_EQ(run.program.exitCode, 0) << ocfg4_test::describe(run);
    EXPECT_FALSE(std::filesystem::exists(dir / ".state" / "orbik" / "dos-clock"));
    EXPECT_EQ(file_bytes(dir / SETTINGS_FILE_NAME), settings_bytes("7", "30"));
}

TEST(SystemSettings, CloseSetsAndStoresNothing) {
    const auto dir = ocfg4_test::prepare_directory("system-close");
    write_settings(dir, "5", "L", "4", "10");
    const std::string before = file_bytes(dir / SETTINGS_FILE_NAME);
    const auto run = ocfg4_test::run_ocfg4(dir, {"key alt+y\nkey alt+t\n" + clear_field(16) +
                                                     "type 23:59\nkey alt+b\n" + clear_field(2) +
                                                     "type 9\nkey alt+c\nkey alt+q\n",
                                                 kWatch,
                                                 {},
                                                 false});
    EXPECT_EQ(run.program.exitCode, 0) << ocfg4_test::describe(run);
    EXPECT_EQ(run.find({"INFO_WINDOW"}), -1) << ocfg4_test::describe(run);
    EXPECT_FALSE(std::filesystem::exists(dir / ".state" / "orbik" / "dos-clock"));
    EXPECT_EQ(file_bytes(dir / SETTINGS_FILE_NAME), before);
}

}  // namespace

namespace {

// The texts the window opened with are not a change: Set leaves the clock alone, however long
// the window stood open, and sets only what the user changed.
TEST(SystemSettings, SetWritesOnlyTheTimeOrDateWhoseTextChanged) {
    const auto dir = ocfg4_test::prepare_directory("system-unchanged");
    write_settings(dir, "5", "L", "4", "10");
    auto run = ocfg4_test::run_ocfg4(dir, {"key alt+y\nwait 300s\nkey alt+b\n" + clear_field(2) +
                                               "type 7\nkey alt+s\nkey enter\nkey alt+q\n",
                                           kWatch,
                                           {},
                                           false});
    EXPECT_EQ(run.program.exitCode, 0) << ocfg4_test::describe(run);
    EXPECT_GE(run.find({"INFO_L1=System Configuration Set!"}), 0) << ocfg4_test::describe(run);
    EXPECT_FALSE(std::filesystem::exists(dir / ".state" / "orbik" / "dos-clock"));
    EXPECT_EQ(file_bytes(dir / SETTINGS_FILE_NAME), settings_bytes("7", "10"));

    // Only the date changed: the date is set, the time of day is the host's.
    run = ocfg4_test::run_ocfg4(dir, {"key alt+y\nkey alt+d\n" + clear_field(16) +
                                          "type 12-31-1999\nkey alt+s\nkey enter\nkey alt+q\n",
                                      kWatch,
                                      {},
                                      false});
    EXPECT_EQ(run.program.exitCode, 0) << ocfg4_test::describe(run);
    const dos::DosDateTime set = dos_clock_of(dir);
    const dos::DosDateTime host = dos_clock_of(dir / "elsewhere");
    EXPECT_EQ(set.date.year, 1999);
    EXPECT_EQ(set.date.month, 12);
    EXPECT_EQ(set.date.day, 31);
    const int apart =
        std::abs((set.time.hour * 60 + set.time.minute) - (host.time.hour * 60 + host.time.minute));
    EXPECT_TRUE(apart <= 1 || apart == 24 * 60 - 1) << apart << " minutes apart";
}

}  // namespace

namespace {

// Where the DOS clock keeps its offset in a run of SystemSettingsSet.
enum class ClockStore {
    usual,       // the run's own state directory
    a_file,      // XDG_STATE_HOME names a regular file
    under_file,  // XDG_STATE_HOME lies below a regular file: no one can make it
    read_only,   // XDG_STATE_HOME a directory its user may not write (run as an ordinary user)
};

struct SetCase {
    const char* name;
    const char* time;
    const char* date;
    const char* blank;
    const char* bounce;
    ClockStore store;
    const char* line1;  // the box's lines
    const char* line2;
    bool clock_set;  // the offset file was written
    bool stored;     // the two values are in orbiksys.cfg
};

void PrintTo(const SetCase& c, std::ostream* out) { *out << c.name; }

// One row of SystemSettingsSet, from a fresh scenario directory on.
void check_set(const SetCase& c) {
    const auto dir = ocfg4_test::prepare_directory(std::string("system-set-") + c.name);
    write_settings(dir, "5", "L", "4", "10");
    const std::string before = file_bytes(dir / SETTINGS_FILE_NAME);
    const std::filesystem::path plain = dir / "plain";
    { std::ofstream(plain) << "not a directory\n"; }
    std::filesystem::path state = dir / ".state";
    if (c.store == ClockStore::a_file) state = plain;
    if (c.store == ClockStore::under_file) state = plain / "state";
    if (c.store == ClockStore::read_only) {
        state = dir / "read-only";
        std::filesystem::create_directory(state);
        std::filesystem::permissions(state, std::filesystem::perms::owner_read |
                                                std::filesystem::perms::owner_exec);
    }
    const bool refused = std::string(c.line1) != "System Configuration Set!";
    const auto run = ocfg4_test::run_ocfg4(
        dir, {set_script(c.time, c.date, c.blank, c.bounce, refused), kWatch, {}, false},
        [&] { setenv("XDG_STATE_HOME", state.c_str(), 1); });
    EXPECT_EQ(run.program.exitCode, 0) << ocfg4_test::describe(run);
    EXPECT_GE(run.find({"^INFO_WINDOW OCFG_SYSTEM_CONFIG OCFG_MAIN_WINDOW",
                        std::string("INFO_L1=") + c.line1 + " |",
                        std::string("INFO_L2=") + c.line2 + " |"}),
              0)
        << ocfg4_test::describe(run);
    if (refused) {
        EXPECT_EQ(run.find({"INFO_L1=System Configuration Set!"}), -1);
    }
    EXPECT_EQ(std::filesystem::exists(dir / ".state" / "orbik" / "dos-clock"), c.clock_set);
    EXPECT_FALSE(std::filesystem::exists(dir / "read-only" / "orbik"));
    EXPECT_EQ(file_bytes(plain), "not a directory\n");
    EXPECT_EQ(file_bytes(dir / SETTINGS_FILE_NAME),
              c.stored ? settings_bytes(c.blank, c.bounce) : before);
}

// A settings file without a record: Set stores the two values in the default record, as orbik
// writes it at its start, before it says so.
TEST(SystemSettingsSetWithoutARecord, StoresTheValuesInTheDefaultRecord) {
    const auto dir = ocfg4_test::prepare_directory("system-set-no-record");
    { std::ofstream(dir / SETTINGS_FILE_NAME); }
    const auto run = ocfg4_test::run_ocfg4(dir, {set_script("", "", "7", "30"), kWatch, {}, false});
    EXPECT_EQ(run.program.exitCode, 0) << ocfg4_test::describe(run);
    EXPECT_GE(run.find({"^INFO_WINDOW OCFG_SYSTEM_CONFIG OCFG_MAIN_WINDOW",
                        "INFO_L1=System Configuration Set! |"}),
              0)
        << ocfg4_test::describe(run);
    EXPECT_EQ(file_bytes(dir / SETTINGS_FILE_NAME), settings_bytes("7", "30"));
}

class SystemSettingsSet : public ::testing::TestWithParam<SetCase> {};

// Set says what it did: "System Configuration Set!" only when the clock and both values are
// stored; a refused value changes neither the clock nor the file; a clock that cannot be set
// is named, and the values stay unstored for another try.
TEST_P(SystemSettingsSet, SaysWhatItDid) {
    const SetCase& c = GetParam();
    if (c.store != ClockStore::read_only) {
        check_set(c);
        return;
    }
    // Root may write any directory: this row runs as an ordinary user, in a directory of its
    // own (its scratch directories made there too).
    const std::filesystem::path home = support::OrdinaryUserScratchDirectory("system-set-ro");
    const support::ChildEnd end = support::RunAsOrdinaryUser([&] {
        setenv("TMPDIR", home.c_str(), 1);
        check_set(c);
        return testing::Test::HasFailure() ? 1 : 0;
    });
    EXPECT_EQ(end.exitCode, 0) << end.error << end.output;
    support::RemoveScratchDirectory(home);
}

INSTANTIATE_TEST_SUITE_P(
    Set, SystemSettingsSet,
    ::testing::Values(
        SetCase{"all", "23:59", "12-31-1999", "7", "30", ClockStore::usual,
                "System Configuration Set!", "", true, true},
        // The values are looked at before the clock is touched.
        SetCase{"blank_refused", "23:59", "12-31-1999", "61", "30", ClockStore::usual,
                "Invalid Value! Must be between", "1 and 60.  Please try again.", false, false},
        SetCase{"bounce_refused", "23:59", "12-31-1999", "7", "0", ClockStore::usual,
                "Invalid Value! Must be between", "1 and 120.  Please try again.", false, false},
        // A date the DOS clock does not keep: the time is not set either.
        SetCase{"date_beyond_2099", "23:59", "12-31-2150", "7", "30", ClockStore::usual,
                "Invalid Date! Must be between", "1980 and 2099.  Please try again.", false, false},
        SetCase{"state_home_a_file", "23:59", "", "7", "30", ClockStore::a_file,
                "The date or time could not be set!", "Check the disk and try again.", false,
                false},
        SetCase{"state_home_read_only", "23:59", "12-31-1999", "7", "30", ClockStore::read_only,
                "The date or time could not be set!", "Check the disk and try again.", false,
                false},
        SetCase{"state_home_unreachable", "", "12-31-1999", "7", "30", ClockStore::under_file,
                "The date or time could not be set!", "Check the disk and try again.", false,
                false},
        // Nothing typed into the time and date: the clock's store is never needed.
        SetCase{"clock_untouched", "", "", "7", "30", ClockStore::under_file,
                "System Configuration Set!", "", false, true}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
