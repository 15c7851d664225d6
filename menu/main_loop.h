// The polling main loop of orbik with the clock, the date and the screen saver. It never
// waits for input: every turn refreshes the clock fields of the main window and runs the
// saver's deadlines, whether an event came or not. orbik_main creates it once the main window
// is loaded and runs it; the window manager keeps owning the windows, but while the screen is
// blanked the loop holds the main window off the screen.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/toolkit/date_value.h"
#include "platform/toolkit/event.h"
#include "platform/toolkit/time_value.h"
#include "platform/toolkit/window.h"

class MainLoop {
public:
    // The deadline (now, today), the open main window with its ORBIK_TIME and ORBIK_DATE
    // fields (each may be missing), and the current time and date; empty clock texts.
    MainLoop();
    MainLoop(const MainLoop&) = delete;
    MainLoop& operator=(const MainLoop&) = delete;

    // Turns until the window manager answers CC_EXIT, or EV_NO_WINDOW while the screen is not
    // blanked, or the window manager closes the window (EV_WINDOW_CLOSE: a quit, LaunchMode
    // LAUNCH_QUIT, whatever is open). Keys Alt+F4 and Ctrl+C never reach the windows; Ctrl+S
    // blanks the screen.
    void Run();

private:
    // One turn; false when the loop ends.
    bool Turn();
    void RestartDeadline(std::int32_t hundredths);
    std::int32_t InactivityPeriod() const;
    std::int32_t LogoPeriod() const;
    bool DeadlinePassed() const;
    // Lets the next turn wait for input until something is due (PlanWait's comment).
    void PlanWait();
    // The closes the saver hands the window manager directly; their answers are not kept.
    void CloseFrontWindow();
    void FillScreen();
    void Blank();
    void WakeUp();
    void JumpLogo();
    void RefreshClockFields();

    TimeValue deadline_time_;
    DateValue deadline_date_;
    TimeValue now_time_;
    DateValue now_date_;
    // The main window as found at start-up, and its clock fields; used only while the window
    // manager still holds that very window.
    Window* main_window_ = nullptr;
    WindowObject* time_field_ = nullptr;
    WindowObject* date_field_ = nullptr;
    // The main window while the screen is blanked.
    std::unique_ptr<Window> parked_main_window_;
    std::uint8_t saved_background_pattern_ = 0;
    std::uint8_t saved_background_color_ = 0;
    Event event_;
    int last_answer_ = 0;
};
