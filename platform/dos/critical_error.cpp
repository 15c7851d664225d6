/*
 * Keeps one handler pointer for the whole program; meet_critical_error calls it if set, then
 * reports the same status whether or not one ran.
 */
#include "platform/dos/critical_error.h"

namespace dos {
namespace {

CriticalErrorHandler installed_handler = nullptr;

}  // namespace

CriticalErrorHandler set_critical_error_handler(CriticalErrorHandler handler) {
    CriticalErrorHandler previous = installed_handler;
    installed_handler = handler;
    return previous;
}

namespace internal {

Status meet_critical_error() {
    if (installed_handler != nullptr) installed_handler();
    return Status::critical_error;
}

}  // namespace internal
}  // namespace dos
