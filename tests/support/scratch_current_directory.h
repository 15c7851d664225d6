// A scratch directory that is the current directory while the object lives: for cases and
// benchmarks whose code writes into the current directory (a pack's copy, the launch file).
#pragma once

#include <filesystem>
#include <string>

namespace support {

class ScratchCurrentDirectory {
public:
    // Makes a fresh ScratchDirectory(name) and changes into it. Throws a filesystem_error when
    // neither can be done.
    explicit ScratchCurrentDirectory(const std::string& name = "scratch");
    // Changes back to the directory it was made in and removes the scratch directory.
    ~ScratchCurrentDirectory();
    ScratchCurrentDirectory(const ScratchCurrentDirectory&) = delete;
    ScratchCurrentDirectory& operator=(const ScratchCurrentDirectory&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path previous_;
    std::filesystem::path path_;
};

}  // namespace support
