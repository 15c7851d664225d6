// Benchmarks of ocfg4's windows on large entry files, as the user waits for them: the Menus
// window and "Choose a Menu" opened from the main window (loaded from ocfgres.dat, their list
// of menu paths filled from the entry file and the screen drawn, on the headless presenter),
// and the list of menu paths alone, on entry files of 1,000 to 30,000 records of which every
// 50th is a sub-menu (600 at 30,000).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "common/program_state.h"
#include "common/toolkit_session.h"
#include "config/config_state.h"
#include "config/main_menu.h"
#include "config/menu_chooser.h"
#include "config/menu_paths.h"
#include "config/name_tables.h"
#include "platform/toolkit/button.h"
#include "platform/toolkit/name_table.h"
#include "platform/toolkit/presenter_choice.h"
#include "platform/toolkit/presenters/headless/headless_presenter.h"
#include "platform/toolkit/vt_list.h"
#include "store/data_files.h"
#include "tests/support/scratch_directory.h"

namespace {

constexpr int kEntriesPerMenu = 50;

// The benchmarks run in a scratch directory holding ocfgres.dat and the entry file.
class InScratchDirectory {
public:
    InScratchDirectory() : previous_(std::filesystem::current_path()) {
        const std::filesystem::path dir = support::ScratchDirectory("ocfg4_windows_bench");
        std::filesystem::copy_file(OCFG_RESOURCE_PATH, dir / RESOURCE_FILE);
        std::filesystem::current_path(dir);
    }
    ~InScratchDirectory() {
        std::error_code ignored;
        std::filesystem::current_path(previous_, ignored);
    }

private:
    std::filesystem::path previous_;
};
const InScratchDirectory scratch;

std::string number(const char* format, int n) {
    char text[40];
    std::snprintf(text, sizeof text, format, n);
    return text;
}

// Writes orbikdat.cfg with `count` records, every 50th a sub-menu of MAIN and the others
// entries of the sub-menu before them, and leaves it open and defined as `entry_file`.
void make_entry_file(int count) {
    entry_file.close();
    std::filesystem::remove(ENTRY_FILE_NAME);
    if (entry_file.open(ENTRY_FILE_NAME) != RF_OK ||
        define_entry_fields(entry_file, RF_NO_READ) != RF_OK) {
        std::abort();
    }
    for (int k = 0; k < count; ++k) {
        const bool is_menu = k % kEntriesPerMenu == 0;
        const int menu = k / kEntriesPerMenu;
        const std::string name = is_menu ? number("Menu %03d", menu) : number("Program %05d", k);
        const std::string parent = is_menu ? "MAIN" : number("MAIN/MENU %03d", menu);
        entry_file.clear_record();
        entry_file.put_field(MenuEntryRecord::description, name.c_str());
        entry_file.put_field(MenuEntryRecord::drive, is_menu ? "" : "c:");
        entry_file.put_field(MenuEntryRecord::path, is_menu ? "" : "\\apps\\tool");
        entry_file.put_field(MenuEntryRecord::filename, is_menu ? "" : "tool.exe");
        entry_file.put_field(MenuEntryRecord::menu, parent.c_str());
        entry_file.put_field(MenuEntryRecord::is_menu, is_menu ? "Y" : "N");
        if (entry_file.save(RF_APPEND) != RF_OK) std::abort();
    }
}

int menus_of(int count) { return (count + kEntriesPerMenu - 1) / kEntriesPerMenu; }

// ocfg4 as it stands after its start: the toolkit on the headless presenter, the main window
// open, the entry file open.
class Ocfg4Session {
public:
    Ocfg4Session() {
        SetPresenterFactory([] { return std::make_unique<HeadlessPresenter>(); });
        if (!start_toolkit(RESOURCE_FILE)) std::abort();
        SetObjectTable(object_table);
        SetUserTable(user_table);
        if (!add_main_window("OCFG_MAIN_WINDOW")) std::abort();
        current_menu = ROOT_MENU;
        display->Flush();
    }
    ~Ocfg4Session() {
        stop_toolkit();
        SetPresenterFactory({});
    }
    Ocfg4Session(const Ocfg4Session&) = delete;
    Ocfg4Session& operator=(const Ocfg4Session&) = delete;

    // Draws what `open` opened, checks that its list holds "MAIN" and every menu path, and
    // closes it again (untimed).
    template <typename Open>
    void time_window(benchmark::State& state, const char* list_name, Open open) {
        const int count = static_cast<int>(state.range(0));
        for (auto _ : state) {
            open();
            display->Flush();
            state.PauseTiming();
            auto* list =
                dynamic_cast<VtList*>(window_manager->Query(REQ_FIND_BY_NAME, list_name).object);
            if (list == nullptr || list->ItemCount() != menus_of(count) + 1) {
                state.SkipWithError("the list does not hold every menu path");
            }
            window_manager->RemoveWindow(window_manager->Front());
            display->Flush();
            state.ResumeTiming();
        }
        state.counters["menus"] = menus_of(count);
    }
};

void BM_MenusWindow(benchmark::State& state) {
    Ocfg4Session session;
    make_entry_file(static_cast<int>(state.range(0)));
    auto button = CreateButton(0, 0, 10, "Menus", 0, 0, nullptr, MAIN_MENU_MENUS, "");
    session.time_window(state, "OCFG_MENU_LIST", [&] {
        Event event;
        ocfg_main_menu(button.get(), event, CC_SELECT);
    });
}
BENCHMARK(BM_MenusWindow)
    ->ArgName("records")
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(20000)
    ->Arg(30000)
    ->Unit(benchmark::kMillisecond);

void BM_ChooseAMenu(benchmark::State& state) {
    Ocfg4Session session;
    make_entry_file(static_cast<int>(state.range(0)));
    session.time_window(state, "OCFG_ML_LIST",
                        [] { open_menu_chooser(MENU_CHOOSER_FOR_ENTRY_WINDOW); });
}
BENCHMARK(BM_ChooseAMenu)
    ->ArgName("records")
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(20000)
    ->Arg(30000)
    ->Unit(benchmark::kMillisecond);

// The list of menu paths alone, into a list of no window.
void BM_MenuPathList(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    make_entry_file(count);
    VtList list(0, 0, 30, 10);
    for (auto _ : state) {
        fill_menu_path_list(&list, nullptr);
        state.PauseTiming();
        if (list.ItemCount() != menus_of(count) + 1) {
            state.SkipWithError("the list does not hold every menu path");
        }
        list.DestroyItems();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_MenuPathList)
    ->ArgName("records")
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(20000)
    ->Arg(30000)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
