/*
 * Checks how whole files are written, read, moved and deleted, above all what survives when the
 * disk misbehaves. The fixture roots a Storage in a temporary folder, and faults are injected
 * through the storage itself: a simulated full disk for writes, a fault point for reads. A failed
 * read leaves a mark on its path that blocks writing, deleting and moving onto it until a read
 * succeeds, so the order of calls in those tests matters. The last test prepares its files before
 * opening a Storage, because the clean-up happens on construction.
 */
#include "platform/storage/Storage.h"
#include "support/FailingReads.h"
#include "support/TempDir.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using Platform::Storage;

class StorageTest : public ::testing::Test {
protected:
    Testing::TempDir dir;
    Storage storage{dir.path() / "data"};
    // Plain string joining, so the name has to bring its own leading slash.
    std::string File(const char* name) const { return storage.persistentDataPath() + name; }
};

TEST_F(StorageTest, WritesReadsAndDeletesWholeFiles) {
    const auto path = File("/cache.txt");
    EXPECT_FALSE(storage.Exists(path));
    EXPECT_FALSE(storage.ReadAllText(path));
    // The explicit length keeps the text whole past its null byte; without it the string would end
    // after the a.
    ASSERT_TRUE(storage.WriteAllText(path, std::string("a\0b\n", 4)));
    EXPECT_TRUE(storage.Exists(path));
    EXPECT_EQ(storage.ReadAllText(path), std::string("a\0b\n", 4));
    ASSERT_TRUE(storage.WriteAllText(path, ""));
    // An empty file reads as an empty text, which differs from the missing result of a file that
    // is not there.
    EXPECT_EQ(storage.ReadAllText(path), "");
    ASSERT_TRUE(storage.Delete(path));
    EXPECT_FALSE(storage.Exists(path));
    EXPECT_TRUE(storage.Delete(path));  // deleting what is not there is no failure
}

TEST_F(StorageTest, AWriteThatFailsPartWayLeavesThePreviousFileWhole) {
    const auto path = File("/sessionsCache_0.db");
    ASSERT_TRUE(storage.WriteAllText(path, "previous"));
    // The replacement is 25 bytes long, so the limit of 3 strikes in the middle of the write.
    storage.SimulateDiskFullAfter(3);
    auto result = storage.WriteAllText(path, "a much longer replacement");
    EXPECT_FALSE(result);
    EXPECT_NE(result.error.find("No space left on device"), std::string::npos) << result.error;
    EXPECT_EQ(storage.ReadAllText(path), "previous");
    // No temporary file is left behind.
    int files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(storage.persistentDataPath()))
        ++files;
    EXPECT_EQ(files, 1);
    storage.SimulateDiskFullAfter(std::nullopt);
    EXPECT_TRUE(storage.WriteAllText(path, "next"));
    EXPECT_EQ(storage.ReadAllText(path), "next");
}

TEST_F(StorageTest, AFolderThatCannotBeReadAsTextIsNoText) {
    std::filesystem::create_directories(dir.path() / "data" / "folder");
    EXPECT_FALSE(storage.ReadAllText(File("/folder")));
}

TEST_F(StorageTest, ReplacingADirectoryIsAReportedFailure) {
    std::filesystem::create_directories(dir.path() / "data" / "blocked");
    auto blocked = storage.WriteAllText(File("/blocked"), "x");
    EXPECT_FALSE(blocked);
    EXPECT_NE(blocked.error.find("cannot replace"), std::string::npos) << blocked.error;
}

TEST_F(StorageTest, AFileWhoseReadFailedIsNeitherReplacedNorDeletedUntilItReads) {
    const auto path = File("/sessionsCache_42.db");
    ASSERT_TRUE(storage.WriteAllText(path, "six sessions"));
    ASSERT_TRUE(storage.WriteAllText(File("/other.db"), "other"));
    storage.SetFaultPoint(Testing::FailingReads("/sessionsCache_42.db"));

    const auto failed = storage.Read(path);
    EXPECT_EQ(failed.outcome, Platform::FileRead::Outcome::Failed);
    EXPECT_NE(failed.error.find("Input/output error"), std::string::npos) << failed.error;
    // Had this gone through, an empty list would have replaced sessions that are still on disk but
    // could not be read.
    const auto write = storage.WriteAllText(path, "{\"game_sessions\":[]}");
    EXPECT_FALSE(write);
    EXPECT_NE(write.error.find(path), std::string::npos) << write.error;
    EXPECT_FALSE(storage.Delete(path));
    EXPECT_TRUE(storage.WriteAllText(File("/other.db"), "others are written as ever"));

    // The fault point is still set, yet this read gets through, and its success lifts the block
    // for the write that follows.
    EXPECT_EQ(storage.ReadAllText(path), "six sessions");  // the disk recovered
    EXPECT_TRUE(storage.WriteAllText(path, "seven sessions"));
    EXPECT_EQ(storage.ReadAllText(path), "seven sessions");
}

TEST_F(StorageTest, AMoveReplacesItsTargetButNeverOneThatFailedToRead) {
    ASSERT_TRUE(storage.WriteAllText(File("/a"), "a"));
    ASSERT_TRUE(storage.WriteAllText(File("/b"), "b"));
    ASSERT_TRUE(storage.Move(File("/a"), File("/b")));
    EXPECT_FALSE(storage.Exists(File("/a")));
    EXPECT_EQ(storage.ReadAllText(File("/b")), "a");

    ASSERT_TRUE(storage.WriteAllText(File("/c"), "c"));
    storage.SetFaultPoint(Testing::FailingReads("/b"));
    EXPECT_FALSE(storage.ReadAllText(File("/b")));
    EXPECT_FALSE(storage.Move(File("/c"), File("/b")));
    // The mark travels with the file: after the move /d refuses a write until it has been read. It
    // holds a because the first move put that text into /b.
    ASSERT_TRUE(storage.Move(File("/b"), File("/d")));  // moving keeps it whole, and unread
    EXPECT_FALSE(storage.WriteAllText(File("/d"), "x"));
    EXPECT_EQ(storage.ReadAllText(File("/d")), "a");
    EXPECT_FALSE(storage.Move(File("/missing"), File("/e")));
}

TEST(StorageOpening, RemovesTheTemporaryFilesOfWritesWhoseProcessIsGone) {
    Testing::TempDir dir;
    const pid_t gone = ::fork();
    if (gone == 0) ::_exit(0);
    ASSERT_GT(gone, 0);
    // Until it is waited for, the ended child stays in the process table and its id still looks
    // alive.
    ASSERT_EQ(::waitpid(gone, nullptr, 0), gone);
    const auto tmp = [](pid_t pid) { return ".tmp-" + std::to_string(pid) + "-7"; };
    const std::vector<std::string> stale{"sessionsCache_42.db" + tmp(gone), "preferences.json" + tmp(gone)};
    // Temporary names end in .tmp-, a process id and a number. notes.tmp-1-x has no number at its
    // end and so counts as an ordinary file.
    const std::vector<std::string> kept{"cache.txt" + tmp(::getppid()),  // its writer still runs
                                        "cache.txt" + tmp(::getpid()), "notes.tmp-1-x", "sessionsCache_42.db"};
    for (const auto& name : stale) std::ofstream(dir.path() / name) << std::string(1000, 'x');
    for (const auto& name : kept) std::ofstream(dir.path() / name) << "x";

    Storage storage(dir.path());
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        names.push_back(entry.path().filename().string());
    EXPECT_THAT(names, ::testing::UnorderedElementsAreArray(kept));
}
