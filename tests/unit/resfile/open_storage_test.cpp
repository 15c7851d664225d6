// Opening and closing a storage, the bytes of a new storage file and the name operations.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "resfile/file_system.h"
#include "resfile/little_endian.h"
#include "resfile/ui_storage.h"
#include "storage_test_support.h"
#include "tests/support/child_process.h"

using little_endian::Load16;
using little_endian::Load32;

namespace {

// Checks how UI_STORAGE opens, saves and closes a storage file, and how it takes names apart and
// joins them. Tests on this fixture share `files`, the in-memory file system, and read or patch
// the stored file through Bytes(). A writable open works on a copy named by tempName; Save puts
// that over the storage file, and closing drops the copy. So the tests usually make a file, open
// it in an inner scope, let it close, then compare bytes and the list of names. HostFileTest, near
// the end, repeats the idea on real files, where case, aliases and file types matter.
class OpenStorageTest : public MemoryStorageTest {};

TEST_F(OpenStorageTest, NewStorageFileIsSixBlocksLaidOutAsTheFormatSays) {
    // The clock has to be set before the storage is made: createTime and both times of the root
    // inode are taken from it then.
    files.now = 777;
    MakeStorage(false);
    const std::vector<uint8_t>& b = Bytes();
    // Fatal on purpose: the checks below index as far as byte 1302 and would run past the end of a
    // shorter file.
    ASSERT_EQ(b.size(), 1536u);
    EXPECT_EQ(std::string(b.begin(), b.begin() + 26), "Pane Data File Version 3.1");
    EXPECT_EQ(b[26], 0x1A);
    for (int i = 27; i < 64; ++i) EXPECT_EQ(b[i], 0) << i;
    EXPECT_EQ(b[64], 3);
    EXPECT_EQ(b[65], 1);
    EXPECT_EQ(Load16(&b[66]), 1455);
    EXPECT_EQ(Load32(&b[68]), 777u);  // createTime
    EXPECT_EQ(Load16(&b[82]), 1);     // openCounter: the one open that made it
    // The head is split in two words that are not neighbours: the high one at 80, the low one at
    // 84, with openCounter between them. High 0 and low 1 give inode 1, since inode 0 is the root.
    EXPECT_EQ(Load16(&b[80]) * 65536 + Load16(&b[84]), 1);  // free-inode head
    EXPECT_EQ(Load16(&b[86]), 0);                           // free-block list
    EXPECT_EQ(Load16(&b[88]), 1);                           // inode group 0 at block 1
    // The group table has 82 words, from byte 88 up to byte 251. With the two words at 252 and 254
    // the header fills exactly one 256-byte block.
    for (int g = 1; g < 82; ++g) EXPECT_EQ(Load16(&b[88 + 2 * g]), 0) << g;
    EXPECT_EQ(Load16(&b[252]), 0);
    EXPECT_EQ(Load16(&b[254]), 0);
    // Root inode 0: size 23, times, block 5, link word 8002h.
    const uint8_t* root = &b[256];
    EXPECT_EQ(Load32(root), 23u);
    EXPECT_EQ(Load32(root + 4), 777u);
    EXPECT_EQ(Load32(root + 8), 777u);
    EXPECT_EQ(Load16(root + 12), 5);
    EXPECT_EQ(Load16(root + 60), 0x8002);
    // Free inodes 1 to 15 chain 2, 3, ..., 16.
    for (uint32_t n = 1; n < 16; ++n) {
        // Inodes take 64 bytes each, starting at block 1: inode 15 lies at 256 + 960 = 1216 and
        // ends at 1280, where block 5 begins. Sixteen inodes thus fill blocks 1 to 4.
        const uint8_t* inode = &b[256 + 64 * n];
        // The chain is split like the header's head, high word at 58 and low word at 62, around
        // the link word at 60. Inode 15 names 16, which is already outside group 0.
        EXPECT_EQ(Load16(inode + 58) * 65536 + Load16(inode + 62), n + 1) << n;
        EXPECT_EQ(Load16(inode + 60), 0) << n;
    }
    // Block 5: "." and ".." naming inode 0.
    const std::vector<uint8_t> root_data = {0, 0, 0, 0, 0, 0, 0, 0, 1, 0,   '.', 0,
                                            0, 0, 0, 0, 0, 0, 0, 2, 0, '.', '.'};
    // Entries are packed without padding: 8 bytes, a two-byte name length, then the name. "."
    // takes 8 + 2 + 1 = 11 bytes and ".." takes 12, which makes the 23 bytes given as the root's
    // size.
    EXPECT_EQ(std::vector<uint8_t>(b.begin() + 1280, b.begin() + 1280 + 23), root_data);
}

TEST_F(OpenStorageTest, ReadOnlyOpenAndCloseLeaveTheFileAsItWas) {
    MakeStorage();
    // A copy, not a reference: Bytes() gives access to the stored file itself, so a reference
    // would compare the file with itself.
    const std::vector<uint8_t> before = Bytes();
    {
        auto storage = Open(STORAGE_READ);
        ASSERT_EQ(storage->storageError, 0);
        EXPECT_TRUE(storage->tempName.empty());
        // Making the file counted as open 1, so this one is 2; the byte comparison after the close
        // shows that the 2 never reached the file.
        EXPECT_EQ(storage->header->openCounter, 2);  // raised in memory only
        EXPECT_EQ(storage->ChangeDirectory("~UIW_WINDOW"), 0);
    }
    EXPECT_EQ(Bytes(), before);
    EXPECT_EQ(files.Names(), std::vector<std::string>{"TEST.DAT"});
    EXPECT_EQ(files.OpenHandles(), 0);
}

TEST_F(OpenStorageTest, CreateIfMissingWorksOnAWorkingCopyUntilSaved) {
    auto storage = Open(STORAGE_CREATE_IF_MISSING);
    ASSERT_EQ(storage->storageError, 0);
    // With no file to open, the flag turns into a real creation: STORAGE_WRITE and STORAGE_CREATE
    // are added to what the caller passed.
    EXPECT_EQ(storage->storageFlags, STORAGE_CREATE_IF_MISSING | STORAGE_WRITE | STORAGE_CREATE);
    EXPECT_FALSE(files.Exists(kFile));
    EXPECT_TRUE(files.Exists(storage->tempName));
    ASSERT_EQ(storage->Save(0), 0);
    EXPECT_EQ(Bytes().size(), 1536u);
    // The name is copied because reset() destroys the object that holds it.
    std::string work = storage->tempName;
    storage.reset();
    EXPECT_FALSE(files.Exists(work));  // the working copy goes at close
}

TEST_F(OpenStorageTest, WritableStorageUnsavedLeavesTheFileAsItWas) {
    MakeStorage();
    const std::vector<uint8_t> before = Bytes();
    {
        auto storage = Open(STORAGE_WRITE);
        ASSERT_EQ(storage->storageError, 0);
        // The new directory goes into the working copy, which is dropped at the end of the scope
        // as nothing calls Save.
        ASSERT_EQ(storage->MakeDirectory("~MORE"), 0);
    }
    EXPECT_EQ(Bytes(), before);
    EXPECT_EQ(files.Names(), std::vector<std::string>{"TEST.DAT"});
}

TEST_F(OpenStorageTest, CreateWithoutWriteFails) {
    EXPECT_EQ(Open(STORAGE_CREATE)->storageError, 2);  // nothing to open read-only
    MakeStorage();
    const std::vector<uint8_t> before = Bytes();
    auto storage = Open(STORAGE_CREATE);
    EXPECT_NE(storage->storageError, 0);  // the header cannot be written
    EXPECT_EQ(storage->fileHandle, -1);
    // STORAGE_CREATE alone must not empty an existing file on its way to failing.
    EXPECT_EQ(Bytes(), before);
}

// A working copy cut short would be saved over the storage file: the open fails instead.
TEST_F(OpenStorageTest, AWorkingCopyThatCannotBeFilledFailsTheOpen) {
    struct Fault {
        const char* what;
        // A count of 0 makes the very next transfer fail, 1 lets one through first. Failing the
        // second piece shows that each round of the copy loop is checked and not just its start.
        int reads, writes;  // transfers before the one that fails, -1 none
    };
    for (const Fault& fault : {Fault{"first read", 0, -1}, Fault{"second read", 1, -1},
                               Fault{"first write", -1, 0}, Fault{"second write", -1, 1}}) {
        SCOPED_TRACE(fault.what);
        // A fresh file system for each round, so that no countdown or file of the round before
        // carries over.
        files = MemoryFileSystem();
        MakeStorage();
        Bytes().resize(3 * 4096);  // three pieces to copy
        // The faults are set only now, because making the storage reads and writes through the
        // same file system and would use them up.
        files.readsUntilFault = fault.reads;
        files.writesUntilFault = fault.writes;
        auto storage = Open(STORAGE_WRITE);
        EXPECT_EQ(storage->storageError, EIO);
        EXPECT_EQ(storage->fileHandle, -1);
        EXPECT_EQ(files.Names(), std::vector<std::string>{"TEST.DAT"});  // no working copy left
    }
}

TEST_F(OpenStorageTest, MissingFileGivesTheRunTimeError) {
    auto storage = Open(STORAGE_READ);
    EXPECT_EQ(storage->storageError, 2);
    EXPECT_EQ(storage->fileHandle, -1);
}

// Headers and whether they are taken.
struct HeaderCase {
    const char* what;
    // A length beyond the file's size, such as 100000, keeps the file whole.
    size_t length;  // the file is cut to this many bytes
    uint16_t magic;
    uint8_t major, minor;
    bool otherSignature;
    int16_t error;
};

// GoogleTest prints a parameter through this operator; without it a failing case would show as the
// raw bytes of the struct.
std::ostream& operator<<(std::ostream& out, const HeaderCase& c) { return out << c.what; }

class HeaderTest : public MemoryStorageTest, public ::testing::WithParamInterface<HeaderCase> {};

TEST_P(HeaderTest, IsTakenOrRefused) {
    MakeStorage();
    const HeaderCase& c = GetParam();
    Put16(66, c.magic);
    Bytes()[64] = c.major;
    Bytes()[65] = c.minor;
    Put16(80, 7);  // freeInodeHigh, dropped for 3.0
    if (c.otherSignature) Bytes()[0] = 'X';
    // The cut comes after the patches, which index bytes of the full header. Without the minimum,
    // 100000 would make the file grow instead of leaving it alone.
    Bytes().resize(std::min(c.length, Bytes().size()));
    auto storage = Open(STORAGE_WRITE);
    EXPECT_EQ(storage->storageError, c.error);
    if (c.error == 0) {
        const bool v30 = c.major == 3 && c.minor == 0;
        // Version() is major * 100 + minor, so 4.0 gives 400. 3.0 is taken as 3.1 and gives 301,
        // not 300.
        EXPECT_EQ(storage->Version(), c.major * 100 + (v30 ? 1 : c.minor));
        // The 7 planted at byte 80 tells whether the high word was kept: 3.1 and 4.0 keep it, 3.0
        // has it cleared.
        EXPECT_EQ(storage->header->freeInodeHigh, v30 ? 0 : 7);
    } else {
        EXPECT_EQ(storage->fileHandle, -1);
        storage.reset();
        EXPECT_EQ(files.Names(), std::vector<std::string>{"TEST.DAT"});  // no working copy left
    }
}

// The refused cases sit close to the limits: version 2.9 below 3.0, a magic number one too high,
// and 255 bytes, one short of the 256-byte header. A changed signature text is accepted, so the
// magic and the version decide. Error 22 is EINVAL.
INSTANTIATE_TEST_SUITE_P(
    Headers, HeaderTest,
    ::testing::Values(HeaderCase{"3.1", 100000, 1455, 3, 1, false, 0},
                      HeaderCase{"3.0 read as 3.1", 100000, 1455, 3, 0, false, 0},
                      HeaderCase{"4.0", 100000, 1455, 4, 0, false, 0},
                      HeaderCase{"other signature", 100000, 1455, 3, 1, true, 0},
                      HeaderCase{"2.9", 100000, 1455, 2, 9, false, 22},
                      HeaderCase{"bad magic", 100000, 1456, 3, 1, false, 22},
                      HeaderCase{"255 bytes", 255, 1455, 3, 1, false, 22},
                      HeaderCase{"empty file", 0, 1455, 3, 1, false, 22}));

TEST_F(OpenStorageTest, FileIsFoundThroughTheSearchPath) {
    files.File("RES\\TEST.DAT");
    {
        UI_STORAGE made("RES\\TEST.DAT", STORAGE_CREATE | STORAGE_WRITE, files);
        ASSERT_EQ(made.Save(0), 0);
    }
    // searchPath is static and shared by all storages, so it is cleared right after the open to
    // keep it out of later tests.
    UI_STORAGE::searchPath = {"NOWHERE", "RES"};
    UI_STORAGE storage(kFile, STORAGE_READ, files);
    UI_STORAGE::searchPath.clear();
    EXPECT_EQ(storage.storageError, 0);
    EXPECT_EQ(storage.directoryName, "RES\\");  // the entry joined to the (empty) directory
}

// ---- Names ----

struct SplitCase {
    const char* name;
    // Upper-cased, and without its closing separator unless it is a root: "c:\\menus\\" gives
    // "C:\\MENUS", but "c:\\" stays "C:\\". A bare drive keeps its colon.
    const char* directory;
    const char* file;
    // Runs from the first "~" behind the file name up to the last one, which splits off
    // objectName. "~A~b~Name" gives "~A~b" and "Name", and "~~W" gives "~" and "W". Case is kept
    // here, unlike in the directory and file parts.
    const char* objectPath;
    const char* objectName;
};

std::ostream& operator<<(std::ostream& out, const SplitCase& c) { return out << c.name; }

class SplitNameTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitNameTest, GivesTheFourParts) {
    StorageNameParts parts = UI_STORAGE::SplitName(GetParam().name);
    EXPECT_EQ(parts.directory, GetParam().directory);
    EXPECT_EQ(parts.file, GetParam().file);
    EXPECT_EQ(parts.objectPath, GetParam().objectPath);
    EXPECT_EQ(parts.objectName, GetParam().objectName);
}

INSTANTIATE_TEST_SUITE_P(
    Names, SplitNameTest,
    ::testing::Values(
        SplitCase{"ocfgres.dat~OCFG_MAIN_WINDOW", "", "OCFGRES.DAT", "", "OCFG_MAIN_WINDOW"},
        SplitCase{"ocfgres.dat", "", "OCFGRES.DAT", "", ""},
        SplitCase{"c:\\menus\\menu.dat~A~b~Name", "C:\\MENUS", "MENU.DAT", "~A~b", "Name"},
        SplitCase{"c:\\x.dat", "C:\\", "X.DAT", "", ""},
        SplitCase{"a:x.dat~W", "A:", "X.DAT", "", "W"},
        SplitCase{"dir\\sub\\f~~W", "DIR\\SUB", "F", "~", "W"},
        // The host's "/" separates too: a "~" in a directory splits nothing.
        SplitCase{"/tmp/a~b/Res.dat~W", "/TMP/A~B", "RES.DAT", "", "W"},
        SplitCase{"out/res.dat", "OUT", "RES.DAT", "", ""},
        SplitCase{"/x.dat", "/", "X.DAT", "", ""}, SplitCase{"\\x.dat", "\\", "X.DAT", "", ""}));

TEST(MakePathTest, JoinsUpperCasesAndChangesTheExtension) {
    // A backslash is put between the parts only where one is needed: not after an empty directory,
    // nor after one ending in "\\", ":" or "/".
    EXPECT_EQ(UI_STORAGE::MakePath("", "ocfgres.dat"), "OCFGRES.DAT");
    EXPECT_EQ(UI_STORAGE::MakePath("c:\\", "f.x"), "C:\\F.X");
    EXPECT_EQ(UI_STORAGE::MakePath("a:", "f.x"), "A:F.X");
    EXPECT_EQ(UI_STORAGE::MakePath("/", "f.x"), "/F.X");
    EXPECT_EQ(UI_STORAGE::MakePath("dir", "ocfgres.res", ".DAT"), "DIR\\OCFGRES.DAT");
    EXPECT_EQ(UI_STORAGE::MakePath("", "menus.dat", ".BK1"), "MENUS.BK1");
    std::string path = "noext";
    // Unlike MakePath this changes the string in place and leaves the case as it is; a name
    // without "." just gets the extension appended.
    UI_STORAGE::ChangeExtension(path, ".DAT");
    EXPECT_EQ(path, "noext.DAT");
    path = "dir.d\\file";  // a "." in the directory part is taken as the extension's start
    UI_STORAGE::ChangeExtension(path, ".DAT");
    EXPECT_EQ(path, "dir.DAT");
    path = "f.txt";
    // A null extension only strips the old one.
    UI_STORAGE::ChangeExtension(path, nullptr);
    EXPECT_EQ(path, "f");
}

TEST_F(OpenStorageTest, ProbeFileTellsWhetherAFileExistsOrCanBeMade) {
    UI_STORAGE storage(files);
    EXPECT_EQ(storage.ProbeFile("NEW.DAT", 0), 0);
    // The second argument selects the question: 0 asks whether the file exists, 1 whether it can
    // be newly made. For an existing file the answers are therefore 1 and 0, the reverse of those
    // for a missing one.
    EXPECT_EQ(storage.ProbeFile("NEW.DAT", 1), 1);
    EXPECT_FALSE(files.Exists("NEW.DAT"));  // a probe file is removed
    // Naming a file through File() is enough to bring it into being, empty.
    files.File("OLD.DAT");
    EXPECT_EQ(storage.ProbeFile("OLD.DAT", 0), 1);
    EXPECT_EQ(storage.ProbeFile("OLD.DAT", 1), 0);
}

// ---- The host's files ----

class HostFileTest : public ScratchDirectory {};

TEST_F(HostFileTest, UpperCaseNamesFindLowerCaseFilesAndNewFilesAreLowerCase) {
    {
        UI_STORAGE storage(Name("Made.Dat"), STORAGE_CREATE | STORAGE_WRITE);
        ASSERT_EQ(storage.storageError, 0);
        ASSERT_EQ(storage.Save(0), 0);
    }
    EXPECT_EQ(Files(), std::vector<std::string>{"made.dat"});
    UI_STORAGE storage(Name("MADE.DAT"), STORAGE_READ);
    EXPECT_EQ(storage.storageError, 0);
}

// The host's entries are found by the DOS layer's names: aliases of long names, and of names
// equal but for case the first in listing order.
TEST_F(HostFileTest, DosNamesReachTheHostEntriesTheDosLayerFinds) {
    std::filesystem::create_directory(Host("my files"));
    std::filesystem::create_directory(Host("Data"));
    // Differs from "Data" only in case and gets no storage of its own from the loop below, so a
    // lookup that picked it would fail the path check.
    std::filesystem::create_directory(Host("data"));
    for (const char* dir : {"my files", "Data"}) {
        UI_STORAGE storage(Name(std::string(dir) + "/made.dat"), STORAGE_CREATE | STORAGE_WRITE);
        ASSERT_EQ(storage.storageError, 0) << dir;
        ASSERT_EQ(storage.Save(0), 0) << dir;
    }
    // The first name has a "~" in its directory part, which must reach the lookup as part of the
    // alias and not be taken for the start of an object path.
    const std::vector<std::pair<std::string, std::filesystem::path>> cases = {
        {"MYF~LLO4\\MADE.DAT", Host("my files") / "made.dat"},
        {"DATA\\MADE.DAT", Host("Data") / "made.dat"},
    };
    for (const auto& [name, host] : cases) {
        EXPECT_EQ(PosixFileSystem::HostPath(Name(name)), host.string()) << name;
        UI_STORAGE storage(Name(name), STORAGE_READ);
        EXPECT_EQ(storage.storageError, 0) << name;
    }
}

// Whatever stands under a resource file's name, an open never blocks: a FIFO is refused as a
// damaged file is, and so is a directory; a symlink to a storage is read,
// and a save replaces the link, never writing through it into its target.
TEST_F(HostFileTest, OnlyRegularFilesAreOpenedAndNoneBlocks) {
    {
        UI_STORAGE good(Name("good.dat"), STORAGE_CREATE | STORAGE_WRITE);
        ASSERT_EQ(good.Save(0), 0);
    }
    std::ofstream(Host("damaged.dat")) << "no storage";
    const std::vector<uint8_t> target = Bytes("good.dat");
    // The order matters: the values index `kinds` below.
    enum Kind { FIFO, DIRECTORY, SYMLINK, DAMAGED };
    struct Case {
        const char* name;
        Kind kind;
        uint16_t flags;
        int16_t error;
    };
    const Case cases[] = {
        {"orbikres.dat", FIFO, STORAGE_READ, EINVAL},
        {"ocfgres.dat", FIFO, STORAGE_READ, EINVAL},
        {"ocfgres.dat", DAMAGED, STORAGE_READ, EINVAL},  // what a FIFO is refused as
        {"orbikres.dat", FIFO, STORAGE_WRITE, EINVAL},
        {"orbikres.dat", DIRECTORY, STORAGE_READ, EINVAL},
        {"ocfgres.dat", DIRECTORY, STORAGE_WRITE, EINVAL},  // its copy fails the header check
        {"orbikres.dat", SYMLINK, STORAGE_READ, 0},
        {"ocfgres.dat", SYMLINK, STORAGE_WRITE, 0},
    };
    const char* const kinds[] = {"FIFO", "directory", "symlink", "damaged file"};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.name << " a " << kinds[c.kind] << " opened with " << c.flags);
        const std::filesystem::path host = Host(c.name);
        if (c.kind == FIFO) {
            ASSERT_EQ(mkfifo(host.c_str(), 0600), 0);
        }
        if (c.kind == DIRECTORY) std::filesystem::create_directory(host);
        if (c.kind == SYMLINK) std::filesystem::create_symlink(Host("good.dat"), host);
        if (c.kind == DAMAGED) std::filesystem::copy_file(Host("damaged.dat"), host);
        // The open runs in a child process, so that one which blocks costs this case ten seconds
        // and a signal instead of hanging the whole test run. Exit code 1 means an unexpected
        // storageError, 2 a failed save.
        const support::ChildEnd end = support::RunInChild([&] {
            alarm(10);  // a blocked open ends the child with SIGALRM
            UI_STORAGE storage(Name(c.name), c.flags);
            if (storage.storageError != c.error) return 1;
            if (c.error == 0 && (c.flags & STORAGE_WRITE) != 0 && storage.Save(0) != 0) return 2;
            return 0;
        });
        EXPECT_EQ(end.signal, 0);
        EXPECT_EQ(end.exitCode, 0) << end.output;
        // good.dat is what the symlinks point to, so a save written through a link would land
        // here.
        EXPECT_EQ(Bytes("good.dat"), target);
        if (c.kind == SYMLINK && (c.flags & STORAGE_WRITE) != 0) {
            // symlink_status looks at the name itself without following a link. Plain status would
            // report a regular file even if the link were still in place.
            EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(host)));
        } else if (c.kind != DAMAGED) {
            // Apart from the saved symlink, an open must leave what it found: the FIFO, directory
            // or link is still of its own type.
            EXPECT_EQ(std::filesystem::symlink_status(host).type(),
                      c.kind == FIFO        ? std::filesystem::file_type::fifo
                      : c.kind == DIRECTORY ? std::filesystem::file_type::directory
                                            : std::filesystem::file_type::symlink);
        }
        // The cases reuse two names, and mkfifo fails on a name that exists. For a symlink this
        // removes the link and leaves good.dat alone.
        std::filesystem::remove_all(host);
    }
    // Nothing is left beside them: no working copy, no half-saved file.
    EXPECT_EQ(Files(), (std::vector<std::string>{"damaged.dat", "good.dat"}));
}

}  // namespace
