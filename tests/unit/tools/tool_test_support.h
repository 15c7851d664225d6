// Shared by the tests of rescomp and resdump: a scratch directory per test, files in it, running
// a tool, and the definitions of every_class.json.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/resource_storage.h"

// Where a tool run by RunTool writes and runs: its standard output and error into these
// files (the null device when empty), in `directory` (the test's own when empty).
struct ToolStreams {
    std::filesystem::path out = {};
    std::filesystem::path err = {};
    std::filesystem::path directory = {};
};

class ToolTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes `text` to the scratch file `name`; its path.
    std::string Write(const std::string& name, const std::string& text) const;
    static std::vector<uint8_t> Bytes(const std::filesystem::path& path);
    static void WriteBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes);
    // The names in `directory`, sorted.
    static std::vector<std::string> Names(const std::filesystem::path& directory);
    // Runs the program argv[0] with `argv`, no shell between (so that no path is split or
    // read as shell syntax): its exit code; -1 when a signal ended it (a tool still running
    // after 60 seconds, blocked, is ended by SIGALRM) or it could not be started.
    static int RunTool(const std::vector<std::string>& argv, const ToolStreams& streams = {});
    static ResourceDefinitions Fixture();

    std::filesystem::path dir_;
};
