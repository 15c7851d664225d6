// Finding the host entry a DOS name names: exact names first, then DOS names without regard
// to case (names as they stand, the first of those equal but for case, and aliases), what the
// caller's test of an entry refuses, and directories that cannot be listed; and host names
// given as they are.
#include "base/dos_name_resolver.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "tests/support/ordinary_user.h"
#include "tests/support/scratch_directory.h"

namespace {

namespace fs = std::filesystem;

class DosNameResolver : public testing::Test {
protected:
    void SetUp() override { root = support::ScratchDirectory("resolver"); }
    void TearDown() override { support::RemoveScratchDirectory(root); }
    void make_file(const fs::path& relative) { std::ofstream(root / relative) << "x"; }

    fs::path root;
};

bool any_entry(const fs::path& entry) { return fs::exists(fs::symlink_status(entry)); }

TEST_F(DosNameResolver, ExactNamesThenDosNamesWithoutRegardToCase) {
    for (const char* directory : {"GAMES", "Games", "games", "program files"}) {
        fs::create_directory(root / directory);
    }
    for (const char* file : {"readme.txt", "README.TXT", "my prog.exe", "PRO~ZFSG"}) {
        make_file(file);
    }
    struct Case {
        const char* name;
        std::optional<std::string> host;
    };
    const Case cases[] = {
        {"Games", "Games"},     // exact
        {"gAmEs", "GAMES"},     // the first in listing order stands: "G" before "g"
        {"gam~pzkl", "Games"},  // the others under their aliases
        {"GAM~Y22F", "games"},
        {"readme.txt", "readme.txt"},
        {"Readme.Txt", "README.TXT"},
        {"REA~LQRZ.TXT", "readme.txt"},
        {"myp~exvu.exe", "my prog.exe"},
        {"my prog.exe", std::nullopt},  // a host's long name is no DOS name
        {"pro~zfsg", "PRO~ZFSG"},       // a valid name holds the alias of "program files",
        {"PRO~ZFSH", "program files"},  // which takes the next one
        {"nothing", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(base::find_host_name(root, c.name, any_entry), c.host) << c.name;
    }
}

TEST_F(DosNameResolver, HostNamesAsGivenExactlyThenTheFirstEqualButForCase) {
    for (const char* file : {"Scratch Dir", "scratch dir", "orbik-tests-1234", "GAME.EXE"}) {
        make_file(file);
    }
    struct Case {
        const char* name;
        std::optional<std::string> host;
    };
    const Case cases[] = {
        {"scratch dir", "scratch dir"},
        {"SCRATCH DIR", "Scratch Dir"},
        {"ORBIK-TESTS-1234", "orbik-tests-1234"},
        {"game.exe", "GAME.EXE"},
        {"GAME~1.EXE", std::nullopt},
        {"orbik-tests", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(base::find_host_name_as_given(root, c.name, any_entry), c.host) << c.name;
    }
    EXPECT_EQ(base::find_host_name(root, "ORBIK-TESTS-1234", any_entry), std::nullopt);
}

TEST_F(DosNameResolver, AnEntryTheCallerRefusesIsNotNamed) {
    make_file("FOO");
    fs::create_directory(root / "foo");
    make_file("notes.txt");
    const auto file = [](const fs::path& entry) { return fs::is_regular_file(entry); };
    const auto directory = [](const fs::path& entry) { return fs::is_directory(entry); };
    EXPECT_EQ(base::find_host_name(root, "foo", directory), "foo");
    // The exact entry is refused; the DOS name "FOO" names the file.
    EXPECT_EQ(base::find_host_name(root, "foo", file), "FOO");
    EXPECT_EQ(base::find_host_name(root, "FOO", directory), std::nullopt);
    EXPECT_EQ(base::find_host_name(root, "NOTES.TXT", directory), std::nullopt);
    EXPECT_EQ(base::find_host_name(root, "NOTES.TXT", file), "notes.txt");
}

TEST_F(DosNameResolver, ADirectoryThatCannotBeListedIsReachedByExactNamesOnly) {
    // Root lists every directory: the case runs as an ordinary user.
    const fs::path home = support::OrdinaryUserScratchDirectory("sealed");
    const support::ChildEnd end = support::RunAsOrdinaryUser([&] {
        const fs::path sealed = home / "sealed";
        fs::create_directory(sealed);
        std::ofstream(sealed / "my prog.exe") << "x";
        std::ofstream(sealed / "game.exe") << "x";
        std::ofstream(sealed / "TOOL.EXE") << "x";
        fs::permissions(sealed, fs::perms::owner_write | fs::perms::owner_exec);
        EXPECT_EQ(base::find_host_name(sealed, "my prog.exe", any_entry), "my prog.exe");
        EXPECT_EQ(base::find_host_name(sealed, "game.exe", any_entry), "game.exe");
        EXPECT_EQ(base::find_host_name(sealed, "GAME.EXE", any_entry), std::nullopt);
        EXPECT_EQ(base::find_host_name(sealed, "tool.exe", any_entry), std::nullopt);
        EXPECT_EQ(base::find_host_name(sealed, "MYP~EXVU.EXE", any_entry), std::nullopt);
        return testing::Test::HasFailure() ? 1 : 0;
    });
    EXPECT_EQ(end.exitCode, 0) << end.error << end.output;
    support::RemoveScratchDirectory(home);
}

}  // namespace
