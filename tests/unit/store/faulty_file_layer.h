// A file layer on the host's files that makes one chosen operation fail, counting the
// operations from the moment it is armed.
#pragma once

#include <sys/stat.h>

#include <cerrno>
#include <string>

#include "store/file_layer.h"

class FaultyFileLayer final : public FileLayer {
public:
    // Operation number `n` from now on (counted from 1) fails; 0: none fails.
    void fail_at(int n) {
        fail_at_ = n;
        count_ = 0;
        failed_.clear();
    }
    // The name of the operation that was made to fail, empty when none was.
    const std::string& failed() const { return failed_; }
    // From now on a file cannot be opened for update, as when it is read-only to the user
    // (the tests may run as root, to whom no mode refuses it).
    void refuse_update(bool refuse) { refuse_update_ = refuse; }
    // The permission bits of the file create_private made last, as it was created.
    mode_t created_mode() const { return created_mode_; }

    std::FILE* open(const char* name, FileAccess access, bool follow_link) override {
        if (fault("open")) {
            errno = EIO;
            return nullptr;
        }
        if (refuse_update_ && access == FileAccess::update) {
            errno = EACCES;
            return nullptr;
        }
        return host().open(name, access, follow_link);
    }
    LinkTrust link_trust(const char* name) override {
        return fault("link_trust") ? LinkTrust::untrusted : host().link_trust(name);
    }
    int close(std::FILE* stream) override {
        const bool failing = fault("close");
        const int closed = host().close(stream);  // released either way, as fclose does
        return failing ? EOF : closed;
    }
    std::size_t read(void* dest, std::size_t size, std::FILE* stream) override {
        return fault("read") ? 0 : host().read(dest, size, stream);
    }
    std::size_t write(const void* src, std::size_t size, std::FILE* stream) override {
        return fault("write") ? 0 : host().write(src, size, stream);
    }
    int flush(std::FILE* stream) override { return fault("flush") ? EOF : host().flush(stream); }
    int seek(std::FILE* stream, long offset, int origin) override {
        return fault("seek") ? -1 : host().seek(stream, offset, origin);
    }
    long tell(std::FILE* stream) override { return fault("tell") ? -1 : host().tell(stream); }
    int sync(std::FILE* stream) override { return fault("sync") ? -1 : host().sync(stream); }
    int copy_mode(std::FILE* from, std::FILE* to) override {
        return fault("copy_mode") ? -1 : host().copy_mode(from, to);
    }
    int rename(const char* from, const char* to) override {
        return fault("rename") ? -1 : host().rename(from, to);
    }
    int remove(const char* name) override {
        if (fault("remove")) {
            errno = EIO;
            return -1;
        }
        return host().remove(name);
    }
    int lock(std::FILE* stream) override { return fault("lock") ? -1 : host().lock(stream); }
    void unlock(std::FILE* stream) override { host().unlock(stream); }
    long size(std::FILE* stream) override { return fault("size") ? -1 : host().size(stream); }
    bool same_file(std::FILE* stream, const char* name) override {
        return !fault("same_file") && host().same_file(stream, name);
    }
    bool may_trust(std::FILE* stream, std::FILE* beside) override {
        return !fault("may_trust") && host().may_trust(stream, beside);
    }
    std::FILE* create_private(const char* name) override {
        if (fault("create_private")) {
            errno = EIO;
            return nullptr;
        }
        std::FILE* stream = host().create_private(name);
        struct stat info {};
        created_mode_ =
            stream != nullptr && ::fstat(::fileno(stream), &info) == 0 ? info.st_mode & 07777 : 0;
        return stream;
    }
    int sync_directory(const std::string& name) override {
        return fault("sync_directory") ? -1 : host().sync_directory(name);
    }
    std::string resolve(const char* name) override {
        return fault("resolve") ? std::string() : host().resolve(name);
    }

private:
    static FileLayer& host() { return host_file_layer(); }
    bool fault(const char* name) {
        if (++count_ != fail_at_) return false;
        failed_ = name;
        return true;
    }

    bool refuse_update_ = false;
    mode_t created_mode_ = 0;
    int fail_at_ = 0;
    int count_ = 0;
    std::string failed_;
};
