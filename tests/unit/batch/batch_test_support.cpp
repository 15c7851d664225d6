/*
 * Replaces the two outside parts of a batch run, the program host and the system directory, with
 * ones a test controls. The recording host's three ways to start something meet in Record, which
 * notes the run, lets the test act and hands out a scripted end. The fixture makes a scratch root
 * the working directory before it asks the DOS layer for that root's path.
 */
#include "batch_test_support.h"

#include <cstdio>
#include <fstream>
#include <utility>

#include "platform/dos/current_directory.h"
#include "platform/dos/drive_table.h"
#include "tests/support/scratch_directory.h"

namespace batch_test {

void run_batch_text(std::string_view text, batch::ProgramHost& host, std::ostream& messages) {
    batch::BatchFile file(::fmemopen(const_cast<char*>(text.data()), text.size(), "r"));
    ASSERT_TRUE(file);
    batch::run_batch(std::move(file), "orlaunch.bat", host, messages);
}

batch::ProcessEnd RecordingHost::Record(RecordedRun run) {
    // Taken before on_run, which may change the working directory.
    run.directory = std::filesystem::current_path();
    calls.push_back(run);
    if (on_run) on_run(calls.back());
    batch::ProcessEnd end;
    end.started = true;
    end.exit_code = 0;
    if (!ends.empty()) {
        // Ends are used up by every run in turn, programs and shells alike.
        end = ends.front();
        ends.pop_front();
    }
    return end;
}

batch::ProcessEnd RecordingHost::Run(const std::filesystem::path& program,
                                     const std::vector<std::string>& argv) {
    return Record({program, argv, {}, false});
}

batch::ProcessEnd RecordingHost::RunRelayed(const std::filesystem::path& program,
                                            const std::vector<std::string>& argv, std::ostream&) {
    return Record({program, argv, {}, false});
}

batch::ProcessEnd RecordingHost::RunShell() { return Record({{}, {}, {}, true}); }

void ScratchSystem::SetUp() {
    started_in_ = std::filesystem::current_path();
    // The canonical form has no symbolic links, so paths built from root compare equal to the
    // working directory that Record reads back.
    root = std::filesystem::canonical(support::ScratchDirectory("batch"));
    std::filesystem::current_path(root);
    dos::reset_drive_table();
    dos_root_ = dos::current_directory().substr(2);
}

void ScratchSystem::TearDown() {
    std::filesystem::current_path(started_in_);
    dos::reset_drive_table();
    support::RemoveScratchDirectory(root);
}

void ScratchSystem::make_file(std::string_view relative, std::string_view content) {
    const std::filesystem::path path = root / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << content;
}

std::string ScratchSystem::dos_path(std::string_view relative) const {
    std::string path = dos_root_;
    if (!relative.empty()) path.append("\\").append(relative);
    for (char& c : path) {
        if (c == '/') c = '\\';
    }
    return path;
}

}  // namespace batch_test
