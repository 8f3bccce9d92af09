// The panel's slots, numbers and scroll range over a real gallery file, with the store's
// reads counted: moving thumbnails are reused, not read again.

#include "gallery/gallery_panel.h"

#include <gtest/gtest.h>

#include <vector>

#include "gallery_fixtures.h"

namespace monopx {
namespace {

using test::pattern;

class GalleryPanelTest : public test::GalleryFolder {
  protected:
    void SetUp() override {
        test::GalleryFolder::SetUp();
        panel_ = std::make_unique<GalleryPanel>(
            [this](GalleryAction action, std::int16_t& number, MonoBitmap& bitmap) {
                if (action == GalleryAction::Read) {
                    reads_.push_back(number);
                }
                return gallery_store(action, file_, number, bitmap);
            });
    }
    // Stores n pictures of distinct sizes (picture k is k x 10) behind the panel's back.
    void store(int n) {
        for (int k = 1; k <= n; ++k) {
            std::int16_t number = 0;
            MonoBitmap b = picture(k);
            ASSERT_TRUE(gallery_store("schreiben", file_, number, b).done());
        }
    }
    static MonoBitmap picture(int k) { return pattern(k, 10, k); }
    // The picture number each slot shows (0 for empty) and the number it stands for.
    std::vector<int> shown() const {
        std::vector<int> out;
        for (const GallerySlot& s : panel_->gallery_slots) {
            out.push_back(s.picture ? s.picture->width() : 0);
        }
        return out;
    }
    std::vector<int> numbers() const {
        std::vector<int> out;
        for (const GallerySlot& s : panel_->gallery_slots) {
            out.push_back(s.number);
        }
        return out;
    }
    void scroll_to(int position) {
        panel_->scroll.position = position;
        EXPECT_FALSE(panel_->refresh());
    }

    std::unique_ptr<GalleryPanel> panel_;
    std::vector<int> reads_;
};

TEST(Thumbnail, LongerSideBecomesSixty) {
    const struct {
        int w, h;
        ThumbnailSize want;
    } cases[] = {
        {131, 64, {60, 29}}, {30, 30, {60, 60}}, {393, 192, {60, 29}}, {15, 30, {30, 60}},
        {1, 1, {60, 60}},    {120, 1, {60, 0}},  {8, 24, {20, 60}},    {600, 150, {60, 15}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(thumbnail_size(c.w, c.h), c.want) << c.w << " x " << c.h;
    }
}

TEST_F(GalleryPanelTest, FewPicturesFillTheFirstSlotsAndLeaveTheScrollBarOff) {
    store(3);
    EXPECT_FALSE(panel_->start_up_load());
    EXPECT_EQ(panel_->gal_count, 3);
    EXPECT_FALSE(panel_->scroll.enabled);
    EXPECT_EQ(panel_->scroll.maximum, 1);
    EXPECT_EQ(shown(), (std::vector<int>{1, 2, 3, 0}));
    EXPECT_EQ(numbers(), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(panel_->gallery_slots[0].shown, (ThumbnailSize{6, 60}));
}

TEST_F(GalleryPanelTest, TheFifthPictureTurnsTheScrollBarOnWithoutARefresh) {
    store(4);
    panel_->start_up_load();
    reads_.clear();
    EXPECT_FALSE(panel_->add(picture(5)));
    EXPECT_EQ(panel_->gal_count, 5);
    EXPECT_TRUE(panel_->scroll.enabled);
    EXPECT_EQ(panel_->scroll.maximum, 2);
    EXPECT_EQ(shown(), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_TRUE(reads_.empty());
}

TEST_F(GalleryPanelTest, AddingToASmallGalleryShowsTheNewPicture) {
    store(1);
    panel_->start_up_load();
    EXPECT_FALSE(panel_->add(picture(2)));
    EXPECT_EQ(shown(), (std::vector<int>{1, 2, 0, 0}));
}

TEST_F(GalleryPanelTest, ScrollingReadsOnlyThePicturesNotShownBefore) {
    store(9);
    panel_->start_up_load();
    const struct {
        int to;
        std::vector<int> read;
    } steps[] = {
        {2, {5}},           // one down: 2..4 move up a slot
        {4, {6, 7}},        // two down
        {3, {3}},           // one up
        {3, {3, 4, 5, 6}},  // no move: all four read afresh
        {6, {7, 8, 9}},     // picture 6 moves from the last slot to the first
        {1, {1, 2, 3, 4}},  // far: nothing to reuse
    };
    for (const auto& step : steps) {
        reads_.clear();
        scroll_to(step.to);
        EXPECT_EQ(reads_, step.read) << "to " << step.to;
        std::vector<int> want;
        for (int k = 0; k < 4; ++k) want.push_back(step.to + k);
        EXPECT_EQ(shown(), want) << "to " << step.to;
        EXPECT_EQ(numbers(), want) << "to " << step.to;
        EXPECT_EQ(panel_->gal_top, step.to);
    }
}

TEST_F(GalleryPanelTest, DeletingSlotTwoOfSixShowsTheFirstFourAgain) {
    store(6);
    panel_->start_up_load();
    EXPECT_FALSE(panel_->remove(1));
    EXPECT_EQ(panel_->gal_count, 5);
    EXPECT_EQ(panel_->scroll.maximum, 2);
    EXPECT_EQ(shown(), (std::vector<int>{1, 3, 4, 5}));
    EXPECT_EQ(numbers(), (std::vector<int>{1, 2, 3, 4}));
}

// Scrolled to the end of six, a delete lowers the scroll position: the slots that move must
// not keep the thumbnails of the numbers they showed before, or the next delete acts on a
// picture the user did not choose. After every step each slot shows the picture the store
// holds under its number.
TEST_F(GalleryPanelTest, DeletingWhileScrolledToTheEndKeepsThumbnailsAndNumbersInStep) {
    store(6);
    panel_->start_up_load();
    const auto expect_in_step = [&](const char* step) {
        for (const GallerySlot& slot : panel_->gallery_slots) {
            std::int16_t number = slot.number;
            MonoBitmap stored(1, 1);
            if (gallery_store("lesen", file_, number, stored).done()) {
                ASSERT_TRUE(slot.picture) << step << ", number " << slot.number;
                EXPECT_EQ(*slot.picture, stored) << step << ", number " << slot.number;
            } else {
                EXPECT_FALSE(slot.picture) << step << ", number " << slot.number;
            }
        }
    };
    scroll_to(2);
    scroll_to(3);
    expect_in_step("scrolled to the end");
    EXPECT_EQ(shown(), (std::vector<int>{3, 4, 5, 6}));

    EXPECT_FALSE(panel_->remove(0));  // "Bild: 3"
    expect_in_step("first delete");
    EXPECT_EQ(numbers(), (std::vector<int>{2, 3, 4, 5}));
    EXPECT_EQ(shown(), (std::vector<int>{2, 4, 5, 6}));

    EXPECT_FALSE(panel_->remove(1));  // the slot showing the picture 4 wide
    expect_in_step("second delete");
    EXPECT_EQ(shown(), (std::vector<int>{1, 2, 5, 6}));
    EXPECT_EQ(numbers(), (std::vector<int>{1, 2, 3, 4}));
}

TEST_F(GalleryPanelTest, DeletingBelowTheScrollPositionLowersIt) {
    store(5);
    panel_->start_up_load();
    scroll_to(2);
    EXPECT_FALSE(panel_->remove(3));  // picture 5
    EXPECT_EQ(panel_->gal_count, 4);
    EXPECT_FALSE(panel_->scroll.enabled);
    EXPECT_EQ(panel_->scroll.position, 1);
    EXPECT_EQ(shown(), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(numbers(), (std::vector<int>{1, 2, 3, 4}));
}

TEST_F(GalleryPanelTest, AnEmptySlotInTheBasketGivesTheStoresMessage) {
    store(2);
    panel_->start_up_load();
    const auto message = panel_->remove(3);
    ASSERT_TRUE(message);
    EXPECT_EQ(message->message, "Diese Bildnummer existiert nicht");
    EXPECT_EQ(panel_->gal_count, 2);
}

// Every activation loads the panel again: after scrolling, the slots keep showing the
// pictures their numbers say.
TEST_F(GalleryPanelTest, ALaterActivationKeepsPicturesAndNumbersInStep) {
    store(8);
    panel_->start_up_load();
    scroll_to(4);
    EXPECT_FALSE(panel_->start_up_load());
    EXPECT_EQ(shown(), (std::vector<int>{4, 5, 6, 7}));
    EXPECT_EQ(numbers(), (std::vector<int>{4, 5, 6, 7}));
}

// Another window or process changes the file behind the panel's back: the waste basket
// reads the panel afresh and deletes only what the slot showed the user.
TEST_F(GalleryPanelTest, TheWasteBasketDeletesOnlyThePictureTheSlotShowed) {
    const auto delete_behind_the_back = [this](std::int16_t number) {
        MonoBitmap unused(1, 1);
        ASSERT_TRUE(gallery_store("löschen", file_, number, unused).done());
    };
    store(6);
    panel_->start_up_load();
    delete_behind_the_back(1);  // slot 2 ("Bild: 2") still shows picture 2, now number 1
    const std::optional<GalleryOutcome> changed = panel_->remove_as_seen(1);
    ASSERT_TRUE(changed);  // the user is told why nothing happened
    EXPECT_EQ(changed->failure, GalleryFailure::SlotChanged);
    EXPECT_EQ(changed->status, GalleryOutcome::Status::Refused);
    EXPECT_EQ(panel_->gal_count, 5);                     // nothing deleted
    EXPECT_EQ(shown(), (std::vector<int>{2, 3, 4, 5}));  // the new state is shown
    EXPECT_EQ(numbers(), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(panel_->scroll.maximum, 2);

    // Unchanged since: the slot's picture (3 wide) is deleted.
    EXPECT_FALSE(panel_->remove_as_seen(1));
    EXPECT_EQ(shown(), (std::vector<int>{2, 4, 5, 6}));

    // A picture appended elsewhere leaves the slot as it was: the delete goes ahead.
    std::int16_t number = 0;
    MonoBitmap added = picture(9);
    ASSERT_TRUE(gallery_store("schreiben", file_, number, added).done());
    EXPECT_FALSE(panel_->remove_as_seen(0));
    EXPECT_EQ(shown(), (std::vector<int>{4, 5, 6, 9}));
    EXPECT_EQ(panel_->gal_count, 4);
}

TEST_F(GalleryPanelTest, ADamagedFileGivesAnEmptyPanelAndItsMessage) {
    test::put_file(file_, "short");
    const auto message = panel_->start_up_load();
    ASSERT_TRUE(message);
    EXPECT_EQ(message->status, GalleryOutcome::Status::Failed);
    EXPECT_EQ(panel_->gal_count, 0);
    EXPECT_EQ(shown(), (std::vector<int>{0, 0, 0, 0}));
}

}  // namespace
}  // namespace monopx
