#include "tool_test_support.h"

#include <sys/wait.h>

#include <algorithm>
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
    std::sort(names.begin(), names.end());
    return names;
}

int ToolTest::Run(const std::string& command) {
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string ToolTest::Quoted(const fs::path& path) { return "'" + path.string() + "'"; }

ResourceDefinitions ToolTest::Fixture() {
    std::ifstream in(RESOURCE_TEST_FIXTURE);
    ResourceDefinitions definitions;
    std::string error;
    EXPECT_TRUE(
        ParseDefinitions(nlohmann::ordered_json::parse(in), "every_class.json", definitions, error))
        << error;
    return definitions;
}
