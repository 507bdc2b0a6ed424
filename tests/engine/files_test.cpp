// Reading a whole file or its head: what is not a regular file, or is too large, is refused at
// once.
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/engine/files.h"
#include "testkit/files.h"

using engine::FileRead;

TEST(Files, ReadsRegularFilesAndRefusesTheRest) {
    testkit::TempDir temp;
    const std::string dir = temp.path().string();
    // The temporary stream closes at the end of the statement, so the ten bytes are on disk before
    // anything reads them.
    std::ofstream(dir + "/ten.txt") << "0123456789";
    ::mkdir((dir + "/folder").c_str(), 0700);
    ASSERT_EQ(::mkfifo((dir + "/fifo").c_str(), 0600), 0);
    // The link leads to a device that never reaches an end, so the refusal has to come from the
    // type of the link's target, not from reading until the cap.
    ASSERT_EQ(::symlink("/dev/zero", (dir + "/zero").c_str()), 0);
    struct Case {
        std::string name;
        // The largest size a whole read accepts, inclusive: ten bytes pass at 10 and are refused
        // at 9.
        size_t cap;
        FileRead::Status status;
    } cases[] = {
        {"ten.txt", 10, FileRead::Status::Ok},
        {"ten.txt", 9, FileRead::Status::TooLarge},
        {"ten.txt", 100, FileRead::Status::Ok},
        {"missing.txt", 100, FileRead::Status::Missing},
        {"folder", 100, FileRead::Status::NotAFile},
        {"fifo", 100, FileRead::Status::NotAFile},  // no writer: must not block
        {"zero", 100, FileRead::Status::NotAFile},
    };
    for (const Case& c : cases) {
        FileRead r = engine::readLocalFile(dir + "/" + c.name, c.cap);
        EXPECT_EQ(r.status, c.status) << c.name << ": " << r.reason;
        // A reason is given exactly when the read fails, so callers may use either as the test.
        EXPECT_EQ(r.ok(), r.reason.empty()) << c.name;
        if (r.ok()) {
            EXPECT_EQ(r.bytes, "0123456789");
        }
        // A head read of `cap` bytes meets the same refusals, but no size cap: a long file's
        // head is its first bytes.
        FileRead head = engine::readLocalHead(dir + "/" + c.name, c.cap);
        const auto headStatus =
            c.status == FileRead::Status::TooLarge ? FileRead::Status::Ok : c.status;
        EXPECT_EQ(head.status, headStatus) << c.name << " head: " << head.reason;
        if (head.ok()) {
            // With a cap of 9 the head is "012345678"; with 100 it is all ten bytes, since a file
            // shorter than the cap is no error.
            EXPECT_EQ(head.bytes, std::string("0123456789").substr(0, c.cap)) << c.name;
        }
    }
}

TEST(Files, ListsTheRegularFilesBelowAFolder) {
    testkit::TempDir temp;
    const std::string dir = temp.path().string();
    ::mkdir((dir + "/sprites").c_str(), 0700);
    ::mkdir((dir + "/sprites/common").c_str(), 0700);
    ::mkdir((dir + "/sprites/empty").c_str(), 0700);
    std::ofstream(dir + "/sprites/common/star.png") << "png";
    std::ofstream(dir + "/sprites/common/notes.txt") << "txt";
    std::ofstream(dir + "/sprites/bubble.png") << "png";
    ASSERT_EQ(::mkfifo((dir + "/sprites/fifo").c_str(), 0600), 0);
    ASSERT_EQ(::symlink("/dev/zero", (dir + "/sprites/zero").c_str()), 0);

    // Names come back relative to the folder asked for, subfolders included, and in sorted order.
    // The empty folder, the pipe and the link add nothing.
    const std::vector<std::string> found = engine::listLocalFiles(dir + "/sprites");
    EXPECT_EQ(found,
              (std::vector<std::string>{"bubble.png", "common/notes.txt", "common/star.png"}));
    // A missing folder and a path that is a file both give an empty list, the same answer as a
    // folder with no files in it.
    EXPECT_TRUE(engine::listLocalFiles(dir + "/missing").empty());
    EXPECT_TRUE(engine::listLocalFiles(dir + "/sprites/bubble.png").empty())
        << "a file is no folder";
    EXPECT_EQ(engine::LocalFiles().list(dir + "/sprites"), found);
}
