#include "tests/programs/harness/special_file_table.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <system_error>

namespace harness {

namespace {

namespace fs = std::filesystem;

const char* kind_name(SpecialFile kind) {
    switch (kind) {
        case SpecialFile::fifo:
            return "a FIFO";
        case SpecialFile::device:
            return "a device";
        case SpecialFile::directory:
            return "a directory";
        case SpecialFile::foreign_link:
            return "another user's symlink";
    }
    return "?";
}

// Adds the rows of `name` for each kind: `fifo` (a device alike), `directory` and `link` give
// what differs.
struct KindOutcome {
    std::string script;
    int exitCode;
    std::vector<std::string> says;
    Afterwards afterwards;
    std::string leaves;
};
void add_rows(std::vector<SpecialFileRow>& rows, Program program, const std::string& name,
              const KindOutcome& fifo, const KindOutcome& directory, const KindOutcome& link) {
    const std::pair<SpecialFile, const KindOutcome*> kinds[] = {
        {SpecialFile::fifo, &fifo},
        {SpecialFile::device, &fifo},
        {SpecialFile::directory, &directory},
        {SpecialFile::foreign_link, &link},
    };
    for (const auto& [kind, o] : kinds) {
        rows.push_back(
            {program, name, kind, o->script, o->exitCode, o->says, o->afterwards, o->leaves});
    }
}

// Script lines that empty a field of up to `length` characters.
std::string cleared(int length) {
    std::string lines = "key end\n";
    for (int k = 0; k < length; ++k) lines += "key backspace\n";
    return lines;
}

std::vector<SpecialFileRow> make_rows() {
    std::vector<SpecialFileRow> rows;
    using A = Afterwards;
    constexpr int kOrbikStops = 255;
    constexpr int kOrbikLaunches = 0;

    // orbik, in a directory with the entry "Game" (game.exe on D:) and settings after a launch.
    const std::string quit = "expect-window ORBIK_MAIN_WINDOW\nkey alt+q\n";
    const std::string box = "expect-window INFO_WINDOW\nscreenshot box.png\nkey enter\n" + quit;
    const std::string opener = "expect-window ORBIK_OPENER\nkey enter\n" + quit;
    // Enter on "Game"; a refused launch shows its box, which Enter closes.
    const std::string launch =
        "expect-window ORBIK_MAIN_WINDOW\nkey enter\nscreenshot refused.png\nkey enter\n"
        "key alt+q\n";
    const std::vector<std::string> unreadable_entries{"The entry file cannot be read!",
                                                      "No entries can be shown."};
    const std::vector<std::string> no_launch_file{"Cannot write the launch batch file"};
    const Program orbik = Program::orbik;
    add_rows(rows, orbik, "orbikdat.cfg", {box, kOrbikStops, unreadable_entries, A::kept, ""},
             {box, kOrbikStops, unreadable_entries, A::kept, ""},
             // Only read: its entry launches.
             {launch, kOrbikLaunches, {}, A::kept, "orlaunch.bat"});
    // Settings that cannot be read leave the defaults in force: the opening window shows.
    add_rows(rows, orbik, "orbiksys.cfg", {opener, kOrbikStops, {}, A::kept, ""},
             {opener, kOrbikStops, {}, A::kept, ""}, {quit, kOrbikStops, {}, A::kept, ""});
    const std::vector<std::string> no_resources{"orbikres.dat is not a resource file."};
    add_rows(rows, orbik, "orbikres.dat", {"key alt+q\n", kOrbikStops, no_resources, A::kept, ""},
             {"key alt+q\n", kOrbikStops, no_resources, A::kept, ""},
             // Resources are only read: the linked file serves.
             {quit, kOrbikStops, {"Thanks for using Orbik v4.0!"}, A::kept, ""});
    // The clock offset is only read: one that cannot be read is no offset.
    add_rows(rows, orbik, ".state/orbik/dos-clock", {quit, kOrbikStops, {}, A::kept, ""},
             {quit, kOrbikStops, {}, A::kept, ""}, {quit, kOrbikStops, {}, A::kept, ""});
    // A launch replaces whatever stands under the launch file's name, but a directory.
    add_rows(rows, orbik, "orlaunch.bat", {launch, kOrbikLaunches, {}, A::replaced, ""},
             {launch, kOrbikStops, no_launch_file, A::kept, ""},
             {launch, kOrbikLaunches, {}, A::replaced, ""});
    // A quit deletes the launch file, but never a directory of that name.
    add_rows(rows, orbik, "orlaunch.bat", {quit, kOrbikStops, {}, A::removed, ""},
             {quit, kOrbikStops, {}, A::kept, ""}, {quit, kOrbikStops, {}, A::removed, ""});
    // The launch file's temporary name: anything left there is cleared, a directory refuses.
    add_rows(rows, orbik, "orlaunch.tmp", {launch, kOrbikLaunches, {}, A::removed, "orlaunch.bat"},
             {launch, kOrbikStops, no_launch_file, A::kept, ""},
             {launch, kOrbikLaunches, {}, A::removed, "orlaunch.bat"});
    // A data file's copy left by a killed pack, and a redo note that is no note, are cleared
    // when the file is opened; a directory stays.
    for (const char* leftover :
         {"orbikdat.cfg.tmp", "orbiksys.cfg.tmp", "orbikdat.cfg.redo", "orbiksys.cfg.redo"}) {
        add_rows(rows, orbik, leftover, {quit, kOrbikStops, {}, A::removed, ""},
                 {quit, kOrbikStops, {}, A::kept, ""}, {quit, kOrbikStops, {}, A::removed, ""});
    }

    // ocfg4, in a directory with the entries "Zork" and "Game", in that order, and settings.
    const Program ocfg4 = Program::ocfg4;
    const std::string main = "expect-window OCFG_MAIN_WINDOW\nkey alt+q\n";
    // The entry file's box stands at the start, before any key.
    const std::string entry_box = "expect-window INFO_WINDOW\nkey enter\n" + main;
    const std::string settings_box =
        "expect-window OCFG_MAIN_WINDOW\nkey alt+y\nexpect-window INFO_WINDOW\nkey enter\n" + main;
    add_rows(rows, ocfg4, "orbikdat.cfg",
             {entry_box, 0, {"The entry file cannot be read!"}, A::kept, ""},
             {entry_box, 0, {"The entry file cannot be read!"}, A::kept, ""},
             {entry_box, 0, {"The entry file is read-only!"}, A::kept, ""});
    add_rows(rows, ocfg4, "orbiksys.cfg",
             {settings_box, 0, {"The settings file cannot be read!"}, A::kept, ""},
             {settings_box, 0, {"The settings file cannot be read!"}, A::kept, ""},
             {settings_box, 0, {"The settings file is read-only!"}, A::kept, ""});
    const std::vector<std::string> no_ocfg_resources{"ocfgres.dat is not a resource file."};
    add_rows(rows, ocfg4, "ocfgres.dat", {"key alt+q\n", 0, no_ocfg_resources, A::kept, ""},
             {"key alt+q\n", 0, no_ocfg_resources, A::kept, ""}, {main, 0, {}, A::kept, ""});
    // System Settings reads the clock when it opens; Set with a new time writes it. A refused
    // Set leaves the window open.
    const std::string set = "expect-window OCFG_MAIN_WINDOW\nkey alt+y\nkey alt+t\n" + cleared(16) +
                            "type 11:30\nkey alt+s\nexpect-window INFO_WINDOW\nkey enter\n";
    const std::string set_done = set + main;
    const std::string set_refused = set + "expect-window OCFG_SYSTEM_CONFIG\nkey alt+c\n" + main;
    const std::vector<std::string> set_said{"System Configuration Set!"};
    const std::vector<std::string> not_written{"The file could not be written!"};
    add_rows(rows, ocfg4, ".state/orbik/dos-clock", {set_done, 0, set_said, A::replaced, ""},
             {set_refused, 0, {"The date or time could not be set!"}, A::kept, ""},
             {set_done, 0, set_said, A::replaced, ""});
    // The name an older offset writer used is never touched.
    add_rows(rows, ocfg4, ".state/orbik/dos-clock.new",
             {set_done, 0, set_said, A::kept, ".state/orbik/dos-clock"},
             {set_done, 0, set_said, A::kept, ".state/orbik/dos-clock"},
             {set_done, 0, set_said, A::kept, ".state/orbik/dos-clock"});
    // Deleting the first entry packs the entry file through its copy; a stale copy is cleared at
    // the open, a directory there makes the pack fail.
    const std::string remove =
        "expect-window OCFG_MAIN_WINDOW\nkey alt+d\nkey enter\nexpect-window CHOICE_WINDOW\n"
        "key enter\nexpect-window INFO_WINDOW\nkey enter\n";
    const std::vector<std::string> deleted{"Orbik Entry Deleted!"};
    add_rows(rows, ocfg4, "orbikdat.cfg.tmp", {remove + main, 0, deleted, A::removed, ""},
             // The question stays, then the entry window: each closed in turn.
             {remove +
                  "expect-window CHOICE_WINDOW\nkey alt+c\nexpect-window OCFG_ENTRY_WINDOW\n"
                  "key alt+c\n" +
                  main,
              0, not_written, A::kept, ""},
             {remove + main, 0, deleted, A::removed, ""});
    // Sorting writes the same copy.
    const std::string sort =
        "expect-window OCFG_MAIN_WINDOW\nkey alt+o\nkey enter\n"
        "expect-window INFO_WINDOW\nkey enter\n";
    const std::vector<std::string> sorted{"Sort Completed!"};
    add_rows(rows, ocfg4, "orbikdat.cfg.tmp", {sort + main, 0, sorted, A::removed, ""},
             {sort + "expect-window OCFG_SORT_WINDOW\nkey alt+c\n" + main, 0, not_written, A::kept,
              ""},
             {sort + main, 0, sorted, A::removed, ""});
    for (const char* leftover : {"orbiksys.cfg.tmp", "orbikdat.cfg.redo", "orbiksys.cfg.redo"}) {
        add_rows(rows, ocfg4, leftover, {main, 0, {}, A::removed, ""}, {main, 0, {}, A::kept, ""},
                 {main, 0, {}, A::removed, ""});
    }
    return rows;
}

// The type of what stands at `path`, without following a link: 'f', 'd', 'p', 'c', 'l', '-' for
// nothing, '?' for anything else.
char type_at(const fs::path& path) {
    std::error_code error;
    switch (fs::symlink_status(path, error).type()) {
        case fs::file_type::regular:
            return 'f';
        case fs::file_type::directory:
            return 'd';
        case fs::file_type::fifo:
            return 'p';
        case fs::file_type::character:
            return 'c';
        case fs::file_type::symlink:
            return 'l';
        case fs::file_type::not_found:
            return '-';
        default:
            return '?';
    }
}

// Every name under `directory` with its type, but the screenshots and `skip`.
std::set<std::string> listing(const fs::path& directory, const fs::path& skip) {
    std::set<std::string> names;
    std::error_code error;
    for (auto it = fs::recursive_directory_iterator(directory, error);
         !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
        const fs::path& path = it->path();
        if (path == skip) {
            it.disable_recursion_pending();
            continue;
        }
        if (path.extension() == ".png") continue;
        names.insert(fs::relative(path, directory).string() + " " + type_at(path));
    }
    return names;
}

std::string bytes_of(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string described(const ProgramRun& run) {
    return "exit " + std::to_string(run.exitCode) + " signal " + std::to_string(run.signal) +
           "\nconsole:\n" + run.console + "\nerror: " + run.error;
}

}  // namespace

std::ostream& operator<<(std::ostream& out, const SpecialFileRow& row) {
    return out << (row.program == Program::orbik ? "orbik" : "ocfg4") << ": " << row.name << " as "
               << kind_name(row.kind) << ", script:\n"
               << row.script;
}

const std::vector<SpecialFileRow>& special_file_rows() {
    static const std::vector<SpecialFileRow> rows = make_rows();
    return rows;
}

ProgramRun check_special_file_row(const SpecialFileRow& row, const fs::path& directory,
                                  const std::string& victim_bytes,
                                  const std::function<ProgramRun(const std::string&)>& run,
                                  const SaysText& says,
                                  const std::function<void(const ProgramRun&)>& also) {
    const fs::path path = directory / row.name;
    const fs::path home = path.parent_path();
    const fs::path victim = home / "victim.cfg";
    fs::create_directories(home);
    fs::create_directories(directory / ".state");  // the harness makes it for every run
    plant_special_file(home, path.filename().string(), row.kind, victim_bytes);
    const char planted = type_at(path);
    std::error_code error;
    const fs::path planted_target = planted == 'l' ? fs::read_symlink(path, error) : fs::path();
    std::set<std::string> expected = listing(directory, path);
    if (!row.leaves.empty()) expected.insert(row.leaves + " f");

    const ProgramRun result = run(row.script);
    if (also) also(result);

    const char now = type_at(path);
    const fs::path now_target = now == 'l' ? fs::read_symlink(path, error) : fs::path();
    const std::set<std::string> left = listing(directory, path);
    const bool link = row.kind == SpecialFile::foreign_link;
    const std::string victim_now = link ? bytes_of(victim) : std::string();
    restore_directory(home, path.filename().string());
    if (link) fs::remove(victim, error);

    EXPECT_NE(result.exitCode, kTimedOut) << "blocked\n" << described(result);
    EXPECT_EQ(result.signal, 0) << described(result);
    EXPECT_EQ(result.exitCode, row.exitCode) << described(result);
    for (const std::string& text : row.says) {
        EXPECT_TRUE(says(result, text)) << "does not say \"" << text << "\"\n" << described(result);
    }
    if (link) {
        EXPECT_EQ(victim_now, victim_bytes) << "the link's target was written";
    }
    switch (row.afterwards) {
        case Afterwards::kept:
            EXPECT_EQ(now, planted);
            EXPECT_EQ(now_target, planted_target);
            break;
        case Afterwards::replaced:
            EXPECT_EQ(now, 'f');
            break;
        case Afterwards::removed:
            EXPECT_EQ(now, '-');
            break;
    }
    EXPECT_EQ(left, expected) << "other names changed";
    return result;
}

}  // namespace harness
