/*
 * Feeds short batch texts to the batch interpreter and checks which programs it asks its host to
 * start, with which words and from which directory, and what it prints. A test lays out files
 * under the scratch root, passes a text through run_batch_text and then reads host.calls and the
 * message stream. The texts move about with "cd" and a path from dos_path, which begins with a
 * backslash and so follows "cd" without a space. The last test leaves the recording host aside and
 * starts a real script through PosixProgramHost.
 */
#include "platform/batch/batch_runner.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "batch_test_support.h"
#include "platform/batch/orbik_loop.h"
#include "tests/support/ordinary_user.h"

namespace batch {
namespace {

class BatchRunner : public batch_test::ScratchSystem {};

TEST_F(BatchRunner, DriveAndDirectoryLinesLeadToTheProgramFoundWithoutRegardToCase) {
    make_file("Games/Arcade/game.exe");
    std::ostringstream messages;
    // The directory and the program are written in another case than the names on disk. The
    // doubled blank and the one before the line end add no empty words, so argv has three
    // elements. Its first word stays as typed, while the program is given in the host's spelling.
    batch_test::run_batch_text("@echo off\r\nc:\r\ncd" + dos_path("GAMES\\arcade") +
                                   "\r\nGAME.EXE -x  fast \r\n",
                               host, messages);
    ASSERT_EQ(host.calls.size(), 1u) << messages.str();
    EXPECT_EQ(host.calls[0].program, root / "Games/Arcade/game.exe");
    EXPECT_EQ(host.calls[0].argv, (std::vector<std::string>{"GAME.EXE", "-x", "fast"}));
    EXPECT_EQ(host.calls[0].directory, root / "Games/Arcade");
    EXPECT_EQ(messages.str(), "");
}

TEST_F(BatchRunner, CommandComStartsTheShellInTheCurrentDirectory) {
    make_file("tools/x.txt");
    std::ostringstream messages;
    batch_test::run_batch_text("@echo off\r\ncd" + dos_path("tools") + "\r\ncommand.com\r\n", host,
                               messages);
    ASSERT_EQ(host.calls.size(), 1u);
    EXPECT_TRUE(host.calls[0].shell);
    EXPECT_EQ(host.calls[0].directory, root / "tools");
}

TEST_F(BatchRunner, AProgramLineRunsTheFileFoundAsDosFindsItAndTheShellOnlyWithoutOne) {
    struct Case {
        const char* what;
        std::vector<const char*> files;  // in the current directory
        const char* line;
        const char* runs;  // the host file, or "" for the shell
    };
    const Case cases[] = {
        {"command.com without such a file", {}, "command.com", ""},
        {"command without such a file", {}, "COMMAND", ""},
        {"a command.com file", {"command.com"}, "command.com /c x", "command.com"},
        {"a COMMAND.COM file as command", {"COMMAND.COM"}, "command", "COMMAND.COM"},
        {"the name as it stands first", {"x", "x.com"}, "x", "x"},
        {".com before .exe", {"x.com", "x.exe", "x.bat"}, "x", "x.com"},
        {".exe before .bat", {"x.exe", "x.bat"}, "X", "x.exe"},
        {"an extension given", {"log.com", "log.exe"}, "log.exe", "log.exe"},
        // Each name tried is found as DOS finds it (exact, then by its DOS name) before the
        // next is tried, from one reading of the folder.
        {"the bare name by its DOS name before an exact .com", {"LOG", "log.com"}, "log", "LOG"},
        {"an extension found by its DOS name", {"Log.EXE"}, "log", "Log.EXE"},
        {"an alias without extension", {"my prog.exe"}, "MYP~EXVU", "my prog.exe"},
        {"a folder of the bare name is passed over", {"x/keep", "x.exe"}, "x", "x.exe"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The folder is built anew for each case, because a file left from an earlier one, such as
        // x.com, would win the search in a later one. "keep" makes the folder exist even when a
        // case lists no files.
        std::filesystem::remove_all(root / "here");
        make_file("here/keep");
        for (const char* file : c.files) make_file(std::string("here/") + file);
        host.calls.clear();
        std::ostringstream messages;
        batch_test::run_batch_text("cd" + dos_path("here") + "\r\n" + c.line + "\r\n", host,
                                   messages);
        ASSERT_EQ(host.calls.size(), 1u) << messages.str();
        EXPECT_EQ(host.calls[0].shell, c.runs[0] == '\0');
        if (c.runs[0] != '\0') {
            EXPECT_EQ(host.calls[0].program, root / "here" / c.runs);
        }
        EXPECT_EQ(host.calls[0].directory, root / "here");
    }
}

TEST_F(BatchRunner, InAFolderThatCannotBeListedOnlyExactNamesRun) {
    make_file("locked/log.exe");
    make_file("locked/Game.exe");
    // Without the read right the folder cannot be listed, which a match by another case or by a
    // DOS name depends on. The search right still lets a file be reached by its exact name. Both
    // files have to be made before the rights change.
    std::filesystem::permissions(root / "locked", std::filesystem::perms::owner_write |
                                                      std::filesystem::perms::owner_exec);
    struct Case {
        const char* line;
        const char* runs;  // the host file under locked, or "" for none
    };
    const Case cases[] = {
        {"log", "log.exe"},  // the bare name and .com meet the folder, .exe is there
        {"log.exe", "log.exe"}, {"LOG.EXE", ""}, {"game", ""}, {"Game", "Game.exe"},
    };
    // Root lists every folder: the lookups run in a child that gives up that right.
    const support::ChildEnd end = support::RunObeyingFilePermissions([&] {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.line);
            host.calls.clear();
            std::ostringstream messages;
            batch_test::run_batch_text("cd" + dos_path("locked") + "\r\n" + c.line + "\r\n", host,
                                       messages);
            if (c.runs[0] == '\0') {
                EXPECT_TRUE(host.calls.empty());
                EXPECT_EQ(messages.str(), "Bad command or file name\n");
            } else {
                // An EXPECT with a guard below it, not an ASSERT: a failing ASSERT returns without
                // a value, which a lambda that returns int cannot do.
                EXPECT_EQ(host.calls.size(), 1u) << messages.str();
                if (!host.calls.empty()) {
                    EXPECT_EQ(host.calls[0].program, root / "locked" / c.runs);
                }
            }
        }
        // Failures noted in the child stay in the child's memory, so its exit code carries them to
        // the check in the parent.
        return testing::Test::HasFailure() ? 1 : 0;
    });
    EXPECT_EQ(end.exitCode, 0) << end.error << end.output;
    // The read right comes back so that TearDown can list the folder and remove what is in it.
    std::filesystem::permissions(root / "locked", std::filesystem::perms::owner_all);
}

TEST_F(BatchRunner, FailingLinesPrintDosMessagesAndTheBatchGoesOn) {
    make_file("run.exe");
    std::ostringstream messages;
    // Three lines fail in three ways: no such drive, no such directory, no such program. The
    // fourth names the root in full, so the last line finds run.exe whatever directory the failed
    // lines left current.
    batch_test::run_batch_text("q:\r\ncd" + dos_path("missing") + "\r\nnothere.exe\r\ncd" +
                                   dos_path("") + "\r\nrun\r\n",
                               host, messages);
    EXPECT_EQ(messages.str(),
              "Invalid drive specification\nInvalid directory\nBad command or file name\n");
    ASSERT_EQ(host.calls.size(), 1u);
    EXPECT_EQ(host.calls[0].program, root / "run.exe");  // found as "run" + ".exe"
}

TEST_F(BatchRunner, AnotherBatchFileTakesOverTheRestOfTheBatch) {
    make_file("next.bat", "@echo off\r\nsecond.exe b\r\n");
    make_file("first.exe");
    make_file("second.exe");
    std::ostringstream messages;
    // A batch named on a plain line does not return to its caller. first.exe exists and stands on
    // the line after NEXT.BAT, yet the one run recorded is second.exe from the chained file.
    batch_test::run_batch_text("cd" + dos_path("") + "\r\nNEXT.BAT\r\nfirst.exe a\r\n", host,
                               messages);
    ASSERT_EQ(host.calls.size(), 1u) << messages.str();
    EXPECT_EQ(host.calls[0].argv, (std::vector<std::string>{"second.exe", "b"}));
}

TEST_F(BatchRunner, AChainedBatchGetsTheArgumentsOfItsLine) {
    make_file("next.bat", "@echo off\r\nsecond.exe %2 %1 %3 100%%\r\nthird.exe %0\r\n");
    make_file("second.exe");
    make_file("third.exe");
    std::ostringstream messages;
    batch_test::run_batch_text("cd" + dos_path("") + "\r\nnext a b\r\n", host, messages);
    ASSERT_EQ(host.calls.size(), 2u) << messages.str();
    // For the line "next a b", %1 is "a" and %2 is "b"; %3 has no argument and leaves no empty
    // word behind. The doubled percent sign comes out as one, so "100%%" arrives as "100%".
    EXPECT_EQ(host.calls[0].argv, (std::vector<std::string>{"second.exe", "b", "a", "100%"}));
    // %0 is the batch's name as it was typed, "next", without the extension under which the file
    // was found.
    EXPECT_EQ(host.calls[1].argv, (std::vector<std::string>{"third.exe", "next"}));
    EXPECT_EQ(messages.str(), "");
}

TEST_F(BatchRunner, ProgramsAreFoundByTheirDosNames) {
    make_file("Program Files/My Game/the game.exe");
    make_file("a.exe");
    make_file("a b.exe");
    std::ostringstream messages;
    // The aliases are used for directories as well as programs, in either case, and "ab~79hl" also
    // goes without its extension. The last line splits at its blank, so the name looked up is
    // "the", with "game.exe" as its argument.
    batch_test::run_batch_text("cd" + dos_path("pro~244r\\MYG~8TRT") + "\r\nTHE~3PK5.EXE -x\r\ncd" +
                                   dos_path("") + "\r\nab~79hl c\r\nthe game.exe\r\n",
                               host, messages);
    ASSERT_EQ(host.calls.size(), 2u) << messages.str();
    EXPECT_EQ(host.calls[0].program, root / "Program Files/My Game/the game.exe");
    EXPECT_EQ(host.calls[0].argv, (std::vector<std::string>{"THE~3PK5.EXE", "-x"}));
    EXPECT_EQ(host.calls[0].directory, root / "Program Files/My Game");
    EXPECT_EQ(host.calls[1].program, root / "a b.exe");
    // A host name DOS cannot hold names nothing: "the" is no program.
    EXPECT_EQ(messages.str(), "Bad command or file name\n");
}

TEST_F(BatchRunner, ABatchThatCallsItselfStopsAtTheDepthLimit) {
    make_file("self.bat", "self.bat\r\n");
    std::ostringstream messages;
    // Going over the limit prints one message, not one for each batch on the way back. Neither
    // text turns echo off, and the expected messages hold no echoed lines.
    batch_test::run_batch_text("cd" + dos_path("") + "\r\nself.bat\r\n", host, messages);
    EXPECT_EQ(messages.str(), "Bad command or file name\n");
    EXPECT_TRUE(host.calls.empty());
}

TEST_F(BatchRunner, ChainedBatchesRunEightDeepAndNoDeeper) {
    // The launch batch calls b1.bat, which calls b2.bat, and so on; the last runs a program.
    // Eight batches in all (the launch batch and seven chained) run it; a ninth is refused.
    struct Case {
        int chained;
        bool runs;
    };
    const Case cases[] = {{1, true}, {7, true}, {8, false}, {9, false}};
    make_file("end.exe");
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.chained << " chained batches");
        // Builds the chain for this case: with 7, b1.bat calls b2.bat and so on until b7.bat runs
        // end.exe. Files of an earlier case are overwritten, so b1.bat, which ran end.exe in the
        // first case, calls b2.bat in the second.
        for (int k = 1; k <= c.chained; ++k) {
            const std::string next =
                k < c.chained ? "b" + std::to_string(k + 1) + ".bat" : "end.exe";
            make_file("b" + std::to_string(k) + ".bat", "@echo off\r\n" + next + " x\r\n");
        }
        host.calls.clear();
        std::ostringstream messages;
        batch_test::run_batch_text("@echo off\r\ncd" + dos_path("") + "\r\nb1.bat\r\n", host,
                                   messages);
        EXPECT_EQ(host.calls.size(), c.runs ? 1u : 0u);
        EXPECT_EQ(messages.str(), c.runs ? "" : "Bad command or file name\n");
    }
}

TEST_F(BatchRunner, TheRealHostRunsAProgramWithoutAShell) {
    // Arguments reach the program as separate words, without a shell's expansion.
    make_file("echo.sh", "#!/bin/sh\nprintf '%s|' \"$@\" > out.txt\n");
    // The script needs its execute right, since the host starts the file itself.
    std::filesystem::permissions(root / "echo.sh", std::filesystem::perms::owner_all);
    std::filesystem::current_path(root);
    PosixProgramHost real;
    // The first word is the program's own name and is not part of "$@". A shell on the way would
    // have replaced "$HOME" and "*" before the script saw them.
    const ProcessEnd end = real.Run(root / "echo.sh", {"echo.sh", "$HOME", "*", "a"});
    ASSERT_TRUE(end.started) << end.error;
    EXPECT_EQ(end.exit_code, 0);
    std::ifstream out(root / "out.txt");
    std::string text((std::istreambuf_iterator<char>(out)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "$HOME|*|a|");

    // A program that cannot be started is told apart from one that ran and failed: started is
    // false and the reason is in error.
    const ProcessEnd missing = real.Run(root / "none.exe", {"none.exe"});
    EXPECT_FALSE(missing.started);
    EXPECT_FALSE(missing.error.empty());
}

}  // namespace
}  // namespace batch
