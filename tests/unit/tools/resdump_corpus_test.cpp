// resdump over the fuzz corpus of the storage reader: the seeds, every seed cut short, and
// seeds with bytes changed at random. Every file gives a dump or a message with exit code 1,
// never an abort; a file cut short never dumps as less than the whole one.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>

#include "tool_test_support.h"
#include "tools/resource_storage.h"

namespace fs = std::filesystem;

namespace {

class ResdumpCorpusTest : public ToolTest {
protected:
    // Reads `bytes` as resdump does, dump included: false with the message.
    bool Dump(const std::vector<uint8_t>& bytes, ResourceDefinitions& definitions,
              std::string& error) {
        WriteBytes(file_, bytes);
        definitions = {};
        const bool read = ReadResourceFile(file_.string(), definitions, error);
        if (read) {
            EXPECT_FALSE(DefinitionsToJson(definitions).dump().empty());
        } else {
            EXPECT_FALSE(error.empty());
        }
        return read;
    }

    static std::vector<fs::path> Seeds() {
        std::vector<fs::path> seeds;
        for (const auto& entry : fs::directory_iterator(RESDUMP_CORPUS))
            seeds.push_back(entry.path());
        std::sort(seeds.begin(), seeds.end());
        return seeds;
    }

    fs::path file_ = fs::path();
    void SetUp() override {
        ToolTest::SetUp();
        file_ = dir_ / "corpus.dat";
    }
};

TEST_F(ResdumpCorpusTest, SeedsAndEverySeedCutShort) {
    const std::vector<fs::path> seeds = Seeds();
    ASSERT_FALSE(seeds.empty());
    for (const fs::path& seed : seeds) {
        const std::vector<uint8_t> bytes = Bytes(seed);
        ResourceDefinitions whole;
        std::string error;
        ASSERT_TRUE(Dump(bytes, whole, error)) << seed << ": " << error;
        // Every length at a block boundary and next to one, and every 29th one between.
        for (size_t length = 0; length < bytes.size(); ++length) {
            if (length % 256 > 1 && length % 256 < 255 && length % 29 != 0) continue;
            SCOPED_TRACE(testing::Message() << seed.filename() << " cut at " << length);
            const std::vector<uint8_t> cut(bytes.begin(),
                                           bytes.begin() + static_cast<std::ptrdiff_t>(length));
            ResourceDefinitions part;
            if (Dump(cut, part, error)) {
                EXPECT_TRUE(part == whole) << "a cut file dumped as less";
            }
        }
    }
}

TEST_F(ResdumpCorpusTest, SeedsWithBytesChangedAtRandom) {
    std::mt19937 random(14);
    for (const fs::path& seed : Seeds()) {
        const std::vector<uint8_t> bytes = Bytes(seed);
        for (int round = 0; round < 100; ++round) {
            std::vector<uint8_t> damaged = bytes;
            const int changes = 1 + static_cast<int>(random() % 8);
            for (int i = 0; i < changes; ++i)
                damaged[random() % damaged.size()] = static_cast<uint8_t>(random());
            SCOPED_TRACE(testing::Message() << seed.filename() << " round " << round);
            ResourceDefinitions definitions;
            std::string error;
            Dump(damaged, definitions, error);
        }
    }
}

// The program itself, on a few of those files: exit 0 with a dump or 1 with a message.
TEST_F(ResdumpCorpusTest, TheProgramEndsWithADumpOrAMessage) {
    for (const fs::path& seed : Seeds()) {
        const std::vector<uint8_t> bytes = Bytes(seed);
        for (size_t length :
             {bytes.size(), bytes.size() - 1, size_t{1791}, size_t{511}, size_t{0}}) {
            SCOPED_TRACE(testing::Message() << seed.filename() << " cut at " << length);
            WriteBytes(file_, {bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(length)});
            const fs::path out = dir_ / "out.txt", err = dir_ / "err.txt";
            const int code = RunTool({RESDUMP, file_}, {.out = out, .err = err});
            if (length == bytes.size()) {
                EXPECT_EQ(code, 0);
                EXPECT_FALSE(Bytes(out).empty());
            } else {
                EXPECT_EQ(code, 1);
                EXPECT_FALSE(Bytes(err).empty());
            }
        }
    }
}

}  // namespace
