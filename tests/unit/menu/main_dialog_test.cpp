#include <gtest/gtest.h>

#include <filesystem>

#include "menu/launch.h"
#include "menu/launch_file.h"
#include "platform/toolkit/button.h"

namespace {

// Values the main menu has no item for do nothing: no batch file, no change of LaunchMode,
// and nothing touched that a window would need (no window manager exists here).
TEST(MainDialog, ValuesWithoutAnItemDoNothing) {
    for (const int value : {2, 3, 5, 98, 100, -1}) {
        auto button = CreateButton(0, 0, 10, "Item", 0, 0, orbik_main_dialog, value, nullptr);
        Event event;
        event.type = CC_SELECT;
        EXPECT_EQ(orbik_main_dialog(button.get(), event, CC_SELECT), 0) << value;
        EXPECT_EQ(LaunchMode, LAUNCH_PROGRAM) << value;
        EXPECT_FALSE(std::filesystem::exists(LAUNCH_FILE_NAME)) << value;
    }
}

}  // namespace
