/*
 * Clears the two override capabilities from the effective set on construction and sets them again
 * on destruction, each time by reading the process's capabilities, changing the copy and
 * installing it.
 */
#include "tests/support/permissions_bind.h"

#include <sys/capability.h>

namespace support {
namespace {

constexpr cap_value_t OVERRIDES[] = {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH};

// Sets the overrides in the effective set to `value`; true when that took.
bool set_overrides(cap_flag_value_t value) {
    cap_t caps = cap_get_proc();
    if (caps == nullptr) return false;
    // The 2 is the length of OVERRIDES and has to follow it.
    const bool set =
        cap_set_flag(caps, CAP_EFFECTIVE, 2, OVERRIDES, value) == 0 && cap_set_proc(caps) == 0;
    cap_free(caps);
    return set;
}

bool holds_an_override() {
    cap_t caps = cap_get_proc();
    if (caps == nullptr) return false;
    bool held = false;
    for (const cap_value_t cap : OVERRIDES) {
        cap_flag_value_t value = CAP_CLEAR;
        held = held || (cap_get_flag(caps, cap, CAP_EFFECTIVE, &value) == 0 && value == CAP_SET);
    }
    cap_free(caps);
    return held;
}

}  // namespace

// Stays false when nothing was held or the change failed, so the destructor then raises nothing.
PermissionsBind::PermissionsBind() { lowered_ = holds_an_override() && set_overrides(CAP_CLEAR); }

PermissionsBind::~PermissionsBind() {
    if (lowered_) set_overrides(CAP_SET);
}

}  // namespace support
