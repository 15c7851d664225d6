// The result of every DOS service of this layer. The values are the error numbers DOS itself
// reports, so that a caller who knows DOS reads them as it would there; `critical_error` is
// what a request returns after the installed critical-error handler has run.
#pragma once

#include <cstdint>
#include <iosfwd>

namespace dos {

enum class Status : std::uint16_t {
    ok = 0,
    file_not_found = 2,
    path_not_found = 3,
    access_denied = 5,
    invalid_data = 13,       // a date or time that does not exist
    invalid_drive = 15,      // no such drive letter in the drive table
    not_same_device = 17,    // a rename from one drive to another
    no_more_files = 18,      // a search found nothing (more)
    critical_error = 0xFFFF  // failed through the hard-error return (its code -1)
};

// The enumerator's name ("ok", "path_not_found", ...); "unknown" for any other value.
const char* status_name(Status status);

std::ostream& operator<<(std::ostream& out, Status status);

}  // namespace dos
