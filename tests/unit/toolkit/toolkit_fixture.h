// A toolkit on the headless presenter for the unit tests: display, event manager with the
// three devices, window manager, a virtual clock, and helpers to press keys and click.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/toolkit/clock.h"
#include "platform/toolkit/keyboard_table.h"
#include "platform/toolkit/palette.h"
#include "platform/toolkit/presenter_choice.h"
#include "platform/toolkit/presenters/headless/headless_presenter.h"
#include "tests/programs/harness/toolkit_stack.h"

class ToolkitFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ResetPalettes();
        SetClock(&clock);
        SetPresenterFactory([this] {
            HeadlessPresenter::Options options;
            options.clock = &clock;
            auto p = std::make_unique<HeadlessPresenter>(options);
            presenter = p.get();
            return p;
        });
        stack = std::make_unique<ToolkitStack>();
        display = &stack->display;
        events = &stack->events;
        windows = &stack->windows;
    }

    void TearDown() override {
        stack.reset();
        SetPresenterFactory(nullptr);
        SetClock(nullptr);
    }

    // A key press by name ("enter", "tab", ...) with SHIFT_ bits, fed to the presenter.
    void Key(const std::string& name, uint16_t shift = 0) {
        const auto key = KeyByName(name);
        ASSERT_TRUE(key) << name;
        HostInput in;
        in.kind = HostInput::Kind::Key;
        in.scanCode = key->scanCode;
        in.extended = key->extended;
        in.shiftState = shift;
        presenter->Feed(in);
        in.pressed = false;
        presenter->Feed(in);
    }
    void Mouse(HostInput::Kind kind, Position at, bool pressed = true) {
        HostInput in;
        in.kind = kind;
        in.position = at;
        in.button = M_LEFT;
        in.pressed = pressed;
        presenter->Feed(in);
    }
    void Click(Position at) {
        Mouse(HostInput::Kind::MouseButton, at, true);
        Mouse(HostInput::Kind::MouseButton, at, false);
    }
    // Hands every queued event to the window manager; the last answer.
    int Pump() {
        int answer = CC_NONE;
        Event e;
        while (events->GetEvent(e, GET_NO_WAIT) == GET_OK) answer = windows->HandleEvent(e);
        return answer;
    }

    VirtualClock clock{1993, 12, 27, 10 * 360000};
    HeadlessPresenter* presenter = nullptr;
    std::unique_ptr<ToolkitStack> stack;
    Display* display = nullptr;
    EventManager* events = nullptr;
    WindowManager* windows = nullptr;
};
