/*
 * Checks the file operations that saving relies on: atomic replacement, exclusively held temporary
 * files, bounded reading and moving damaged files aside. They report through a Result that is true
 * on success and otherwise carries a message. The tests work on real files, each in its own
 * folder, and often compare the folder's whole list of names, which shows leftovers as well as the
 * file itself. A temporary counts as in use while its descriptor is open, and the clean-ups depend
 * on that.
 */
#include "platform/services/Files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <set>

#include "platform/services/FileSizeLimit.h"
#include "platform/services/TempFolder.h"

namespace {
const std::string Old = "old contents that must survive";

TEST(FilesWriteAtomic, CreatesAndReplacesLeavingNoTemporaryFile) {
    TempFolder folder;
    const std::string path = folder.File("save.xml");
    // Both modes must leave the same files. On the second turn "first" replaces the 100000 bytes
    // of the turn before, so a tail of the longer file would show.
    for (bool sync : {true, false}) {
        ASSERT_TRUE(Files::WriteAtomic(path, "first", sync));
        EXPECT_EQ(folder.Read("save.xml"), "first");
        Files::Result second = Files::WriteAtomic(path, std::string(100000, 'x'), sync);
        ASSERT_TRUE(second) << second.Error;
        EXPECT_EQ(folder.Read("save.xml"), std::string(100000, 'x'));
        EXPECT_EQ(folder.Names(), std::vector<std::string>{"save.xml"});
    }
}

TEST(FilesWriteAtomic, WriteFailingMidwayLeavesTheOldFile) {
    TempFolder folder;
    folder.Write("save.xml", Old);
    Files::Result result;
    {
        // The limit holds for the whole process, hence the narrow scope: it is lifted before the
        // checks read files or print. With 64 KiB to write, only the first 4 KiB fit.
        FileSizeLimit limit(4096);  // the new data is bigger: the write stops partway
        result = Files::WriteAtomic(folder.File("save.xml"), std::string(64 * 1024, 'n'));
    }
    EXPECT_FALSE(result);
    EXPECT_NE(result.Error.find("Can't write"), std::string::npos) << result.Error;  // failed in the middle
    EXPECT_EQ(folder.Read("save.xml"), Old);
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"save.xml"});
}

TEST(FilesWriteAtomic, FailuresAreReportedAndTouchNothing) {
    TempFolder folder;
    std::filesystem::create_directory(folder.File("taken"));
    // With a file inside, the folder can't be swapped for a file by a plain rename, and a lost
    // entry would be noticed.
    folder.Write("taken/inside", Old);
    struct Case {
        std::string path;
        std::string errorPart;
    } cases[] = {
        {folder.File("taken"), "folder"},              // a folder where the file should be
        {folder.File("missing/save.xml"), "missing"},  // no such folder
    };
    for (const auto& c : cases) {
        Files::Result result = Files::WriteAtomic(c.path, "data");
        EXPECT_FALSE(result) << c.path;
        // For the absent folder the looked-for word is part of the path, so the message has to
        // name the path.
        EXPECT_NE(result.Error.find(c.errorPart), std::string::npos) << result.Error;
    }
    EXPECT_EQ(folder.Read("taken/inside"), Old);
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"taken"});
}

TEST(FilesWriteAtomic, KeepsThePermissionsOfTheReplacedFile) {
    TempFolder folder;
    folder.Write("private.json", Old);
    ::chmod(folder.File("private.json").c_str(), 0600);
    // The replacement is a new file, so the mode has to be carried over; under a common umask of
    // 022 it could otherwise become 0644 and readable by others.
    ASSERT_TRUE(Files::WriteAtomic(folder.File("private.json"), "new"));
    struct stat info {};
    ASSERT_EQ(::stat(folder.File("private.json").c_str(), &info), 0);
    // The mask removes the file type bits, leaving only the permissions.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST(FilesWriteAtomic, NamesLeftByEarlierRunsNeverBlockASave) {
    TempFolder folder;
    // An earlier run with this process id (process 1 in a sandbox, every launch) left its names behind,
    // and someone planted a link at a name a save might pick.
    const std::string pid = std::to_string(::getpid());
    // Takes the numbers 0 to 199 in the process-id naming scheme, so a save counting up from 0
    // would collide 200 times.
    for (int n = 0; n < 200; ++n) folder.Write("save.xml.tmp-" + pid + "-" + std::to_string(n), "old");
    folder.Write("victim", Old);
    // The next free number is a link: writing through it would overwrite victim.
    std::filesystem::create_symlink(folder.File("victim"), folder.File("save.xml.tmp-" + pid + "-200"));
    for (int i = 0; i < 3; ++i) {
        Files::Result written = Files::WriteAtomic(folder.File("save.xml"), "new " + std::to_string(i));
        ASSERT_TRUE(written) << written.Error;
    }
    EXPECT_EQ(folder.Read("save.xml"), "new 2");
    EXPECT_EQ(folder.Read("victim"), Old);
    // 200 old names + victim + the link + save.xml = 203.
    EXPECT_EQ(folder.Names().size(), 203u);  // nothing of ours is left beside them
    // The link's name fits the pattern too, yet the count is 200 and not 201, because only the
    // plain files go.
    EXPECT_EQ(Files::RemoveStaleTemporaries(folder.Path()), 200);
    EXPECT_EQ(folder.Read("victim"), Old);  // the planted link went with neither itself nor its target
}

TEST(FilesTemporary, NamesAreUnguessableAndHeldWhileOpen) {
    TempFolder folder;
    std::set<std::string> names;
    // The test owns the descriptors that CreateTemporary puts in here and has to close them
    // itself.
    std::vector<Files::Temporary> open(50);
    for (Files::Temporary& temp : open) {
        ASSERT_TRUE(Files::CreateTemporary(folder.File("p."), ".part", temp));
        const std::string name = std::filesystem::path(temp.path).filename();
        // "p." is 2 characters, the generated middle 16 and ".part" 5, so 23 in all.
        EXPECT_EQ(name.size(), 2u + 16u + 5u) << name;
        names.insert(name);
    }
    EXPECT_EQ(names.size(), 50u);
    // While the writers hold them, a clean-up leaves them alone.
    EXPECT_EQ(Files::RemoveUnheld(folder.Path(), [](const std::string&) { return true; }), 0);
    // Closing gives up the hold. The filter accepts every name both times, so the change from 0 to
    // 50 removed files comes from the hold alone.
    for (Files::Temporary& temp : open) ::close(temp.fd);
    EXPECT_EQ(Files::RemoveUnheld(folder.Path(), [](const std::string&) { return true; }), 50);
    // The clean-up never goes through a link to a folder.
    std::filesystem::create_directory(folder.File("real"));
    folder.Write("real/leftover", "x");
    std::filesystem::create_directory_symlink(folder.File("real"), folder.File("link"));
    EXPECT_EQ(Files::RemoveUnheld(folder.File("link"), [](const std::string&) { return true; }), 0);
    EXPECT_EQ(folder.Read("real/leftover"), "x");
}

TEST(FilesReadAll, ReadsWholeFilesAndExplainsFailures) {
    TempFolder folder;
    // The length is given because the data contains a zero byte: a, 0, b and three more bytes make
    // 6. Without it the string would end after "a".
    std::string bytes("a\0b\xEF\xBB\xBF", 6);
    folder.Write("data", bytes);
    std::string read;
    ASSERT_TRUE(Files::ReadAll(folder.File("data"), read));
    EXPECT_EQ(read, bytes);

    // read still holds the bytes from above, so finding it empty shows that a failed read clears
    // its output.
    for (const std::string& bad : {folder.File("absent"), folder.Path()}) {
        Files::Result result = Files::ReadAll(bad, read);
        EXPECT_FALSE(result);
        EXPECT_NE(result.Error.find(bad), std::string::npos) << result.Error;
        EXPECT_TRUE(read.empty());
    }
    EXPECT_TRUE(Files::Exists(folder.File("data")));
    EXPECT_TRUE(Files::Exists(folder.Path()));
    EXPECT_FALSE(Files::Exists(folder.File("absent")));
}

TEST(FilesReadAll, RefusesWhatIsNotABoundedRegularFile) {
    TempFolder folder;
    folder.Write("six", "123456");
    ASSERT_EQ(::mkfifo(folder.File("fifo").c_str(), 0600), 0);  // no writer: a blocking open would hang
    // The link leads to a device that never ends, so reading until the end of file would not
    // finish.
    std::filesystem::create_symlink("/dev/zero", folder.File("zero"));
    // The limit is inclusive: six bytes pass with a limit of 6 and fail with 5.
    struct Case {
        std::string name;
        size_t limit;
        bool reads;
        const char* why;
    } cases[] = {
        {"six", 6, true, ""},
        {"six", 5, false, "too large"},
        {"fifo", Files::MaxReadBytes, false, "not a regular file"},
        {"zero", Files::MaxReadBytes, false, "not a regular file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name + " " + std::to_string(c.limit));
        // Filled beforehand so that both appending to it and leaving it untouched on failure would
        // show.
        std::string read = "left over";
        Files::Result result = Files::ReadAll(folder.File(c.name), read, c.limit);
        EXPECT_EQ(static_cast<bool>(result), c.reads) << result.Error;
        // An empty why is found in any string, so the successful row passes here too.
        EXPECT_NE(result.Error.find(c.why), std::string::npos) << result.Error;
        EXPECT_EQ(read, c.reads ? "123456" : "");
    }
}

TEST(FilesMoveAside, NeverOverwritesAnEarlierCopy) {
    TempFolder folder;
    std::vector<std::string> asides;
    // Each move takes the file away, so each turn writes a new one under the same name. The turns
    // are quick enough to share a timestamp, which forces the names apart by other means.
    for (const char* contents : {"first damaged", "second damaged", "third damaged"}) {
        folder.Write("characters.xml", contents);
        std::string aside;
        Files::Result moved = Files::MoveAside(folder.File("characters.xml"), "damaged", aside);
        ASSERT_TRUE(moved) << moved.Error;
        EXPECT_EQ(Files::FolderOf(aside), folder.Path());
        // rfind with start 0 can match only at the beginning, so this tests for a prefix.
        EXPECT_EQ(std::filesystem::path(aside).filename().string().rfind("characters.xml.damaged-", 0), 0u)
            << aside;
        EXPECT_EQ(TempFolder::ReadPath(aside), contents);
        asides.push_back(aside);
    }
    EXPECT_FALSE(Files::Exists(folder.File("characters.xml")));
    // Moved within the same second, yet each kept its own name and contents.
    EXPECT_EQ(TempFolder::ReadPath(asides[0]), "first damaged");
    EXPECT_EQ(TempFolder::ReadPath(asides[1]), "second damaged");
    EXPECT_EQ(folder.Names().size(), 3u);

    std::string aside;
    // The file is already gone, and moving nothing is reported as a failure.
    EXPECT_FALSE(Files::MoveAside(folder.File("characters.xml"), "damaged", aside));
}

TEST(FilesFolderOf, SplitsAtTheLastSlash) {
    EXPECT_EQ(Files::FolderOf("/a/b/c.xml"), "/a/b");
    // A bare name lies in the current folder, and a file in the root keeps "/"; an empty result
    // would be no usable folder in either case.
    EXPECT_EQ(Files::FolderOf("c.xml"), ".");
    EXPECT_EQ(Files::FolderOf("/c.xml"), "/");
}
}  // namespace
