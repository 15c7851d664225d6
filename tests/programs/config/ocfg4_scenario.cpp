/*
 * Runs ocfg4 under a key script in a scratch directory and turns what it showed and stored into
 * values that tests can compare. Files are laid out first; run_ocfg4 then wraps the harness's
 * presenter in one that prints a line starting with "@ " when the screen has changed, and collects
 * those lines from the console as the run's screens. Interludes act inside the running program,
 * when a screen matches their parts. The entry file is decoded from its raw bytes, not through the
 * RecordFile class that wrote it.
 */
#include "tests/programs/config/ocfg4_scenario.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>

#include "common/program_state.h"
#include "config/ocfg4_main.h"
#include "platform/dos/current_directory.h"
#include "platform/dos/drive_table.h"
#include "platform/toolkit/presenter_choice.h"
#include "platform/toolkit/vt_list.h"
#include "store/data_files.h"
#include "tests/support/scratch_directory.h"

namespace ocfg4_test {

namespace {

// Objects every report shows when they are open: the texts of the shared boxes.
const char* const kAlwaysWatched[] = {"INFO_L1", "INFO_L2", "CHOICE_TEXT"};

// A list is shown as its items in brackets, as in "[Arcade,Darts,Eagle]", and an empty one as
// "[]". Support objects among its children are passed over, so they add no stray items.
std::string text_of(WindowObject* object) {
    if (auto* list = dynamic_cast<VtList*>(object)) {
        std::string items;
        for (const auto& child : list->Children()) {
            if (child->IsSupportObject()) continue;
            if (!items.empty()) items += ',';
            items += child->GetText();
        }
        return '[' + items + ']';
    }
    // A null text becomes an empty string, since a std::string must not be built from a null
    // pointer.
    const char* text = object->Query(REQ_GET_TEXT).text;
    return text == nullptr ? "" : text;
}

// Whether a report line holds every one of `parts` (a part "^text" only at its start).
bool screen_holds(const std::string& screen, const std::vector<std::string>& parts) {
    // Each part is looked for by itself, so the order of parts doesn't matter, and an empty list
    // matches any screen. "^INFO_WINDOW" matches "INFO_WINDOW OCFG_MAIN_WINDOW | ..." but not a
    // line where another window comes first.
    for (const std::string& part : parts) {
        const bool found = part.rfind('^', 0) == 0 ? screen.rfind(part.substr(1), 0) == 0
                                                   : screen.find(part) != std::string::npos;
        if (!found) return false;
    }
    return true;
}

// Stands between the display and the harness's presenter and reports the screen whenever the
// program asks for input with its queue empty (that is, before each step of the script). It
// also flushes the child's streams then: a run that ends with the script _exits, and would
// otherwise lose what the record files still hold in their buffers.
class ReportingPresenter : public Presenter {
public:
    ReportingPresenter(std::unique_ptr<Presenter> inner, std::vector<std::string> watch,
                       std::vector<Interlude> interludes)
        : inner_(std::move(inner)), watch_(std::move(watch)), interludes_(std::move(interludes)) {
        for (const char* name : kAlwaysWatched) watch_.emplace_back(name);
    }
    bool Open() override { return inner_->Open(); }
    void Present(const Display::Frame& frame) override { inner_->Present(frame); }
    // Both input calls report, and always before passing the call on, so the line describes the
    // screen before the next key arrives. Report drops the repeat when the two calls see the same
    // screen.
    bool WaitForInput(int milliseconds, bool queueEmpty) override {
        if (queueEmpty) Report();
        return inner_->WaitForInput(milliseconds, queueEmpty);
    }
    void TakeInput(std::vector<HostInput>& out, bool queueEmpty) override {
        if (queueEmpty) Report();
        inner_->TakeInput(out, queueEmpty);
    }
    void SetObjectLocator(ObjectLocator locator) override {
        inner_->SetObjectLocator(std::move(locator));
    }

private:
    void Report() {
        // Flushing comes first so that it happens even with no window manager, and so that an
        // interlude opening a file by its own handle finds what ocfg4 has buffered for it.
        std::fflush(nullptr);
        if (!window_manager) return;
        std::string line;
        for (Window* window : window_manager->Windows()) {
            if (!line.empty()) line += ' ';
            line += window->stringID;
        }
        if (Window* front = window_manager->Front(); front != nullptr && front->Current()) {
            line.append(" | focus=").append(front->Current()->stringID);
        }
        for (const std::string& name : watch_) {
            // An object that isn't found is left out of the line altogether, which keeps a closed
            // field distinct from an open, empty one ("NAME=").
            WindowObject* object = window_manager->Query(REQ_FIND_BY_NAME, name.c_str());
            if (object != nullptr)
                line.append(" | ").append(name).append("=").append(text_of(object));
        }
        // The closing bar gives every value an end to match: the part "OCFG_MENU_EDIT=Play |"
        // finds "Play" but not "Player".
        line.append(" | cwd=").append(dos::current_directory()).append(" |");
        // Interludes run strictly in order, at most one per report; a later one isn't looked at
        // until those before it have acted. This stands before the test for a repeated line, so an
        // interlude can still run when the screen hasn't changed. The line was built beforehand
        // and shows the state before the act.
        if (next_interlude_ < interludes_.size() &&
            screen_holds(line, interludes_[next_interlude_].when)) {
            interludes_[next_interlude_++].act();
        }
        // Only a direct repeat is dropped. A screen that comes back after a different one is
        // printed again, so tests can follow a sequence.
        if (line == last_) return;
        last_ = line;
        std::printf("@ %s\n", line.c_str());
        std::fflush(stdout);
    }

    std::unique_ptr<Presenter> inner_;
    std::vector<std::string> watch_;
    std::vector<Interlude> interludes_;
    std::size_t next_interlude_ = 0;
    std::string last_;
};

std::string field_value(const char* bytes, std::size_t width) {
    return std::string(bytes, value_length(bytes, width));
}

}  // namespace

// An entry prints as, for example, c{Arcade|c:|\games|game.exe|||MAIN|N}, where the empty places
// are the arguments and the password.
std::ostream& operator<<(std::ostream& out, const EntryRecord& r) {
    return out << r.status << "{" << r.description << "|" << r.drive << "|" << r.path << "|"
               << r.filename << "|" << r.arguments << "|" << r.password << "|" << r.menu << "|"
               << r.is_menu << "}";
}

EntryRecord program_entry(std::string description, std::string menu, std::string password) {
    return EntryRecord{'c',
                       std::move(description),
                       "c:",
                       "\\games",
                       "game.exe",
                       "",
                       std::move(password),
                       std::move(menu),
                       "N"};
}

EntryRecord menu_record(std::string name, std::string parent) {
    return EntryRecord{'c', std::move(name), "", "", "", "", "", std::move(parent), "Y"};
}

// The search includes the screen at `from`, so passing back an earlier result can return that same
// screen; pass one more to demand a later one. A negative `from` counts as 0, and -1 means no
// match.
int Ocfg4Run::find(const std::vector<std::string>& parts, int from) const {
    for (int k = std::max(from, 0); k < static_cast<int>(screens.size()); ++k) {
        if (screen_holds(screens[static_cast<std::size_t>(k)], parts)) return k;
    }
    return -1;
}

std::filesystem::path prepare_directory(const std::string& name,
                                        const std::vector<EntryRecord>& entries) {
    const std::filesystem::path directory = support::ScratchDirectory("ocfg4-" + name);
    std::filesystem::copy_file(OCFG_RESOURCE_PATH, directory / "ocfgres.dat");
    // Without entries no entry file is created at all, rather than an empty one.
    if (entries.empty()) return directory;
    const std::string path = (directory / ENTRY_FILE_NAME).string();
    RecordFile file;
    file.open(path.c_str());
    define_entry_fields(file, RF_NO_READ);
    for (const EntryRecord& r : entries) {
        // Field numbers start at 1 and the array at 0, so the order here must follow the numbers
        // of MenuEntryRecord's fields.
        const std::string* values[] = {&r.description, &r.drive,    &r.path, &r.filename,
                                       &r.arguments,   &r.password, &r.menu, &r.is_menu};
        for (std::int16_t field = 1; field <= MenuEntryRecord::FIELD_COUNT; ++field) {
            file.put_field(field, values[field - 1]->c_str());
        }
        file.save(RF_APPEND);
        // Marking follows the save because it applies to the record just appended. Any other
        // status in the entry is ignored here.
        if (r.status == RECORD_DELETED) file.mark_deleted();
    }
    file.close();
    return directory;
}

Ocfg4Run run_ocfg4(const std::filesystem::path& directory, const Scenario& scenario,
                   const std::function<void()>& before_start,
                   const std::function<void(const std::filesystem::path&)>& after_screenshot,
                   const std::vector<Interlude>& interludes) {
    harness::ProgramSpec spec;
    spec.directory = directory;
    spec.script = scenario.script;
    spec.noDisplay = scenario.noDisplay;
    spec.afterScreenshot = after_screenshot;
    spec.main = [drives = scenario.drives, watch = scenario.watch, before_start, interludes] {
        // The table is reset before the scenario's drives are mapped; afterwards it would undo
        // them.
        dos::reset_drive_table();
        for (const auto& [letter, root] : drives) dos::map_drive(letter, root);
        if (before_start) before_start();
        // The harness has installed its presenter; report around it.
        auto inner = std::make_shared<std::unique_ptr<Presenter>>(MakePresenter());
        // The inner presenter is made before the factory is replaced, or the new factory would be
        // asked for its own inner one. The shared pointer keeps the lambda copyable, which a
        // captured unique_ptr would not. Moving the presenter out means the factory serves a
        // single call.
        SetPresenterFactory([inner, watch, interludes]() -> std::unique_ptr<Presenter> {
            return std::make_unique<ReportingPresenter>(std::move(*inner), watch, interludes);
        });
        return ocfg4_main();
    };
    Ocfg4Run run;
    run.program = harness::RunProgram(spec);
    std::istringstream lines(run.program.console);
    for (std::string line; std::getline(lines, line);) {
        // Dropping the two-character mark leaves the first window's name at the start, where "^"
        // parts expect it.
        if (line.rfind("@ ", 0) == 0) run.screens.push_back(line.substr(2));
    }
    return run;
}

std::vector<EntryRecord> read_entries(const std::filesystem::path& directory) {
    std::ifstream in(directory / ENTRY_FILE_NAME, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto& widths = MenuEntryRecord::WIDTHS;
    const std::size_t span = record_size_of(widths) + 1;
    std::vector<EntryRecord> records;
    // Stops at the last whole record: with a span of 100, a file of 250 bytes gives records at 0
    // and 100. A missing file reads as no bytes and so gives no records. Deleted records are
    // returned too, told apart by their status.
    for (std::size_t at = 0; at + span <= bytes.size(); at += span) {
        EntryRecord r;
        r.status = bytes[at];
        std::string* values[] = {&r.description, &r.drive,    &r.path, &r.filename,
                                 &r.arguments,   &r.password, &r.menu, &r.is_menu};
        for (std::size_t field = 1; field <= MenuEntryRecord::FIELD_COUNT; ++field) {
            *values[field - 1] =
                field_value(bytes.data() + at + disk_offset_of(widths, field), widths[field]);
        }
        records.push_back(r);
    }
    return records;
}

std::string describe(const Ocfg4Run& run) {
    std::string out = "exit " + std::to_string(run.program.exitCode);
    if (!run.program.error.empty()) out.append(", harness: ").append(run.program.error);
    out.append("\nconsole:\n").append(run.program.console);
    return out;
}

// The length must cover the text in the field, since each backspace removes one character from the
// end: 5 clears "Games", while 3 would leave "Ga".
std::string clear_field(int length) {
    std::string lines = "key end\n";
    for (int k = 0; k < length; ++k) lines += "key backspace\n";
    return lines;
}

void write_settings(const std::filesystem::path& directory, const std::string& scheme,
                    const std::string& opener, const std::string& blank,
                    const std::string& bounce) {
    const std::string path = (directory / SETTINGS_FILE_NAME).string();
    RecordFile file;
    file.open(path.c_str());
    define_settings_fields(file, RF_NO_READ);
    file.put_field(SystemSettingsRecord::color_scheme, scheme.c_str());
    file.put_field(SystemSettingsRecord::opener_flag, opener.c_str());
    file.put_field(SystemSettingsRecord::blank_minutes, blank.c_str());
    file.put_field(SystemSettingsRecord::bounce_seconds, bounce.c_str());
    // Appends, so a second call for the same directory adds another record and leaves the first in
    // place.
    file.save(RF_APPEND);
    file.close();
}

// A file that can't be opened gives an empty string, the same as an empty file.
std::string file_bytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace ocfg4_test
