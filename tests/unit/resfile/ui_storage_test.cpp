/*
 * Checks storages on host files: the exact header bytes of a new one, and an object that is saved
 * and then read back. The writing storage lives in an inner block, so it is gone before the test
 * looks at the file again.
 */
#include "resfile/ui_storage.h"

#include <gtest/gtest.h>

#include "storage_test_support.h"

using namespace storage_format;

namespace {

class OpenStorageTest : public ScratchDirectory {};

TEST_F(OpenStorageTest, NewStorageIsSixBlocks) {
    {
        UI_STORAGE storage(Name("new.dat"), STORAGE_CREATE | STORAGE_WRITE);
        ASSERT_EQ(storage.storageError, 0);
        ASSERT_EQ(storage.Save(0), 0);
    }
    std::vector<uint8_t> bytes = Bytes("new.dat");
    // Six blocks of 256 bytes.
    ASSERT_EQ(bytes.size(), 1536u);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 26), "Pane Data File Version 3.1");
    EXPECT_EQ(bytes[26], 0x1A);
    EXPECT_EQ(bytes[64], 3);
    EXPECT_EQ(bytes[65], 1);
    // Stored low byte first: 1455 is 0x05AF, so 0xAF comes before 0x05.
    EXPECT_EQ(bytes[66] | (bytes[67] << 8), 1455);
    EXPECT_EQ(Files(), std::vector<std::string>{"new.dat"});
}

TEST_F(OpenStorageTest, ObjectWrittenIsReadBack) {
    {
        UI_STORAGE storage(Name("obj.dat"), STORAGE_CREATE | STORAGE_WRITE);
        ASSERT_EQ(storage.storageError, 0);
        ASSERT_EQ(storage.MakeDirectory("~UIW_WINDOW"), 0);
        STORAGE_STREAM stream(storage, "~UIW_WINDOW~HELLO", 1007, STORAGE_CREATE);
        ASSERT_EQ(stream.streamError, 0);
        // The text has 11 characters; the count includes two more bytes, as ReadNewString's does
        // below.
        ASSERT_EQ(stream.WriteString("hello world"), 13);
        // The stream would otherwise outlive the Save call, since both objects share this block.
        stream.CloseStream();
        ASSERT_EQ(storage.Save(0), 0);
    }
    UI_STORAGE storage(Name("obj.dat"), STORAGE_READ);
    ASSERT_EQ(storage.storageError, 0);
    ASSERT_EQ(storage.ChangeDirectory("~UIW_WINDOW"), 0);
    STORAGE_STREAM stream(storage, "HELLO", 0, STORAGE_READ);
    ASSERT_EQ(stream.streamError, 0);
    EXPECT_EQ(stream.classID, 1007);
    std::string text;
    EXPECT_EQ(stream.ReadNewString(text), 13);
    EXPECT_EQ(text, "hello world");
}

}  // namespace
