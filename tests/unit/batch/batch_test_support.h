// A scratch system directory for the batch loop's tests, and a host that records the programs
// it is asked to run instead of running them. The host working directory and the DOS layer's
// drive table are put back after each test.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/batch/batch_runner.h"

namespace batch_test {

struct RecordedRun {
    std::filesystem::path program;  // empty for the shell
    std::vector<std::string> argv;
    std::filesystem::path directory;  // the host working directory at the start
    bool shell = false;
};

// Runs `text` as the batch file "orlaunch.bat" (read from memory) through run_batch.
void run_batch_text(std::string_view text, batch::ProgramHost& host, std::ostream& messages);

class RecordingHost : public batch::ProgramHost {
public:
    // What a run does before it ends; the ends given out in order, then exit code 0.
    std::function<void(const RecordedRun&)> on_run;
    std::deque<batch::ProcessEnd> ends;
    std::vector<RecordedRun> calls;

    batch::ProcessEnd Run(const std::filesystem::path& program,
                          const std::vector<std::string>& argv) override;
    // Recorded as Run; the scripted end's line_open stands for its output.
    batch::ProcessEnd RunRelayed(const std::filesystem::path& program,
                                 const std::vector<std::string>& argv,
                                 std::ostream& output) override;
    batch::ProcessEnd RunShell() override;

private:
    batch::ProcessEnd Record(RecordedRun run);
};

class ScratchSystem : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes `content` to `relative` under the root, making the directories above it.
    void make_file(std::string_view relative, std::string_view content = "");
    // The DOS path on C: of `relative` under the root ("\tmp\...\games"), `relative` written
    // with DOS names.
    std::string dos_path(std::string_view relative) const;

    std::filesystem::path root;
    RecordingHost host;

private:
    std::filesystem::path started_in_;
    std::string dos_root_;  // the root as the DOS layer shows it, without the drive
};

}  // namespace batch_test
