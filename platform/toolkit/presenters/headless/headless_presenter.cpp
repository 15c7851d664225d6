/*
 * Plays a script to the program: WaitForInput tells whether fed input or a due step is ready, and
 * TakeInput hands it over. Both look at fed input first and go on to the script only when the
 * toolkit's queue is empty. They share waitUntil_: a wait step sets it, WaitForInput moves the
 * virtual clock towards it, and StepDue holds the next step back until it is reached.
 */
#include "platform/toolkit/presenters/headless/headless_presenter.h"

#include <cstdio>
#include <cstdlib>

#include "platform/toolkit/codes.h"

HeadlessPresenter::HeadlessPresenter(Options options) : options_(std::move(options)) {
    // Starting from the clock's present time makes the first step due at once.
    if (options_.clock) waitUntil_ = Now();
}

int64_t HeadlessPresenter::Now() const {
    return options_.clock ? ClockTicks(options_.clock->Now()) : 0;
}

void HeadlessPresenter::Present(const Display::Frame& frame) {
    frame_ = frame;
    ++frames_;
}

bool HeadlessPresenter::LoadScript(const std::string& text, std::string& error) {
    std::vector<ScriptStep> steps;
    if (!ParseInputScript(text, steps, error)) return false;
    steps_.assign(steps.begin(), steps.end());
    return true;
}

bool HeadlessPresenter::StepDue() const { return !steps_.empty() && Now() >= waitUntil_; }

void HeadlessPresenter::Fail(const ScriptStep& step, const std::string& what) {
    const std::string message = "script line " + std::to_string(step.line) + ": " + what;
    if (options_.onEnd) {
        options_.onEnd(1, message);
    } else {
        std::fprintf(stderr, "headless presenter: %s\n", message.c_str());
    }
}

bool HeadlessPresenter::WaitForInput(int milliseconds, bool queueEmpty) {
    if (!fed_.empty()) return true;
    // Holding the script back here lets the program work through earlier input first, so the next
    // step meets its results.
    if (!queueEmpty) return false;
    if (StepDue()) return true;
    if (!steps_.empty()) {
        // Waiting for the virtual clock: let it run on by the time the program would wait.
        const int64_t remaining = waitUntil_ - Now();
        // The clock never passes the moment the step is due. With 300 hundredths left, a wait of
        // 550 ms moves it by 55. A wait of 5 ms would give 0, so the minimum of 1 keeps a polling
        // program from standing still.
        const int64_t step =
            milliseconds < 0 ? remaining : std::min<int64_t>(remaining, milliseconds / 10);
        if (options_.clock) options_.clock->Advance(std::max<int64_t>(step, 1));
        return StepDue();
    }
    if (options_.onEnd) {
        options_.onEnd(0, "");
        return false;
    }
    if (milliseconds < 0) {
        std::fprintf(stderr, "headless presenter: the program waits for input, none is left\n");
        std::abort();
    }
    // A timed wait may end without input, so its time just passes on the clock.
    if (options_.clock) options_.clock->Advance(milliseconds / 10);
    return false;
}

bool HeadlessPresenter::Locate(const std::string& name, Position& centre) {
    Region where;
    if (!locator_ || !locator_(name.c_str(), where)) return false;
    centre = {(where.left + where.right) / 2, (where.top + where.bottom) / 2};
    return true;
}

void HeadlessPresenter::TakeInput(std::vector<HostInput>& out, bool queueEmpty) {
    while (!fed_.empty()) {
        out.push_back(fed_.front());
        fed_.pop_front();
    }
    if (!queueEmpty) return;
    // Input and clicks return at once, so the program handles them before later steps run. The
    // other kinds carry on with the next step; a wait of 5 s puts waitUntil_ 500 ahead, which ends
    // the loop through StepDue.
    while (StepDue()) {
        ScriptStep step = std::move(steps_.front());
        // Removed before it is carried out, so a step that fails is not tried again.
        steps_.pop_front();
        switch (step.kind) {
            case ScriptStep::Kind::Input:
                out.insert(out.end(), step.input.begin(), step.input.end());
                return;
            case ScriptStep::Kind::Click:
            case ScriptStep::Kind::DoubleClick: {
                Position centre;
                // The name is looked up now rather than at parsing, because earlier steps may have
                // opened or moved the object.
                if (!Locate(step.argument, centre)) {
                    Fail(step, "no object named " + step.argument + " to click on");
                    return;
                }
                AppendClick(out, centre, step.kind == ScriptStep::Kind::Click ? 1 : 2);
                return;
            }
            case ScriptStep::Kind::Wait:
                waitUntil_ = Now() + step.hundredths;
                break;
            case ScriptStep::Kind::Screenshot: {
                std::filesystem::path path = options_.screenshotDirectory / step.argument;
                if (!WritePng(frame_, path)) {
                    Fail(step, "cannot write " + path.string());
                    return;
                }
                if (options_.onScreenshot) options_.onScreenshot(path);
                break;
            }
            case ScriptStep::Kind::ExpectWindow: {
                Position centre;
                if (!Locate(step.argument, centre)) {
                    Fail(step, "no window or object named " + step.argument);
                    return;
                }
                break;
            }
        }
    }
}
