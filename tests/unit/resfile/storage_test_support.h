// Shared fixtures of the storage tests: a scratch directory per test and DOS-style names of
// files in it.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

class ScratchDirectory : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // The storage name ("\tmp\...\NAME") of a file of the scratch directory.
    std::string Name(const std::string& file) const;
    std::filesystem::path Host(const std::string& file) const { return dir_ / file; }
    std::vector<uint8_t> Bytes(const std::string& file) const;
    void WriteBytes(const std::string& file, const std::vector<uint8_t>& bytes) const;
    std::vector<std::string> Files() const;

    std::filesystem::path dir_;
};
