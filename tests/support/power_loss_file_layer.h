// The store's file layer on a PowerLossDisk: the record file engine's streams are real C
// streams (with the engine's 64 KiB buffer) whose bytes go to the disk, so what the engine
// writes survives a power cut only as far as it synced it. Names are the disk's names as they
// stand; there are no symlinks, no permissions (every file may be written) and no owners (every
// file may be trusted). The locks are the layer's own: a lock another stream holds is refused
// at once. The disk outlives the layer: after a cut, close the handles, restart the disk and
// open them again.
#pragma once

#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "store/file_layer.h"
#include "tests/support/power_loss_disk.h"

namespace support {

class PowerLossFileLayer final : public FileLayer {
public:
    explicit PowerLossFileLayer(PowerLossDisk& disk) : disk_(disk) {}
    ~PowerLossFileLayer() override;
    PowerLossFileLayer(const PowerLossFileLayer&) = delete;
    PowerLossFileLayer& operator=(const PowerLossFileLayer&) = delete;

    std::FILE* open(const char* name, FileAccess access, bool follow_link) override;
    LinkTrust link_trust(const char* name) override;
    int close(std::FILE* stream) override;
    std::size_t read(void* dest, std::size_t size, std::FILE* stream) override;
    std::size_t write(const void* src, std::size_t size, std::FILE* stream) override;
    int flush(std::FILE* stream) override;
    int seek(std::FILE* stream, long offset, int origin) override;
    long tell(std::FILE* stream) override;
    int sync(std::FILE* stream) override;
    int copy_mode(std::FILE* from, std::FILE* to) override;
    int rename(const char* from, const char* to) override;
    int remove(const char* name) override;
    int lock(std::FILE* stream) override;
    void unlock(std::FILE* stream) override;
    long size(std::FILE* stream) override;
    bool same_file(std::FILE* stream, const char* name) override;
    bool may_trust(std::FILE* stream, std::FILE* beside) override;
    std::FILE* create_private(const char* name) override;
    int sync_directory(const std::string& name) override;
    std::string resolve(const char* name) override;

    // One open stream: its file, its position and its buffer.
    struct Stream {
        PowerLossDisk* disk = nullptr;
        PowerLossDisk::FileId file = PowerLossDisk::kNoFile;
        long long position = 0;
        bool writable = false;
        std::unique_ptr<char[]> buffer;
    };

private:
    std::FILE* open_file(PowerLossDisk::FileId file, bool writable);
    Stream* find(std::FILE* stream) const;

    PowerLossDisk& disk_;
    std::map<std::FILE*, std::unique_ptr<Stream>> streams_;
    std::map<PowerLossDisk::FileId, std::FILE*> lock_holders_;
};

}  // namespace support
