// The hard-error hook: the program installs one critical-error handler, a plain function, and
// the layer calls it whenever a request meets a drive that is not ready (its host directory is
// missing or unreadable). When the handler returns, the request fails with
// Status::critical_error: that return is the hard-error return. DOS's own abort/retry/fail
// question is never asked, with or without a handler.
#pragma once

#include "platform/dos/status.h"

namespace dos {

using CriticalErrorHandler = void (*)();

// Installs `handler` (nullptr: none) and returns the handler installed before.
CriticalErrorHandler set_critical_error_handler(CriticalErrorHandler handler);

namespace internal {

// For the layer's requests: runs the installed handler, if any, and returns
// Status::critical_error, which the request passes on as its result.
Status meet_critical_error();

}  // namespace internal
}  // namespace dos
