#include "files/file_store.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <pthread.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <thread>

#include "support/ended_process.h"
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

// A name as long as the system allows can be written and saved with a backup: the temporary
// names beside it stay within that length.
TEST_F(FileStoreTest, TheLongestFileNamesCanBeWritten) {
    std::string umlauts;
    for (int k = 0; k < 126; ++k) {
        umlauts += "\xC3\xA4";  // ä, two bytes
    }
    for (const std::string& name : {std::string(251, 'a') + ".BMP", "x" + umlauts + ".b"}) {
        ASSERT_EQ(name.size(), 255u);
        ASSERT_FALSE(write_file_atomically(dir_ / name, "one")) << name;
        ASSERT_FALSE(save_with_backup(dir_ / name, "two")) << name;
        EXPECT_EQ(get(dir_ / name), "two");
        EXPECT_EQ(get(backup_name(dir_ / name)), "one");
        EXPECT_EQ(listing().size(), 2u);
        fs::remove(dir_ / name);
        fs::remove(backup_name(dir_ / name));
    }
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

// A process that is killed in the middle of a save: its temporary file stays behind, named by
// the writer with its process id. The child exceeds a file-size limit, which kills it while
// it writes.
fs::path temporary_of_killed_save(const fs::path& folder, const std::string& name) {
    const pid_t child = ::fork();
    if (child == 0) {
        const rlimit no_core{0, 0};
        const rlimit small{16, 16};
        ::setrlimit(RLIMIT_CORE, &no_core);
        ::setrlimit(RLIMIT_FSIZE, &small);
        ::signal(SIGXFSZ, SIG_DFL);
        (void)write_file_atomically(folder / name, std::string(4096, 'x'));
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << status;
    const std::string expected_start = "." + name + ".monopx-" + std::to_string(child) + "-";
    for (const auto& e : fs::directory_iterator(folder)) {
        const std::string found = e.path().filename().string();
        if (found.rfind(expected_start, 0) == 0 && found.size() > expected_start.size() + 4 &&
            found.compare(found.size() - 4, 4, ".tmp") == 0) {
            return e.path();
        }
    }
    ADD_FAILURE() << "the killed save left no temporary file " << expected_start << "*.tmp";
    return {};
}

// The temporary files of saves that were killed are removed by the next write into their
// folder, whatever file that write is for.
TEST_F(FileStoreTest, TemporaryFilesOfKilledSavesAreRemoved) {
    const fs::path left_by_hpg = temporary_of_killed_save(dir_, "y.hpg");
    ASSERT_TRUE(fs::exists(left_by_hpg));
    ASSERT_FALSE(write_file_atomically(dir_ / "other.gro", "new"));
    EXPECT_EQ(listing(), std::vector<std::string>{"other.gro"});

    put(dir_ / "BILD.BMP", "previous");
    const fs::path left_by_bmp = temporary_of_killed_save(dir_, "BILD.BMP");
    ASSERT_TRUE(fs::exists(left_by_bmp));
    ASSERT_FALSE(save_with_backup(dir_ / "BILD.BMP", "current"));
    EXPECT_EQ(listing(), (std::vector<std::string>{"BILD.BAK", "BILD.BMP", "other.gro"}));
}

// Only files this program made and whose writer has ended are removed: files of the user or
// of other programs with names of the same look, another user's, one whose writer still runs
// or still holds it, and anything that is not a regular file stay as they are, however old.
TEST_F(FileStoreTest, TemporaryFilesOfOthersStay) {
    const std::string dead = std::to_string(testing_support::ended_process());
    struct Foreign {
        std::string name;
        const char* whose;
    };
    std::vector<Foreign> foreign = {
        {".notes.2024.tmp", "the user's notes"},
        {".BILD.BMP.7.tmp", "another program's, named like the target's"},
        {".x.hpg.0.tmp", "another program's"},
        {"notes.tmp", "the user's"},
        {".x.hpg.monopx-1-1.tmp", "of a writer that still runs"},
        {".x.hpg.monopx-" + std::to_string(::getpid()) + "-99.tmp", "of this very process"},
        {".held.monopx-" + dead + "-1.tmp", "held by a writer (its lock is taken)"},
        {".x.hpg.monopx-" + dead + "-x.tmp", "not quite this program's name"},
        {"x.hpg.monopx-" + dead + "-1.tmp", "not hidden"},
        {".x.hpg.monopx-9999999999999999999-1.tmp", "named by no process"},
    };
    if (::geteuid() == 0) {
        foreign.push_back({".x.hpg.monopx-" + dead + "-2.tmp", "another user's"});
    }
    const auto hour_ago = fs::file_time_type::clock::now() - std::chrono::hours(1);
    for (const Foreign& f : foreign) {
        put(dir_ / f.name, f.whose);
        fs::last_write_time(dir_ / f.name, hour_ago);
    }
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown((dir_ / foreign.back().name).c_str(), 65534, 65534), 0);
    }
    const std::string folder_name = ".x.hpg.monopx-" + dead + "-3.tmp";
    const std::string link_name = ".x.hpg.monopx-" + dead + "-4.tmp";
    fs::create_directory(dir_ / folder_name);
    fs::create_symlink("notes.tmp", dir_ / link_name);
    const int held = ::open((dir_ / (".held.monopx-" + dead + "-1.tmp")).c_str(), O_RDONLY);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);

    put(dir_ / "BILD.BMP", "previous");
    ASSERT_FALSE(write_file_atomically(dir_ / "x.hpg", "new"));
    ASSERT_FALSE(save_with_backup(dir_ / "BILD.BMP", "current"));
    ::close(held);

    for (const Foreign& f : foreign) {
        EXPECT_EQ(get(dir_ / f.name), f.whose) << f.name << ", " << f.whose;
    }
    EXPECT_TRUE(fs::is_directory(dir_ / folder_name));
    EXPECT_TRUE(fs::is_symlink(dir_ / link_name));
    EXPECT_EQ(listing().size(), foreign.size() + 5);  // and x.hpg, BILD.BMP, BILD.BAK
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

// Saves of one bitmap by two writers at the same moment, round after round, as threads of one
// program and as two programs. Every save must succeed, and after each round the file must be
// one of the round's two pictures, whole, and the backup a whole earlier one, never the file
// itself; no temporary file may be left.
class ConcurrentSaves : public FileStoreTest, public ::testing::WithParamInterface<bool> {};

// What the writers share across a fork: a barrier that starts and ends each round, and what
// went wrong.
struct SharedRounds {
    pthread_barrier_t barrier;
    std::atomic<int> failures;
    char first_failure[256];
};

// A picture-sized content that names its writer and round, so that the file shows whose it is.
std::string content(int writer, int round) {
    std::string bytes = "BM writer " + std::to_string(writer) + " round " + std::to_string(round);
    bytes.resize(9270, static_cast<char>('a' + (writer * 7 + round) % 26));
    return bytes;
}

TEST_P(ConcurrentSaves, AllSucceedAndLeaveWholeFiles) {
    const bool as_processes = GetParam();
    constexpr int kRounds = 600;
    constexpr int kWriters = 2;
    const fs::path file = dir_ / "BILD.BMP";
    put(file, content(9, 0));
    put(dir_ / "BILD.BAK", content(9, 1));

    void* memory = ::mmap(nullptr, sizeof(SharedRounds), PROT_READ | PROT_WRITE,
                          MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(memory, MAP_FAILED);
    auto* shared = new (memory) SharedRounds{};
    pthread_barrierattr_t attribute;
    pthread_barrierattr_init(&attribute);
    pthread_barrierattr_setpshared(&attribute, PTHREAD_PROCESS_SHARED);
    pthread_barrier_init(&shared->barrier, &attribute, kWriters + 1);
    pthread_barrierattr_destroy(&attribute);

    auto writer = [shared, file](int number) {
        for (int round = 0; round < kRounds; ++round) {
            pthread_barrier_wait(&shared->barrier);
            if (auto error = save_with_backup(file, content(number, round))) {
                if (shared->failures.fetch_add(1) == 0) {
                    std::snprintf(shared->first_failure, sizeof shared->first_failure, "%s",
                                  error->message.c_str());
                }
            }
            pthread_barrier_wait(&shared->barrier);
        }
    };
    std::vector<std::thread> threads;
    std::vector<pid_t> children;
    for (int number = 0; number < kWriters; ++number) {
        if (!as_processes) {
            threads.emplace_back(writer, number);
            continue;
        }
        const pid_t child = ::fork();
        if (child == 0) {
            writer(number);
            ::_exit(0);
        }
        children.push_back(child);
    }

    std::string previous = content(9, 0);
    int wrong_rounds = 0;
    for (int round = 0; round < kRounds; ++round) {
        pthread_barrier_wait(&shared->barrier);
        pthread_barrier_wait(&shared->barrier);
        const std::string now = get(file);
        const std::string backup = get(dir_ / "BILD.BAK");
        const bool file_whole = now == content(0, round) || now == content(1, round);
        const bool backup_whole =
            backup != now &&
            (backup == previous || backup == content(0, round) || backup == content(1, round));
        if ((!file_whole || !backup_whole || listing().size() != 2) && wrong_rounds++ == 0) {
            ADD_FAILURE() << "round " << round << ": file \"" << now.substr(0, 24)
                          << "\", backup \"" << backup.substr(0, 24) << "\", " << listing().size()
                          << " files";
        }
        previous = now;
    }
    for (std::thread& t : threads) {
        t.join();
    }
    for (pid_t child : children) {
        int status = 0;
        ::waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }
    EXPECT_EQ(shared->failures.load(), 0)
        << "of " << kRounds * kWriters << " saves; the first: " << shared->first_failure;
    EXPECT_EQ(wrong_rounds, 0) << "of " << kRounds << " rounds";
    pthread_barrier_destroy(&shared->barrier);
    ::munmap(memory, sizeof(SharedRounds));
}

INSTANTIATE_TEST_SUITE_P(FileStore, ConcurrentSaves, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Processes" : "Threads"; });

}  // namespace
}  // namespace monopx
