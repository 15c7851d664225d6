#include "menu/main_loop.h"

#include <algorithm>

#include "common/program_state.h"
#include "menu/logo_window.h"
#include "menu/main_window.h"
#include "menu/menu_lists.h"
#include "menu/orbik_events.h"
#include "menu/orbik_state.h"
#include "platform/toolkit/clock.h"
#include "platform/toolkit/palette.h"

namespace {

constexpr std::int32_t HUNDREDTHS_PER_MINUTE = 6000;
constexpr std::int32_t HUNDREDTHS_PER_SECOND = 100;
constexpr Region WHOLE_SCREEN{0, 0, Display::kColumns - 1, Display::kLines - 1};

}  // namespace

MainLoop::MainLoop() : main_window_(find_main_window()) {
    if (main_window_ != nullptr) {
        time_field_ = main_window_->FindByName(TIME_FIELD_NAME);
        date_field_ = main_window_->FindByName(DATE_FIELD_NAME);
    }
    time_text[0] = '\0';
    date_text[0] = '\0';
}

void MainLoop::Run() {
    event_ = Event{};
    while (Turn()) {
    }
}

// A delay of 4 minutes gives 24000 hundredths, the unit RestartDeadline takes.
std::int32_t MainLoop::InactivityPeriod() const {
    return saver_blank_minutes * HUNDREDTHS_PER_MINUTE;
}

std::int32_t MainLoop::LogoPeriod() const { return saver_bounce_seconds * HUNDREDTHS_PER_SECOND; }

void MainLoop::RestartDeadline(std::int32_t hundredths) {
    deadline_time_.SetTimeToNow();
    deadline_time_.AddHundredths(hundredths);
    deadline_date_.SetDateToToday();
}

bool MainLoop::DeadlinePassed() const {
    // The date test covers midnight, when the time of day falls back to zero and would no longer
    // pass the deadline's time.
    return now_time_.IsLaterThan(deadline_time_) || now_date_.IsLaterThan(deadline_date_);
}

bool MainLoop::Turn() {
    if (event_manager->GetEvent(event_, GET_NO_WAIT) == GET_OK) {
        // The window manager's close is the user's quit, in every state.
        if (event_.type == EV_WINDOW_CLOSE) {
            LaunchMode = LAUNCH_QUIT;
            return false;
        }
        if (SaverState == SAVER_ON && event_.type != EV_NO_WINDOW) {
            WakeUp();
            // The key or click that woke the screen does not reach the windows as itself.
            event_.type = EV_IDLE;
        } else if (SaverState == SAVER_OFF && event_.type != EV_NO_WINDOW) {
            RestartDeadline(InactivityPeriod());
        }
        if (event_.type == EV_REBUILD_LISTS) orbik_build_lists();
        if (event_.rawCode == RAW_CTRL_S) SaverState = SAVER_START;
        if (event_.rawCode != RAW_ALT_F4 && event_.rawCode != RAW_CTRL_C) {
            last_answer_ = window_manager->HandleEvent(event_);
        }
    }

    // One reading of the clock for both: the date and the time of one moment.
    const ClockReading now = CurrentClock().Now();
    now_time_ = TimeValue(0, 0, 0, now.hundredths);
    copy_text(time_text, sizeof time_text, now_time_.ExportTimeText(0).c_str());
    now_date_ = DateValue(now.year, now.month, now.day);
    copy_text(date_text, sizeof date_text, now_date_.ExportDateText(DTF_ALPHA_MONTH).c_str());

    if (SaverState == SAVER_START) Blank();
    if (SaverState == SAVER_OFF) {
        RefreshClockFields();
        if (DeadlinePassed()) SaverState = SAVER_START;
    }
    if (SaverState == SAVER_ON && DeadlinePassed()) JumpLogo();
    PlanWait();

    if (last_answer_ == CC_EXIT) return false;
    if (SaverState != SAVER_OFF) return true;
    return last_answer_ != EV_NO_WINDOW;
}

void MainLoop::PlanWait() {
    // Nothing changes before the clock's next second (the time field) or the moment just past
    // the deadline (it must be passed), unless input comes, which ends the wait at once.
    constexpr std::int64_t kWakeNow = 0;
    const std::int64_t now = now_time_.Hundredths();
    std::int64_t wake = (now / HUNDREDTHS_PER_SECOND + 1) * HUNDREDTHS_PER_SECOND;
    wake = std::min(wake, deadline_time_.Hundredths() + 1);
    const std::int64_t hundredths =
        SaverState == SAVER_START ? kWakeNow : std::max(kWakeNow, wake - now);
    event_manager->SetPollWait(static_cast<int>(hundredths * 10));
}

void MainLoop::CloseFrontWindow() {
    Event close;
    close.type = EV_CLOSE_FRONT;
    window_manager->HandleEvent(close);
}

void MainLoop::FillScreen() {
    display->DrawRectangle(WHOLE_SCREEN, background_palette, 0, true, false, nullptr);
}

void MainLoop::Blank() {
    event_manager->SetDevicePosition(DEVICE_MOUSE, Display::kColumns - 1, Display::kLines - 1);
    // The main window waits off the screen with its lists; every other window (a password
    // prompt, an info box, the opening window) is closed for good. The main window is taken
    // off first, so that it survives even when it is not the window furthest back.
    if (main_window_ != nullptr && find_main_window() == main_window_) {
        parked_main_window_ = window_manager->RemoveWindow(main_window_);
    }
    // The count is taken once before the first close, which bounds the loop even if a window stays
    // open.
    for (int open = window_manager->WindowCount(); open > 0; --open) CloseFrontWindow();
    // Saved before the overwrite below; WakeUp puts both values back. FillScreen draws with
    // background_palette, so it has to follow the colour change.
    saved_background_pattern_ = background_palette.fillPattern;
    saved_background_color_ = background_palette.colorBackground;
    background_palette.fillPattern = PTN_SOLID;
    background_palette.colorBackground = 0;  // black
    FillScreen();
    orbik_show_logo();
    RestartDeadline(LogoPeriod());
    SaverState = SAVER_ON;
}

void MainLoop::WakeUp() {
    // The logo must go before the main window comes back, while it is still the front window.
    CloseFrontWindow();
    event_manager->SetDevicePosition(DEVICE_MOUSE, Display::kColumns / 2, Display::kLines / 2);
    background_palette.fillPattern = saved_background_pattern_;
    background_palette.colorBackground = saved_background_color_;
    FillScreen();
    // The move leaves parked_main_window_ null, and the window manager owns the window again.
    window_manager->AddWindow(std::move(parked_main_window_));
    RestartDeadline(InactivityPeriod());
    SaverState = SAVER_OFF;
}

void MainLoop::JumpLogo() {
    CloseFrontWindow();
    orbik_show_logo();
    RestartDeadline(LogoPeriod());
}

void MainLoop::RefreshClockFields() {
    // Compares addresses only. Once the window is closed the field pointers dangle, so this test
    // must come before their use.
    if (main_window_ == nullptr || find_main_window() != main_window_) return;
    // The loop polls without pause, so the text is set only when it differs from what the field
    // shows.
    if (time_field_ != nullptr && std::string_view(time_field_->GetText()) != time_text) {
        time_field_->SetText(time_text);
    }
    if (date_field_ != nullptr && std::string_view(date_field_->GetText()) != date_text) {
        date_field_->SetText(date_text);
    }
}
