// Atomic saves: the target changes only on commit, keeps its permission bits, and a
// read-only target is refused before anything is written; no temporary file survives.

#include <gtest/gtest.h>

#include "appbase/file_io.h"
#include "temp_folder.h"

namespace fs = std::filesystem;

namespace {

// Writes through an atomic file, or through the helper that wraps one, and compares the target's
// bytes before and after. New content goes to a separate file until commit replaces the target;
// without a commit the target keeps its old bytes. Counting the folder's entries after success,
// abandonment and failure shows that the separate file is gone each time.
const std::vector<std::uint8_t> kOld = {'o', 'l', 'd'};

}  // namespace

TEST(AtomicFile, TargetChangesOnlyOnCommit)
{
    TempFolder dir;
    writeBytes(dir / "t.bin", kOld);
    {
        // The inner block ends without a commit, so the destructor has to discard what was
        // written.
        appbase::AtomicFile file(dir / "t.bin");
        file.stream() << "abandoned";
    }
    EXPECT_EQ(fileBytes(dir / "t.bin"), kOld);
    // The single entry is t.bin itself.
    EXPECT_EQ(entriesIn(dir.path()), 1);

    {
        appbase::AtomicFile file(dir / "t.bin");
        file.stream() << "new";
        EXPECT_EQ(fileBytes(dir / "t.bin"), kOld);
        file.commit();
    }
    EXPECT_EQ(fileBytes(dir / "t.bin"), (std::vector<std::uint8_t>{'n', 'e', 'w'}));
    EXPECT_EQ(entriesIn(dir.path()), 1);
}

TEST(AtomicFile, SeeksWithinTheFileBeforeCommit)
{
    TempFolder dir;
    appbase::AtomicFile file(dir / "t.bin");
    // Seeking past the end leaves a gap. "end" fills bytes 4 to 6 and "ab" bytes 0 and 1, so bytes
    // 2 and 3 read as zero.
    file.stream().seekp(4);
    file.stream() << "end";
    file.stream().seekp(0);
    file.stream() << "ab";
    file.commit();
    EXPECT_EQ(fileBytes(dir / "t.bin"), (std::vector<std::uint8_t>{'a', 'b', 0, 0, 'e', 'n', 'd'}));
}

TEST(AtomicFile, KeepsPermissionBitsAndRefusesReadOnlyTargets)
{
    TempFolder dir;
    writeBytes(dir / "t.bin", kOld);
    const auto mode = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
    fs::permissions(dir / "t.bin", mode);
    appbase::saveAtomically(dir / "t.bin", [](std::ostream& out) { out << "x"; });
    EXPECT_EQ(fs::status(dir / "t.bin").permissions(), mode);

    // With no write bit left, the constructor itself must throw, so the target still holds the "x"
    // of the save above.
    fs::permissions(dir / "t.bin", fs::perms::owner_read | fs::perms::group_read);
    try {
        appbase::AtomicFile file(dir / "t.bin");
        FAIL() << "a read-only target was accepted";
    } catch (const appbase::FileError& e) {
        EXPECT_NE(std::string(e.what()).find("t.bin"), std::string::npos) << e.what();
    }
    EXPECT_EQ(fileBytes(dir / "t.bin"), (std::vector<std::uint8_t>{'x'}));
    EXPECT_EQ(entriesIn(dir.path()), 1);
}

TEST(AtomicFile, WhatTheWriterThrowsNamesTheTargetAndLeavesIt)
{
    TempFolder dir;
    writeBytes(dir / "t.bin", kOld);
    try {
        // The writer fails after output has begun. Its plain runtime_error must come out as a
        // FileError that carries both the target's name and the original reason.
        appbase::saveAtomically(dir / "t.bin", [](std::ostream& out) {
            out << "half";
            throw std::runtime_error("the record is damaged");
        });
        FAIL() << "no error";
    } catch (const appbase::FileError& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find("t.bin"), std::string::npos) << message;
        EXPECT_NE(message.find("the record is damaged"), std::string::npos) << message;
    }
    EXPECT_EQ(fileBytes(dir / "t.bin"), kOld);
    EXPECT_EQ(entriesIn(dir.path()), 1);
    // The folder is missing, so there is nowhere to write, and this too is a FileError.
    EXPECT_THROW(appbase::saveAtomically(dir / "no-such-folder" / "t.bin", [](std::ostream&) {}), appbase::FileError);
}
