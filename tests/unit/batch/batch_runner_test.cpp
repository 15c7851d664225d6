#include "platform/batch/batch_runner.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "batch_test_support.h"
#include "platform/batch/orbik_loop.h"

namespace batch {
namespace {

class BatchRunner : public batch_test::ScratchSystem {};

TEST_F(BatchRunner, DriveAndDirectoryLinesLeadToTheProgramFoundWithoutRegardToCase) {
    make_file("Games/Arcade/game.exe");
    std::ostringstream messages;
    run_batch(parse_batch("@echo off\r\nc:\r\ncd" + dos_path("GAMES\\arcade") +
                          "\r\nGAME.EXE -x  fast \r\n"),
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
    run_batch(parse_batch("@echo off\r\ncd" + dos_path("tools") + "\r\ncommand.com\r\n"), host,
              messages);
    ASSERT_EQ(host.calls.size(), 1u);
    EXPECT_TRUE(host.calls[0].shell);
    EXPECT_EQ(host.calls[0].directory, root / "tools");
}

TEST_F(BatchRunner, FailingLinesPrintDosMessagesAndTheBatchGoesOn) {
    make_file("run.exe");
    std::ostringstream messages;
    run_batch(parse_batch("q:\r\ncd" + dos_path("missing") + "\r\nnothere.exe\r\ncd" +
                          dos_path("") + "\r\nrun\r\n"),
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
    run_batch(parse_batch("cd" + dos_path("") + "\r\nNEXT.BAT\r\nfirst.exe a\r\n"), host, messages);
    ASSERT_EQ(host.calls.size(), 1u) << messages.str();
    EXPECT_EQ(host.calls[0].argv, (std::vector<std::string>{"second.exe", "b"}));
}

TEST_F(BatchRunner, AChainedBatchGetsTheArgumentsOfItsLine) {
    make_file("next.bat", "@echo off\r\nsecond.exe %2 %1 %3 100%%\r\nthird.exe %0\r\n");
    make_file("second.exe");
    make_file("third.exe");
    std::ostringstream messages;
    run_batch(parse_batch("cd" + dos_path("") + "\r\nnext a b\r\n"), host, messages);
    ASSERT_EQ(host.calls.size(), 2u) << messages.str();
    EXPECT_EQ(host.calls[0].argv, (std::vector<std::string>{"second.exe", "b", "a", "100%"}));
    EXPECT_EQ(host.calls[1].argv, (std::vector<std::string>{"third.exe", "next"}));
    EXPECT_EQ(messages.str(), "");
}

TEST_F(BatchRunner, ProgramsAreFoundByTheirDosNames) {
    make_file("Program Files/My Game/the game.exe");
    make_file("a.exe");
    make_file("a b.exe");
    std::ostringstream messages;
    run_batch(parse_batch("cd" + dos_path("pro~244r\\MYG~8TRT") + "\r\nTHE~3PK5.EXE -x\r\ncd" +
                          dos_path("") + "\r\nab~79hl c\r\nthe game.exe\r\n"),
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
    run_batch(parse_batch("cd" + dos_path("") + "\r\nself.bat\r\n"), host, messages);
    EXPECT_EQ(messages.str(), "Bad command or file name\n");
    EXPECT_TRUE(host.calls.empty());
}

TEST_F(BatchRunner, TheRealHostRunsAProgramWithoutAShell) {
    // Arguments reach the program as separate words, without a shell's expansion.
    make_file("echo.sh", "#!/bin/sh\nprintf '%s|' \"$@\" > out.txt\n");
    std::filesystem::permissions(root / "echo.sh", std::filesystem::perms::owner_all);
    std::filesystem::current_path(root);
    PosixProgramHost real;
    const ProcessEnd end = real.Run(root / "echo.sh", {"echo.sh", "$HOME", "*", "a"});
    ASSERT_TRUE(end.started) << end.error;
    EXPECT_EQ(end.exit_code, 0);
    std::ifstream out(root / "out.txt");
    std::string text((std::istreambuf_iterator<char>(out)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "$HOME|*|a|");

    const ProcessEnd missing = real.Run(root / "none.exe", {"none.exe"});
    EXPECT_FALSE(missing.started);
    EXPECT_FALSE(missing.error.empty());
}

}  // namespace
}  // namespace batch
