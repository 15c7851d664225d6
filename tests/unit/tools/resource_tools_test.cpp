#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tools/resource_storage.h"

namespace fs = std::filesystem;
using json = nlohmann::ordered_json;

namespace {

class ResourceToolsTest : public testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("resource_tools_test." + std::to_string(getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    static ResourceDefinitions Fixture() {
        std::ifstream in(RESOURCE_TEST_FIXTURE);
        ResourceDefinitions definitions;
        std::string error;
        EXPECT_TRUE(ParseDefinitions(json::parse(in), "every_class.json", definitions, error))
            << error;
        return definitions;
    }

    std::string Write(const std::string& name, const std::string& text) const {
        const fs::path path = dir_ / name;
        std::ofstream(path) << text;
        return path.string();
    }

    // Runs a tool; its exit code.
    static int Run(const std::string& command) {
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    fs::path dir_;
};

TEST_F(ResourceToolsTest, EveryClassSurvivesTheStorageFile) {
    const ResourceDefinitions definitions = Fixture();
    ASSERT_EQ(definitions.windows.size(), 2u);
    const std::string path = (dir_ / "every.dat").string();
    std::string error;
    ASSERT_TRUE(WriteResourceFile(definitions, path, error)) << error;
    ResourceDefinitions back;
    ASSERT_TRUE(ReadResourceFile(path, back, error)) << error;
    EXPECT_TRUE(back == definitions);
    EXPECT_FALSE(fs::exists(path + ".part"));
}

TEST_F(ResourceToolsTest, DumpedDefinitionsParseToTheSameDefinitions) {
    const ResourceDefinitions definitions = Fixture();
    ResourceDefinitions again;
    std::string error;
    ASSERT_TRUE(ParseDefinitions(DefinitionsToJson(definitions), "dump", again, error)) << error;
    EXPECT_TRUE(again == definitions);
}

TEST_F(ResourceToolsTest, RescompThenResdumpGivesBackTheDefinitions) {
    const std::string out = (dir_ / "tools.dat").string();
    ASSERT_EQ(Run(std::string(RESCOMP) + " " + out + " " + RESOURCE_TEST_FIXTURE), 0);
    const std::string dump = (dir_ / "dump.json").string();
    ASSERT_EQ(Run(std::string(RESDUMP) + " " + out + " > " + dump), 0);
    std::ifstream in(dump);
    ResourceDefinitions dumped;
    std::string error;
    ASSERT_TRUE(ParseDefinitions(json::parse(in), dump, dumped, error)) << error;
    EXPECT_TRUE(dumped == Fixture());
    // Compiling the dump again gives a file that dumps to the same text (the bytes differ in
    // the creation times the storage records).
    const std::string again = (dir_ / "again.dat").string();
    ASSERT_EQ(Run(std::string(RESCOMP) + " " + again + " " + dump), 0);
    const std::string dumpAgain = (dir_ / "again.json").string();
    ASSERT_EQ(Run(std::string(RESDUMP) + " " + again + " > " + dumpAgain), 0);
    std::ifstream a(dump), b(dumpAgain);
    std::stringstream sa, sb;
    sa << a.rdbuf();
    sb << b.rdbuf();
    EXPECT_EQ(sa.str(), sb.str());
}

struct BadCase {
    const char* definition;
    const char* object;  // what the message must name
    const char* field;
};

std::ostream& operator<<(std::ostream& os, const BadCase& c) { return os << c.definition; }

TEST_F(ResourceToolsTest, BadDefinitionsNameFileObjectAndFieldAndLeaveNoOutput) {
    const BadCase cases[] = {
        {R"({"windows":[{"class":"WINDOW","name":"W","children":[{"class":"BUTON","name":"B"}]}]})",
         "W/B", "\"class\""},
        {R"({"windows":[{"class":"WINDOW","name":"W","children":[{"class":"BUTTON","name":"B","valu":1}]}]})",
         "W/B", "\"valu\""},
        {R"({"windows":[{"class":"WINDOW","name":"W","children":[{"class":"STRING","name":"S","maxLength":3,"text":"long"}]}]})",
         "W/S", "\"text\""},
        {R"({"windows":[{"class":"WINDOW","name":"W","children":[{"class":"BUTTON","name":"B","value":70000}]}]})",
         "W/B", "\"value\""},
        {R"({"windows":[{"class":"WINDOW","name":"W","region":[1,2,3]}]})", "W", "\"region\""},
        {R"({"windows":[{"class":"WINDOW","name":"W","objectFlags":"0xZZ"}]})", "W",
         "\"objectFlags\""},
        {R"({"windows":[{"class":"WINDOW","name":"W","ratios":[1,0,1,10]}]})", "W", "\"ratios\""},
        {R"({"windows":[{"class":"WINDOW","name":"W","children":[{"class":"PROMPT","name":"P","text":5}]}]})",
         "W/P", "\"text\""},
        {R"({"windows":[{"class":"BUTTON","name":"W"}]})", "W", "\"class\""},
        {R"({"windows":[{"class":"WINDOW"}]})", "#0", "\"name\""},
        {R"({"windows":[{"class":"WINDOW","name":"THIS_NAME_IS_LONGER_THAN_32_CHARS"}]})",
         "THIS_NAME", "\"name\""},
        {R"({"bitmaps":[{"name":"bmp","colors":{"#":0},"rows":["##","#x"]}]})", "bmp", "\"rows\""},
        {R"({"bitmaps":[{"name":"bmp","colors":{"#":300},"rows":["#"]}]})", "bmp", "\"colors\""},
        {R"({"bitmaps":[{"name":"bmp","colors":{"#":0},"rows":["##","#"]}]})", "bmp", "\"rows\""},
        {R"({"window":[]})", "(document)", "\"window\""},
    };
    const std::string out = (dir_ / "bad.dat").string();
    for (const BadCase& c : cases) {
        ResourceDefinitions definitions;
        std::string error;
        EXPECT_FALSE(ParseDefinitions(json::parse(c.definition), "bad.json", definitions, error))
            << c;
        EXPECT_NE(error.find("bad.json"), std::string::npos) << c << "\n" << error;
        EXPECT_NE(error.find(c.object), std::string::npos) << c << "\n" << error;
        EXPECT_NE(error.find(c.field), std::string::npos) << c << "\n" << error;

        // The compiler leaves no output, not even an older one.
        std::ofstream(out) << "old";
        const std::string input = Write("bad.json", c.definition);
        EXPECT_EQ(Run(std::string(RESCOMP) + " " + out + " " + input + " 2>/dev/null"), 1) << c;
        EXPECT_FALSE(fs::exists(out)) << c;
    }
}

TEST_F(ResourceToolsTest, DuplicateNamesAndBrokenJsonAreRefused) {
    const std::string out = (dir_ / "dup.dat").string();
    const std::string a = Write("a.json", R"({"windows":[{"class":"WINDOW","name":"W"}]})");
    EXPECT_EQ(Run(std::string(RESCOMP) + " " + out + " " + a + " " + a + " 2>/dev/null"), 1);
    EXPECT_FALSE(fs::exists(out));
    const std::string broken = Write("broken.json", "{\"windows\": [");
    EXPECT_EQ(Run(std::string(RESCOMP) + " " + out + " " + broken + " 2>/dev/null"), 1);
    EXPECT_FALSE(fs::exists(out));
    EXPECT_EQ(Run(std::string(RESDUMP) + " " + (dir_ / "missing.dat").string() + " 2>/dev/null"),
              1);
}

}  // namespace
