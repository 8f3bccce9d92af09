/*
 * Checks how changed rectangles are collected and handed to several independent readers. Writers
 * add rectangles to a DamageLog, and a reader asks with its own DamageMark, which the question
 * moves forward, so the order of adds and questions decides each expected answer. The answer is
 * one box or a DamageArea of separate parts, and it falls back to the whole area passed in when
 * the log cannot tell. The last test drives the same log through MonoBitmap's writes.
 */
#include "platform/damage_log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/mono_bitmap.h"

namespace monopx {
namespace {

// Has to equal the bounds of the 40 x 30 bitmap in the last test, where it stands for damage to
// the whole bitmap.
constexpr Rect kAll{0, 0, 40, 30};

TEST(DamageLog, EachReaderIsToldWhatChangedSinceItsOwnLastQuestion) {
    DamageLog log;
    DamageMark a;
    DamageMark b;
    // A reader's first question cannot be answered from the log: everything.
    EXPECT_EQ(log.changed_since(a, kAll), kAll);
    EXPECT_EQ(log.changed_since(b, kAll), kAll);
    EXPECT_TRUE(log.changed_since(a, kAll).is_empty());

    log.add(Rect{2, 3, 4, 5});
    EXPECT_EQ(log.changed_since(a, kAll), (Rect{2, 3, 4, 5}));
    log.add(Rect{10, 1, 12, 2});
    log.add(Rect{});  // adds nothing
    // Reader a has already taken the first rectangle and gets only the second. For b the two are
    // united edge by edge: left 2, top 1, right 12, bottom 5.
    EXPECT_EQ(log.changed_since(a, kAll), (Rect{10, 1, 12, 2}));
    // b has not asked since both changes: it is told about both.
    EXPECT_EQ(log.changed_since(b, kAll), (Rect{2, 1, 12, 5}));
    EXPECT_TRUE(log.changed_since(a, kAll).is_empty());
    EXPECT_TRUE(log.changed_since(b, kAll).is_empty());
}

TEST(DamageLog, AReaderFarBehindOrOfAnotherLogGetsEverything) {
    DamageLog log;
    DamageMark slow;
    DamageMark fast;
    // This question gives slow a valid mark; without it, the final answer of everything would only
    // show the rule for a first question.
    log.changed_since(slow, kAll);
    log.changed_since(fast, kAll);
    for (int i = 0; i < 20; ++i) {
        log.add(Rect{i, 0, i + 1, 1});
        EXPECT_EQ(log.changed_since(fast, kAll), (Rect{i, 0, i + 1, 1}));
    }
    // Slow is now 20 answered changes behind, more than the log keeps apart, so it gets the whole
    // area and not the exact union {0, 0, 20, 1}.
    EXPECT_EQ(log.changed_since(slow, kAll), kAll);

    DamageLog other;
    EXPECT_EQ(other.changed_since(fast, kAll), kAll);
    // A renewed log (new pixels throughout) is another log to its readers.
    log.renew();
    // The question before brought slow up to date, so without the renewal this answer would be
    // empty.
    EXPECT_EQ(log.changed_since(slow, kAll), kAll);
}

bool holds(const DamageArea& area, const Rect& r) {
    // Uniting a part with r leaves it unchanged only if r lies wholly within it; a rectangle
    // covered by two parts together does not count.
    return std::any_of(area.begin(), area.end(),
                       [&](const Rect& part) { return part.united(r) == part; });
}

TEST(DamageArea, RectanglesOfTheSameBandsJoinOthersStayApartTooManyCollapse) {
    DamageArea area;
    area.add(Rect{0, 0, 5, 3});
    // Bottom edges are exclusive: bottom 8 means the last row is 7, so this stays within the first
    // band.
    area.add(Rect{10, 2, 12, 8});  // rows 0..7 too: the same band
    area.add(Rect{});              // adds nothing
    ASSERT_EQ(area.end() - area.begin(), 1);
    EXPECT_EQ(*area.begin(), (Rect{0, 0, 12, 8}));
    area.add(Rect{3, 8, 6, 9});   // the next band
    area.add(Rect{0, 5, 2, 12});  // both bands: a part of its own
    EXPECT_EQ(area.end() - area.begin(), 3);
    EXPECT_TRUE(holds(area, Rect{3, 8, 6, 9}));
    EXPECT_TRUE(holds(area, Rect{0, 5, 2, 12}));
    EXPECT_EQ(area.bounding(), (Rect{0, 0, 12, 12}));

    // One pixel in each of many bands: past kParts parts everything becomes one box, which
    // still holds every rectangle added.
    DamageArea many;
    std::vector<Rect> added;
    // Runs kParts + 1 times: the count grows to kParts, and the one rectangle beyond that leaves a
    // single part.
    for (int band = 0; band <= DamageArea::kParts; ++band) {
        added.push_back(
            Rect{band, band * DamageArea::kBandRows, band + 1, band * DamageArea::kBandRows + 1});
        many.add(added.back());
        EXPECT_EQ(many.end() - many.begin(), band < DamageArea::kParts ? band + 1 : 1);
    }
    for (const Rect& r : added) {
        EXPECT_TRUE(holds(many, r));
    }
    many.clear();
    EXPECT_TRUE(many.is_empty());
    EXPECT_TRUE(many.bounding().is_empty());
}

TEST(DamageLog, AReaderInStepGetsTheStaircaseOneThatLagsItsBox) {
    DamageLog log;
    DamageMark in_step;
    DamageMark lagging;
    log.changed_parts_since(in_step, kAll);
    log.changed_parts_since(lagging, kAll);
    const Rect staircase[] = {{0, 0, 4, 8}, {4, 8, 8, 16}, {8, 16, 12, 24}};
    for (const Rect& r : staircase) {
        log.add(r);
    }
    const DamageArea now = log.changed_parts_since(in_step, kAll);
    ASSERT_EQ(now.end() - now.begin(), 3);
    for (const Rect& r : staircase) {
        EXPECT_TRUE(holds(now, r));
    }
    // Added after in_step's question, so it is apart from the staircase's epoch: in_step is told
    // of this pixel alone, while lagging still needs both.
    log.add(Rect{20, 0, 21, 1});
    const DamageArea later = log.changed_parts_since(lagging, kAll);
    EXPECT_TRUE(holds(later, Rect{0, 0, 12, 24}));  // the closed epoch as its box
    EXPECT_TRUE(holds(later, Rect{20, 0, 21, 1}));
    EXPECT_EQ(log.changed_since(in_step, kAll), (Rect{20, 0, 21, 1}));
}

TEST(DamageLog, BitmapWritesRecordWhatTheyMayChange) {
    MonoBitmap bitmap(40, 30);
    DamageMark reader;
    // Uses up the answer of everything that a first question gets, so that the cases below see
    // exact damage.
    bitmap.changed_since(reader);
    struct Case {
        const char* what;
        void (*write)(MonoBitmap&);
        Rect damage;
    };
    // The cases share one bitmap and one reader and run in order; the question after each write
    // clears the way for the next. A writable row counts as changed in full, since the log cannot
    // see which pixels are written through the pointer.
    const Case cases[] = {
        {"set_pixel", [](MonoBitmap& b) { b.set_pixel(5, 7, Colour::Black); }, {5, 7, 6, 8}},
        {"set_pixel_clipped outside",
         [](MonoBitmap& b) { b.set_pixel_clipped(-1, 3, Colour::Black); },
         {}},
        {"writable row", [](MonoBitmap& b) { b.row(9)[3] = 0; }, {0, 9, 40, 10}},
        {"add_damage clipped",
         [](MonoBitmap& b) {
             b.add_damage(Rect{-5, 28, 3, 90});
         },
         {0, 28, 3, 30}},
        {"fill", [](MonoBitmap& b) { b.fill(Colour::White); }, kAll},
        {"reset", [](MonoBitmap& b) { b.reset(40, 30); }, kAll},
        {"assignment", [](MonoBitmap& b) { b = MonoBitmap(40, 30, Colour::Black); }, kAll},
        {"reading changes nothing",
         [](MonoBitmap& b) {
             // The const reference picks the read-only row; calling row on b itself would record
             // the row as damage.
             const MonoBitmap& read = b;
             (void)read.row(4);
             (void)read.pixel(1, 1);
         },
         {}},
    };
    for (const Case& c : cases) {
        c.write(bitmap);
        const Rect got = bitmap.changed_since(reader);
        if (c.damage.is_empty()) {
            EXPECT_TRUE(got.is_empty()) << c.what;
        } else {
            EXPECT_EQ(got, c.damage) << c.what;
        }
    }
    // The log is bookkeeping, not content.
    MonoBitmap copy = bitmap;
    // Writes back the colour already there, so the copy's log gains an entry while its pixels stay
    // equal.
    copy.set_pixel(0, 0, bitmap.pixel(0, 0));
    EXPECT_EQ(copy, bitmap);
}

}  // namespace
}  // namespace monopx
