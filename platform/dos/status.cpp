/*
 * Turns status values into fixed text, for direct use or through the stream operator, which prints
 * the name and not the number.
 */
#include "platform/dos/status.h"

#include <ostream>

namespace dos {

const char* status_name(Status status) {
    // Without a default label, a compiler that checks enum switches can report an enumerator that
    // has no case here.
    switch (status) {
        case Status::ok:
            return "ok";
        case Status::file_not_found:
            return "file_not_found";
        case Status::path_not_found:
            return "path_not_found";
        case Status::access_denied:
            return "access_denied";
        case Status::invalid_data:
            return "invalid_data";
        case Status::invalid_drive:
            return "invalid_drive";
        case Status::not_same_device:
            return "not_same_device";
        case Status::no_more_files:
            return "no_more_files";
        case Status::critical_error:
            return "critical_error";
    }
    // Reached by a number cast to Status that matches no enumerator, such as 1.
    return "unknown";
}

std::ostream& operator<<(std::ostream& out, Status status) { return out << status_name(status); }

}  // namespace dos
