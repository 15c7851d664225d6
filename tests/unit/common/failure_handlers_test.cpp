/*
 * Exercises the toolkit's start and stop and the handlers for failed memory and drive errors. Each
 * of these runs in a child process, because the memory handler ends its process and the toolkit
 * lives in global pointers. The child reports through its exit code and output, which the parent
 * then checks. A presenter factory has to be set before start_toolkit, which opens the display
 * through it.
 */
#include "common/failure_handlers.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "common/program_state.h"
#include "common/toolkit_session.h"
#include "platform/dos/current_directory.h"
#include "platform/dos/drive_table.h"
#include "platform/toolkit/presenter_choice.h"
#include "platform/toolkit/presenters/headless/headless_presenter.h"
#include "tests/support/child_process.h"

// No test here creates this file, and start_toolkit is expected to succeed without it.
const char RESOURCE_FILE[] = "missing.dat";

namespace {

void UseHeadless() {
    SetPresenterFactory([] { return std::make_unique<HeadlessPresenter>(); });
}

TEST(MemoryFailureHandler, TakesTheScreenDownPrintsTheWarningAndEndsWith255) {
    const support::ChildEnd result = support::RunInChild([]() -> int {
        UseHeadless();
        if (!start_toolkit(RESOURCE_FILE)) return 1;
        // May still be in the stdio buffer when the handler runs; the expected output requires
        // that it is neither lost nor printed after the warning.
        std::printf("before\n");
        memory_failure_handler();
    });
    EXPECT_EQ(result.exitCode, 255);
    EXPECT_EQ(result.output,
              "before\n"
              "Warning!! - This Orbik program has attempted to allocate\n"
              "            memory and has failed.  This is caused by your computer not\n"
              "            having enough memory to run this program.  In order to free\n"
              "            memory so that this program will run, you must remove some\n"
              "            device drivers and try again.  The only reason you would see\n"
              "            this message is if you have an unusually low amount of memory\n"
              "            available.  Please reset your computer .... \n\n");
}

TEST(MemoryFailureHandler, WorksBeforeTheDisplayExists) {
    // The return type has to be written out: the body has no return statement, so the lambda would
    // otherwise return void.
    const support::ChildEnd result = support::RunInChild([]() -> int { memory_failure_handler(); });
    EXPECT_EQ(result.exitCode, 255);
    // rfind with position 0 can match at the start alone, so this is a prefix test.
    EXPECT_EQ(result.output.rfind("Warning!!", 0), 0u);
}

TEST(ToolkitSession, WithoutADisplayPrintsTheVgaLineAndCreatesNothing) {
    const support::ChildEnd result = support::RunInChild([] {
        SetPresenterFactory([] {
            HeadlessPresenter::Options options;
            options.failToOpen = true;
            return std::make_unique<HeadlessPresenter>(options);
        });
        const bool started = start_toolkit(RESOURCE_FILE);
        // Gives 0 when the start was refused and all three pointers are still null.
        return started || display || event_manager || window_manager ? 1 : 0;
    });
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.output, "\n  Orbik v4.0 requires a VGA color card to run ...\n\n");
}

TEST(ToolkitSession, CreatesTheObjectsAndDeletesThemInOrder) {
    const support::ChildEnd result = support::RunInChild([] {
        // Each failing step has its own exit code: 1 for the start, 2 for a missing object, 3 for
        // the queue size, 4 for a device and 5 for a pointer still set after the stop.
        UseHeadless();
        if (!start_toolkit(RESOURCE_FILE)) return 1;
        if (!display || !event_manager || !window_manager || !default_storage) return 2;
        if (event_manager->QueueSize() != 100) return 3;
        if (!event_manager->FindDevice(DEVICE_KEYBOARD) ||
            !event_manager->FindDevice(DEVICE_MOUSE) || !event_manager->FindDevice(DEVICE_CURSOR)) {
            return 4;
        }
        stop_toolkit();
        return display || event_manager || window_manager ? 5 : 0;
    });
    EXPECT_EQ(result.exitCode, 0);
}

TEST(CriticalErrorHandler, ADriveThatIsNotReadySetsTheFlagAndFailsTheRequest) {
    const support::ChildEnd result = support::RunInChild([] {
        UseHeadless();
        if (!start_toolkit(RESOURCE_FILE)) return 1;
        // This directory is not created, so drive A: is mapped to a place that does not exist and
        // stands for an empty floppy drive.
        const std::filesystem::path missing =
            std::filesystem::temp_directory_path() / "no-such-floppy-for-orbik-tests";
        dos::map_drive('A', missing);
        // Cleared first, so that a 1 afterwards comes from the request below.
        critical_error_flag = 0;
        const dos::Status status = dos::change_directory("A:\\");
        return status == dos::Status::critical_error && critical_error_flag == 1 ? 0 : 1;
    });
    EXPECT_EQ(result.exitCode, 0);
}

// The amount depends on the machine, so no exact figure can be expected.
TEST(FreeMemory, CountsSomething) { EXPECT_GT(free_memory(), 0u); }

}  // namespace
