// The headless presenter: keeps the frames in memory, writes PNG screenshots and takes its
// input from a script (input_script.h) or from a test feeding host input directly. With a
// virtual clock it lets the clock run on while the program waits, so waits cost no time.
// Supports: everything the sdl presenter does, without a display server.
#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/toolkit/clock.h"
#include "platform/toolkit/presenter.h"
#include "platform/toolkit/presenters/headless/input_script.h"

class HeadlessPresenter : public Presenter {
public:
    struct Options {
        bool failToOpen = false;        // Open() fails: no display can be installed
        VirtualClock* clock = nullptr;  // moved on while the program waits
        std::filesystem::path screenshotDirectory;
        // Called when the script is done and the program asks for input with its queue empty
        // (code 0), or when a script step fails (code 1 and a message). Without it a program
        // that waits for input that can never come is aborted.
        std::function<void(int code, const std::string& message)> onEnd;
        // Called with the path of every screenshot written.
        std::function<void(const std::filesystem::path& path)> onScreenshot;
    };

    HeadlessPresenter() : HeadlessPresenter(Options{}) {}
    explicit HeadlessPresenter(Options options);

    bool Open() override { return !options_.failToOpen; }
    void Present(const Display::Frame& frame) override;
    bool WaitForInput(int milliseconds, bool queueEmpty) override;
    void TakeInput(std::vector<HostInput>& out, bool queueEmpty) override;
    void SetObjectLocator(ObjectLocator locator) override { locator_ = std::move(locator); }

    // Replaces the script; false with `error` when it does not parse (nothing is replaced).
    bool LoadScript(const std::string& text, std::string& error);
    // Host input given at the next poll, before any script step.
    void Feed(const HostInput& input) { fed_.push_back(input); }
    bool ScriptDone() const { return steps_.empty(); }

    const Display::Frame& LastFrame() const { return frame_; }
    int FramesPresented() const { return frames_; }

private:
    bool StepDue() const;
    int64_t Now() const;
    void Fail(const ScriptStep& step, const std::string& what);
    bool Locate(const std::string& name, Position& centre);

    Options options_;
    Display::Frame frame_{};
    int frames_ = 0;
    std::deque<HostInput> fed_;
    std::deque<ScriptStep> steps_;
    int64_t waitUntil_ = 0;
    ObjectLocator locator_;
};

// Writes `frame` as a PNG of 16 palette colours; false when the file cannot be written.
bool WritePng(const Display::Frame& frame, const std::filesystem::path& path);
