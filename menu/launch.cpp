#include "menu/launch.h"

#include <algorithm>
#include <string>
#include <vector>

#include "common/program_state.h"
#include "common/shared_dialogs.h"
#include "menu/launch_check.h"
#include "menu/launch_file.h"
#include "menu/main_window.h"
#include "store/data_files.h"

std::int16_t launch_written = 0;
std::int16_t password_prompt_open = 0;

namespace {

// The program fields of the record to launch, copied from the entry file's record buffer as
// find left it, so that nothing read while the password prompt is open (a rebuild of the
// lists) changes what is launched.
struct LaunchRecord {
    bool loaded = false;  // find loaded a record
    std::string drive;
    std::string directory;
    std::string file_name;
    std::string arguments;
};
LaunchRecord launch_record;

void put_close_events(Event event, int count) {
    event.type = EV_CLOSE_FRONT;
    for (int k = 0; k < count; ++k) event_manager->PutEvent(event, PUT_AT_END);
}

// The password prompt is open with a launch in hand: the main window's launch controls wait
// for it, so that the entry named is the one launched.
bool prompt_holds_launch() {
    return window_manager->Query(REQ_FIND_BY_NAME, "PASSWORD_WINDOW").object != nullptr;
}

// Steps of a launch once the entry is named: the record found by its description (the first
// whose description begins with `text`, else the best match), then the password step.
void launch_entry(const char* text) {
    const std::int16_t found =
        entry_file.find(RF_READ, MenuEntryRecord::description, text, RF_EXACT_CASE, RF_FROM_START);
    launch_record.loaded = found != RF_ERROR;
    std::string password;
    if (launch_record.loaded) {
        launch_record.drive = field_text(entry_file, MenuEntryRecord::drive);
        launch_record.directory = field_text(entry_file, MenuEntryRecord::path);
        launch_record.file_name = field_text(entry_file, MenuEntryRecord::filename);
        launch_record.arguments = field_text(entry_file, MenuEntryRecord::arguments);
        password = field_text(entry_file, MenuEntryRecord::password);
    }
    copy_text(entry_password, sizeof entry_password, password.c_str());
    if (entry_password[0] == '\0') {
        password_prompt_open = 0;
        orbik_start_launch();
    } else {
        password_prompt_open = 1;
        ask_password(orbik_start_launch);
    }
}

// A batch line must run the entry's program and nothing else: no field may hold a control
// byte (a line end would begin a line of its own), and the directory no blank (DOS paths hold
// none). What the lines then run is checked by reading them back (batch_runs_only).
bool fits_batch_lines(const LaunchRecord& record) {
    const auto has_control = [](const std::string& text) {
        return std::any_of(text.begin(), text.end(), [](char c) {
            const auto byte = static_cast<unsigned char>(c);
            return byte < 32 || byte == 127;
        });
    };
    return !has_control(record.drive) && !has_control(record.directory) &&
           !has_control(record.file_name) && !has_control(record.arguments) &&
           record.directory.find(' ') == std::string::npos;
}

void refuse_launch(const char* line1, const char* line2) {
    show_info(line1, line2, password_prompt_open);
    launch_written = 0;
}

void refuse_missing_program() {
    refuse_launch("Cannot find file belonging to the", "description.  Check configuration!");
}

const char* fixed_program(int value, LaunchKind& mode) {
    switch (value) {
        case 0:
            mode = LAUNCH_PROGRAM;
            return "ocfg4.exe";
        case 1:
            mode = LAUNCH_SHELL;
            return "command.com";
        case 4:
            mode = LAUNCH_PROGRAM;
            return "orbd4.exe";
        default:
            return nullptr;
    }
}

}  // namespace

int orbik_main_dialog(WindowObject* object, Event& event, int ccode) {
    if (ccode != CC_SELECT) return 0;
    const int value = object->Value();
    LaunchKind mode = LAUNCH_PROGRAM;
    const char* program = fixed_program(value, mode);
    if ((program == nullptr && value != 99) || prompt_holds_launch()) return 0;
    if (value == 99) {
        put_close_events(event, 1);
        LaunchMode = LAUNCH_QUIT;
        return 0;
    }
    password_prompt_open = 0;
    orbik_write_launch(program, mode);
    if (launch_written == 1) put_close_events(event, 1);
    return 0;
}

int orbik_launch(WindowObject* object, Event& event, int ccode) {
    (void)object, (void)event;
    if (ccode != CC_SELECT || prompt_holds_launch()) return 0;
    const WindowObject* launch_name = find_main_window_field(LAUNCH_NAME_FIELD);
    const std::string text = launch_name != nullptr ? launch_name->GetText() : "";
    if (text.empty()) {
        show_info("Please select an entry to launch", "and try again ...", 0);
        return 0;
    }
    launch_entry(text.c_str());
    return 0;
}

int orbik_entry_button(WindowObject* object, Event& event, int ccode) {
    const bool named = ccode == CC_SELECT && event.type == EV_MOUSE_RELEASE;
    const bool chosen = (ccode == CC_SELECT && event.type == CC_SELECT) || ccode == CC_DOUBLE_CLICK;
    if (!named && !chosen) return 0;
    const std::string text = object->GetText();
    if (WindowObject* launch_name = find_main_window_field(LAUNCH_NAME_FIELD)) {
        launch_name->SetText(text.c_str());
    }
    if (chosen && !prompt_holds_launch()) launch_entry(text.c_str());
    return 0;
}

void orbik_start_launch() {
    orbik_write_launch("", LAUNCH_PROGRAM);
    if (launch_written != 1) return;
    put_close_events(Event{}, password_prompt_open == 1 ? 2 : 1);
}

void orbik_write_launch(const char* name, LaunchKind mode) {
    const bool fixed = name[0] != '\0';
    if (!fixed && (!launch_record.loaded || !fits_batch_lines(launch_record))) {
        refuse_missing_program();
        return;
    }
    std::vector<std::string> lines{"@echo off"};
    LaunchTarget target;
    if (fixed) {
        lines.emplace_back(name);
        target.file_name = name;
    } else {
        lines.push_back(launch_record.drive);
        lines.push_back("cd" + launch_record.directory);
        lines.push_back(launch_record.file_name + " " + launch_record.arguments);
        target = {launch_record.drive, launch_record.directory, launch_record.file_name};
    }
    const std::string text = launch_file_text(lines);
    // The DOS shell is never looked for: the loop starts the user's shell without one.
    if (mode != LAUNCH_SHELL && !batch_runs_only(text, target)) {
        refuse_missing_program();
        return;
    }
    if (!write_launch_file(text)) {
        refuse_launch("Cannot write the launch batch file", "orlaunch.bat.  Check the disk!");
        return;
    }
    LaunchMode = mode;
    launch_written = 1;
}
