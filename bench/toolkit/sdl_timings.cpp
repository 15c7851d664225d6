// Whole-process timings of the toolkit on the sdl presenter, run under Xvfb by
// toolkit_sdl_bench.sh:
//   first-frame        from the start of main to the first frame presented
//   idle-poll SECONDS  the processor time of a GET_NO_WAIT loop without input, in percent
//   key-latency        from a key press taken from SDL to the frame showing it presented,
//                      for the keys xdotool sends until Escape
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "bench/toolkit/bench_window.h"
#include "platform/toolkit/presenter_choice.h"
#include "platform/toolkit/presenters/sdl/sdl_presenter.h"
#include "platform/toolkit/time_value.h"
#include "tests/programs/harness/toolkit_stack.h"

namespace {

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// The sdl presenter with the time from a key press taken to the next frame presented.
class TimingPresenter : public SdlPresenter {
public:
    void TakeInput(std::vector<HostInput>& out, bool queueEmpty) override {
        const size_t before = out.size();
        SdlPresenter::TakeInput(out, queueEmpty);
        for (size_t i = before; i < out.size(); ++i) {
            if (out[i].kind == HostInput::Kind::Key && out[i].pressed)
                pending.push_back(Clock::now());
        }
    }
    void Present(const Display::Frame& frame) override {
        SdlPresenter::Present(frame);
        const auto now = Clock::now();
        for (const auto& t : pending) latencies.push_back(Milliseconds(now - t));
        pending.clear();
    }
    std::vector<Clock::time_point> pending;
    std::vector<double> latencies;
};

TimingPresenter* timing = nullptr;

double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

int FirstFrame() {
    const auto start = Clock::now();
    ToolkitStack t;
    if (!t.display.installed) return 1;
    t.windows.AddWindow(BenchWindow());
    t.display.Flush();
    std::printf("first-frame-ms %.1f\n", Milliseconds(Clock::now() - start));
    return 0;
}

int IdlePoll(int seconds) {
    ToolkitStack t;
    if (!t.display.installed) return 1;
    t.windows.AddWindow(BenchWindow());
    t.display.Flush();
    const auto start = Clock::now();
    const double cpuStart = CpuSeconds();
    long turns = 0;
    Event event;
    std::string text;
    while (Clock::now() - start < std::chrono::seconds(seconds)) {
        if (t.events.GetEvent(event, GET_NO_WAIT) == GET_OK) t.windows.HandleEvent(event);
        text = TimeValue().ExportTimeText(0);  // what the menu program does on every turn
        ++turns;
    }
    const double wall = std::chrono::duration<double>(Clock::now() - start).count();
    std::printf("idle-cpu-percent %.2f turns %ld\n", 100.0 * (CpuSeconds() - cpuStart) / wall,
                turns);
    return 0;
}

int KeyLatency() {
    SetPresenterFactory([] {
        auto p = std::make_unique<TimingPresenter>();
        timing = p.get();
        return p;
    });
    ToolkitStack t;
    if (!t.display.installed) return 1;
    t.windows.AddWindow(BenchWindow());
    t.display.Flush();
    std::printf("ready\n");
    std::fflush(stdout);
    Event event;
    for (;;) {
        if (t.events.GetEvent(event, GET_NO_WAIT) != GET_OK) continue;
        if (event.type == EV_KEY && event.rawCode == RAW_ESCAPE) break;
        t.windows.HandleEvent(event);
    }
    t.display.Flush();
    std::vector<double> l = timing->latencies;
    if (l.empty()) return 1;
    std::sort(l.begin(), l.end());
    std::printf("key-to-present-ms median %.2f max %.2f keys %zu\n", l[l.size() / 2], l.back(),
                l.size());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 2 && std::strcmp(argv[1], "first-frame") == 0) return FirstFrame();
    if (argc >= 3 && std::strcmp(argv[1], "idle-poll") == 0) return IdlePoll(std::atoi(argv[2]));
    if (argc >= 2 && std::strcmp(argv[1], "key-latency") == 0) return KeyLatency();
    std::fprintf(stderr,
                 "usage: toolkit_sdl_timings first-frame | idle-poll SECONDS | key-latency\n");
    return 2;
}
