// The host seam of rescomp and resdump. A storage's own names are DOS-style and upper-cased,
// which cannot name every host file; so a tool opens its storage as `kStorageName`, and this
// seam maps that name to the host file the tool was given, exactly as given (case kept, a "~"
// anywhere in it), and every other name the storage asks for (its working copy) to a file
// beside it.
#pragma once

#include <filesystem>
#include <string>

#include "resfile/file_system.h"

class HostPathFileSystem : public PosixFileSystem {
public:
    // The name to open the storage under.
    static constexpr const char* kStorageName = "STORAGE.DAT";

    explicit HostPathFileSystem(const std::filesystem::path& file);

    // The seconds of SOURCE_DATE_EPOCH when it is set (so that the same definitions compile to
    // the same bytes), else the host's clock.
    int32_t Now() override;

protected:
    std::string Resolve(const std::string& path) override;

private:
    std::filesystem::path file_;
    std::filesystem::path directory_;
};
