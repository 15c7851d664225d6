// Benchmarks of the toolkit on the headless presenter: from creating the display to the first
// frame presented, and from a key press to the frame that shows it.
#include <benchmark/benchmark.h>

#include "bench/toolkit/bench_window.h"
#include "platform/toolkit/keyboard_table.h"
#include "platform/toolkit/presenter_choice.h"
#include "platform/toolkit/presenters/headless/headless_presenter.h"
#include "tests/programs/harness/toolkit_stack.h"

namespace {

// Does not own the presenter: the factory hands ownership to its caller and keeps this pointer,
// which each newly made presenter replaces.
HeadlessPresenter* presenter = nullptr;

// Must run before a ToolkitStack is built, since the benchmarks reach the presenter through the
// pointer the factory sets.
void UseHeadless() {
    SetPresenterFactory([] {
        auto p = std::make_unique<HeadlessPresenter>();
        presenter = p.get();
        return p;
    });
}

void BM_FirstFrameHeadless(benchmark::State& state) {
    UseHeadless();
    for (auto _ : state) {
        // Built and destroyed in each pass, so the time includes taking the stack down.
        ToolkitStack t;
        t.windows.AddWindow(BenchWindow());
        t.display.Flush();
        benchmark::DoNotOptimize(presenter->FramesPresented());
    }
}
BENCHMARK(BM_FirstFrameHeadless)->Unit(benchmark::kMillisecond);

void BM_KeyToPresentHeadless(benchmark::State& state) {
    UseHeadless();
    ToolkitStack t;
    t.windows.AddWindow(BenchWindow());
    // Presents the window's first frame here, so that the first timed pass does not pay for it.
    t.display.Flush();
    const auto key = KeyByName("a");
    HostInput in;
    in.kind = HostInput::Kind::Key;
    in.scanCode = key->scanCode;
    Event event;
    for (auto _ : state) {
        // A pass handles two keys, "a" and then backspace, and flushes once after both.
        presenter->Feed(in);
        t.events.GetEvent(event, GET_NO_WAIT);
        t.windows.HandleEvent(event);
        in.scanCode = KeyByName("backspace")->scanCode;  // keep the field short
        presenter->Feed(in);
        t.events.GetEvent(event, GET_NO_WAIT);
        t.windows.HandleEvent(event);
        // Back to "a" for the next pass.
        in.scanCode = key->scanCode;
        t.display.Flush();
    }
}
BENCHMARK(BM_KeyToPresentHeadless)->Unit(benchmark::kMicrosecond);

void BM_FullRedisplayHeadless(benchmark::State& state) {
    UseHeadless();
    ToolkitStack t;
    t.windows.AddWindow(BenchWindow());
    Event redisplay;
    redisplay.type = EV_REDISPLAY;
    for (auto _ : state) {
        // Goes straight to the window manager, not through the event queue, so only redrawing and
        // presenting are timed.
        t.windows.HandleEvent(redisplay);
        t.display.Flush();
    }
}
BENCHMARK(BM_FullRedisplayHeadless)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
