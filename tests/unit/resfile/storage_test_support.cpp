#include "storage_test_support.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include <unistd.h>

void ScratchDirectory::SetUp() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "_" + info->name();
    std::replace(name.begin(), name.end(), '/', '_');
    dir_ = std::filesystem::temp_directory_path() /
           ("resfile_" + std::to_string(::getpid()) + "_" + name);
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
}

void ScratchDirectory::TearDown() { std::filesystem::remove_all(dir_); }

std::string ScratchDirectory::Name(const std::string& file) const {
    std::string path = (dir_ / file).string();
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
}

std::vector<uint8_t> ScratchDirectory::Bytes(const std::string& file) const {
    std::ifstream in(dir_ / file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void ScratchDirectory::WriteBytes(const std::string& file, const std::vector<uint8_t>& bytes) const {
    std::ofstream out(dir_ / file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::vector<std::string> ScratchDirectory::Files() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir_))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}
