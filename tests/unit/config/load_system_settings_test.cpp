// The settings load of ocfg4's start-up: which colour scheme a settings file gives, applied to
// the toolkit's palettes before any display exists, and that nothing is written.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "common/color_scheme.h"
#include "config/config_state.h"
#include "config/ocfg4_main.h"
#include "platform/toolkit/palette.h"
#include "tests/support/scratch_current_directory.h"

namespace {

namespace fs = std::filesystem;

struct SettingsCase {
    const char* name;
    bool present;          // whether orbiksys.cfg exists at all
    std::string contents;  // its bytes
    int16_t scheme;        // the scheme expected in current_color_scheme and the palettes
};

std::ostream& operator<<(std::ostream& out, const SettingsCase& c) {
    return out << c.name << " (" << c.contents.size() << " bytes)";
}

// One settings record: the status byte, then colour scheme 3, opener flag 2, delay 2, interval 3.
std::string record(const std::string& scheme) {
    std::string r = "c" + scheme;
    r.resize(4, '\0');
    return r + std::string(
                   "L\0"
                   "4\0"
                   "10\0",
                   7);
}

struct PaletteSample {
    Palette background;
    Palette first_entry;
    Palette last_entry;
};

PaletteSample sample() {
    return {background_palette, palette_map[0].palette,
            palette_map[PALETTE_MAP_ENTRIES - 1].palette};
}

bool same(const Palette& a, const Palette& b) {
    return a.fillPattern == b.fillPattern && a.colorForeground == b.colorForeground &&
           a.colorBackground == b.colorBackground;
}

class LoadSystemSettings : public ::testing::TestWithParam<SettingsCase> {
protected:
    void TearDown() override { settings_file.close(); }
    const support::ScratchCurrentDirectory directory_{"settings"};
};

TEST_P(LoadSystemSettings, AppliesTheStoredSchemeOrTheDefaultAndWritesNothing) {
    const SettingsCase& c = GetParam();
    if (c.present) std::ofstream("orbiksys.cfg", std::ios::binary) << c.contents;
    // Something else in the palettes first, so that the load has to change them.
    apply_color_scheme(c.scheme == 1 ? 2 : 1);

    load_system_settings();

    EXPECT_EQ(current_color_scheme, c.scheme) << c;
    const PaletteSample loaded = sample();
    apply_color_scheme(c.scheme);
    const PaletteSample expected = sample();
    EXPECT_TRUE(same(loaded.background, expected.background)) << c;
    EXPECT_TRUE(same(loaded.first_entry, expected.first_entry)) << c;
    EXPECT_TRUE(same(loaded.last_entry, expected.last_entry)) << c;
    settings_file.close();
    std::ifstream in("orbiksys.cfg", std::ios::binary);
    ASSERT_TRUE(in) << c << ": the file is created when missing";
    const std::string after((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(after, c.present ? c.contents : "") << c;
}

INSTANTIATE_TEST_SUITE_P(Table, LoadSystemSettings,
                         ::testing::Values(SettingsCase{"missing", false, "", 5},
                                           SettingsCase{"empty", true, "", 5},
                                           SettingsCase{"scheme_3", true, record("3"), 3},
                                           SettingsCase{"scheme_6", true, record("6"), 6},
                                           SettingsCase{"scheme_1", true, record("1"), 1},
                                           // Digits up to the first other character.
                                           SettingsCase{"scheme_2x", true, record("2x"), 2},
                                           // No scheme of the six: the default one.
                                           SettingsCase{"scheme_0", true, record("0"), 5},
                                           SettingsCase{"scheme_9", true, record("9"), 5},
                                           SettingsCase{"scheme_blank", true, record(""), 5},
                                           // A cut-off record is no record.
                                           SettingsCase{"cut_off", true, "c3", 5}),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
