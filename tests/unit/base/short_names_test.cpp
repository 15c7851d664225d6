// The DOS names of a directory's entries worked out from its names alone: every alias depends
// on its own host name, so names come and go without moving the others; only names whose
// aliases coincide are told apart, and only they may move.
#include "base/short_names.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "base/ascii_case.h"
#include "base/dos_name_rule.h"

namespace {

using Names = std::vector<std::string>;

// The names of `host_names` by host name.
std::map<std::string, std::string> named(const Names& host_names) {
    const Names names = base::dos_names(host_names);
    std::map<std::string, std::string> by_host;
    for (std::size_t k = 0; k < host_names.size(); ++k) by_host[host_names[k]] = names[k];
    return by_host;
}

TEST(ShortNames, TwentyThousandLongNamesInOneDirectoryAreAllDistinct) {
    Names host_names;
    for (int k = 0; k < 20000; ++k)
        host_names.push_back("long file name " + std::to_string(k) + ".txt");
    const Names names = base::dos_names(host_names);
    std::set<std::string> seen;
    std::map<std::string, int> own_count;
    for (const std::string& host : host_names) ++own_count[base::alias_of(host)];
    int told_apart = 0;
    for (std::size_t k = 0; k < names.size(); ++k) {
        SCOPED_TRACE(host_names[k]);
        EXPECT_TRUE(base::is_dos_name(names[k])) << names[k];
        EXPECT_TRUE(seen.insert(base::ascii_upper(names[k])).second) << names[k];
        // A name whose alias no other shares has that alias.
        if (own_count[base::alias_of(host_names[k])] == 1) {
            EXPECT_EQ(names[k], base::alias_of(host_names[k]));
        } else {
            ++told_apart;
        }
    }
    // 20,000 names of one stem and extension in 36^4 aliases: a few hundred coincide.
    EXPECT_GT(told_apart, 0);
    EXPECT_LT(told_apart, 1000);

    // Removing one name moves no name but those that shared its alias.
    for (const std::size_t gone : {std::size_t{0}, std::size_t{7777}, std::size_t{19999}}) {
        Names fewer = host_names;
        fewer.erase(fewer.begin() + static_cast<std::ptrdiff_t>(gone));
        const Names after = base::dos_names(fewer);
        for (std::size_t k = 0, was = 0; k < fewer.size(); ++k, ++was) {
            if (was == gone) ++was;
            if (after[k] == names[was]) continue;
            EXPECT_EQ(base::alias_of(fewer[k]), base::alias_of(host_names[gone]))
                << fewer[k] << " moved from " << names[was] << " to " << after[k];
        }
    }
}

// "my game 620.exe" and "my game 1751.exe" have the same alias, MYG~5GW8.EXE.
TEST(ShortNames, NamesWhoseAliasesCoincideAreToldApartByTheNextFreeOne) {
    ASSERT_EQ(base::alias_of("my game 620.exe"), "MYG~5GW8.EXE");
    ASSERT_EQ(base::alias_of("my game 1751.exe"), "MYG~5GW8.EXE");
    struct Case {
        const char* what;
        Names host_names;
        std::map<std::string, std::string> expected;
    };
    const std::vector<Case> cases = {
        {"one of them",
         {"my game 620.exe", "readme.txt"},
         {{"my game 620.exe", "MYG~5GW8.EXE"}, {"readme.txt", "readme.txt"}}},
        {"both: the first in byte order keeps the alias",
         {"my game 620.exe", "my game 1751.exe", "readme.txt"},
         {{"my game 1751.exe", "MYG~5GW8.EXE"},
          {"my game 620.exe", "MYG~5GW9.EXE"},
          {"readme.txt", "readme.txt"}}},
        {"a valid name holds the alias",
         {"my game 620.exe", "MYG~5GW8.EXE"},
         {{"MYG~5GW8.EXE", "MYG~5GW8.EXE"}, {"my game 620.exe", "MYG~5GW9.EXE"}}},
        {"without regard to case; the next ones held too",
         {"my game 620.exe", "my game 1751.exe", "myg~5gw8.exe", "MYG~5GW9.EXE"},
         {{"myg~5gw8.exe", "myg~5gw8.exe"},
          {"MYG~5GW9.EXE", "MYG~5GW9.EXE"},
          {"my game 1751.exe", "MYG~5GWA.EXE"},
          {"my game 620.exe", "MYG~5GWB.EXE"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(named(c.host_names), c.expected);
    }
}

TEST(ShortNames, NamesAsTheyStandTheFirstOfThoseEqualButForCase) {
    const Names host_names = {"games", "GAMES", "Games", "setup.com", "README.TXT", "readme.txt"};
    const std::map<std::string, std::string> by_host = named(host_names);
    EXPECT_EQ(by_host.at("GAMES"), "GAMES");  // "G" before "g", "A" before "a"
    EXPECT_EQ(by_host.at("Games"), base::alias_of("Games"));
    EXPECT_EQ(by_host.at("games"), base::alias_of("games"));
    EXPECT_EQ(by_host.at("setup.com"), "setup.com");
    EXPECT_EQ(by_host.at("README.TXT"), "README.TXT");
    EXPECT_EQ(by_host.at("readme.txt"), base::alias_of("readme.txt"));
    for (std::size_t k = 0; k < host_names.size(); ++k) {
        EXPECT_EQ(base::dos_name_at(host_names, k), by_host.at(host_names[k])) << host_names[k];
    }
}

TEST(ShortNames, ADosNameFindsItsEntryWithoutRegardToCase) {
    const Names host_names = {"GAMES",    "Games",         "my prog.exe",
                              "PRO~ZFSG", "program files", "notes.txt"};
    struct Case {
        const char* name;
        std::optional<std::size_t> index;
    };
    const std::vector<Case> cases = {
        {"games", 0},
        {"GAMES", 0},
        {"GAM~NZZT", std::nullopt},  // no such alias
        {"myp~exvu.exe", 2},
        {"my prog.exe", std::nullopt},  // a long name is no DOS name
        {"pro~zfsg", 3},                // the valid name holds it
        {"NOTES.TXT", 5},
        {"nothing", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(base::find_dos_name(host_names, c.name), c.index) << c.name;
    }
    const std::optional<std::size_t> moved =
        base::find_dos_name(host_names, base::dos_names(host_names)[4]);
    EXPECT_EQ(moved, 4u);
    EXPECT_EQ(base::find_dos_name(host_names, base::dos_names(host_names)[1]), 1u);
}

}  // namespace
