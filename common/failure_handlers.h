// The handlers both programs install at start-up: what happens when memory runs out and when
// a DOS request meets a drive that is not ready; and the empty hook that the window manager's
// construction calls.
#pragma once

#include <cstdint>

// The allocator's failure handler (std::set_new_handler): deletes the window manager, the
// event manager and the display that exist, prints the memory warning on the console and
// ends the program with exit code 255. It never returns, so no object whose memory failed is
// ever used.
[[noreturn]] void memory_failure_handler();

// The critical-error handler of the DOS layer: sets critical_error_flag to 1; returning makes
// the failing request fail.
void critical_error_handler();

// Called once by the window manager's construction; does nothing.
void window_manager_hook();

// Free memory in bytes, at most 4 GiB - 1: the free bytes the allocator holds plus the memory
// the system could still hand out.
uint32_t free_memory();
