/*
 * Checks that reading a whole file tells apart a file that was read, one that is missing and one
 * that failed, and that the bytes come back complete however the system hands them out. Real files
 * and folders cover most cases, and injected errors cover failures of the open and of the read.
 */
#include "platform/storage/FileReader.h"
#include "support/TempDir.h"

#include <gmock/gmock.h>

#include <cerrno>
#include <filesystem>
#include <fstream>

using Platform::FileRead;
using Platform::FileReader;

namespace {

TEST(FileReaderTest, AMissingFileAnEmptyOneAndAnUnreadableOneAreThreeAnswers) {
    Testing::TempDir dir;
    std::ofstream(dir.path() / "empty");
    // The length is given because the text holds a zero byte, where a plain literal would end. The
    // reader must not stop there either.
    std::ofstream(dir.path() / "bytes", std::ios::binary) << std::string("a\0b\n", 4);
    std::filesystem::create_directory(dir.path() / "folder");
    struct Case {
        const char* name;
        FileRead::Outcome outcome;
        std::string bytes;
    };
    // A path that leads through a regular file counts as missing, like a name that isn't there. A
    // folder exists but has no bytes to read, so it is a failure.
    for (const auto& c :
         {Case{"missing", FileRead::Outcome::Missing, ""}, Case{"bytes/below", FileRead::Outcome::Missing, ""},
          Case{"empty", FileRead::Outcome::Read, ""}, Case{"bytes", FileRead::Outcome::Read, std::string("a\0b\n", 4)},
          Case{"folder", FileRead::Outcome::Failed, ""}}) {
        const auto path = dir.path() / c.name;
        const auto read = FileReader::ReadAll(path);
        EXPECT_EQ(read.outcome, c.outcome) << c.name;
        EXPECT_EQ(static_cast<bool>(read), c.outcome == FileRead::Outcome::Read) << c.name;
        EXPECT_EQ(read.bytes, c.bytes) << c.name;
        // A missing file carries an error text too, so the text alone doesn't tell missing from
        // failed.
        if (c.outcome == FileRead::Outcome::Read)
            EXPECT_EQ(read.error, "") << c.name;
        else
            EXPECT_THAT(read.error, ::testing::StartsWith("cannot read " + path.string() + ": ")) << c.name;
    }
}

TEST(FileReaderTest, AFileLargerThanOneReadComesWhole) {
    Testing::TempDir dir;
    std::string bytes(300 * 1024, '\0');
    // Cut to a byte, i * 7 runs through all 256 values before it repeats, zero among them. A lost
    // block shows in the length.
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7);
    std::ofstream(dir.path() / "big", std::ios::binary) << bytes;
    EXPECT_EQ(FileReader::ReadAll(dir.path() / "big").bytes, bytes);
    // With room to grow the bytes are the same, and so much more fits without moving them.
    const auto roomy = FileReader::ReadAll(dir.path() / "big", {}, 5000);
    EXPECT_EQ(roomy.bytes, bytes);
    // The extra room is capacity only; the comparison above shows that it doesn't count as
    // content.
    EXPECT_GE(roomy.bytes.capacity(), bytes.size() + 5000);
}

// /proc tells no length and hands its text out a page at a time: short reads are not its end.
TEST(FileReaderTest, AFileThatTellsNoLengthIsReadToItsEnd) {
    const auto read = FileReader::ReadAll("/proc/self/maps");
    ASSERT_TRUE(read) << read.error;
    // Guards the test itself: a map that fitted into one page would not need a second read.
    EXPECT_GT(read.bytes.size(), 4096u);
    EXPECT_THAT(read.bytes, ::testing::HasSubstr("[stack]"));
    // Each line of the map ends in a newline, so another last byte would mean a text cut short.
    EXPECT_EQ(read.bytes.back(), '\n');
}

TEST(FileReaderTest, AReadThatFailsAfterTheOpenIsAFailureNotAnEmptyFile) {
    Testing::TempDir dir;
    std::ofstream(dir.path() / "prefs", std::ios::binary) << "{\"k\":1}";
    for (const auto call : {Platform::StorageCall::Open, Platform::StorageCall::Read}) {
        const auto read = FileReader::ReadAll(
            dir.path() / "prefs", [call](Platform::StorageCall c, const auto&) { return c == call ? EIO : 0; });
        EXPECT_EQ(read.outcome, FileRead::Outcome::Failed);
        // The bytes are empty here as well: a caller has to look at the outcome before taking them
        // for the contents.
        EXPECT_EQ(read.bytes, "");
        EXPECT_THAT(read.error, ::testing::EndsWith("Input/output error"));
    }
}

}  // namespace
