// The sort window: the four orders on a file of entries and sub-menus of two levels, in both
// letter cases, the message and the windows it closes, and close without a sort.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "tests/programs/config/ocfg4_scenario.h"

namespace {

using ocfg4_test::EntryRecord;
using ocfg4_test::menu_record;
using ocfg4_test::program_entry;

std::vector<EntryRecord> unsorted() {
    return {program_entry("beta"),  menu_record("Tools"),
            program_entry("Alpha"), program_entry("Doom", "MAIN/GAMES"),
            menu_record("Games"),   program_entry("alpha")};
}

std::vector<std::string> descriptions(const std::vector<EntryRecord>& records) {
    std::vector<std::string> out;
    for (const EntryRecord& r : records) out.push_back(r.description);
    return out;
}

struct SortCase {
    const char* button;
    std::vector<std::string> order;
};

void PrintTo(const SortCase& c, std::ostream* out) { *out << c.button; }

class SortOrders : public ::testing::TestWithParam<SortCase> {};

TEST_P(SortOrders, PutTheRecordsInOrderAndSayCompleted) {
    const SortCase& c = GetParam();
    const auto dir = ocfg4_test::prepare_directory("sort", unsorted());
    const auto r = ocfg4_test::run_ocfg4(
        dir,
        {"key alt+o\nclick " + std::string(c.button) + "\nkey enter\nkey alt+q\n", {}, {}, false});
    EXPECT_EQ(r.program.exitCode, 0) << c.button << "\n" << ocfg4_test::describe(r);
    const int done = r.find({"^INFO_WINDOW OCFG_SORT_WINDOW OCFG_MAIN_WINDOW",
                             "INFO_L1=Sort Completed!", "INFO_L2= |"});
    EXPECT_GE(done, 0) << c.button << "\n" << ocfg4_test::describe(r);
    EXPECT_GE(r.find({"^OCFG_MAIN_WINDOW |"}, done), 0) << c.button;
    const auto records = ocfg4_test::read_entries(dir);
    EXPECT_EQ(descriptions(records), c.order) << c.button;
    // Every record is whole, only its place changed.
    for (const EntryRecord& original : unsorted()) {
        EXPECT_EQ(std::count(records.begin(), records.end(), original), 1)
            << c.button << " " << original;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Orders, SortOrders,
    ::testing::Values(
        // By description: capitals first, entries and sub-menus mixed.
        SortCase{"OCFG_SORT_1", {"Alpha", "Doom", "Games", "Tools", "alpha", "beta"}},
        SortCase{"OCFG_SORT_2", {"beta", "alpha", "Tools", "Games", "Doom", "Alpha"}},
        // By menu, kind and description: "/" comes before the letters, so MAIN/GAMES first,
        // then MAIN's program entries, then its sub-menus; descending the other way round.
        SortCase{"OCFG_SORT_3", {"Doom", "Alpha", "alpha", "beta", "Games", "Tools"}},
        SortCase{"OCFG_SORT_4", {"Tools", "Games", "beta", "alpha", "Alpha", "Doom"}}));

TEST(SortWindow, OneRecordStaysAndTheSortIsReported) {
    const std::vector<EntryRecord> one{program_entry("Solo")};
    const auto dir = ocfg4_test::prepare_directory("sort-one", one);
    const auto r =
        ocfg4_test::run_ocfg4(dir, {"key alt+o\nkey enter\nkey enter\nkey alt+q\n", {}, {}, false});
    EXPECT_EQ(r.program.exitCode, 0) << ocfg4_test::describe(r);
    // The first sort button has the focus when the window opens.
    EXPECT_GE(r.find({"^OCFG_SORT_WINDOW", "focus=OCFG_SORT_1"}), 0) << ocfg4_test::describe(r);
    EXPECT_GE(r.find({"INFO_L1=Sort Completed!"}), 0) << ocfg4_test::describe(r);
    EXPECT_EQ(ocfg4_test::read_entries(dir), one);
}

TEST(SortWindow, CloseSortsNothingAndSaysNothing) {
    const auto dir = ocfg4_test::prepare_directory("sort-close", unsorted());
    const auto r = ocfg4_test::run_ocfg4(dir, {"key alt+o\nkey alt+c\nkey alt+q\n", {}, {}, false});
    EXPECT_EQ(r.program.exitCode, 0) << ocfg4_test::describe(r);
    EXPECT_EQ(r.find({"INFO_WINDOW"}), -1) << ocfg4_test::describe(r);
    EXPECT_EQ(ocfg4_test::read_entries(dir), unsorted());
}

}  // namespace
