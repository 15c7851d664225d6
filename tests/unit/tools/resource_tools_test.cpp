// rescomp and resdump: definitions into storage files and back, byte for byte, with every text
// byte and any image; the definitions they refuse; host paths.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "resfile/ui_storage.h"
#include "tests/support/ordinary_user.h"
#include "tests/support/scratch_directory.h"
#include "tool_test_support.h"
#include "tools/resource_storage.h"

namespace fs = std::filesystem;
using json = nlohmann::ordered_json;

namespace {

// Checks that resource definitions survive the trip into a storage file and back, and that bad
// input ends in a message. The tests take two routes: direct calls (ParseDefinitions,
// WriteResourceFile, ReadResourceFile, DefinitionsToJson) and runs of rescomp and resdump through
// RunTool, judged by exit code, captured output and the files left behind. Fixture() and
// EveryByte() supply definitions to compare against. The damage tests write a good file, patch
// bytes in a copy and look for a message naming the spot. Files go under dir_, which the last test
// counts on finding empty.
class ResourceToolsTest : public ToolTest {};

TEST_F(ResourceToolsTest, EveryClassSurvivesTheStorageFile) {
    const ResourceDefinitions definitions = Fixture();
    // The damage tests find their targets by searching the compiled bytes for the names
    // EVERY_CLASS and EMPTY, so windows of those names have to stay in the fixture.
    ASSERT_EQ(definitions.windows.size(), 2u);
    const std::string path = (dir_ / "every.dat").string();
    std::string error;
    ASSERT_TRUE(WriteResourceFile(definitions, path, error)) << error;
    ResourceDefinitions back;
    ASSERT_TRUE(ReadResourceFile(path, back, error)) << error;
    EXPECT_TRUE(back == definitions);
    // No file named after the output with ".part" added may stay beside it once the write has
    // succeeded.
    EXPECT_FALSE(fs::exists(path + ".part"));
}

// Goes through the JSON form alone, with no storage file between, so a failure here points at
// DefinitionsToJson or ParseDefinitions and not at the storage code.
TEST_F(ResourceToolsTest, DumpedDefinitionsParseToTheSameDefinitions) {
    const ResourceDefinitions definitions = Fixture();
    ResourceDefinitions again;
    std::string error;
    ASSERT_TRUE(ParseDefinitions(DefinitionsToJson(definitions), "dump", again, error)) << error;
    EXPECT_TRUE(again == definitions);
}

TEST_F(ResourceToolsTest, RescompThenResdumpGivesBackTheDefinitions) {
    const std::string out = (dir_ / "tools.dat").string();
    ASSERT_EQ(RunTool({RESCOMP, out, RESOURCE_TEST_FIXTURE}), 0);
    const std::string dump = (dir_ / "dump.json").string();
    // Standard output is the dump itself, so anything else resdump printed there would break the
    // parse below.
    ASSERT_EQ(RunTool({RESDUMP, out}, {.out = dump}), 0);
    std::ifstream in(dump);
    ResourceDefinitions dumped;
    std::string error;
    ASSERT_TRUE(ParseDefinitions(json::parse(in), dump, dumped, error)) << error;
    EXPECT_TRUE(dumped == Fixture());
    // Compiling the dump again gives a file that dumps to the same text (the bytes differ in
    // the creation times the storage records).
    const std::string again = (dir_ / "again.dat").string();
    // The dump serves as rescomp's input unchanged, which holds resdump's output to the same
    // syntax rescomp accepts.
    ASSERT_EQ(RunTool({RESCOMP, again, dump}), 0);
    const std::string dumpAgain = (dir_ / "again.json").string();
    ASSERT_EQ(RunTool({RESDUMP, again}, {.out = dumpAgain}), 0);
    std::ifstream a(dump), b(dumpAgain);
    std::stringstream sa, sb;
    sa << a.rdbuf();
    sb << b.rdbuf();
    // Comparing the texts is stricter than comparing the parsed definitions: order of keys and
    // layout have to match as well.
    EXPECT_EQ(sa.str(), sb.str());
}

// A window holding a window ... `depth` windows deep, the innermost named W<depth>.
std::string Nested(int depth) {
    // Each window but the innermost leaves its children list open, and the second loop closes
    // them. For depth 2 the text is W1 with an open list, then W2 closed at once by "}"; one "]}"
    // then closes W1, and the last "]}" closes the list of windows and the document.
    std::string text;
    for (int i = 1; i <= depth; ++i) {
        text += R"({"class":"WINDOW","name":"W)" + std::to_string(i) + "\"";
        text += i < depth ? R"(,"children":[)" : "}";
    }
    // Runs depth - 1 times, once for each list opened above; at depth 1 there is none to close.
    for (int i = 1; i < depth; ++i) text += "]}";
    return R"({"windows":[)" + text + "]}";
}

// One definition that has to be refused. The strings are fragments searched for in the message, so
// its wording may change as long as the object, the field and, where given, the complaint still
// appear.
struct BadCase {
    std::string definition;
    const char* object;  // what the message must name
    const char* field;
    // Left empty, it demands nothing, since an empty string is found in any message. The integers
    // beyond 64 bits give just "is out of range": the JSON parser turns them into floating point,
    // so their digits are not there to be quoted. 18446744073709551615 still fits an unsigned
    // 64-bit integer and is expected digit for digit.
    const char* says = "";  // and what it must say of it
};

// Lets a failed check print the offending definition through "<< c".
std::ostream& operator<<(std::ostream& os, const BadCase& c) { return os << c.definition; }

// Each case runs twice: through ParseDefinitions, where the message can be examined, and through
// rescomp, where the exit code and the missing output count.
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
        // What code page 437 lacks, and what the reader could not open or read back.
        {R"({"windows":[{"class":"WINDOW","name":"W","children":[{"class":"PROMPT","name":"P","text":"5 \u20ac"}]}]})",
         "W/P", "\"text\""},
        {R"({"windows":[{"class":"WINDOW","name":"A~B"}]})", "A~B", "\"name\""},
        {R"({"windows":[{"class":"WINDOW","name":"NAME_OF_THIRTY_TWO_CHARACTERS_XX"}]})", "NAME_OF",
         "\"name\""},
        {R"({"windows":[{"class":"WINDOW","name":".."}]})", "..", "\"name\""},
        {R"({"icons":[{"name":"a~b","colors":{"#":0},"rows":["#"]}]})", "a~b", "\"name\""},
        {R"({"icons":[{"name":"i","pixels":[[0,256]]}]})", "i", "\"pixels\""},
        {R"({"icons":[{"name":"i","pixels":[[0,1],[2]]}]})", "i", "\"pixels\""},
        {R"({"icons":[{"name":"i","colors":{"#":0},"rows":["#"],"pixels":[[0]]}]})", "i",
         "\"pixels\""},
        {R"({"icons":[{"name":"i","colors":{"#":0},"rows":["##"],"width":3}]})", "i", "\"width\""},
        {Nested(33), "W33", "\"class\""},
        // Integers outside their field, however large: none wraps round into it.
        {R"({"windows":[{"class":"WINDOW","name":"W","children":[{"class":"BUTTON","name":"B","value":18446744073709551615}]}]})",
         "W/B", "\"value\"", "18446744073709551615 is out of range"},
        {R"({"windows":[{"class":"WINDOW","name":"W","children":[{"class":"BUTTON","name":"B","value":9223372036854775808}]}]})",
         "W/B", "\"value\"", "9223372036854775808 is out of range"},
        {R"({"windows":[{"class":"WINDOW","name":"W","children":[{"class":"BUTTON","name":"B","value":-9223372036854775809}]}]})",
         "W/B", "\"value\"", "is out of range"},
        {R"({"windows":[{"class":"WINDOW","name":"W","children":[{"class":"BUTTON","name":"B","value":99999999999999999999999}]}]})",
         "W/B", "\"value\"", "is out of range"},
        {R"({"windows":[{"class":"WINDOW","name":"W","children":[{"class":"BUTTON","name":"B","value":"0x10000000000000000"}]}]})",
         "W/B", "\"value\"", "\"0x10000000000000000\" is out of range"},
        {R"({"windows":[{"class":"WINDOW","name":"W","numberID":65536}]})", "W", "\"numberID\"",
         "65536 is out of range"},
        {R"({"windows":[{"class":"WINDOW","name":"W","region":[0,0,4294967296,1]}]})", "W",
         "\"region\"", "4294967296 is out of range"},
        {R"({"bitmaps":[{"name":"bmp","colors":{"#":18446744073709551615},"rows":["#"]}]})", "bmp",
         "\"colors\"", "18446744073709551615 is out of range"},
        {R"({"icons":[{"name":"i","pixels":[[18446744073709551615]]}]})", "i", "\"pixels\"",
         "18446744073709551615 is out of range"},
    };
    const std::string out = (dir_ / "bad.dat").string();
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.definition);
        ResourceDefinitions definitions;
        std::string error;
        // json::parse throws on malformed text, so the definitions in the table have to be valid
        // JSON that is wrong in content. Broken JSON is tested through the program in the next
        // test.
        EXPECT_FALSE(ParseDefinitions(json::parse(c.definition), "bad.json", definitions, error))
            << c;
        // The name passed to ParseDefinitions is just a label for messages; no file of that name
        // is read by this call.
        EXPECT_NE(error.find("bad.json"), std::string::npos) << c << "\n" << error;
        EXPECT_NE(error.find(c.object), std::string::npos) << c << "\n" << error;
        EXPECT_NE(error.find(c.field), std::string::npos) << c << "\n" << error;
        EXPECT_NE(error.find(c.says), std::string::npos) << c << "\n" << error;

        // The compiler leaves no output, not even an older one.
        std::ofstream(out) << "old";
        const std::string input = Write("bad.json", c.definition);
        EXPECT_EQ(RunTool({RESCOMP, out, input}), 1) << c;
        // The "old" file written above makes this check count: without it, a compiler that simply
        // stopped at the error would pass too.
        EXPECT_FALSE(fs::exists(out)) << c;
    }
}

TEST_F(ResourceToolsTest, DuplicateNamesAndBrokenJsonAreRefused) {
    const std::string out = (dir_ / "dup.dat").string();
    // A single window is fine by itself; the clash arises when the same file is passed twice,
    // which shows that names are compared across inputs.
    const std::string a = Write("a.json", R"({"windows":[{"class":"WINDOW","name":"W"}]})");
    const std::string images =
        Write("images.json",
              R"({"icons":[{"name":"i","pixels":[[0]]},{"name":"i","pixels":[[1]]}]})");
    const std::string broken = Write("broken.json", "{\"windows\": [");
    // The inputs are a list because one case needs two files on the command line, while the other
    // clash sits inside one file.
    struct Case {
        std::vector<std::string> inputs;
        const char* message;
    };
    const Case cases[] = {
        {{a, a}, "two windows are named \"W\""},
        {{images}, "two images are named \"i\""},
        {{broken}, "not valid JSON"},
    };
    const fs::path message = dir_ / "message.txt";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.inputs[0]);
        // An older output goes too, so that a build never takes it for current.
        std::ofstream(out) << "old";
        // The output comes first and the inputs follow, in the order rescomp takes them.
        std::vector<std::string> argv = {RESCOMP, out};
        argv.insert(argv.end(), c.inputs.begin(), c.inputs.end());
        EXPECT_EQ(RunTool(argv, {.err = message}), 1);
        EXPECT_FALSE(fs::exists(out));
        const std::vector<uint8_t> bytes = Bytes(message);
        const std::string text(bytes.begin(), bytes.end());
        EXPECT_NE(text.find(c.message), std::string::npos) << text;
    }
    // A file that does not exist ends in exit code 1 as well, like a damaged one.
    EXPECT_EQ(RunTool({RESDUMP, (dir_ / "missing.dat").string()}), 1);
}

// resdump says so when the definitions cannot all be written out: a dump larger than the
// output's buffer fails on a write, a small one only at the final flush.
TEST_F(ResourceToolsTest, ADumpThatCannotBeWrittenFails) {
    // The small definitions are the case whose dump fits the buffer; Fixture() supplies the large
    // one.
    ResourceDefinitions small;
    std::string error;
    ASSERT_TRUE(ParseDefinitions(json::parse(R"({"windows":[{"class":"WINDOW","name":"W"}]})"),
                                 "small.json", small, error))
        << error;
    struct Case {
        const char* what;
        ResourceDefinitions definitions;
    };
    for (const Case& c : {Case{"every class", Fixture()}, Case{"one window", small}}) {
        SCOPED_TRACE(c.what);
        const fs::path file = dir_ / "o.dat";
        ASSERT_TRUE(WriteResourceFile(c.definitions, file.string(), error)) << error;
        const fs::path message = dir_ / "message.txt";
        // Writes to /dev/full fail with "no space left on device", which stands in for a full
        // disk. The error stream goes to a file so that the message can still be read.
        EXPECT_EQ(RunTool({RESDUMP, file}, {.out = "/dev/full", .err = message}), 1);
        const std::vector<uint8_t> bytes = Bytes(message);
        // The whole text is compared, so the message has to come once and with nothing around it.
        EXPECT_EQ(std::string(bytes.begin(), bytes.end()),
                  "resdump: cannot write the definitions\n");
        // The same file dumps well when its output can be written, so the failure above comes from
        // the output and not from the storage.
        EXPECT_EQ(RunTool({RESDUMP, file}), 0);
    }
}

// Every byte in the texts and names of a window, and images of 256, 77 and 78 distinct pixel
// values (77 is as many as have a character of their own in a dump) and of no rows.
ResourceDefinitions EveryByte() {
    std::string all;
    // Appending one character at a time keeps the zero byte at the front; building the string from
    // a C literal would end it there.
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    ResourceDefinitions definitions;
    StoredWindow window;
    window.ratios = WindowRatios{1, 10, 1, 10};
    window.window.classID = 1007;
    WindowRecord record;
    // A window's name cannot carry all the bytes: one holding "~", one of 32 characters and ".."
    // are refused. This one has a few high bytes, and the full range goes into the other strings.
    record.base.stringID = "CAF\x82_\xC9\xCD\xBB";
    record.base.functionName1 = all;
    // The upper half alone, bytes 128 to 255, so this string begins with a non-ASCII byte.
    record.compareFunctionName = all.substr(128);
    // Has to agree with the three children assigned below, since the definitions read back are
    // compared with these as a whole.
    record.childCount = 3;
    window.window.record = record;
    StoredObject text{15, TextRecord{}, {}};
    // The text is exactly as long as its maximum: 256 bytes in 256. One byte more would be
    // refused, as "long" is with a maximum of 3.
    std::get<TextRecord>(text.record).maxLength = 256;
    std::get<TextRecord>(text.record).text = all;
    StoredObject prompt{11, PromptRecord{}, {}};
    std::get<PromptRecord>(prompt.record).text = all;
    // Bytes 224 to 255 make a name of 32 characters, the length at which a window's name is
    // refused; a child's name may have it.
    std::get<PromptRecord>(prompt.record).base.stringID = all.substr(224);
    StoredObject title{17, TitleRecord{all}, {}};
    window.window.children = {text, prompt, title};
    definitions.windows.push_back(window);
    // Fills width * height pixels by counting through the values and starting over, so an image
    // with as many pixels as values holds each value once. A height of 0 gives no pixels at all.
    auto image = [](const std::string& name, int16_t width, int16_t height, int values) {
        NamedImage named{name, ImageRecord{}};
        named.image.width = width;
        named.image.height = height;
        // Values 0 to values - 1, with 16 and 255 swapped: 0-15 and 255 dump as digits and '.'.
        for (int i = 0; i < width * height; ++i) {
            // With 77 values, pixel 16 becomes 255, so the image holds 0 to 15, 17 to 76 and 255:
            // still 77 distinct values. With 256 values, pixel 255 becomes 16 in exchange and none
            // is lost.
            const int v = i % values;
            named.image.pixels.push_back(static_cast<uint8_t>(v == 16 ? 255 : v == 255 ? 16 : v));
        }
        return named;
    };
    definitions.bitmaps = {image("all\xDB", 16, 16, 256), image("w\x01", 5, 0, 1)};
    // 11 * 7 = 77 and 13 * 6 = 78 pixels, so each value occurs once and the two icons lie on
    // either side of the limit for a dump by characters.
    definitions.icons = {image("fits", 11, 7, 77), image("does not fit", 13, 6, 78)};
    return definitions;
}

// definitions -> rescomp -> resdump -> rescomp gives the same file, byte for byte.
TEST_F(ResourceToolsTest, CompiledDumpedAndCompiledAgainTheFileIsTheSame) {
    // The times a storage records, for as long as the test runs.
    struct Epoch {
        // SOURCE_DATE_EPOCH fixes the recorded time for both compiles. Without it, two runs in
        // different seconds could give files that differ in their times alone.
        Epoch() { ::setenv("SOURCE_DATE_EPOCH", "740000000", 1); }
        // A destructor clears the variable even when an ASSERT leaves the test early, so later
        // tests do not inherit the fixed time.
        ~Epoch() { ::unsetenv("SOURCE_DATE_EPOCH"); }
    } epoch;
    struct Case {
        const char* what;
        ResourceDefinitions definitions;
    };
    for (const Case& c : {Case{"every class", Fixture()}, Case{"every byte", EveryByte()}}) {
        SCOPED_TRACE(c.what);
        const std::string input = Write("in.json", DefinitionsToJson(c.definitions).dump(1));
        const fs::path first = dir_ / "first.dat", second = dir_ / "second.dat";
        const fs::path dump = dir_ / "dump.json";
        ASSERT_EQ(RunTool({RESCOMP, first, input}), 0);
        ASSERT_EQ(RunTool({RESDUMP, first}, {.out = dump}), 0);
        ASSERT_EQ(RunTool({RESCOMP, second, dump}), 0);
        // Whole files are compared, so order of entries, block layout and times have to be the
        // same, not just the definitions.
        EXPECT_EQ(Bytes(first), Bytes(second));
        std::ifstream in(dump);
        ResourceDefinitions dumped;
        std::string error;
        ASSERT_TRUE(ParseDefinitions(json::parse(in), "dump.json", dumped, error)) << error;
        // Equal files alone would not show a loss that happens in the first compile and repeats in
        // the second; comparing with the definitions at the start does.
        EXPECT_TRUE(dumped == c.definitions);
    }
}

TEST_F(ResourceToolsTest, TextsAreStoredAsTheirCodePage437Bytes) {
    ResourceDefinitions definitions;
    std::string error;
    ASSERT_TRUE(
        ParseDefinitions(json::parse(R"({"windows":[{"class":"WINDOW","name":"W","children":[
            {"class":"TITLE","text":"café ╔"}]}]})"),
                         "t.json", definitions, error))
        << error;
    const auto& title = std::get<TitleRecord>(definitions.windows[0].window.children[0].record);
    // The nine UTF-8 bytes become six: é goes from two bytes to 82 hex, ╔ from three to C9 hex,
    // and the ASCII characters stay as they are.
    EXPECT_EQ(title.text, "caf\x82 \xC9");
    const json dumped = DefinitionsToJson(definitions);
    EXPECT_EQ(dumped["windows"][0]["children"][0]["text"], "café ╔");
    // Large palettes dump as numbers, small ones as characters.
    const json images = DefinitionsToJson(EveryByte());
    // The bitmap has 256 values, too many for characters, so it dumps as "pixels". The icon with
    // 77 values still gets "rows"; with 78 it changes over to "pixels".
    EXPECT_TRUE(images["bitmaps"][0].contains("pixels"));
    EXPECT_TRUE(images["icons"][0].contains("rows"));
    EXPECT_TRUE(images["icons"][1].contains("pixels"));
}

TEST_F(ResourceToolsTest, WindowsNestedAsDeepAsTheReaderReadsAreCompiled) {
    // The deepest nesting accepted. One level more, Nested(33), is among the bad definitions and
    // is refused at W33.
    const std::string input = Write("deep.json", Nested(32));
    const fs::path out = dir_ / "deep.dat";
    ASSERT_EQ(RunTool({RESCOMP, out, input}), 0);
    ResourceDefinitions back;
    std::string error;
    // Reading the file back matters here: a compiler that nested deeper than the reader follows
    // would produce files nobody can open.
    EXPECT_TRUE(ReadResourceFile(out.string(), back, error)) << error;
}

// Output and input are host paths taken as given; what a run leaves is the output alone.
TEST_F(ResourceToolsTest, AnyHostPathIsWrittenAndReadAsGiven) {
    fs::create_directories(dir_ / "out");  // beside "Out": the case decides which is meant
    // "~" separates directories inside a storage, as in "~UIW_WINDOW~EVERY_CLASS", so host paths
    // containing it show that they are not split there. "." puts the output straight into dir_.
    for (const char* directory : {"Out", "with~tilde", "Mixed Case/a~b~c", "."}) {
        SCOPED_TRACE(directory);
        const fs::path folder = dir_ / directory;
        fs::create_directories(folder);
        const fs::path out = folder / "Res.Dat";
        ASSERT_EQ(RunTool({RESCOMP, out, RESOURCE_TEST_FIXTURE}), 0);
        EXPECT_TRUE(fs::exists(out));
        // For "." the folder is dir_ itself, which also holds the other directories, so its
        // listing is not compared.
        if (std::string(directory) != ".") {
            EXPECT_EQ(Names(folder), std::vector<std::string>{"Res.Dat"});
        }
        EXPECT_EQ(RunTool({RESDUMP, out}), 0);
        ResourceDefinitions back;
        std::string error;
        ASSERT_TRUE(ReadResourceFile(out.string(), back, error)) << error;
        EXPECT_TRUE(back == Fixture());
    }
    // Nothing meant for "Out" may land in "out". The check needs a file system that tells the two
    // apart; where case is ignored they are one directory.
    EXPECT_TRUE(fs::is_empty(dir_ / "out"));
    // A relative path, from the output's own directory.
    ASSERT_EQ(RunTool({RESCOMP, "Rel.dat", RESOURCE_TEST_FIXTURE}, {.directory = dir_ / "Out"}), 0);
    ASSERT_EQ(RunTool({RESDUMP, "Rel.dat"}, {.directory = dir_ / "Out"}), 0);
    EXPECT_TRUE(fs::exists(dir_ / "Out" / "Rel.dat"));
}

TEST_F(ResourceToolsTest, AFailedCompileLeavesNothingBehind) {
    const std::string bad = Write("bad.json", R"({"windows":[{"class":"WINDOW","name":"A~B"}]})");
    fs::create_directories(dir_ / "Out");
    const fs::path old = dir_ / "Out" / "Res.dat";
    // An older output of three bytes, so that an empty directory afterwards proves the failed
    // compile removed it.
    WriteBytes(old, {1, 2, 3});
    EXPECT_EQ(RunTool({RESCOMP, old, bad}), 1);
    EXPECT_TRUE(fs::is_empty(dir_ / "Out"));
    // A directory that does not exist.
    EXPECT_EQ(RunTool({RESCOMP, dir_ / "None" / "Res.dat", RESOURCE_TEST_FIXTURE}), 1);
    // rescomp does not create the missing directory for its output either.
    EXPECT_FALSE(fs::exists(dir_ / "None"));
    // A directory named as the output stays, and gets nothing beside it.
    fs::create_directories(dir_ / "Out" / "Res.dat");
    // The path is free for a directory because the failed compile above removed the file;
    // otherwise create_directories would fail on it. This time the definitions are good, so the
    // directory in the way is what causes the refusal.
    EXPECT_EQ(RunTool({RESCOMP, old, RESOURCE_TEST_FIXTURE}), 1);
    EXPECT_EQ(Names(dir_ / "Out"), std::vector<std::string>{"Res.dat"});
    EXPECT_TRUE(fs::is_directory(old));
}

TEST_F(ResourceToolsTest, AReadOnlyDirectoryIsRefusedWithoutLeftovers) {
    // Root writes into read-only directories: the case runs as an ordinary user.
    const fs::path home = support::OrdinaryUserScratchDirectory("ro");
    const fs::path folder = home / "ro";
    // The function passed in runs under the other user, and what it returns comes back as
    // end.exitCode.
    const support::ChildEnd end = support::RunAsOrdinaryUser([&] {
        fs::create_directories(folder);
        // Read and execute let the user list and enter the folder, but without write permission no
        // file can be created in it.
        fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
        EXPECT_EQ(RunTool({RESCOMP, folder / "Res.dat", RESOURCE_TEST_FIXTURE}), 1);
        // Write permission returns before the check, so that anything left in the folder can be
        // deleted during the cleanup.
        fs::permissions(folder, fs::perms::owner_all);
        EXPECT_TRUE(fs::is_empty(folder));
        // Passes failures of the EXPECTs above on as an exit code, which the check after the call
        // turns into a failure of this test.
        return testing::Test::HasFailure() ? 1 : 0;
    });
    EXPECT_EQ(end.exitCode, 0) << end.error << end.output;
    // The checks before this are EXPECTs, which do not leave the test, so the directory is removed
    // after a failure too.
    support::RemoveScratchDirectory(home);
}

// ---- Damaged storages ----

size_t Find(const std::vector<uint8_t>& bytes, const std::string& text) {
    // Gives the first match, and 0 when there is none. A match at offset 0 looks the same as no
    // match, so callers search for texts that have something ahead of them. Those that step back
    // from the result, by 10 or 4 bytes, need the text to be present.
    auto it = std::search(bytes.begin(), bytes.end(), text.begin(), text.end());
    return it == bytes.end() ? 0 : static_cast<size_t>(it - bytes.begin());
}

// Stores the low byte first, the byte order of the storage: 60000 is EA60 hex and is written as
// 60, EA. Both bytes have to lie inside the vector, as nothing is checked here.
void Put16(std::vector<uint8_t>& bytes, size_t at, uint16_t value) {
    bytes[at] = static_cast<uint8_t>(value);
    bytes[at + 1] = static_cast<uint8_t>(value >> 8);
}

uint16_t Get16(const std::vector<uint8_t>& bytes, size_t at) {
    // The shift binds tighter than the "or", so the second byte becomes the high half: 60, EA
    // gives back 60000.
    return static_cast<uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

// The directory entry of EVERY_CLASS in "~UIW_WINDOW" (directories come before the objects in
// a compiled file) and the inode it names, in inode group 0.
size_t WindowEntry(const std::vector<uint8_t>& bytes) { return Find(bytes, "EVERY_CLASS") - 10; }
size_t WindowInode(const std::vector<uint8_t>& bytes) {
    // The word at byte 88 is the block where the inode table begins; blocks have 256 bytes and
    // inodes 64. The entry's first word is its inode number. With block 2 and inode 3 the result
    // is 2 * 256 + 3 * 64 = 704. In the inode, the cases below patch the size at byte 0 and the
    // first data block at byte 12.
    return size_t{Get16(bytes, 88)} * 256 + size_t{Get16(bytes, WindowEntry(bytes))} * 64;
}

struct DamageCase {
    const char* what;
    // Works in place on a copy of the good file and may change its length as well as its bytes.
    std::function<void(std::vector<uint8_t>&)> damage;
    const char* message;  // what the error must say
};

std::ostream& operator<<(std::ostream& out, const DamageCase& c) { return out << c.what; }

TEST_F(ResourceToolsTest, DamagedStoragesAreReportedWithWhatFailedAndWhere) {
    const fs::path good = dir_ / "good.dat";
    std::string error;
    ASSERT_TRUE(WriteResourceFile(Fixture(), good.string(), error)) << error;
    // Makes a damage function that keeps the first bytes up to the given length. The inner
    // function copies the length, because it runs after this call has returned.
    auto cut = [](size_t length) {
        return [length](std::vector<uint8_t>& b) { b.resize(length); };
    };
    // Positions are found by searching for names and texts of the fixture, then stepping back to
    // the field ahead of them: 10 bytes from an entry's name to its inode number, 4 from "secret"
    // to its maximum length. Inode numbers such as 15 and 40 fit the fixture's layout, so a
    // changed fixture may need others. Messages that end at "~" leave open which object is hit
    // first.
    const DamageCase cases[] = {
        {"cut at 511 bytes", cut(511), "damaged: ~"},
        {"cut at 1,024 bytes", cut(1024), "damaged: ~"},
        {"cut at 1,791 bytes", cut(1791), "damaged: ~"},
        {"cut at 255 bytes", cut(255), "not a storage file"},
        {"cut one byte short", [](std::vector<uint8_t>& b) { b.pop_back(); }, "damaged: ~"},
        {"bad magic", [](std::vector<uint8_t>& b) { Put16(b, 66, 1); }, "not a storage file"},
        {"a name length of 65,535",
         [](std::vector<uint8_t>& b) { Put16(b, WindowEntry(b) + 8, 65535); },
         "damaged: ~UIW_WINDOW: the entry at byte 23"},
        {"an entry naming inode 0", [](std::vector<uint8_t>& b) { Put16(b, WindowEntry(b), 0); },
         "damaged: ~UIW_WINDOW~EVERY_CLASS: inode 0 is a directory"},
        {"an entry naming a free inode",
         [](std::vector<uint8_t>& b) { Put16(b, WindowEntry(b), 15); },
         "damaged: ~UIW_WINDOW~EVERY_CLASS: inode 15 is a free inode"},
        {"an entry naming an inode never made",
         [](std::vector<uint8_t>& b) { Put16(b, WindowEntry(b), 40); },
         "damaged: ~UIW_WINDOW~EVERY_CLASS: inode 40 cannot be read (error 22)"},
        {"the window's data block past the end",
         [](std::vector<uint8_t>& b) { Put16(b, WindowInode(b) + 12, 60000); },
         "damaged: ~UIW_WINDOW~EVERY_CLASS: byte 0 cannot be read (error 22)"},
        {"the window record cut short",
         [](std::vector<uint8_t>& b) { Put16(b, WindowInode(b), 100); },
         "damaged: ~UIW_WINDOW~EVERY_CLASS: the window record cannot be read"},
        {"bytes after the window record",
         [](std::vector<uint8_t>& b) { Put16(b, WindowInode(b), Get16(b, WindowInode(b)) + 3); },
         "damaged: ~UIW_WINDOW~EVERY_CLASS: the record does not read whole"},
        {"a text over its maximum",
         [](std::vector<uint8_t>& b) { Put16(b, Find(b, "secret") - 4, 3); },
         "damaged: ~UIW_WINDOW~EVERY_CLASS: the record does not read whole"},
        {"a child of an unknown class",
         [](std::vector<uint8_t>& b) { Put16(b, Find(b, "Every class") - 4, 99); },
         "damaged: ~UIW_WINDOW~EVERY_CLASS: the window record cannot be read"},
        {"a window named otherwise inside",
         [](std::vector<uint8_t>& b) {  // the name inside the object, after its entry's
             // The first match is the directory entry, since directories come before objects.
             // Searching again one byte further on finds the name in the object itself. With the
             // entry at 600 and the object's name at 900, the second search starts at 601 and
             // returns 299: 600 + 1 + 299 = 900. The name there turns into "XMPTY" and no longer
             // agrees with its entry.
             const size_t entry = Find(b, "EMPTY");
             b[entry + 1 +
               Find({b.begin() + static_cast<std::ptrdiff_t>(entry) + 1, b.end()}, "EMPTY")] = 'X';
         },
         "window inside is named"},
        {"the windows' directory naming an object",
         [](std::vector<uint8_t>& b) { Put16(b, Find(b, "UIW_WINDOW") - 10, 4); },
         "damaged: ~UIW_WINDOW: cannot be opened as a directory"},
        {"the windows' directory naming the root",
         [](std::vector<uint8_t>& b) { Put16(b, Find(b, "UIW_WINDOW") - 10, 0); },
         "damaged: ~UIW_WINDOW: inode 0 is the root directory: a cycle"},
        {"a window's entry naming the windows' directory",
         [](std::vector<uint8_t>& b) { Put16(b, WindowEntry(b), 1); },
         "damaged: ~UIW_WINDOW~EVERY_CLASS: inode 1 is a directory: its own"},
        {"a window's entry naming the bitmaps' directory",
         [](std::vector<uint8_t>& b) { Put16(b, WindowEntry(b), 2); },
         "damaged: ~UIW_WINDOW~EVERY_CLASS: inode 2 is a directory"},
        {"a window's entry naming another window",
         [](std::vector<uint8_t>& b) { Put16(b, WindowEntry(b), Get16(b, Find(b, "EMPTY") - 10)); },
         "damaged: ~UIW_WINDOW~EVERY_CLASS: the window inside is named \"EMPTY\""},
        {"a window's first block in the inode table",
         [](std::vector<uint8_t>& b) { Put16(b, WindowInode(b) + 12, Get16(b, 88)); },
         "damaged: ~UIW_WINDOW~EVERY_CLASS: "},
    };
    const std::vector<uint8_t> bytes = Bytes(good);
    const fs::path damaged = dir_ / "damaged.dat";
    for (const DamageCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c);
        // Each case starts from the undamaged bytes, so damages do not add up.
        std::vector<uint8_t> copy = bytes;
        c.damage(copy);
        WriteBytes(damaged, copy);
        ResourceDefinitions definitions;
        // Cleared so that a message from the case before cannot satisfy the check.
        error.clear();
        EXPECT_FALSE(ReadResourceFile(damaged.string(), definitions, error));
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
        const fs::path message = dir_ / "message.txt";
        EXPECT_EQ(RunTool({RESDUMP, damaged}, {.err = message}), 1);
        const std::vector<uint8_t> text = Bytes(message);
        // The program has to print the same text that the reader returned. Find reports a missing
        // text as 0, so this also requires something ahead of it in the output.
        EXPECT_NE(Find(text, c.message), 0u) << std::string(text.begin(), text.end());
    }
}

// What the definitions cannot hold is left out with a word, and the rest is dumped.
TEST_F(ResourceToolsTest, EntriesOutsideTheDefinitionsAreLeftOutWithANote) {
    const fs::path path = dir_ / "extra.dat";
    std::string error;
    ASSERT_TRUE(WriteResourceFile(Fixture(), path.string(), error)) << error;
    {
        // The inner block ends the storage object before the file is read back.
        UI_STORAGE storage(path.string(), STORAGE_WRITE);
        ASSERT_EQ(storage.storageError, 0);
        ASSERT_EQ(storage.MakeDirectory("~UI_HPP"), 0);
        // Adds an object whose class, 22, cannot stand as a window in the definitions, to the
        // directory that holds the windows.
        STORAGE_STREAM icon(storage, "~UIW_WINDOW~AN_ICON", 22, STORAGE_CREATE);
        ASSERT_EQ(icon.streamError, 0);
        icon.CloseStream();
        ASSERT_EQ(storage.Save(0), 0);
    }
    ResourceDefinitions back;
    std::vector<std::string> notes;
    // The notes are an optional last argument; the read succeeds, and what was left out is
    // reported there and not as an error.
    ASSERT_TRUE(ReadResourceFile(path.string(), back, error, &notes)) << error;
    EXPECT_TRUE(back == Fixture());
    // The notes follow the reader's walk and not the order of creation: the icon comes first
    // although ~UI_HPP was made before it.
    EXPECT_EQ(notes, (std::vector<std::string>{
                         "left out ~UIW_WINDOW~AN_ICON: an object of class 22",
                         "left out ~UI_HPP: not a directory of windows, bitmaps or icons"}));
}

// A window the dump would leave out: the file is damaged, not dumped in part.
TEST_F(ResourceToolsTest, AWindowTheDumpWouldLeaveOutIsDamage) {
    const fs::path path = dir_ / "twice.dat";
    std::string error;
    ASSERT_TRUE(WriteResourceFile(Fixture(), path.string(), error)) << error;
    {
        // A second entry named EMPTY, behind the others.
        UI_STORAGE storage(path.string(), STORAGE_WRITE);
        ASSERT_EQ(storage.storageError, 0);
        ASSERT_EQ(storage.ChangeDirectory("~UIW_WINDOW"), 0);
        STORAGE_STREAM& directory = *storage.currentDirectory;
        DIRECTORY_ENTRY entry;
        // Finding the entry also positions the directory on it, which the read in the next step
        // relies on.
        ASSERT_EQ(directory.FindEntry("EMPTY"), 1);
        ASSERT_GT(directory.ReadEntry(entry), 0);
        // Moving to the end makes the write append. Without this it would go wherever the read had
        // stopped and could overwrite the entry that follows.
        directory.position = directory.InodeRecord()->inode.size;
        // The copy carries the same name and the same inode number as the first entry, so a search
        // by name stops at the first and does not get to this one.
        ASSERT_GT(directory.WriteEntry(entry), 0);
        ASSERT_EQ(storage.Save(0), 0);
    }
    ResourceDefinitions back;
    EXPECT_FALSE(ReadResourceFile(path.string(), back, error));
    // The complete message is compared, path and reason included.
    EXPECT_EQ(error,
              "damaged: ~UIW_WINDOW~EMPTY: a window that would be left out: a second entry of "
              "that name, which no name reaches");
    EXPECT_EQ(RunTool({RESDUMP, path}, {.out = "/dev/null", .err = "/dev/null"}), 1);
}

// Whatever stands under a name the tools are given, they never block on it: a FIFO or a
// directory gets at once the message a damaged or unreadable file gets, and an output
// symlink is replaced, its target untouched.
TEST_F(ResourceToolsTest, OnlyRegularFilesAreReadAndNoneBlocks) {
    const fs::path precious = dir_ / "precious.dat";
    // The target of the symlink case. Its eight bytes are checked after every case, whether or not
    // a symlink was involved.
    WriteBytes(precious, {'p', 'r', 'e', 'c', 'i', 'o', 'u', 's'});
    enum Kind { FIFO, DIRECTORY, SYMLINK };
    struct Case {
        const char* what;
        Kind kind;
        bool dump;  // resdump reads it; else rescomp compiles into it (or from it: input)
        // Has no effect when dump is set; resdump takes a single path.
        bool input;
        int exitCode;
        const char* message;
    };
    const Case cases[] = {
        {"resdump of a FIFO", FIFO, true, false, 1, "not a storage file"},
        {"resdump of a directory", DIRECTORY, true, false, 1, "not a storage file"},
        {"rescomp from a FIFO", FIFO, false, true, 1, "cannot be read"},
        {"rescomp from a directory", DIRECTORY, false, true, 1, "cannot be read"},
        {"rescomp into a FIFO", FIFO, false, false, 0, ""},
        {"rescomp into a symlink", SYMLINK, false, false, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path named = dir_ / "named.dat";
        // Opening a FIFO for reading normally waits until somebody opens it for writing. No one
        // does here, so a tool that opened it plainly would hang.
        if (c.kind == FIFO) {
            ASSERT_EQ(mkfifo(named.c_str(), 0600), 0);
        }
        if (c.kind == DIRECTORY) fs::create_directory(named);
        if (c.kind == SYMLINK) fs::create_symlink(precious, named);
        const fs::path message = dir_ / "message.txt";
        // The named path takes one of three places: what resdump reads, the input of rescomp, or
        // the output of rescomp with the fixture as good input.
        const std::vector<std::string> argv =
            c.dump    ? std::vector<std::string>{RESDUMP, named}
            : c.input ? std::vector<std::string>{RESCOMP, dir_ / "out.dat", named}
                      : std::vector<std::string>{RESCOMP, named, RESOURCE_TEST_FIXTURE};
        // A tool that blocks is ended by RunTool's alarm (-1).
        EXPECT_EQ(RunTool(argv, {.err = message}), c.exitCode);
        const std::vector<uint8_t> bytes = Bytes(message);
        const std::string text(bytes.begin(), bytes.end());
        // Cases that succeed have an empty message, which any output satisfies, so there the exit
        // code and the file decide.
        EXPECT_NE(text.find(c.message), std::string::npos) << text;
        if (c.exitCode == 0) {
            // symlink_status looks at the name itself without following it. A symlink still in
            // place would show as a symlink, even though it leads to a regular file.
            EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(named)));
            ResourceDefinitions back;
            std::string error;
            EXPECT_TRUE(ReadResourceFile(named.string(), back, error)) << error;
        }
        EXPECT_EQ(Bytes(precious), (std::vector<uint8_t>{'p', 'r', 'e', 'c', 'i', 'o', 'u', 's'}));
        // Clears the name for the next case, since mkfifo and create_symlink fail on one that
        // exists. For a symlink this removes the link and leaves its target.
        fs::remove_all(named);
        fs::remove(message);
        // With the case's own files gone, anything else in the directory was left by the tool,
        // such as an out.dat from a compile whose input could not be read.
        EXPECT_EQ(Names(dir_), std::vector<std::string>{"precious.dat"});
    }
}

}  // namespace
