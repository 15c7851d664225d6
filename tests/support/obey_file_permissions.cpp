/*
 * Clears three capabilities in a copy of the process's capability state and installs the copy in
 * one call, so a failure before that call leaves the process as it was.
 */
#include "tests/support/obey_file_permissions.h"

#include <sys/capability.h>
#include <unistd.h>

namespace support {

bool ObeyFilePermissions() {
    if (geteuid() != 0) return true;
    cap_t rights = cap_get_proc();
    if (rights == nullptr) return false;
    const cap_value_t overrides[] = {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER};
    constexpr int count = sizeof(overrides) / sizeof(overrides[0]);
    // access() measures root by its permitted set: both sets lose them.
    const bool given_up = cap_set_flag(rights, CAP_EFFECTIVE, count, overrides, CAP_CLEAR) == 0 &&
                          cap_set_flag(rights, CAP_PERMITTED, count, overrides, CAP_CLEAR) == 0 &&
                          cap_set_proc(rights) == 0;
    // The copy is libcap's own allocation, freed whether or not the change took.
    cap_free(rights);
    return given_up;
}

}  // namespace support
