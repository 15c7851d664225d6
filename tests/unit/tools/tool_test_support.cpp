/*
 * Gives each test its own scratch directory, byte-exact helpers for the files in it, and a way to
 * run a tool as a child process with its output sent to files. SetUp has to fill dir_ before Write
 * is used, since Write places its names under it. RunTool turns the child's end into one int, so
 * that a test can compare it directly.
 */
#include "tool_test_support.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "tests/support/scratch_directory.h"

namespace fs = std::filesystem;

void ToolTest::SetUp() { dir_ = support::ScratchDirectory("tool"); }

void ToolTest::TearDown() { support::RemoveScratchDirectory(dir_); }

std::string ToolTest::Write(const std::string& name, const std::string& text) const {
    const fs::path path = dir_ / name;
    std::ofstream(path, std::ios::binary) << text;
    return path.string();
}

std::vector<uint8_t> ToolTest::Bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void ToolTest::WriteBytes(const fs::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

std::vector<std::string> ToolTest::Names(const fs::path& directory) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(directory))
        names.push_back(entry.path().filename().string());
    // A directory iterator gives its entries in no fixed order; sorted, they can be compared with
    // a literal list.
    std::sort(names.begin(), names.end());
    return names;
}

int ToolTest::RunTool(const std::vector<std::string>& argv, const ToolStreams& streams) {
    std::vector<char*> arguments;
    // The pointers borrow the strings of argv, which outlive the call; execv needs the list to end
    // in a null pointer.
    for (const std::string& argument : argv)
        arguments.push_back(const_cast<char*>(argument.c_str()));
    arguments.push_back(nullptr);
    const fs::path out = streams.out.empty() ? fs::path("/dev/null") : streams.out;
    const fs::path err = streams.err.empty() ? fs::path("/dev/null") : streams.err;
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child < 0) return -1;
    if (child == 0) {
        // Both files are opened before chdir, so a relative stream path counts from the test's
        // directory, while a relative argv[0] counts from the new one.
        const int out_fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        const int err_fd = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (out_fd < 0 || err_fd < 0 || dup2(out_fd, STDOUT_FILENO) < 0 ||
            dup2(err_fd, STDERR_FILENO) < 0 ||
            (!streams.directory.empty() && chdir(streams.directory.c_str()) != 0)) {
            _exit(126);
        }
        alarm(60);  // kept across exec
        execv(arguments[0], arguments.data());
        _exit(127);
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

ResourceDefinitions ToolTest::Fixture() {
    std::ifstream in(RESOURCE_TEST_FIXTURE);
    ResourceDefinitions definitions;
    std::string error;
    // EXPECT_TRUE records a failure but does not stop, so the definitions are returned even then.
    EXPECT_TRUE(
        ParseDefinitions(nlohmann::ordered_json::parse(in), "every_class.json", definitions, error))
        << error;
    return definitions;
}
