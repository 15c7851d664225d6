/*
 * Turns current_menu into the two button lists and lets those buttons change it. A rebuild copies
 * the path to listed_menu, splits it, and makes one button per path component and one per matching
 * record, up to fixed limits. A click only edits current_menu and queues EV_REBUILD_LISTS;
 * rebuilding inside the click would destroy the button whose function is still running.
 */
#include "menu/menu_lists.h"

#include <cstring>
#include <string>

#include "base/ascii_case.h"
#include "common/program_state.h"
#include "menu/launch.h"
#include "menu/main_window.h"
#include "menu/orbik_events.h"
#include "menu/orbik_state.h"
#include "platform/toolkit/button.h"
#include "store/data_files.h"

std::array<std::array<char, MENU_NAME_MAX + 1>, MAX_MENU_LEVELS> path_components{};
std::int16_t current_level = 0;

namespace {

// The path the lists were last built from; orbik_path_button cuts it after the chosen
// component, so that a component longer than its slot is kept whole.
char listed_menu[MENU_PATH_SIZE] = "MAIN";

constexpr int LIST_BUTTON_WIDTH = 22;
constexpr uint16_t LIST_BUTTON_FLAGS = BTF_NO_TOGGLE | BTF_AUTO_SIZE;
constexpr uint16_t ENTRY_BUTTON_FLAGS = LIST_BUTTON_FLAGS | BTF_DOUBLE_CLICK;

void redisplay(WindowObject* list) {
    Event redisplay_event;
    redisplay_event.type = EV_REDISPLAY;
    list->HandleEvent(redisplay_event);
}

// Splits listed_menu into the slots and sets current_level.
void split_listed_menu() {
    // "MAIN/GAMES" gives slot 0 "MAIN", slot 1 "GAMES" and current_level 1. Clearing all slots
    // first also supplies the terminators, since at most MENU_NAME_MAX characters are stored in
    // each.
    path_components = {};
    current_level = 0;
    std::size_t length = 0;
    for (const char* c = listed_menu; *c != '\0'; ++c) {
        if (*c == '/') {
            // Goes on counting past the last slot; the characters of such deeper components are
            // dropped.
            ++current_level;
            length = 0;
        } else if (current_level < MAX_MENU_LEVELS && length < MENU_NAME_MAX) {
            path_components[static_cast<std::size_t>(current_level)][length++] = *c;
        }
    }
}

void fill_menu_list(WindowObject* menu_list) {
    // The cap keeps k inside path_components when the path is deeper than its slots. The value k
    // given to each button is the level orbik_path_button reads back.
    const int buttons = current_level < MAX_MENU_LEVELS ? current_level + 1 : MAX_MENU_LEVELS;
    for (int k = 0; k < buttons; ++k) {
        AddChild(menu_list,
                 CreateButton(k, 0, LIST_BUTTON_WIDTH,
                              path_components[static_cast<std::size_t>(k)].data(),
                              LIST_BUTTON_FLAGS, 0, orbik_path_button, k, "parentDirectory"));
    }
}

void fill_entry_list(WindowObject* entry_list) {
    entry_file.rewind(RF_NO_READ);
    std::size_t listed = 0;
    // The limit is tested first, so a full list reads no further record; only records of the
    // current menu count towards it.
    while (listed < MAX_LISTED_ENTRIES && entry_file.next() == RF_OK) {
        // An exact, case-sensitive comparison with the whole path, not with its last component.
        if (field_text(entry_file, MenuEntryRecord::menu) != current_menu) continue;
        ++listed;
        const std::string description = field_text(entry_file, MenuEntryRecord::description);
        const bool is_menu = field_text(entry_file, MenuEntryRecord::is_menu) == "Y";
        auto button =
            is_menu ? CreateButton(0, 0, LIST_BUTTON_WIDTH, description.c_str(), LIST_BUTTON_FLAGS,
                                   0, orbik_submenu_button, 1, "childDirectory")
                    : CreateButton(0, 0, LIST_BUTTON_WIDTH, description.c_str(), ENTRY_BUTTON_FLAGS,
                                   0, orbik_entry_button, 0, nullptr);
        AddChild(entry_list, std::move(button));
    }
}

}  // namespace

void orbik_build_lists() {
    Window* main_window = find_main_window();
    WindowObject* entry_list = main_window ? main_window->FindByName(ENTRY_LIST_NAME) : nullptr;
    WindowObject* menu_list = main_window ? main_window->FindByName(MENU_LIST_NAME) : nullptr;

    if (menu_list != nullptr) DestroyItems(menu_list);
    // A separate copy, because a click changes current_menu while the old buttons still stand for
    // this path.
    copy_text(listed_menu, sizeof listed_menu, current_menu);
    split_listed_menu();
    if (menu_list != nullptr) {
        fill_menu_list(menu_list);
        redisplay(menu_list);
    }
    if (entry_list != nullptr) {
        DestroyItems(entry_list);
        fill_entry_list(entry_list);
        redisplay(entry_list);
    }
}

int orbik_path_button(WindowObject* object, Event& event, int ccode) {
    if (ccode != CC_SELECT) return 0;
    const int level = object->Value();
    if (level == current_level) return 0;
    // Cut the listed path behind component `level`.
    std::size_t cut = 0;
    // For "MAIN/GAMES/CARDS" and level 1 the slash at index 4 is passed and the one at 10 stops
    // the loop, leaving "MAIN/GAMES". Without a further slash the whole path is kept.
    for (int separators = 0; listed_menu[cut] != '\0'; ++cut) {
        if (listed_menu[cut] == '/' && separators++ == level) break;
    }
    std::memcpy(current_menu, listed_menu, cut);
    current_menu[cut] = '\0';
    // Set ahead of the rebuild, so a second click on the same button returns at the level test
    // above.
    current_level = static_cast<std::int16_t>(level);
    event.type = EV_REBUILD_LISTS;
    event_manager->PutEvent(event, PUT_AT_END);
    return 0;
}

int orbik_submenu_button(WindowObject* object, Event& event, int ccode) {
    if (ccode != CC_SELECT) return 0;
    if (WindowObject* launch_name = find_main_window_field(LAUNCH_NAME_FIELD)) {
        // Otherwise the launch button could still start an entry named in the menu being left.
        launch_name->SetText("");
    }
    // Joined in a separate string, since copy_text must not read from the buffer it writes. "MAIN"
    // and "Games" end as "MAIN/GAMES" after the upper-casing.
    const std::string path = std::string(current_menu) + "/" + object->GetText();
    copy_text(current_menu, sizeof current_menu, path.c_str());
    base::ascii_upper_in_place(current_menu);
    event.type = EV_REBUILD_LISTS;
    event_manager->PutEvent(event, PUT_AT_END);
    return 0;
}
