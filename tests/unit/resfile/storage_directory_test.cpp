// Directories: resolving names, the current directory, entries in short and long form, making
// and removing, renaming, second names, and listing by pattern and by class.
#include <gtest/gtest.h>

#include <functional>

#include "resfile/ui_storage.h"
#include "storage_test_support.h"

namespace {

// Runs the directory operations of UI_STORAGE on a newly made storage that is opened for writing
// before each test. The helpers add objects, list the current directory and fetch an inode by
// path, all through that one storage. Its current directory and storageError therefore carry over
// from call to call, and tests set storageError back to 0 before checking the number of another
// refusal. In those checks 2 stands for a missing name and 13 for a refused operation.
class DirectoryTest : public MemoryStorageTest {
protected:
    void SetUp() override {
        MakeStorage();
        storage = Open(STORAGE_WRITE);
        ASSERT_EQ(storage->storageError, 0);
    }
    void TearDown() override { storage.reset(); }

    // The stream closes on return, so the object is no longer open when the test goes on. A
    // failing ASSERT ends this helper alone, not the calling test. The size must fit in 16 bits.
    void MakeObject(const std::string& name, int16_t classID = 22, int bytes = 3) {
        STORAGE_STREAM stream(*storage, name, classID, STORAGE_CREATE);
        ASSERT_EQ(stream.streamError, 0) << name;
        std::vector<uint8_t> data(static_cast<size_t>(bytes), 7);
        ASSERT_EQ(stream.Write(data.data(), static_cast<uint16_t>(bytes)), bytes);
    }
    std::vector<std::string> List(const char* pattern = "*") {
        std::vector<std::string> names;
        for (const char* n = storage->FindFirstMatch(pattern); n != nullptr;
             n = storage->FindNextMatch())
            names.push_back(n);
        return names;
    }
    // Finds the last component in its directory and reads the entry for the inode number.
    // FindEntry leaves the directory positioned at the entry it found, so ReadEntry can follow
    // directly.
    STORAGE_INODE Inode(const std::string& path) {
        DirectoryRef directory;
        std::string_view last;
        storage->ResolveName(path, directory, last);
        DIRECTORY_ENTRY entry;
        STORAGE_INODE inode;
        EXPECT_EQ(directory->FindEntry(last), 1) << path;
        EXPECT_GT(directory->ReadEntry(entry), 0);
        // An open inode has its current state in the open-inode record until the last close, so
        // that record is preferred to the stored copy.
        int open = storage->FindOpenInode(entry.inodeNumber);
        if (open >= 0) return storage->openInodes[open].inode;
        storage->storageError = 0;
        EXPECT_EQ(storage->AccessInode(entry.inodeNumber, inode, 0), 0);
        return inode;
    }
    uint32_t InodeNumber(STORAGE_STREAM& directory) { return directory.InodeRecord()->inodeNumber; }

    std::unique_ptr<UI_STORAGE> storage;
};

// The start of the path decides the result: a directory part is walked and the reference owns what
// it reached, a bare name gives the storage's own current directory, and a leading ~ gives the
// root.
TEST_F(DirectoryTest, ResolveNameGivesTheDirectoryAndTheLastComponent) {
    DirectoryRef directory;
    std::string_view last;
    storage->ResolveName("~UIW_WINDOW~X", directory, last);
    EXPECT_EQ(last, "X");
    EXPECT_EQ(directory->objectName, "UIW_WINDOW");
    EXPECT_TRUE(directory.IsOwned());
    storage->ResolveName("X", directory, last);
    EXPECT_EQ(directory.get(), storage->currentDirectory.get());
    storage->ResolveName("~X", directory, last);
    EXPECT_EQ(InodeNumber(*directory), 0u);
    EXPECT_EQ(last, "X");
    storage->ResolveName("~NODIR~X", directory, last);  // a missing directory part is no error
    EXPECT_EQ(directory.get(), storage->currentDirectory.get());
    EXPECT_EQ(last, "X");
}

TEST_F(DirectoryTest, ChangeDirectoryGoesOnlyToDirectories) {
    MakeObject("~UI_ICON~OBJECT");
    EXPECT_EQ(storage->ChangeDirectory("~UI_ICON"), 0);
    EXPECT_EQ(storage->currentDirectory->objectName, "UI_ICON");
    EXPECT_EQ(storage->ChangeDirectory("OBJECT"), -1);  // not a directory
    EXPECT_EQ(storage->currentDirectory->objectName, "UI_ICON");
    EXPECT_EQ(storage->ChangeDirectory(""), -1);
    EXPECT_EQ(storage->ChangeDirectory("~"), 0);
    EXPECT_EQ(InodeNumber(*storage->currentDirectory), 0u);
    EXPECT_EQ(storage->ChangeDirectory("~"), 0);          // also when already there
    EXPECT_EQ(storage->ChangeDirectory("~ui_icon"), -1);  // names compare byte for byte
    ASSERT_EQ(storage->MakeDirectory("~UI_ICON~SUB"), 0);
    // The walk goes from the root to UI_ICON, SUB, back up to UI_ICON and into SUB again. The
    // empty component between the two ~ then returns to the root; otherwise UI_ICON would be
    // looked up inside SUB.
    EXPECT_EQ(storage->ChangeDirectory("~UI_ICON~SUB~..~SUB~~UI_ICON"), 0);
    EXPECT_EQ(storage->currentDirectory->objectName, "UI_ICON");
}

TEST_F(DirectoryTest, NewDirectoryHoldsDotAndDotDotAndCountsInItsParent) {
    uint16_t parentLinks = Inode("~UI_ICON").linkCount;
    ASSERT_EQ(storage->MakeDirectory("~UI_ICON~SUB"), 0);
    STORAGE_INODE sub = Inode("~UI_ICON~SUB");
    // Two links are the name in UI_ICON and the directory's own dot entry. The bit 0x8000 sets a
    // directory apart; plain objects in these tests have counts of 1 or 2 without it.
    EXPECT_EQ(sub.linkCount, 0x8002);
    // An entry takes 10 bytes plus its name, so 11 for . and 12 for .. make 23.
    EXPECT_EQ(sub.size, 23);
    EXPECT_EQ(Inode("~UI_ICON").linkCount, parentLinks + 1);
    ASSERT_EQ(storage->ChangeDirectory("~UI_ICON~SUB"), 0);
    EXPECT_EQ(List(), (std::vector<std::string>{".", ".."}));
    EXPECT_EQ(storage->MakeDirectory("~UI_ICON~SUB"), -1);  // exists
    EXPECT_EQ(storage->MakeDirectory("~"), -1);             // the root exists
}

// The long form adds four bytes to an entry. The numbers lie on both sides of the limit: 65534 is
// the last to take the short form, 65535 already takes the long one, and 70780 and the largest
// 32-bit value need more than 16 bits.
TEST_F(DirectoryTest, EntriesOfLargeInodeNumbersTakeTheLongForm) {
    for (uint32_t number : {65534u, 65535u, 17695u * 4u, 0xFFFFFFFFu}) {
        STORAGE_STREAM& root = *storage->currentDirectory;
        OPEN_INODE* record = root.InodeRecord();
        int32_t end = record->inode.size;
        root.position = end;
        DIRECTORY_ENTRY entry{number, 5, 1, 2, "NAME"};
        int written = root.WriteEntry(entry);
        EXPECT_EQ(written, number < 0xFFFF ? 14 : 18) << number;
        root.position = end;
        DIRECTORY_ENTRY back;
        EXPECT_EQ(root.ReadEntry(back), written);
        EXPECT_EQ(back.inodeNumber, number);
        EXPECT_EQ(back.classID, 5);
        EXPECT_EQ(back.reserved1, 1);
        EXPECT_EQ(back.reserved2, 2);
        EXPECT_EQ(back.name, "NAME");
        // Cutting the size back drops the trial entry from the root, so the next number is written
        // at the same place.
        record->inode.size = end;
    }
}

TEST_F(DirectoryTest, NamesOfSixtyThreeCharactersAreTheLongest) {
    STORAGE_STREAM& root = *storage->currentDirectory;
    int32_t end = root.InodeRecord()->inode.size;
    root.position = end;
    EXPECT_EQ(root.WriteEntry(DIRECTORY_ENTRY{9, 0, 0, 0, std::string(63, 'n')}), 73);
    EXPECT_EQ(root.WriteEntry(DIRECTORY_ENTRY{9, 0, 0, 0, std::string(64, 'n')}), -1);
    root.position = end;
    DIRECTORY_ENTRY entry;
    EXPECT_EQ(root.ReadEntry(entry), 73);
    // A stored name of 64 characters is refused when read.
    root.position = end;
    std::string longer(64, 'm');
    // Four 16-bit fields, low byte first, with inode number 9 in the first. WriteString adds the
    // length word and 64 characters, which builds by hand the entry that WriteEntry refuses.
    uint8_t head[8] = {9, 0, 0, 0, 0, 0, 0, 0};
    root.Write(head, 8);
    root.WriteString(longer);
    root.position = end;
    EXPECT_EQ(root.ReadEntry(entry), -1);
    EXPECT_EQ(root.FindEntry("absent"), 0);
}

// Both names lead to one inode, and its link count decides what a removal does: going from 2 to 1
// takes away the name alone, while the inode and its blocks stay in use.
TEST_F(DirectoryTest, RemovingOneOfTwoNamesKeepsTheObject) {
    MakeObject("~UI_ICON~A", 22, 600);
    ASSERT_EQ(storage->AddLink("~UI_ICON~A", "~UI_BITMAP~ALSO"), 0);
    EXPECT_EQ(Inode("~UI_ICON~A").linkCount, 2);
    ASSERT_EQ(storage->RemoveObject("~UI_ICON~A"), 0);
    STORAGE_INODE inode = Inode("~UI_BITMAP~ALSO");
    EXPECT_EQ(inode.linkCount, 1);
    EXPECT_NE(inode.directBlocks[0], 0);
    EXPECT_EQ(storage->header->freeBlockList, 0);
    STORAGE_STREAM stream(*storage, "~UI_BITMAP~ALSO", 21, STORAGE_READ);
    EXPECT_EQ(stream.classID, 22);  // the entry keeps the class of the first name
}

// Freed inodes form a list whose head is kept in the header. The removed inode becomes the new
// head and points to the former one, which is the number saved in before.
TEST_F(DirectoryTest, RemovingTheLastNameFreesBlocksAndInode) {
    MakeObject("~UI_ICON~A", 22, 600);
    MakeObject("~UI_ICON~B");
    uint32_t before = FreeInodeHead(*storage->header);
    DirectoryRef icons = storage->WalkPath("~UI_ICON", 0);
    ASSERT_EQ(icons->FindEntry("A"), 1);
    DIRECTORY_ENTRY a;
    icons->ReadEntry(a);
    // Assigning an empty reference releases the directory, so the test holds no stream on UI_ICON
    // during the removal.
    icons = DirectoryRef();
    ASSERT_EQ(storage->RemoveObject("~UI_ICON~A"), 0);
    EXPECT_NE(storage->header->freeBlockList, 0);
    EXPECT_EQ(FreeInodeHead(*storage->header), a.inodeNumber);
    STORAGE_INODE freed;
    ASSERT_EQ(storage->AccessInode(a.inodeNumber, freed, 0), 0);
    EXPECT_EQ(freed.linkCount, 0);
    EXPECT_EQ(NextFreeInode(freed), before);
    ASSERT_EQ(storage->ChangeDirectory("~UI_ICON"), 0);
    EXPECT_EQ(List(), (std::vector<std::string>{".", "..", "B"}));
    EXPECT_EQ(storage->RemoveObject("A"), -1);
    EXPECT_EQ(storage->storageError, 2);
}

TEST_F(DirectoryTest, DirectoriesAndOpenObjectsAreNotRemovedAsObjects) {
    EXPECT_EQ(storage->RemoveObject("~UI_ICON"), -1);
    EXPECT_EQ(storage->storageError, 13);
    storage->storageError = 0;
    MakeObject("~UI_ICON~A");
    STORAGE_STREAM open(*storage, "~UI_ICON~A", 22, STORAGE_READ);
    EXPECT_EQ(storage->RemoveObject("~UI_ICON~A"), -1);
}

// One refused call: what describes it in a failure message, operation runs it on the given
// storage, and error is the storageError it must leave behind.
struct RefusalCase {
    const char* what;
    std::function<int(UI_STORAGE&)> operation;
    int16_t error;
};

std::ostream& operator<<(std::ostream& out, const RefusalCase& c) { return out << c.what; }

// The directory walked to reach a name is released after the refusal; its write-back must not
// clear the error number.
TEST_F(DirectoryTest, RefusalsInAnotherDirectoryKeepTheirErrorNumbers) {
    MakeObject("~UI_ICON~A");
    MakeObject("~UI_BITMAP~B", 21);
    ASSERT_EQ(storage->MakeDirectory("~UI_ICON~SUB"), 0);
    const RefusalCase cases[] = {
        {"remove a missing object", [](UI_STORAGE& s) { return s.RemoveObject("~UI_ICON~NONE"); },
         2},
        {"remove a directory", [](UI_STORAGE& s) { return s.RemoveObject("~UI_ICON~SUB"); }, 13},
        {"link a missing object",
         [](UI_STORAGE& s) { return s.AddLink("~UI_ICON~NONE", "~UI_BITMAP~C"); }, 2},
        {"link a directory",
         [](UI_STORAGE& s) { return s.AddLink("~UI_ICON~SUB", "~UI_BITMAP~C"); }, 13},
        {"link to a name that exists",
         [](UI_STORAGE& s) { return s.AddLink("~UI_ICON~A", "~UI_BITMAP~B"); }, 13},
    };
    // Neither directory is UI_ICON or UI_BITMAP, so each path in the table is walked to another
    // directory, which is released afterwards. The refused calls change nothing, so the table can
    // run twice.
    for (const char* current : {"~", "~UIW_WINDOW"}) {
        ASSERT_EQ(storage->ChangeDirectory(current), 0);
        for (const RefusalCase& c : cases) {
            SCOPED_TRACE(testing::Message() << c << " from " << current);
            EXPECT_EQ(c.operation(*storage), -1);
            EXPECT_EQ(storage->storageError, c.error);
            storage->storageError = 0;
        }
    }
}

TEST_F(DirectoryTest, OnlyEmptyDirectoriesAreRemoved) {
    ASSERT_EQ(storage->MakeDirectory("~D1"), 0);
    ASSERT_EQ(storage->MakeDirectory("~D1~SUB"), 0);
    EXPECT_EQ(storage->RemoveDirectory("~D1"), -1);  // has a subdirectory
    ASSERT_EQ(storage->MakeDirectory("~D2"), 0);
    MakeObject("~D2~OBJ");
    EXPECT_EQ(storage->RemoveDirectory("~D2"), -1);  // has an object
    // Making D3 adds a link to the root through its .. entry, and removing it must take that link
    // away again, so the count ends where it began.
    uint16_t rootLinks = storage->currentDirectory->InodeRecord()->inode.linkCount;
    ASSERT_EQ(storage->MakeDirectory("~D3"), 0);
    EXPECT_EQ(storage->RemoveDirectory("~D3"), 0);
    EXPECT_EQ(storage->currentDirectory->InodeRecord()->inode.linkCount, rootLinks);
    EXPECT_EQ(storage->ChangeDirectory("~D3"), -1);
    ASSERT_EQ(storage->ChangeDirectory("~D1~SUB"), 0);
    EXPECT_EQ(storage->RemoveDirectory("~D1~SUB"), -1);  // the current directory
}

// Renaming drops the old entry and appends one with the new name, so A, B, C becomes B, C, Z. A
// target name in use gives 13 and a missing source gives 2.
TEST_F(DirectoryTest, RenameMovesTheEntryToTheEnd) {
    ASSERT_EQ(storage->ChangeDirectory("~UI_ICON"), 0);
    MakeObject("A");
    MakeObject("B");
    MakeObject("C");
    EXPECT_EQ(storage->RenameEntry("A", "B"), -1);
    EXPECT_EQ(storage->storageError, 13);
    storage->storageError = 0;
    EXPECT_EQ(storage->RenameEntry("X", "Y"), -1);
    EXPECT_EQ(storage->storageError, 2);
    storage->storageError = 0;
    ASSERT_EQ(storage->RenameEntry("A", "Z"), 0);
    EXPECT_EQ(List(), (std::vector<std::string>{".", "..", "B", "C", "Z"}));
    STORAGE_STREAM z(*storage, "Z", 0, STORAGE_READ);
    uint8_t bytes[3];
    EXPECT_EQ(z.Read(bytes, 3), 3);
}

TEST_F(DirectoryTest, ChangesAreRefusedOnAReadOnlyStorage) {
    // The writable storage is closed first; with the assignment alone, Open would run while the
    // old one still existed.
    storage.reset();
    storage = Open(STORAGE_READ);
    EXPECT_EQ(storage->MakeDirectory("~NEW"), -1);
    EXPECT_EQ(storage->RemoveObject("~UI_ICON"), -1);
    EXPECT_EQ(storage->storageError, 13);
    storage->storageError = 0;
    EXPECT_EQ(storage->RenameEntry("UI_ICON", "X"), -1);
    EXPECT_EQ(storage->storageError, 13);
}

struct MatchCase {
    const char* pattern;
    const char* name;
    int match;
};

std::ostream& operator<<(std::ostream& out, const MatchCase& c) {
    return out << '"' << c.pattern << "\" on \"" << c.name << '"';
}

class WildcardTest : public ::testing::TestWithParam<MatchCase> {};

TEST_P(WildcardTest, Matches) {
    EXPECT_EQ(UI_STORAGE::WildcardMatch(GetParam().pattern, GetParam().name), GetParam().match);
}

// A * also matches an empty run, ? needs a character, and letter case counts. Two stars differ
// from one: ** fails on the empty name, while * matches it.
INSTANTIATE_TEST_SUITE_P(Patterns, WildcardTest,
                         ::testing::Values(MatchCase{"A*", "A", 1}, MatchCase{"A*", "AB", 1},
                                           MatchCase{"A?", "AB", 1}, MatchCase{"A?", "A", 0},
                                           MatchCase{"*B", "AB", 1}, MatchCase{"*B", "B", 1},
                                           MatchCase{"**", "X", 1}, MatchCase{"**", "", 0},
                                           MatchCase{"*", "", 1}, MatchCase{"a*", "AB", 0},
                                           MatchCase{"*.icn", "logo.icn", 1}, MatchCase{"", "", 1},
                                           MatchCase{"", "A", 0}));

TEST_F(DirectoryTest, SearchesListByPatternAndByClass) {
    ASSERT_EQ(storage->ChangeDirectory("~UI_ICON"), 0);
    MakeObject("logo.icn", 22);
    MakeObject("bitmap", 21);
    MakeObject("small.icn", 22);
    EXPECT_EQ(List(), (std::vector<std::string>{".", "..", "logo.icn", "bitmap", "small.icn"}));
    EXPECT_EQ(List("*.icn"), (std::vector<std::string>{"logo.icn", "small.icn"}));
    std::vector<std::string> byClass;
    for (const char* n = storage->FindFirstByClass(22); n != nullptr;
         n = storage->FindNextByClass())
        byClass.push_back(n);
    EXPECT_EQ(byClass, (std::vector<std::string>{"logo.icn", "small.icn"}));
    // The dot entries are stored with class 0, and . comes first.
    EXPECT_STREQ(storage->FindFirstByClass(0), ".");
}

}  // namespace

namespace {

TEST_F(DirectoryTest, NamesAreComparedByteForByte) {
    // The result is ignored on purpose: an existing directory gives -1, and the test needs it
    // present either way.
    storage->MakeDirectory("~UI_BITMAP");  // the test storage may hold it already
    MakeObject("~UI_BITMAP~childDirectory", 21);
    STORAGE_STREAM& root = *storage->currentDirectory;
    EXPECT_EQ(root.FindEntry("UI_BITMAP"), 1);
    EXPECT_EQ(root.FindEntry("ui_bitmap"), 0);
    EXPECT_EQ(storage->ChangeDirectory("~ui_bitmap"), -1);
    ASSERT_EQ(storage->ChangeDirectory("~UI_BITMAP"), 0);
    STORAGE_STREAM upper(*storage, "CHILDDIRECTORY", 21, STORAGE_READ);
    EXPECT_NE(upper.streamError, 0);
    STORAGE_STREAM exact(*storage, "childDirectory", 21, STORAGE_READ);
    EXPECT_EQ(exact.streamError, 0);
}

}  // namespace
