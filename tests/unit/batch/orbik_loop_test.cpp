#include "platform/batch/orbik_loop.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "batch_test_support.h"

namespace batch {
namespace {

class OrbikLoop : public batch_test::ScratchSystem {
protected:
    // orbik's runs: each writes `launch` as "orlaunch.bat" (none when empty) and ends with
    // `code`.
    void script_orbik(std::vector<std::pair<int, std::string>> runs) {
        for (const auto& [code, launch] : runs) {
            ProcessEnd end;
            end.started = true;
            end.exit_code = code;
            launches_.push_back(launch);
            host.ends.push_back(end);
        }
        host.on_run = [this](const batch_test::RecordedRun& run) {
            if (run.program != orbik_ || launches_.empty()) return;
            const std::string launch = launches_.front();
            launches_.pop_front();
            std::filesystem::remove(root / "orlaunch.bat");
            if (!launch.empty()) std::ofstream(root / "orlaunch.bat", std::ios::binary) << launch;
        };
    }
    std::filesystem::path orbik_ = "/opt/orbik/orbik";

private:
    std::deque<std::string> launches_;
};

TEST_F(OrbikLoop, RunsTheLaunchFileAndStartsOrbikAgainFromTheSystemDirectory) {
    make_file("Games/game.exe");
    // orbik ends with 0 after a launch; the program's own end code is ignored; then a quit.
    script_orbik({{0, "@echo off\r\nc:\r\ncd" + dos_path("games") + "\r\ngame.exe -x \r\n"},
                  {255, ""}});
    host.ends.insert(host.ends.begin() + 1, ProcessEnd{true, 7, 0, ""});
    std::ostringstream messages;
    EXPECT_EQ(run_orbik_loop(root, orbik_, host, messages), LOOP_DONE);
    ASSERT_EQ(host.calls.size(), 3u) << messages.str();
    EXPECT_EQ(host.calls[0].program, orbik_);
    EXPECT_EQ(host.calls[0].directory, root);
    EXPECT_EQ(host.calls[1].program, root / "Games/game.exe");
    EXPECT_EQ(host.calls[1].argv, (std::vector<std::string>{"game.exe", "-x"}));
    EXPECT_EQ(host.calls[1].directory, root / "Games");
    EXPECT_EQ(host.calls[2].program, orbik_);
    EXPECT_EQ(host.calls[2].directory, root);
    EXPECT_EQ(messages.str(), "");
}

TEST_F(OrbikLoop, AnEndWithoutALaunchFileStartsOrbikAgain) {
    script_orbik({{0, ""}, {255, ""}});
    std::ostringstream messages;
    EXPECT_EQ(run_orbik_loop(root, orbik_, host, messages), LOOP_DONE);
    EXPECT_EQ(host.calls.size(), 2u);
}

TEST_F(OrbikLoop, AnyOtherEndStopsTheLoopWithAMessage) {
    struct Case {
        ProcessEnd end;
        const char* message;
    };
    const Case cases[] = {
        {{true, 3, 0, ""}, "orbik-loop: orbik ended with exit code 3\n"},
        {{true, -1, 11, ""}, "orbik-loop: orbik ended by signal 11\n"},
        {{false, -1, 0, "No such file or directory"},
         "orbik-loop: cannot start \"/opt/orbik/orbik\": No such file or directory\n"},
    };
    for (const Case& c : cases) {
        host.calls.clear();
        host.ends = {c.end};
        std::ostringstream messages;
        EXPECT_EQ(run_orbik_loop(root, orbik_, host, messages), LOOP_FAILED) << c.message;
        EXPECT_EQ(messages.str(), c.message);
        EXPECT_EQ(host.calls.size(), 1u) << c.message;
    }
}

}  // namespace
}  // namespace batch
