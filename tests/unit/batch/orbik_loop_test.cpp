/*
 * Runs the loop that starts orbik, carries out the batch file it leaves behind and starts it
 * again, until it ends with 255 or in a way the loop does not accept. script_orbik fills two
 * queues that advance differently: host.ends gives one end to each recorded run of any program,
 * while launches_ gives one text to each run of orbik. A test whose batch starts other programs
 * therefore has to insert their ends at the right places in host.ends. One test uses real
 * processes instead, with a shell script in orbik's place.
 */
#include "platform/batch/orbik_loop.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <vector>

#include "batch_test_support.h"
#include "tests/support/ordinary_user.h"

namespace batch {
namespace {

class OrbikLoop : public batch_test::ScratchSystem {
protected:
    // orbik's runs: each writes `launch` as "orlaunch.bat" (nothing when empty, leaving what
    // is there, as an orbik ended by Ctrl+Break does) and ends with `code`.
    void script_orbik(std::vector<std::pair<int, std::string>> runs) {
        for (const auto& [code, launch] : runs) {
            ProcessEnd end;
            end.started = true;
            end.exit_code = code;
            launches_.push_back(launch);
            host.ends.push_back(end);
        }
        // Record calls this before it returns the end, so the launch file is in place by the time
        // the loop learns that orbik has ended.
        host.on_run = [this](const batch_test::RecordedRun& run) {
            // A program started by the batch must not use up a launch text meant for the next
            // orbik.
            if (run.program != orbik_ || launches_.empty()) return;
            // Copied, because pop_front destroys the string at the front.
            const std::string launch = launches_.front();
            launches_.pop_front();
            if (!launch.empty()) std::ofstream(root / "orlaunch.bat", std::ios::binary) << launch;
        };
    }
    std::filesystem::path orbik_ = "/opt/orbik/orbik";

private:
    std::deque<std::string> launches_;
};

TEST_F(OrbikLoop, RunsTheLaunchFileAndStartsOrbikAgainFromTheSystemDirectory) {
    make_file("Games/game.exe");
    // orbik ends with 0 after a launch; the program's own end code is ignored; then a quit.
    script_orbik(
        {{0, "@echo off\r\nc:\r\ncd" + dos_path("games") + "\r\ngame.exe -x \r\n"}, {255, ""}});
    // The queue becomes 0, 7, 255, which gives the 7 to game.exe. Without this the game would take
    // the 255 and the second orbik would get the default end of 0, so the loop would go on instead
    // of stopping.
    host.ends.insert(host.ends.begin() + 1, ProcessEnd{true, 7, 0, ""});
    std::ostringstream messages;
    EXPECT_EQ(run_orbik_loop(root, orbik_, host, messages), LOOP_DONE);
    ASSERT_EQ(host.calls.size(), 3u) << messages.str();
    EXPECT_EQ(host.calls[0].program, orbik_);
    EXPECT_EQ(host.calls[0].directory, root);
    EXPECT_EQ(host.calls[1].program, root / "Games/game.exe");
    EXPECT_EQ(host.calls[1].argv, (std::vector<std::string>{"game.exe", "-x"}));
    EXPECT_EQ(host.calls[1].directory, root / "Games");
    EXPECT_EQ(host.calls[2].program, orbik_);
    EXPECT_EQ(host.calls[2].directory, root);
    EXPECT_EQ(messages.str(), "");
    EXPECT_FALSE(std::filesystem::exists(root / "orlaunch.bat"));
}

TEST_F(OrbikLoop, EachBatchRunsOnceAndAnEndWithoutOneStartsOrbikAgain) {
    make_file("game.exe");
    script_orbik({{0, ""}, {0, "@echo off\r\ngame.exe\r\n"}, {0, ""}, {0, ""}, {255, ""}});
    // The game is the third run, so its end goes to index 2. The order is then orbik, orbik, game,
    // orbik, orbik, orbik; a launch file kept after its run would start the game again after the
    // next orbik.
    host.ends.insert(host.ends.begin() + 2, ProcessEnd{true, 0, 0, ""});  // game.exe's end
    std::ostringstream messages;
    EXPECT_EQ(run_orbik_loop(root, orbik_, host, messages), LOOP_DONE);
    std::vector<std::filesystem::path> programs;
    for (const batch_test::RecordedRun& run : host.calls) programs.push_back(run.program);
    EXPECT_EQ(programs, (std::vector<std::filesystem::path>{orbik_, orbik_, root / "game.exe",
                                                            orbik_, orbik_, orbik_}));
}

TEST_F(OrbikLoop, ALineOrbikLeftOpenIsEndedBeforeAnythingElse) {
    // The first orbik leaves its line open and launches a program that is missing; the
    // second ends its line itself.
    script_orbik({{0, "@echo off\r\nmissing.exe\r\n"}, {255, ""}});
    // The loop has to supply the missing line end, which is why the expected text begins with a
    // newline ahead of the error for missing.exe.
    host.ends[0].line_open = true;
    std::ostringstream messages;
    EXPECT_EQ(run_orbik_loop(root, orbik_, host, messages), LOOP_DONE);
    EXPECT_EQ(messages.str(), "\nBad command or file name\n");
}

TEST_F(OrbikLoop, ALaunchFileThatCannotBeRemovedIsNotRun) {
    // Root removes files from read-only directories: the case runs as an ordinary user, in a
    // system directory of that user's.
    root = std::filesystem::canonical(support::OrdinaryUserScratchDirectory("loop"));
    const support::ChildEnd end = support::RunAsOrdinaryUser([&] {
        make_file("game.exe");
        make_file("orlaunch.bat", "@echo off\r\ngame.exe\r\n");
        // Taking a name out of a directory needs the write right on that directory, not on the
        // file. The two files are made first, as the same right is needed to create them.
        std::filesystem::permissions(root, std::filesystem::perms::owner_read |
                                               std::filesystem::perms::owner_exec);
        // The empty launch text leaves the file made above untouched, as if orbik had left it
        // there. Both recorded runs are then orbik's, and game.exe is not among them.
        script_orbik({{0, ""}, {255, ""}});
        std::ostringstream messages;
        EXPECT_EQ(run_orbik_loop(root, orbik_, host, messages), LOOP_DONE);
        EXPECT_EQ(host.calls.size(), 2u);
        EXPECT_NE(messages.str().find("orbik-loop: cannot remove"), std::string::npos)
            << messages.str();
        return testing::Test::HasFailure() ? 1 : 0;
    });
    EXPECT_EQ(end.exitCode, 0) << end.error << end.output;
}

TEST_F(OrbikLoop, ALaunchFileInTheWayOfItsRemovalIsNotRun) {
    // Not even root removes a directory that holds something.
    make_file("orlaunch.bat/game.exe");
    // The directory standing under the launch file's name is not empty, so its removal fails. The
    // loop reports that and goes on to the next orbik, which quits.
    script_orbik({{0, ""}, {255, ""}});
    std::ostringstream messages;
    EXPECT_EQ(run_orbik_loop(root, orbik_, host, messages), LOOP_DONE);
    EXPECT_EQ(host.calls.size(), 2u);
    EXPECT_NE(messages.str().find("orbik-loop: cannot remove"), std::string::npos)
        << messages.str();
}

TEST_F(OrbikLoop, ALaunchFileThatIsNoRegularFileIsRefusedAtOnce) {
    // A FIFO would block a reader until a writer came; none ever comes.
    struct Case {
        const char* what;
        std::function<void(const std::filesystem::path&)> make;
    };
    const Case cases[] = {
        {"a FIFO", [](const auto& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }},
        {"a directory", [](const auto& path) { std::filesystem::create_directory(path); }},
        {"a device", [](const auto& path) { std::filesystem::create_symlink("/dev/zero", path); }},
    };
    make_file("game.exe");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        host.calls.clear();
        // The name has to be free again here, since mkfifo and the symbolic link both fail on an
        // existing one. The check at the end of the loop body proves that the previous case's
        // object was removed.
        c.make(root / "orlaunch.bat");
        script_orbik({{0, ""}, {255, ""}});
        std::ostringstream messages;
        EXPECT_EQ(run_orbik_loop(root, orbik_, host, messages), LOOP_DONE);
        EXPECT_EQ(host.calls.size(), 2u);
        // Unlike a file that cannot be removed, these can be: the directory is empty, and the FIFO
        // and the link are plain names to delete. The complaint is therefore about reading.
        EXPECT_EQ(messages.str(), "orbik-loop: cannot read " +
                                      testing::PrintToString(root / "orlaunch.bat") + "\n");
        // symlink_status looks at the name itself and not at what a link points to.
        EXPECT_FALSE(
            std::filesystem::exists(std::filesystem::symlink_status(root / "orlaunch.bat")));
    }
}

TEST_F(OrbikLoop, ALineLongerThanADosCommandLineIsNotRunAndNamed) {
    make_file("game.exe");
    make_file("next.bat", "@echo off\r\ngame.exe " + std::string(130, 'n') + "\r\ngame.exe b\r\n");
    // "game.exe " takes 9 characters, so 118 more make 127, the longest line that runs, and 119
    // make 128. The refused line is the third, counting "@echo off" as the first. The batch goes
    // on after it, and next.bat comes last because a chained batch does not return.
    script_orbik({{0, "@echo off\r\ngame.exe " + std::string(118, 'a') + "\r\ngame.exe " +
                          std::string(119, 'a') + "\r\ngame.exe c\r\nnext.bat\r\n"},
                  {255, ""}});
    // Three runs of game.exe lie between the two of orbik: the 118 characters, "c", and "b" from
    // next.bat. The two refused lines start nothing and take no end.
    host.ends.insert(host.ends.begin() + 1, 3, ProcessEnd{true, 0, 0, ""});  // game.exe's
    std::ostringstream messages;
    EXPECT_EQ(run_orbik_loop(root, orbik_, host, messages), LOOP_DONE);
    std::vector<std::vector<std::string>> argvs;
    for (const batch_test::RecordedRun& run : host.calls) {
        if (run.program != orbik_) argvs.push_back(run.argv);
    }
    EXPECT_EQ(argvs, (std::vector<std::vector<std::string>>{{"game.exe", std::string(118, 'a')},
                                                            {"game.exe", "c"},
                                                            {"game.exe", "b"}}));
    EXPECT_EQ(messages.str(), "orbik-loop: " + testing::PrintToString(root / "orlaunch.bat") +
                                  " line 3 is longer than 127 characters: not run\n"
                                  "orbik-loop: " +
                                  testing::PrintToString(root / "next.bat") +
                                  " line 2 is longer than 127 characters: not run\n");
}

TEST_F(OrbikLoop, AStandInOrbikThroughTheRealHost) {
    // Turn 1 launches a chained batch with arguments and leaves its line open, turn 2 ends
    // with 0 and writes no batch (Ctrl+Break), turn 3 quits.
    make_file("orbik",
              "#!/bin/sh\n"
              "turn=$(($(cat turns 2>/dev/null || echo 0) + 1)); echo $turn > turns\n"
              "case $turn in\n"
              "1) printf '@echo off\\r\\nnext.bat one two\\r\\n' > orlaunch.bat\n"
              "   printf 'Loading program, please standby ... '; exit 0 ;;\n"
              "2) printf 'Loading program, please standby ... '; exit 0 ;;\n"
              "*) echo 'Thanks for using Orbik v4.0!'; exit 255 ;;\n"
              "esac\n");
    // For "one two" the line becomes "show.exe two one .": the missing third argument leaves the
    // full stop alone as a word.
    make_file("next.bat", "@echo off\r\nshow.exe %2 %1 %3.\r\n");
    // Appends to ran.txt, so a second run of the batch would show up as repeated text.
    make_file("show.exe", "#!/bin/sh\nprintf '%s|' \"$@\" >> ran.txt\n");
    for (const char* script : {"orbik", "show.exe"}) {
        std::filesystem::permissions(root / script, std::filesystem::perms::owner_all);
    }
    PosixProgramHost real;
    std::ostringstream messages;
    EXPECT_EQ(run_orbik_loop(root, root / "orbik", real, messages), LOOP_DONE);
    // The first two turns end without a newline and the loop adds one before it goes on. The third
    // ends its own line and gets no extra one.
    EXPECT_EQ(messages.str(),
              "Loading program, please standby ... \n"
              "Loading program, please standby ... \n"
              "Thanks for using Orbik v4.0!\n");
    std::ifstream ran(root / "ran.txt");
    const std::string text((std::istreambuf_iterator<char>(ran)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "two|one|.|");  // once: the second turn found no batch
    EXPECT_FALSE(std::filesystem::exists(root / "orlaunch.bat"));
}

TEST_F(OrbikLoop, AnyOtherEndStopsTheLoopWithAMessage) {
    struct Case {
        ProcessEnd end;
        const char* message;
    };
    const Case cases[] = {
        {{true, 3, 0, ""}, "orbik-loop: orbik ended with exit code 3\n"},
        {{true, -1, 11, ""}, "orbik-loop: orbik ended by signal 11\n"},
        {{false, -1, 0, "No such file or directory"},
         "orbik-loop: cannot start \"/opt/orbik/orbik\": No such file or directory\n"},
    };
    for (const Case& c : cases) {
        host.calls.clear();
        // Replaces whatever is queued with this single end. If the loop went on after it, the next
        // run would get the default end of 0.
        host.ends = {c.end};
        std::ostringstream messages;
        EXPECT_EQ(run_orbik_loop(root, orbik_, host, messages), LOOP_FAILED) << c.message;
        EXPECT_EQ(messages.str(), c.message);
        // The count is one even when the start fails, because the recording host notes the attempt
        // before it hands out the end.
        EXPECT_EQ(host.calls.size(), 1u) << c.message;
    }
}

}  // namespace
}  // namespace batch
