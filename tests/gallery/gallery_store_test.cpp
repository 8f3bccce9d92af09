// The gallery file: its byte layout after each operation, the store's refusals and how it
// meets damaged files.

#include "gallery/gallery_store.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "files/bmp_writer.h"
#include "gallery/gallery_file.h"
#include "gallery_fixtures.h"

namespace monopx {
namespace {

using test::dir_entry;
using test::file_bytes;
using test::pattern;
using test::put_file;
using Status = GalleryOutcome::Status;

// Runs the store's actions by name on file_, the gallery path that comes from the base fixture.
// count() and append() check success themselves, so a failure inside them is reported even where
// the caller looks only at the number; call() and read() hand the outcome back for the test to
// judge.
class GalleryStoreTest : public test::GalleryFolder {
  protected:
    // The number and the bitmap go by reference because they carry results as well as input: a
    // count or an append reports through the number, a read fills the bitmap.
    GalleryOutcome call(std::string_view action, std::int16_t& number, MonoBitmap& bitmap) {
        return gallery_store(action, file_, number, bitmap);
    }
    // Starts from -5, which no gallery can hold, so an action that reports success without setting
    // the number shows up in the caller's comparison.
    std::int16_t count() {
        std::int16_t n = -5;
        MonoBitmap unused(1, 1);
        EXPECT_TRUE(call("bildanzahl", n, unused).done());
        return n;
    }
    // Works on a copy because call() takes a non-const bitmap. Returns the number the store gave
    // the new picture, counted from 1.
    std::int16_t append(const MonoBitmap& picture) {
        std::int16_t n = 0;
        MonoBitmap b = picture;
        EXPECT_TRUE(call("schreiben", n, b).done());
        return n;
    }
    // The number is a by-value parameter so that a literal such as read(2, got) can bind to
    // call()'s reference; whatever the store writes to it is dropped.
    GalleryOutcome read(std::int16_t k, MonoBitmap& into) { return call("lesen", k, into); }
};

TEST_F(GalleryStoreTest, MissingFileBecomesAnEmptyGalleryOfEightHundredFFBytes) {
    EXPECT_EQ(count(), 0);
    // 800 bytes are 200 directory entries of 4 bytes each, and four FF bytes read as -1, the mark
    // of a free entry. Counting alone is enough to create the file.
    EXPECT_EQ(file_bytes(file_), std::string(800, '\xFF'));
}

TEST_F(GalleryStoreTest, AppendsPicturesBackToBackBeforeTheDirectory) {
    const MonoBitmap first = pattern(30, 15, 1);
    const MonoBitmap second = pattern(131, 64, 2);
    const std::string b1 = bmp_bytes(first);
    const std::string b2 = bmp_bytes(second);

    EXPECT_EQ(append(first), 1);
    std::string file = file_bytes(file_);
    ASSERT_EQ(file.size(), b1.size() + 800);
    EXPECT_EQ(file.substr(0, b1.size()), b1);  // a viewer of the file shows picture 1
    EXPECT_EQ(dir_entry(file, 0), 0);
    EXPECT_EQ(dir_entry(file, 1), -1);

    EXPECT_EQ(append(second), 2);
    file = file_bytes(file_);
    ASSERT_EQ(file.size(), b1.size() + b2.size() + 800);
    // The second picture starts where the directory stood before, and the directory now follows
    // it. Picture numbers count from 1 but entries from 0, so picture 2 has its offset, b1.size(),
    // in entry 1.
    EXPECT_EQ(file.substr(b1.size(), b2.size()), b2);
    EXPECT_EQ(dir_entry(file, 1), static_cast<std::int32_t>(b1.size()));
    for (int i = 2; i < 200; ++i) {
        ASSERT_EQ(dir_entry(file, i), -1) << i;
    }
    EXPECT_EQ(count(), 2);
}

TEST_F(GalleryStoreTest, ReadsEachPictureBackAsItWasStored) {
    // None of the widths is a multiple of 8, so at one bit per pixel the last byte of a row is
    // only partly used. Everything is stored before the first read, so the earlier pictures are
    // read with others behind them.
    const std::vector<MonoBitmap> pictures = {pattern(30, 15, 1), pattern(1, 1, 2),
                                              pattern(393, 192, 3), pattern(33, 60, 4)};
    for (const MonoBitmap& p : pictures) {
        append(p);
    }
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        MonoBitmap got(1, 1);
        ASSERT_TRUE(read(static_cast<std::int16_t>(i + 1), got).done());
        EXPECT_EQ(got, pictures[i]) << "picture " << i + 1;
    }
}

TEST_F(GalleryStoreTest, DeletingMovesTheLaterPicturesDown) {
    const MonoBitmap p1 = pattern(30, 15, 1), p2 = pattern(40, 20, 2), p3 = pattern(9, 9, 3);
    const std::string b2 = bmp_bytes(p2), b3 = bmp_bytes(p3);
    append(p1);
    append(p2);
    append(p3);
    std::int16_t k = 1;
    MonoBitmap unused(1, 1);
    ASSERT_TRUE(call("löschen", k, unused).done());

    const std::string file = file_bytes(file_);
    // Picture 2 now starts at 0 and picture 3 at b2.size(), so the offsets must move along with
    // the bytes. Comparing the whole file also shows that it shrank by exactly the deleted
    // picture.
    EXPECT_EQ(file, b2 + b3 + directory_bytes({0, static_cast<std::int32_t>(b2.size())}));
    EXPECT_EQ(dir_entry(file, 2), -1);
    MonoBitmap got(1, 1);
    // Numbers close up after a deletion: the former picture 3 answers to 2.
    ASSERT_TRUE(read(2, got).done());
    EXPECT_EQ(got, p3);
}

TEST_F(GalleryStoreTest, DeletingTheLastPictureOnlyCutsTheFile) {
    const MonoBitmap p1 = pattern(30, 15, 1), p2 = pattern(40, 20, 2);
    append(p1);
    append(p2);
    std::int16_t k = 2;
    MonoBitmap unused(1, 1);
    ASSERT_TRUE(call("löschen", k, unused).done());
    // No picture follows the deleted one, so picture 1 keeps its bytes and offset and the
    // directory comes directly after it.
    EXPECT_EQ(file_bytes(file_), bmp_bytes(p1) + directory_bytes({0}));
}

TEST_F(GalleryStoreTest, NumbersOutsideTheGalleryAreRefusedAndChangeNothing) {
    append(pattern(8, 8, 1));
    append(pattern(8, 8, 2));
    const std::string before = file_bytes(file_);
    for (std::string_view action : {"lesen", "löschen"}) {
        // With two pictures stored, 1 and 2 are valid; 0 and 3 are the nearest numbers on either
        // side, and -1 covers the negative ones.
        for (std::int16_t k : {std::int16_t{0}, std::int16_t{3}, std::int16_t{-1}}) {
            MonoBitmap bitmap(1, 1);
            const GalleryOutcome got = call(action, k, bitmap);
            EXPECT_EQ(got.status, Status::Refused) << action << " " << k;
            EXPECT_EQ(got.message, "Diese Bildnummer existiert nicht");
            // A refused action must leave the caller's bitmap as it was.
            EXPECT_EQ(bitmap, MonoBitmap(1, 1));
        }
    }
    EXPECT_EQ(file_bytes(file_), before);
}

TEST_F(GalleryStoreTest, TheHundredAndNinetyNinthPictureIsTheLast) {
    const MonoBitmap small = pattern(1, 1, 0);
    // Stops at the first wrong number, since the checks below need exactly 199 pictures.
    for (int i = 0; i < 199; ++i) {
        ASSERT_EQ(append(small), i + 1);
    }
    const std::string before = file_bytes(file_);
    std::int16_t n = 0;
    MonoBitmap b = small;
    const GalleryOutcome got = call("schreiben", n, b);
    EXPECT_EQ(got.status, Status::Refused);
    EXPECT_EQ(got.message, "Es können nicht mehr als 199 Bilder gespeichert werden");
    EXPECT_EQ(file_bytes(file_), before);
    // Entry 198 belongs to picture 199, which has 198 pictures of equal size before it. Entry 199
    // stays -1: the last of the 200 entries is never given to a picture, which is why the limit is
    // 199.
    EXPECT_EQ(dir_entry(before, 198), static_cast<std::int32_t>(198 * bmp_bytes(small).size()));
    EXPECT_EQ(dir_entry(before, 199), -1);
}

// Files whose directory does not fit their pictures are refused with a message that names
// the file, and stay as they are.
TEST_F(GalleryStoreTest, DamagedFilesAreReportedAndLeftAlone) {
    const std::string picture = bmp_bytes(pattern(8, 8, 1));
    // The offsets 0 to 199 increase and lie within the 200 bytes put before the directory, so the
    // only thing wrong with this file is that no entry is free.
    std::vector<std::int32_t> every_entry_used;
    for (int i = 0; i < 200; ++i) {
        every_entry_used.push_back(i);
    }
    const std::string no_free_entry = std::string(200, 'x') + directory_bytes(every_entry_used);
    // An existing file of zero bytes counts as damaged, unlike a missing one, which becomes an
    // empty gallery. 799 bytes is one short of a directory.
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"empty file", ""},
        {"shorter than the directory", std::string(799, '\xFF')},
        {"offset beyond the pictures", picture + directory_bytes({0, 5000})},
        {"offsets not increasing", picture + picture + directory_bytes({0, 0})},
        {"negative offset", picture + directory_bytes({-7})},
        {"no free entry", no_free_entry},
    };
    for (const auto& c : cases) {
        put_file(file_, c.bytes);
        // Even the count has to check the directory first. The outcome is Failed, not Refused,
        // because the fault lies in the file and not in the number asked for.
        for (std::string_view action : {"bildanzahl", "lesen", "schreiben", "löschen"}) {
            std::int16_t k = 1;
            MonoBitmap bitmap = pattern(4, 4, 0);
            const GalleryOutcome got = call(action, k, bitmap);
            EXPECT_EQ(got.status, Status::Failed) << c.name << " / " << action;
            EXPECT_NE(got.message.find("HP_GAL.BMP"), std::string::npos) << got.message;
        }
        EXPECT_EQ(file_bytes(file_), c.bytes) << c.name;
    }
}

TEST_F(GalleryStoreTest, APictureThatIsNoBitmapIsReportedWhileTheOthersStayReadable) {
    const std::string good = bmp_bytes(pattern(8, 8, 1));
    const std::string junk(40, 'j');
    // The directory itself is sound, with increasing offsets inside the picture data, so the fault
    // appears only when picture 2 is decoded.
    put_file(file_, good + junk + directory_bytes({0, static_cast<std::int32_t>(good.size())}));
    MonoBitmap got(1, 1);
    const GalleryOutcome bad = read(2, got);
    EXPECT_EQ(bad.status, Status::Failed);
    EXPECT_NE(bad.message.find("picture 2"), std::string::npos) << bad.message;
    EXPECT_TRUE(read(1, got).done());
    EXPECT_EQ(got, pattern(8, 8, 1));
    // It can still be deleted.
    std::int16_t k = 2;
    // Deleting goes by the offsets and does not need the picture to be a readable bitmap.
    EXPECT_TRUE(call("löschen", k, got).done());
    EXPECT_EQ(count(), 1);
}

// Two processes append to one gallery at the same time: the lock makes them take turns, so
// every picture of both is kept and readable.
TEST_F(GalleryStoreTest, TwoProcessesAppendingKeepEveryPicture) {
    // Two times 40 pictures stay well below the limit of 199, so no append is refused for lack of
    // room.
    constexpr int kEach = 40;
    pid_t children[2];
    for (int c = 0; c < 2; ++c) {
        children[c] = ::fork();
        ASSERT_GE(children[c], 0);
        // A test failure recorded in the child would stay in the child's memory, so it counts
        // failures and reports them by exit status. Leaving through _exit keeps it from running
        // the rest of the test and the fixture's clean-up.
        if (children[c] == 0) {
            int failures = 0;
            for (int k = 1; k <= kEach; ++k) {
                std::int16_t n = 0;
                MonoBitmap b = pattern(k, c + 1, k);  // width k, height 1 or 2: unique
                failures += gallery_store("schreiben", file_, n, b).done() ? 0 : 1;
            }
            ::_exit(failures == 0 ? 0 : 1);
        }
    }
    // Both children must have ended before the gallery is counted.
    for (pid_t child : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "an append failed";
    }
    ASSERT_EQ(count(), 2 * kEach);
    std::set<std::pair<int, int>> kept;
    for (std::int16_t k = 1; k <= 2 * kEach; ++k) {
        MonoBitmap got(1, 1);
        ASSERT_TRUE(read(k, got).done()) << k;
        // The seed equals the width, so the expected picture can be rebuilt from the size alone,
        // without knowing which process wrote it.
        EXPECT_EQ(got, pattern(got.width(), got.height(), got.width()));
        kept.insert({got.width(), got.height()});
    }
    // The order in which the processes got their turns is open, so the sizes are collected in a
    // set: 80 different ones mean that none was lost or stored twice.
    EXPECT_EQ(kept.size(), static_cast<std::size_t>(2 * kEach));
}

TEST_F(GalleryStoreTest, AFolderInsteadOfTheFileIsAFailureNotACrash) {
    // Puts a folder at the gallery's own path, so the path exists but cannot be used as a file.
    std::filesystem::create_directories(file_);
    std::int16_t n = 0;
    MonoBitmap b = pattern(4, 4, 0);
    for (std::string_view action : {"bildanzahl", "schreiben"}) {
        const GalleryOutcome got = call(action, n, b);
        EXPECT_EQ(got.status, Status::Failed) << action;
        EXPECT_FALSE(got.message.empty());
    }
}

TEST_F(GalleryStoreTest, AMissingFolderIsAFailure) {
    std::int16_t n = 0;
    MonoBitmap b(1, 1);
    // A missing file is created, but a missing parent folder is not.
    const GalleryOutcome got =
        gallery_store("bildanzahl", folder_ / "nowhere" / "HP_GAL.BMP", n, b);
    EXPECT_EQ(got.status, Status::Failed);
}

TEST_F(GalleryStoreTest, AnEmptyPictureIsNotStored) {
    std::int16_t n = 0;
    MonoBitmap empty(0, 0);
    // The count afterwards shows that the failed append left a valid gallery without pictures.
    EXPECT_EQ(call("schreiben", n, empty).status, Status::Failed);
    EXPECT_EQ(count(), 0);
}

TEST_F(GalleryStoreTest, EachActionNameCallsItsTypedAction) {
    // The same steps by name and by action, each on its own gallery, end in the same file.
    const std::filesystem::path typed_file = folder_ / "TYPED.BMP";
    // The order matters, as each step works on what the earlier ones left: after two appends and
    // one deletion a single picture remains, so reading number 5 covers the refused case.
    const struct {
        GalleryAction action;
        const char* name;
        std::int16_t number;
    } steps[] = {
        {GalleryAction::Append, "schreiben", 0}, {GalleryAction::Append, "schreiben", 0},
        {GalleryAction::Count, "bildanzahl", 0}, {GalleryAction::Read, "lesen", 2},
        {GalleryAction::Delete, "löschen", 1},   {GalleryAction::Read, "lesen", 5},
    };
    for (const auto& step : steps) {
        EXPECT_EQ(gallery_action_name(step.action), step.name);
        std::int16_t by_name = step.number;
        std::int16_t by_action = step.number;
        // Both calls start from equal bitmaps, so a difference afterwards comes from the store.
        MonoBitmap named = pattern(9, 5, by_name);
        MonoBitmap typed = named;
        const GalleryOutcome a = call(step.name, by_name, named);
        const GalleryOutcome b = gallery_store(step.action, typed_file, by_action, typed);
        EXPECT_EQ(a.status, b.status) << step.name;
        EXPECT_EQ(by_name, by_action) << step.name;
        EXPECT_EQ(named, typed) << step.name;
        // Compared after each step, so a difference is pinned to the action that caused it.
        EXPECT_EQ(file_bytes(file_), file_bytes(typed_file)) << step.name;
    }
}

}  // namespace
}  // namespace monopx
