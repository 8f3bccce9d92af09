// The document: what a file holds and whether it changed since it was opened or saved.

#include "session/document.h"

#include <gtest/gtest.h>

namespace monopx {
namespace {

TEST(DocumentTest, ANewDocumentIsUnchangedWhiteAndBelongsToNoFile) {
    const Document document;
    EXPECT_FALSE(document.changed());
    EXPECT_EQ(document.file_name(), "");
    EXPECT_EQ(document.picture().Image().count(Colour::Black), 0);
    EXPECT_EQ(document.undo_ring().undo_cursor(), 1);
}

TEST(DocumentTest, AReplacedPictureShowsEnlargedAndCountsAsOneChangeUntilCleared) {
    Document document;
    MonoBitmap leer(Picture::kWidth, Picture::kHeight, Colour::White);
    leer.set_pixel(130, 63, Colour::Black);
    document.replace(leer);
    EXPECT_EQ(document.picture().leer(), leer);
    EXPECT_EQ(document.picture().Image().count(Colour::Black), 9);
    EXPECT_EQ(document.picture().Image().pixel(392, 191), Colour::Black);

    // The change is noted once; the same view again is no new change.
    EXPECT_TRUE(document.note_changes());
    EXPECT_TRUE(document.changed());
    EXPECT_FALSE(document.note_changes());
    EXPECT_TRUE(document.changed());

    // Saved: unchanged, and later changes are measured from the saved view.
    document.clear_changed();
    EXPECT_FALSE(document.changed());
    EXPECT_FALSE(document.note_changes());
    document.replace(MonoBitmap(Picture::kWidth, Picture::kHeight, Colour::White));
    EXPECT_TRUE(document.note_changes());

    // A picture opened and cleared before any event noted it is no change either.
    document.replace(leer);
    document.clear_changed();
    EXPECT_FALSE(document.note_changes());
    EXPECT_FALSE(document.changed());
}

}  // namespace
}  // namespace monopx
