/*
 * Ends the program when memory runs out, records critical errors in a flag for other code to test,
 * and estimates the memory still free.
 */
#include "common/failure_handlers.h"

#include <malloc.h>
#include <sys/sysinfo.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "common/program_state.h"

void memory_failure_handler() {
    // The windows go first and the display last; resetting a pointer that is still null does
    // nothing, so this also works partway through start-up.
    window_manager.reset();
    event_manager.reset();
    display.reset();
    std::fputs(
        "Warning!! - This Orbik program has attempted to allocate\n"
        "            memory and has failed.  This is caused by your computer not\n"
        "            having enough memory to run this program.  In order to free\n"
        "            memory so that this program will run, you must remove some\n"
        "            device drivers and try again.  The only reason you would see\n"
        "            this message is if you have an unusually low amount of memory\n"
        "            available.  Please reset your computer .... \n\n",
        stdout);
    std::fflush(stdout);
    // Going on would use objects whose memory never came; the record files are closed and
    // flushed by the ordinary process end.
    std::exit(255);
}

void critical_error_handler() { critical_error_flag = 1; }

void window_manager_hook() {}

uint32_t free_memory() {
    uint64_t total = mallinfo2().fordblks;
    struct sysinfo info {};
    if (sysinfo(&info) == 0) {
        // Widened before multiplying: 2,000,000 units of 4,096 bytes make 8,192,000,000, which the
        // return below caps at 4,294,967,295. If sysinfo fails, only the allocator's share counts.
        total += static_cast<uint64_t>(info.freeram) * info.mem_unit;
    }
    return static_cast<uint32_t>(std::min<uint64_t>(total, UINT32_MAX));
}
