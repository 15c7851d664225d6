// The host's file layer without its waits for the device: sync only flushes and a directory
// sync does nothing. Benchmarks and test tools write their input files through it, so that setting
// up 100,000 records does not take 100,000 device syncs; what they measure uses the host layer.
#pragma once

#include "store/file_layer.h"

class UnsyncedFileLayer final : public FileLayer {
public:
    std::FILE* open(const char* name, FileAccess access, bool follow_link) override {
        return host().open(name, access, follow_link);
    }
    LinkTrust link_trust(const char* name) override { return host().link_trust(name); }
    int close(std::FILE* stream) override { return host().close(stream); }
    std::size_t read(void* dest, std::size_t size, std::FILE* stream) override {
        return host().read(dest, size, stream);
    }
    std::size_t write(const void* src, std::size_t size, std::FILE* stream) override {
        return host().write(src, size, stream);
    }
    int flush(std::FILE* stream) override { return host().flush(stream); }
    int seek(std::FILE* stream, long offset, int origin) override {
        return host().seek(stream, offset, origin);
    }
    long tell(std::FILE* stream) override { return host().tell(stream); }
    int sync(std::FILE* stream) override { return host().flush(stream); }
    int copy_mode(std::FILE* from, std::FILE* to) override { return host().copy_mode(from, to); }
    int rename(const char* from, const char* to) override { return host().rename(from, to); }
    int remove(const char* name) override { return host().remove(name); }
    int lock(std::FILE* stream) override { return host().lock(stream); }
    void unlock(std::FILE* stream) override { host().unlock(stream); }
    long size(std::FILE* stream) override { return host().size(stream); }
    bool same_file(std::FILE* stream, const char* name) override {
        return host().same_file(stream, name);
    }
    bool may_trust(std::FILE* stream, std::FILE* beside) override {
        return host().may_trust(stream, beside);
    }
    std::FILE* create_private(const char* name) override { return host().create_private(name); }
    int sync_directory(const std::string&) override { return 0; }
    std::string resolve(const char* name) override { return host().resolve(name); }

private:
    static FileLayer& host() { return host_file_layer(); }
};
