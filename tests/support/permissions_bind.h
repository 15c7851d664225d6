// File permissions that bind root too: while a PermissionsBind lives, the process and the
// children it forks lack the capabilities that override read, write and search permissions
// (CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH: out of the effective set, kept in the permitted set),
// so a folder without its read bit cannot be listed, as for an ordinary user. At its end
// they are raised again. For a process without them it changes nothing.
#pragma once

namespace support {

class PermissionsBind {
public:
    PermissionsBind();
    ~PermissionsBind();
    PermissionsBind(const PermissionsBind&) = delete;
    PermissionsBind& operator=(const PermissionsBind&) = delete;

private:
    bool lowered_ = false;
};

}  // namespace support
