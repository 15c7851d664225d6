// Shared by the tests of rescomp and resdump: a scratch directory per test, files in it, running
// a tool, and the definitions of every_class.json.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/resource_storage.h"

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
    // Runs `command` through the shell: its exit code, or -1 when a signal ended it.
    static int Run(const std::string& command);
    // `path` quoted for the shell.
    static std::string Quoted(const std::filesystem::path& path);
    static ResourceDefinitions Fixture();

    std::filesystem::path dir_;
};
