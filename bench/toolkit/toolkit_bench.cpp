// Benchmarks of the toolkit on the headless presenter: from creating the display to the first
// frame presented, and from a key press to the frame that shows it.
#include <benchmark/benchmark.h>

#include "bench/toolkit/bench_window.h"
#include "platform/toolkit/keyboard_table.h"
#include "platform/toolkit/loader.h"
#include "platform/toolkit/name_table.h"
#include "platform/toolkit/presenter_choice.h"
#include "platform/toolkit/presenters/headless/headless_presenter.h"
#include "resfile/stored_object_check.h"
#include "resfile/ui_storage.h"
#include "tests/programs/harness/toolkit_stack.h"

namespace {

// Not owned: the unique_ptr the factory hands out owns the presenter, so this pointer is good only
// while that owner lives.
HeadlessPresenter* presenter = nullptr;

// Call it before building a ToolkitStack: presenter is set when the factory runs, not by this
// call.
void UseHeadless() {
    SetPresenterFactory([] {
        auto p = std::make_unique<HeadlessPresenter>();
        presenter = p.get();
        return p;
    });
}

// The configuration program's largest window, loaded as the program loads it: from the default
// storage, checked (as resdump checks it), then built.
void BM_LoadWindowFromTheDefaultStorage(benchmark::State& state) {
    UI_STORAGE storage(OCFG_RESOURCE_FILE, STORAGE_READ);
    SetDefaultStorage(&storage);
    SetObjectTable(toolkit_object_table);
    // The same "file~window" form that load_program_window builds. It is put together before the
    // loop, so only the load is timed.
    const std::string name = std::string(OCFG_RESOURCE_FILE) + "~OCFG_ADD_EDIT_WINDOW";
    for (auto _ : state) {
        // The window dies at the end of each turn, so its destruction counts in the time as well.
        auto window = LoadWindow(name.c_str());
        benchmark::DoNotOptimize(window->Children().size());
        if (window->status & WOS_ERROR) state.SkipWithError(window->errorText.c_str());
    }
    // storage is a local, so the toolkit must let go of its address before this function returns.
    SetDefaultStorage(nullptr);
}
BENCHMARK(BM_LoadWindowFromTheDefaultStorage)->Unit(benchmark::kMicrosecond);

// The check alone, of the same window.
void BM_StoredWindowCheck(benchmark::State& state) {
    UI_STORAGE storage(OCFG_RESOURCE_FILE, STORAGE_READ);
    // Entered once, outside the timed loop; the check below then takes the bare window name,
    // without the file prefix.
    storage.ChangeDirectory("~UIW_WINDOW");
    for (auto _ : state) {
        // An empty string means that the check found no fault.
        const std::string fault = StoredWindowFault(storage, "OCFG_ADD_EDIT_WINDOW");
        if (!fault.empty()) state.SkipWithError(fault.c_str());
    }
}
BENCHMARK(BM_StoredWindowCheck)->Unit(benchmark::kMicrosecond);

// The whole stack and the window are built and torn down in every turn, so the figure covers
// teardown too. The presenter is read while t still lives.
void BM_FirstFrameHeadless(benchmark::State& state) {
    UseHeadless();
    for (auto _ : state) {
        ToolkitStack t;
        t.windows.AddWindow(BenchWindow());
        t.display.Flush();
        benchmark::DoNotOptimize(presenter->FramesPresented());
    }
}
BENCHMARK(BM_FirstFrameHeadless)->Unit(benchmark::kMillisecond);

// The stack is built once, outside the timing. One turn is two key presses, "a" and backspace,
// followed by a single Flush, so the figure is not the cost of one key.
void BM_KeyToPresentHeadless(benchmark::State& state) {
    UseHeadless();
    ToolkitStack t;
    t.windows.AddWindow(BenchWindow());
    t.display.Flush();
    const auto key = KeyByName("a");
    HostInput in;
    in.kind = HostInput::Kind::Key;
    in.scanCode = key->scanCode;
    Event event;
    for (auto _ : state) {
        presenter->Feed(in);
        t.events.GetEvent(event, GET_NO_WAIT);
        t.windows.HandleEvent(event);
        in.scanCode = KeyByName("backspace")->scanCode;  // keep the field short
        presenter->Feed(in);
        t.events.GetEvent(event, GET_NO_WAIT);
        t.windows.HandleEvent(event);
        // The same HostInput is fed again, so the next turn must start with "a" and not with
        // backspace.
        in.scanCode = key->scanCode;
        t.display.Flush();
    }
}
BENCHMARK(BM_KeyToPresentHeadless)->Unit(benchmark::kMicrosecond);

// One event object serves every turn; a turn is the handling of EV_REDISPLAY plus the Flush after
// it.
void BM_FullRedisplayHeadless(benchmark::State& state) {
    UseHeadless();
    ToolkitStack t;
    t.windows.AddWindow(BenchWindow());
    Event redisplay;
    redisplay.type = EV_REDISPLAY;
    for (auto _ : state) {
        t.windows.HandleEvent(redisplay);
        t.display.Flush();
    }
}
BENCHMARK(BM_FullRedisplayHeadless)->Unit(benchmark::kMicrosecond);

}  // namespace

// Stands outside the unnamed namespace because it defines the program's main, which runs the
// benchmarks registered above.
BENCHMARK_MAIN();
