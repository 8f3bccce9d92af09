/*
 * Runs the reading, atomic writing and backup functions on real files in a folder made fresh for
 * each test. The writing functions return an error or nothing, so ASSERT_FALSE means success.
 * Tests set up and inspect files with put and get, which bypass the functions under test, and
 * compare the complete folder listing to catch leftover temporary files or unexpected backups.
 * Permissions, locks, links and a FIFO bring about the cases in which a file must be refused or
 * left alone.
 */
#include "files/file_store.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <sstream>

#include "support/test_folder.h"

namespace monopx {
namespace {

namespace fs = std::filesystem;

class FileStoreTest : public ::testing::Test {
  protected:
    void SetUp() override { dir_ = testing_support::fresh_test_folder("monopx_files"); }
    // remove_all deletes a symbolic link itself and does not follow it, so the looping link of one
    // test is no obstacle.
    void TearDown() override { fs::remove_all(dir_); }

    // The stream is a temporary that closes at the end of the statement, so the content is in the
    // file on return and a time set afterwards is not overwritten.
    static void put(const fs::path& p, const std::string& content) {
        std::ofstream(p, std::ios::binary) << content;
    }
    // A missing file also gives an empty string, so comparing with non-empty content proves that
    // the file exists.
    static std::string get(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Names of everything in the folder, sorted: no temporary file may be left over.
    std::vector<std::string> listing() const {
        // directory_iterator gives no fixed order, hence the sort. Hidden files are included, and
        // the order is by byte: dot names first, then capitals, then small letters.
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir_)) {
            names.push_back(e.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path dir_;
};

TEST_F(FileStoreTest, WritesEveryByteAndLeavesNoTemporaryFile) {
    // The length 6 keeps the zero byte and what follows it; the "\r\n" would reveal any line-end
    // conversion.
    std::string bytes("a\0b\r\nc", 6);
    ASSERT_FALSE(write_file_atomically(dir_ / "x.hpg", bytes));
    EXPECT_EQ(get(dir_ / "x.hpg"), bytes);
    ASSERT_FALSE(write_file_atomically(dir_ / "x.hpg", "new"));
    EXPECT_EQ(get(dir_ / "x.hpg"), "new");
    EXPECT_EQ(listing(), std::vector<std::string>{"x.hpg"});
}

TEST_F(FileStoreTest, ReplacedFileKeepsItsPermissions) {
    put(dir_ / "x.hpg", "old");
    // This is mode 0640. A replacement file created anew would have its own default mode unless
    // the old one were carried over.
    fs::permissions(dir_ / "x.hpg",
                    fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ASSERT_FALSE(write_file_atomically(dir_ / "x.hpg", "new"));
    EXPECT_EQ(fs::status(dir_ / "x.hpg").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST_F(FileStoreTest, FailedWritesNameTheFileAndChangeNothing) {
    // The parent folder does not exist, and a failed write must not create it.
    const auto error = write_file_atomically(dir_ / "missing" / "x.hpg", "data");
    ASSERT_TRUE(error);
    EXPECT_NE(error->message.find("x.hpg"), std::string::npos) << error->message;
    EXPECT_FALSE(fs::exists(dir_ / "missing"));

    // A folder in the place of the target must survive, and the listing below shows that the
    // failed attempt left no temporary file beside it.
    fs::create_directory(dir_ / "folder.hpg");
    ASSERT_TRUE(write_file_atomically(dir_ / "folder.hpg", "data"));
    EXPECT_TRUE(fs::is_directory(dir_ / "folder.hpg"));
    EXPECT_EQ(listing(), std::vector<std::string>{"folder.hpg"});
}

// Temporary files of saves that were killed are removed by the next write into the folder:
// at once those of the file written, the others once they are old. One that a save in
// progress holds (locked) and files of other names stay.
TEST_F(FileStoreTest, StaleTemporaryFilesOfKilledSavesAreRemoved) {
    const auto hour_ago = fs::file_time_type::clock::now() - std::chrono::hours(1);
    // This one is recent but belongs to y.hpg, the file written below, so it goes at once;
    // .BILD.BMP.7.tmp goes because it is an hour old.
    put(dir_ / ".y.hpg.123456.tmp", "half");
    put(dir_ / ".BILD.BMP.7.tmp", "half");
    fs::last_write_time(dir_ / ".BILD.BMP.7.tmp", hour_ago);
    put(dir_ / ".x.hpg.8.tmp", "recent, of another name");
    put(dir_ / ".held.hpg.99.tmp", "in progress");
    fs::last_write_time(dir_ / ".held.hpg.99.tmp", hour_ago);
    put(dir_ / "notes.tmp", "mine");
    // Without a number between the name and ".tmp" this does not match the pattern of temporary
    // files, so it stays in spite of its age.
    put(dir_ / ".x.hpg.tmp", "mine");
    fs::last_write_time(dir_ / ".x.hpg.tmp", hour_ago);
    // flock locks belong to the open file description, so this lock also holds against another
    // open of the file in the same process. It must last until the write has returned; closing the
    // descriptor releases it.
    const int held = ::open((dir_ / ".held.hpg.99.tmp").c_str(), O_RDONLY);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    ASSERT_FALSE(write_file_atomically(dir_ / "y.hpg", "new"));
    ::close(held);
    EXPECT_EQ(listing(), (std::vector<std::string>{".held.hpg.99.tmp", ".x.hpg.8.tmp", ".x.hpg.tmp",
                                                   "notes.tmp", "y.hpg"}));
}

// A write-protected file is not replaced, whoever runs the program; a symbolic link stays a
// link and its target gets the bytes.
TEST_F(FileStoreTest, WriteProtectedFilesStayAndLinksAreWrittenThrough) {
    put(dir_ / "x.hpg", "old");
    // Replacing a file by renaming needs write permission only on the folder, so the file's own
    // mode has to be checked to get this refusal.
    fs::permissions(dir_ / "x.hpg", fs::perms::owner_read | fs::perms::group_read);
    const auto refused = write_file_atomically(dir_ / "x.hpg", "new");
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->kind, FileErrorKind::WriteProtected);
    EXPECT_EQ(refused->message, '"' + (dir_ / "x.hpg").string() + "\": is write-protected");
    EXPECT_EQ(get(dir_ / "x.hpg"), "old");

    fs::create_directory(dir_ / "real");
    put(dir_ / "real" / "y.hpg", "old");
    // A relative target is resolved from the link's folder, here to real/y.hpg below dir_, not
    // from the working directory.
    fs::create_symlink("real/y.hpg", dir_ / "y.hpg");
    ASSERT_FALSE(write_file_atomically(dir_ / "y.hpg", "new"));
    EXPECT_TRUE(fs::is_symlink(dir_ / "y.hpg"));
    EXPECT_EQ(get(dir_ / "real" / "y.hpg"), "new");
    // The link points to itself, so following it never reaches a file and the system's own error
    // text must come through.
    fs::create_symlink("z.hpg", dir_ / "z.hpg");
    const auto loop = write_file_atomically(dir_ / "z.hpg", "new");
    ASSERT_TRUE(loop);
    EXPECT_NE(loop->message.find("Too many levels of symbolic links"), std::string::npos);
}

// Anything but a regular file is refused before it is opened, so a FIFO cannot block.
TEST_F(FileStoreTest, OnlyRegularFilesAreRead) {
    ASSERT_EQ(::mkfifo((dir_ / "pipe.gro").c_str(), 0644), 0);
    // Reading /dev/zero would never end, and /dev/null would pass for an empty file.
    for (const fs::path& odd : {dir_ / "pipe.gro", fs::path("/dev/zero"), fs::path("/dev/null")}) {
        const auto refused = check_input_file(odd);
        ASSERT_TRUE(refused) << odd;
        EXPECT_EQ(refused->kind, FileErrorKind::NotRegularFile) << odd;
        // read_file refuses by itself, so a caller that skips check_input_file is covered too.
        EXPECT_TRUE(std::holds_alternative<FileError>(read_file(odd))) << odd;
    }
    // A folder has a kind of its own, distinct from NotRegularFile.
    EXPECT_EQ(check_input_file(dir_)->kind, FileErrorKind::IsFolder);
    put(dir_ / "ok.gro", "GROB");
    EXPECT_FALSE(check_input_file(dir_ / "ok.gro"));
}

TEST_F(FileStoreTest, ReadFileErrors) {
    auto missing = read_file(dir_ / "nothing.gro");
    ASSERT_TRUE(std::holds_alternative<FileError>(missing));
    EXPECT_NE(std::get<FileError>(missing).message.find("nothing.gro"), std::string::npos);
    auto folder = read_file(dir_);
    EXPECT_TRUE(std::holds_alternative<FileError>(folder));
    // The explicit length keeps the trailing zero byte, which must come back from read_file as
    // well.
    put(dir_ / "a.gro", std::string("GROB\0", 5));
    auto ok = read_file(dir_ / "a.gro");
    ASSERT_TRUE(std::holds_alternative<std::string>(ok));
    EXPECT_EQ(std::get<std::string>(ok), std::string("GROB\0", 5));
}

TEST(BackupName, ReplacesTheLastThreeCharactersOfTheFileName) {
    EXPECT_EQ(backup_name("/a/b/BILD.BMP"), fs::path("/a/b/BILD.BAK"));
    EXPECT_EQ(backup_name("/a/b/bild.gro"), fs::path("/a/b/bild.BAK"));
    EXPECT_EQ(backup_name("/a/b/BILDBMP"), fs::path("/a/b/BILDBAK"));
    // A name shorter than three characters is replaced whole, and the slash before it is not
    // touched.
    EXPECT_EQ(backup_name("/a/b/ab"), fs::path("/a/b/BAK"));
    EXPECT_EQ(backup_name("x.bmp"), fs::path("x.BAK"));
}

TEST_F(FileStoreTest, SaveOfANewFileMakesNoBackup) {
    ASSERT_FALSE(save_with_backup(dir_ / "BILD.BMP", "one"));
    EXPECT_EQ(listing(), std::vector<std::string>{"BILD.BMP"});
}

TEST_F(FileStoreTest, SaveTurnsTheOldFileIntoTheBackupAndDropsTheOlderBackup) {
    // Different contents show which file ended up where: "previous" must move to the backup name
    // and "ancient" must be gone.
    put(dir_ / "BILD.BMP", "previous");
    put(dir_ / "BILD.BAK", "ancient");
    ASSERT_FALSE(save_with_backup(dir_ / "BILD.BMP", "current"));
    EXPECT_EQ(get(dir_ / "BILD.BMP"), "current");
    EXPECT_EQ(get(dir_ / "BILD.BAK"), "previous");
    EXPECT_EQ(listing(), (std::vector<std::string>{"BILD.BAK", "BILD.BMP"}));
}

// The new bytes cannot be written (here: the file is write-protected, so nothing is even
// tried): the file and the older backup both stay, and the message says so.
TEST_F(FileStoreTest, FailedSaveKeepsTheFileAndTheOlderBackup) {
    put(dir_ / "BILD.BMP", "previous");
    put(dir_ / "BILD.BAK", "ancient");
    fs::permissions(dir_ / "BILD.BMP", fs::perms::owner_read);
    const auto error = save_with_backup(dir_ / "BILD.BMP", "current");
    ASSERT_TRUE(error);
    EXPECT_EQ(error->kind, FileErrorKind::WriteProtected);
    // The message joins the reason for the failed write with what became of both files.
    EXPECT_NE(error->message.find("write-protected; the file and its old backup are kept"),
              std::string::npos)
        << error->message;
    EXPECT_EQ(get(dir_ / "BILD.BMP"), "previous");
    EXPECT_EQ(get(dir_ / "BILD.BAK"), "ancient");
    EXPECT_EQ(listing(), (std::vector<std::string>{"BILD.BAK", "BILD.BMP"}));
}

TEST_F(FileStoreTest, AFileThatIsItsOwnBackupIsReplacedNotDeleted) {
    // The backup name of FOO.BAK is FOO.BAK itself, so dropping the older backup first would
    // delete the only copy. The new content simply takes its place and "previous" is not kept.
    put(dir_ / "FOO.BAK", "previous");
    ASSERT_FALSE(save_with_backup(dir_ / "FOO.BAK", "current"));
    EXPECT_EQ(get(dir_ / "FOO.BAK"), "current");
    EXPECT_EQ(listing(), std::vector<std::string>{"FOO.BAK"});
}

}  // namespace
}  // namespace monopx
