/*
 * Checks a writer that puts the new bytes into a temporary file beside the target and renames it
 * over the target. Faults are set at single storage calls or by a simulated full disk; then the
 * tests look at the error text, the target's bytes and the names left in the folder. A failure up
 * to the rename must leave the old file, a failure after it leaves the new bytes but still reports
 * an error.
 */
#include "platform/storage/AtomicFileWriter.h"
#include "platform/storage/FileReader.h"
#include "support/TempDir.h"

#include <gmock/gmock.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <sys/stat.h>
#include <vector>

using Platform::AtomicFileWriter;
using Platform::FileReader;
using Platform::StorageCall;

namespace {

class AtomicFileWriterTest : public ::testing::Test {
protected:
    Testing::TempDir dir;
    AtomicFileWriter writer;
    std::filesystem::path File(const char* name) const { return dir.path() / name; }
    // Lists temporary files too, which is how a leftover shows. The directory is walked in no
    // fixed order; the tests here expect a single name.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
            names.push_back(entry.path().filename().string());
        return names;
    }
    // A fault point that fails every `call` with an I/O error.
    static std::function<void(AtomicFileWriter&)> FailAt(StorageCall call) {
        // Both lambdas copy the call, as the fault is armed after FailAt has returned. The fault
        // point answers with an errno value to fail a call, or 0 to let it go ahead.
        return [call](AtomicFileWriter& w) {
            w.SetFaultPoint([call](StorageCall c, const std::filesystem::path&) { return c == call ? EIO : 0; });
        };
    }
    static mode_t ModeOf(const std::filesystem::path& path) {
        struct stat st {};
        EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
        // Keeps the permission bits and drops the file type, which stat stores in the same number.
        return st.st_mode & 07777;
    }
};

TEST_F(AtomicFileWriterTest, TheFileHasTheModeAskedForEvenWhenItReplacesAWiderOne) {
    // The mask belongs to the whole process. It is pinned so that the result doesn't hang on the
    // caller's, and put back below for later tests. An ASSERT in the loop could return before
    // that.
    const mode_t previous = ::umask(022);
    for (const mode_t mode : {0600, 0640, 0644}) {
        // Written at 0644 first, so that a second write which took over the old file's mode would
        // show at 0600 and 0640.
        EXPECT_TRUE(writer.Write(File("key"), "first", 0644));
        EXPECT_TRUE(writer.Write(File("key"), "second", mode));
        EXPECT_EQ(ModeOf(File("key")), mode) << std::oct << mode;
        EXPECT_EQ(FileReader::ReadAll(File("key")).bytes, "second");
    }
    ::umask(previous);
    EXPECT_THAT(Names(), ::testing::ElementsAre("key"));
}

TEST_F(AtomicFileWriterTest, AFailedReplacementKeepsTheOldFileWholeAndLeavesNoTemporaryFile) {
    struct Case {
        const char* name;
        std::function<void(AtomicFileWriter&)> fault;
        std::string error;
    };
    // The replacement is 25 bytes long, so a disk full after 4 breaks off in the middle of it. The
    // flush case also pins the temporary name: the target's own with ".tmp-" and more behind it.
    const std::vector<Case> cases{
        {"disk full at once", [](AtomicFileWriter& w) { w.SimulateDiskFullAfter(0); }, "No space left on device"},
        {"disk full part-way", [](AtomicFileWriter& w) { w.SimulateDiskFullAfter(4); }, "No space left on device"},
        {"create fails", FailAt(StorageCall::Create), "cannot create"},
        {"write fails", FailAt(StorageCall::Write), "cannot write"},
        {"flush fails", FailAt(StorageCall::Sync), "cannot flush " + File("save.db").string() + ".tmp-"},
        {"close fails", FailAt(StorageCall::Close), "cannot close"},
        {"rename fails", FailAt(StorageCall::Rename), "cannot replace"},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(writer.Write(File("save.db"), "previous", 0644));
        c.fault(writer);
        const auto result = writer.Write(File("save.db"), "a much longer replacement", 0644);
        EXPECT_FALSE(result) << c.name;
        EXPECT_THAT(result.error, ::testing::HasSubstr(c.error)) << c.name;
        EXPECT_EQ(FileReader::ReadAll(File("save.db")).bytes, "previous") << c.name;
        EXPECT_THAT(Names(), ::testing::ElementsAre("save.db")) << c.name;
        // A new writer has no fault armed; otherwise the next round couldn't write its "previous".
        writer = AtomicFileWriter();
    }
}

TEST_F(AtomicFileWriterTest, ReplacingADirectoryOrWritingIntoAMissingOneFailsWithoutATrace) {
    // A file can't be renamed over a directory, so this fails at the last step, with the temporary
    // file already written and to be removed.
    std::filesystem::create_directory(File("blocked"));
    const auto blocked = writer.Write(File("blocked"), "x", 0644);
    EXPECT_FALSE(blocked);
    EXPECT_THAT(blocked.error, ::testing::HasSubstr("cannot replace " + File("blocked").string()));
    EXPECT_TRUE(std::filesystem::is_directory(File("blocked")));

    const auto missing = writer.Write(dir.path() / "no" / "folder", "x", 0644);
    EXPECT_FALSE(missing);
    EXPECT_THAT(missing.error, ::testing::HasSubstr("No such file or directory"));
    EXPECT_THAT(Names(), ::testing::ElementsAre("blocked"));
}

TEST_F(AtomicFileWriterTest, AFailedDirectoryFlushAfterTheRenameIsTheWritesFailure) {
    // Open stands among the directory faults because the temporary file goes through Create:
    // failing Open hits the directory, opened for its flush.
    for (const auto& fault :
         {std::function<void(AtomicFileWriter&)>([](AtomicFileWriter& w) { w.SimulateDirectorySyncFailure(true); }),
          FailAt(StorageCall::SyncDirectory), FailAt(StorageCall::Open)}) {
        writer = AtomicFileWriter();
        fault(writer);
        const auto result = writer.Write(File("prefs.json"), "{}", 0644);
        EXPECT_FALSE(result);
        EXPECT_THAT(result.error, ::testing::HasSubstr("cannot flush directory " + dir.path().string()));
        EXPECT_THAT(result.error, ::testing::HasSubstr("Input/output error"));
        // The rename had happened: the new bytes are there, but nothing says they last.
        EXPECT_EQ(FileReader::ReadAll(File("prefs.json")).bytes, "{}");
        EXPECT_THAT(Names(), ::testing::ElementsAre("prefs.json"));
    }
}

TEST_F(AtomicFileWriterTest, NothingAtAllIsWrittenAsAnEmptyFile) {
    ASSERT_TRUE(writer.Write(File("empty"), "", 0600));
    const auto read = FileReader::ReadAll(File("empty"));
    // The outcome tells an empty file from a missing one; the bytes are empty for both.
    EXPECT_EQ(read.outcome, Platform::FileRead::Outcome::Read);
    EXPECT_EQ(read.bytes, "");
}

}  // namespace
