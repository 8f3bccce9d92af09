// The gallery panel in the main window, driven through its handlers: adding the marked
// area, dropping thumbnails on the canvas and into the waste basket, scrolling, and the
// messages of the store.

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QToolButton>
#include <memory>
#include <vector>

#include "app/canvas_widget.h"
#include "app/form1.h"
#include "gallery/gallery_store.h"
#include "gallery/thumbnail.h"
#include "support/program_folder.h"
#include "support/recording_dialogs.h"
#include "support/session_test_access.h"
#include "support/window_test_access.h"

namespace monopx {
namespace {

// Runs the window against a gallery file in a temporary folder and compares what its slots show
// with what the file holds. Tests fill the file through gallery_store first and then open the
// window, whose activation reads it; later steps call the drag, drop and click handlers directly.
// Messages land in recording dialogs, so their number and text can be checked. Pictures come from
// a repeating pattern whose width often equals the picture's original number, so a width tells
// which one a slot or the file holds after deletions have renumbered them.
MonoBitmap pattern(int w, int h, int seed) {
    MonoBitmap b(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            b.set_pixel(x, y, (x * 7 + y * 3 + seed) % 5 < 2 ? Colour::Black : Colour::White);
        }
    }
    return b;
}

// Cuts r out as a bitmap of its own, with right and bottom exclusive: {100, 50, 130, 65} gives 30
// x 15 pixels. r must lie inside the source, as nothing is clipped here.
MonoBitmap area(const MonoBitmap& from, Rect r) {
    MonoBitmap out(r.width(), r.height());
    for (int y = 0; y < r.height(); ++y) {
        for (int x = 0; x < r.width(); ++x) {
            out.set_pixel(x, y, from.pixel(r.left + x, r.top + y));
        }
    }
    return out;
}

// The order of the members matters: the last three refer into setting_.dialogs and need setting_
// constructed before them, and form_ comes after setting_ so that the window is destroyed before
// the session and dialogs it was given.
class GalleryWindowTest : public ::testing::Test {
  protected:
    // Leaves the window closed, so that a test can first put pictures, or a damaged file, in
    // place. The German settings decide the texts the tests expect, such as "Bild: 1".
    void SetUp() override {
        ASSERT_TRUE(testing_support::write_german_settings(folder_));
        gallery_file_ = folder_.filePath("HP_GAL.BMP").toStdString();
    }
    void open_window() {
        // The window gets the same folder that gallery_file_ points into, so both sides work on
        // one file.
        form_ = std::make_unique<TForm1>(setting_.session, setting_.dialogs,
                                         program_paths_in(folder_.path().toStdString()));
        // Activation is called by hand; it is the step that creates a missing gallery or reports a
        // damaged one.
        form_->FormActivate();
    }
    void store(const MonoBitmap& picture) {
        std::int16_t n = 0;
        // A copy is needed because gallery_store takes a bitmap it can also fill, as "lesen" does,
        // while the parameter here is const.
        MonoBitmap b = picture;
        ASSERT_TRUE(gallery_store("schreiben", gallery_file_, n, b).done());
    }
    // Asks the file and not the window, so it also notices changes the window has not shown yet.
    // "bildanzahl" returns the count through n.
    std::int16_t stored() {
        std::int16_t n = 0;
        MonoBitmap b(1, 1);
        // EXPECT and not ASSERT: a failing ASSERT returns without a value, which a function with a
        // result does not allow.
        EXPECT_TRUE(gallery_store("bildanzahl", gallery_file_, n, b).done());
        return n;
    }
    // Sets the marking directly instead of dragging, so r is taken as given. Call it with the
    // marking tool off, as its users do, since the button's handler also serves to switch the tool
    // off.
    void mark(Rect r) {
        form_->ui().markierenbutton->setChecked(true);
        form_->markierenbuttonClick();
        SessionTestAccess::marking(WindowTestAccess::session(*form_)).replace_marking(r);
    }
    QStringList labels() const {
        return {form_->ui().Label1->text(), form_->ui().Label2->text(), form_->ui().Label3->text(),
                form_->ui().Label4->text()};
    }

    QTemporaryDir folder_;
    std::filesystem::path gallery_file_;
    testing_support::WindowSetting setting_;
    std::unique_ptr<TForm1> form_;
    testing_support::RecordingDialogs* chooser_ = &setting_.dialogs;
    QStringList& warnings_ = setting_.dialogs.warnings;
    QStringList& information_ = setting_.dialogs.information;
};

TEST_F(GalleryWindowTest, TheFirstActivationCreatesAnEmptyGallery) {
    open_window();
    EXPECT_EQ(stored(), 0);
    EXPECT_FALSE(form_->ui().ScrollBar1->isEnabled());
    EXPECT_EQ(labels(), (QStringList{"Bild: 1", "Bild: 2", "Bild: 3", "Bild: 4"}));
    EXPECT_TRUE(form_->ui().Image1->pixmap().isNull());
    // The three widgets have different types, so they are cast to QWidget to share one list.
    for (QWidget* target :
         {static_cast<QWidget*>(form_->ui().Image), static_cast<QWidget*>(form_->ui().PaintBox1),
          static_cast<QWidget*>(form_->ui().papierkorp)}) {
        EXPECT_TRUE(target->acceptDrops()) << target->objectName().toStdString();
    }
}

TEST_F(GalleryWindowTest, AddingWithoutAMarkingWarnsAndStoresNothing) {
    open_window();
    form_->ingallerybuttonClick();
    ASSERT_EQ(warnings_.size(), 1u);
    EXPECT_EQ(warnings_[0], QString::fromUtf8("Bitte zuerst einen Bereich markieren, der in die "
                                              "Galerie aufgenommen werden soll."));
    EXPECT_EQ(stored(), 0);
}

TEST_F(GalleryWindowTest, TheMarkedAreaIsStoredAtCanvasResolutionAndShown) {
    open_window();
    // Drawn into the enlarged view and not into leer, so the 30 x 15 pixels carry detail that
    // would be lost if the area were stored as 10 x 5 picture pixels.
    Canvas(SessionTestAccess::picture(WindowTestAccess::session(*form_)).Image())
        .copy_rect({30, 30, 60, 45}, pattern(30, 15, 2), {0, 0, 30, 15});
    mark({30, 30, 60, 45});
    form_->ingallerybuttonClick();
    EXPECT_TRUE(warnings_.empty());
    ASSERT_EQ(stored(), 1);
    MonoBitmap got(1, 1);
    // Picture numbers start at 1; got begins as a 1 x 1 placeholder and takes the size of the
    // picture read.
    std::int16_t k = 1;
    ASSERT_TRUE(gallery_store("lesen", gallery_file_, k, got).done());
    EXPECT_EQ(got, pattern(30, 15, 2));
    EXPECT_FALSE(form_->ui().Image1->pixmap().isNull());
    // The thumbnail is fitted into 60 x 60 with its proportions kept: 30 x 15 is doubled to 60 x
    // 30.
    EXPECT_EQ(form_->ui().Image1->size(), QSize(60, 30));
}

TEST_F(GalleryWindowTest, TheFifthPictureEnablesScrollingAndScrollingRenumbers) {
    // Four pictures just fill the four slots; the fifth is added through the window, so that the
    // scroll bar has to react to the button.
    for (int k = 1; k <= 4; ++k) store(pattern(k, 10, k));
    open_window();
    mark({0, 0, 30, 30});
    form_->ingallerybuttonClick();
    EXPECT_TRUE(form_->ui().ScrollBar1->isEnabled());
    // The bar's value is the number in the first slot, so its maximum is the count less three:
    // with five pictures, 5 - 3 = 2.
    EXPECT_EQ(form_->ui().ScrollBar1->maximum(), 2);
    EXPECT_EQ(labels(), (QStringList{"Bild: 1", "Bild: 2", "Bild: 3", "Bild: 4"}));
    form_->ui().ScrollBar1->setValue(2);  // the user scrolls
    EXPECT_EQ(labels(), (QStringList{"Bild: 2", "Bild: 3", "Bild: 4", "Bild: 5"}));
    // Slot 4 now shows picture 5, the 30 x 30 area, enlarged to 60 x 60. Slot 1 shows picture 2,
    // which is 2 x 10 and becomes 12 x 60.
    EXPECT_EQ(form_->ui().Image4->size(), QSize(60, 60));
    EXPECT_EQ(form_->ui().Image1->size(), QSize(12, 60));
}

TEST_F(GalleryWindowTest, ADropWithoutMarkingInsertsMarksAndSwitchesMovingOn) {
    store(pattern(30, 15, 3));
    open_window();
    // The tool has to be off beforehand, or the checks below could not show that the drop switched
    // it on.
    ASSERT_TRUE(form_->ui().Panel1->isHidden());
    EXPECT_TRUE(form_->PaintBox1DragOver(form_->ui().Image1));
    EXPECT_FALSE(form_->PaintBox1DragOver(form_->ui().papierkorp));
    form_->PaintBox1DragDrop(form_->ui().Image1, {100, 50});

    // The drop point becomes the top-left corner and the picture keeps its size: 100 + 30 = 130
    // and 50 + 15 = 65.
    EXPECT_EQ(area(form_->picture().Image(), {100, 50, 130, 65}), pattern(30, 15, 3));
    EXPECT_FALSE(form_->ui().Panel1->isHidden());
    EXPECT_TRUE(form_->ui().markierenbutton->isChecked());
    EXPECT_TRUE(form_->ui().verschiebenbutton->isChecked());
    EXPECT_EQ(form_->ui().verschiebenbutton->palette().color(QPalette::ButtonText),
              QColor(Qt::red));
    EXPECT_EQ(form_->session().marking().markrect(), (Rect{100, 50, 130, 65}));
    EXPECT_EQ(form_->session().clipboard().bildzwischenablage(), pattern(30, 15, 3));
    EXPECT_TRUE(form_->session().document().changed());
    // Undo takes the inserted picture away again.
    form_->RueckaengigClick(form_->ui().Rueckgaengigminus);
    // The canvas was white before the drop, so a count of zero black pixels means it is back in
    // that state.
    EXPECT_EQ(form_->picture().Image().count(Colour::Black), 0);
}

TEST_F(GalleryWindowTest, ADropOntoAMarkingIsStretchedIntoIt) {
    // One black pixel beside a white one makes the stretching visible: in a 60 x 30 marking each
    // becomes a 30 x 30 field, black on the left.
    MonoBitmap two(2, 1);
    two.set_pixel(0, 0, Colour::Black);
    store(two);
    open_window();
    mark({30, 30, 90, 60});
    // The drop point lies outside the marking on purpose; the marking decides where the picture
    // goes.
    form_->PaintBox1DragDrop(form_->ui().Image1, {200, 100});
    EXPECT_EQ(area(form_->picture().Image(), {30, 30, 60, 60}).count(Colour::White), 0);
    // Counted over the whole canvas: exactly the 900 pixels of the left field, so nothing was
    // inserted at (200, 100) as well.
    EXPECT_EQ(form_->picture().Image().count(Colour::Black), 30 * 30);
    EXPECT_EQ(form_->session().marking().markrect(), (Rect{30, 30, 90, 60}));
    EXPECT_TRUE(form_->ui().verschiebenbutton->isChecked());
}

TEST_F(GalleryWindowTest, AnEmptySlotDroppedOnTheCanvasChangesNothing) {
    open_window();
    form_->PaintBox1DragDrop(form_->ui().Image2, {10, 10});
    EXPECT_EQ(form_->picture().Image().count(Colour::Black), 0);
    // The drop must also leave the marking tool off, as there is no inserted block to move.
    EXPECT_TRUE(form_->ui().Panel1->isHidden());
}

TEST_F(GalleryWindowTest, TheWasteBasketDeletesTheSlotsPicture) {
    for (int k = 1; k <= 6; ++k) store(pattern(k, 10, k));
    open_window();
    EXPECT_TRUE(form_->papierkorpDragOver(form_->ui().Image2));
    form_->papierkorpDragDrop(form_->ui().Image2);
    EXPECT_EQ(stored(), 5);
    // Five pictures remain, and 5 - 3 = 2.
    EXPECT_EQ(form_->ui().ScrollBar1->maximum(), 2);
    EXPECT_EQ(labels(), (QStringList{"Bild: 1", "Bild: 2", "Bild: 3", "Bild: 4"}));
    EXPECT_EQ(form_->ui().Image2->size(), QSize(18, 60));  // picture 3, 3 x 10
    EXPECT_TRUE(information_.empty());
}

// Scrolled to the end of a gallery of six, "Bild: 3" goes into the waste basket: afterwards
// every slot's label, thumbnail and picture are those the store holds under the label's
// number, so the next drag deletes the picture the slot shows, and only that one.
TEST_F(GalleryWindowTest, DeletingWhileScrolledToTheEndKeepsLabelsAndThumbnailsInStep) {
    for (int k = 1; k <= 6; ++k) store(pattern(k, 10, k));  // picture k is k x 10
    open_window();
    // Compares the label, the kept bitmap and the thumbnail of the four slots with the picture the
    // file holds under the slot's number. step goes into the messages, since the same checks run
    // three times.
    const auto expect_in_step = [&](const char* step) {
        const QLabel* thumbnails[] = {form_->ui().Image1, form_->ui().Image2, form_->ui().Image3,
                                      form_->ui().Image4};
        for (int k = 0; k < GalleryPanel::kSlots; ++k) {
            const GallerySlot& slot = form_->gallery().gallery_slots[static_cast<std::size_t>(k)];
            EXPECT_EQ(labels()[k], QStringLiteral("Bild: %1").arg(slot.number)) << step;
            // A copy, because gallery_store can write to its number argument and the slot is
            // const.
            std::int16_t number = slot.number;
            MonoBitmap held(1, 1);
            ASSERT_TRUE(gallery_store("lesen", gallery_file_, number, held).done()) << step;
            // Must come before the dereference below: an empty slot has no picture.
            ASSERT_TRUE(slot.picture) << step << ", slot " << k;
            EXPECT_EQ(*slot.picture, held) << step << ", slot " << k;
            const ThumbnailSize size = thumbnail_size(held.width(), held.height());
            EXPECT_EQ(thumbnails[k]->size(), QSize(size.width, size.height)) << step << k;
            // The pixmap keeps the picture's own size and just the label is scaled, so pixmap
            // widths can identify pictures elsewhere in these tests.
            EXPECT_EQ(thumbnails[k]->pixmap().size(), QSize(held.width(), held.height()))
                << step << ", slot " << k;
        }
    };
    form_->ui().ScrollBar1->setValue(2);  // the user scrolls down twice
    // Six pictures give a maximum of 6 - 3 = 3, so this is the end of the range, where a deletion
    // forces the position to move.
    form_->ui().ScrollBar1->setValue(3);
    EXPECT_EQ(labels(), (QStringList{"Bild: 3", "Bild: 4", "Bild: 5", "Bild: 6"}));
    expect_in_step("scrolled");

    form_->papierkorpDragDrop(form_->ui().Image1);  // "Bild: 3"
    EXPECT_EQ(stored(), 5);
    EXPECT_EQ(labels(), (QStringList{"Bild: 2", "Bild: 3", "Bild: 4", "Bild: 5"}));
    // With five pictures left the maximum falls from 3 to 2 and takes the value with it, which is
    // why the first label changes from 3 to 2.
    EXPECT_EQ(form_->ui().ScrollBar1->value(), 2);
    expect_in_step("first delete");
    // The slot labelled "Bild: 3" shows the picture 4 wide, which now holds that number.
    EXPECT_EQ(form_->ui().Image2->pixmap().width(), 4);

    // The file now holds widths 1, 2, 4, 5, 6. Slot 2 carries number 3, so the picture 4 wide has
    // to go; going by the old numbering would remove another one.
    form_->papierkorpDragDrop(form_->ui().Image2);
    EXPECT_EQ(stored(), 4);
    std::vector<int> widths;
    for (std::int16_t n = 1; n <= 4; ++n) {
        MonoBitmap held(1, 1);
        std::int16_t number = n;
        ASSERT_TRUE(gallery_store("lesen", gallery_file_, number, held).done());
        widths.push_back(held.width());
    }
    // The widths name the survivors: 3 went with the first drop and 4 with the second.
    EXPECT_EQ(widths, (std::vector<int>{1, 2, 5, 6}));
    expect_in_step("second delete");
    EXPECT_TRUE(information_.empty());
    EXPECT_TRUE(chooser_->errors.empty());
}

// Another window or process changes the gallery file: a drop first shows the file's state,
// and the waste basket deletes nothing that the slot did not show.
TEST_F(GalleryWindowTest, ADropShowsTheGalleryAsTheFileHoldsItNow) {
    for (int k = 1; k <= 6; ++k) store(pattern(k, 10, k));
    open_window();
    // The slot has to show picture 2 before the file changes, or it would not be out of date at
    // the drop.
    ASSERT_EQ(form_->ui().Image2->pixmap().width(), 2);
    // Deletes through the store directly, so the window hears nothing of it and keeps its old
    // thumbnails.
    const auto delete_elsewhere = [this](std::int16_t number) {
        MonoBitmap unused(1, 1);
        ASSERT_TRUE(gallery_store("löschen", gallery_file_, number, unused).done());
    };
    delete_elsewhere(1);  // "Bild: 2", still showing picture 2, is picture 3 now

    // The file now holds widths 2, 3, 4, 5, 6, so number 2 is the picture 3 wide while the slot
    // still shows the one 2 wide.
    form_->papierkorpDragDrop(form_->ui().Image2);
    EXPECT_EQ(stored(), 5);  // nothing deleted, and the user is told so
    ASSERT_EQ(information_.size(), 1);
    EXPECT_TRUE(information_.at(0).startsWith(QStringLiteral("Die Galerie wurde inzwischen")));
    // Emptied so that the check at the end counts just the messages of the steps that follow.
    information_.clear();
    EXPECT_EQ(form_->ui().Image1->pixmap().width(), 2);  // the file's state is shown
    EXPECT_EQ(form_->ui().Image2->pixmap().width(), 3);
    EXPECT_EQ(form_->ui().ScrollBar1->maximum(), 2);

    form_->papierkorpDragDrop(form_->ui().Image2);  // now the user saw it: picture 3 goes
    EXPECT_EQ(stored(), 4);
    // Without the picture 3 wide the file holds 2, 4, 5, 6, and number 2 is the one 4 wide.
    EXPECT_EQ(form_->ui().Image2->pixmap().width(), 4);

    // A drop on the canvas inserts the picture the user dragged and shows the new state too.
    delete_elsewhere(1);
    // The deletion before this leaves 4, 5, 6. The slot still shows the picture 4 wide although
    // number 2 is now the one 5 wide, so reading the file by number would insert the wrong
    // picture.
    form_->PaintBox1DragDrop(form_->ui().Image2, {0, 0});
    EXPECT_EQ(form_->session().clipboard().bildzwischenablage(), pattern(4, 10, 4));
    EXPECT_EQ(form_->ui().Image1->pixmap().width(), 4);
    EXPECT_EQ(form_->ui().Image2->pixmap().width(), 5);
    // Three pictures fit into four slots, so there is nothing left to scroll.
    EXPECT_FALSE(form_->ui().ScrollBar1->isEnabled());
    EXPECT_TRUE(information_.empty());
    EXPECT_TRUE(chooser_->errors.empty());
}

// A strip one picture pixel high fits to less than half a pixel: its slot keeps a line that
// can still be pressed, or the picture could never be dragged out or into the waste basket.
TEST_F(GalleryWindowTest, AThinStripKeepsAThumbnailThatCanBeGrabbed) {
    // 393 x 3 view pixels are the full width and one picture pixel of height. Fitted to 60 wide,
    // the height is 3 * 60 / 393, about 0.46, which rounds to 0.
    store(pattern(393, 3, 1));
    open_window();
    EXPECT_FALSE(form_->ui().Image1->pixmap().isNull());
    EXPECT_EQ(form_->ui().Image1->width(), 60);
    EXPECT_GE(form_->ui().Image1->height(), 1);
}

TEST_F(GalleryWindowTest, AnEmptySlotInTheWasteBasketGivesTheStoresMessage) {
    store(pattern(5, 5, 1));
    open_window();
    // One picture is stored, so slot 3 is empty and its number has no entry in the file.
    form_->papierkorpDragDrop(form_->ui().Image3);
    ASSERT_EQ(information_.size(), 1u);
    EXPECT_EQ(information_[0], QStringLiteral("Diese Bildnummer existiert nicht"));
    EXPECT_EQ(stored(), 1);
}

TEST_F(GalleryWindowTest, DraggingOverASlotIsRefusedAndHidesTheSlotHintsUntilRelease) {
    open_window();
    // The hint must exist first, or its disappearance during the drag would prove nothing.
    ASSERT_FALSE(form_->ui().Image1->toolTip().isEmpty());
    EXPECT_FALSE(form_->Gallerie_ImageDragOver(form_->ui().Image1));
    EXPECT_TRUE(form_->ui().Image1->toolTip().isEmpty());
    // The release ends the drag and brings the hint back; without it the slots would stay without
    // hints.
    form_->Image1MouseUp();
    EXPECT_FALSE(form_->ui().Image1->toolTip().isEmpty());
}

// A damaged gallery is reported once; the activation that follows the message box does not
// show it again.
TEST_F(GalleryWindowTest, ADamagedGalleryIsReportedOncePerDamage) {
    QFile damaged(QString::fromStdString(gallery_file_.string()));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write("not a gallery");
    // Closing writes the buffered bytes out, so the window finds the damaged content when it opens
    // the file.
    damaged.close();
    open_window();
    // open_window has already activated the window once; this second activation stands for the one
    // after the message box closes.
    form_->FormActivate();
    ASSERT_EQ(chooser_->errors.size(), 1u);
    EXPECT_TRUE(chooser_->errors[0].contains(QStringLiteral("HP_GAL.BMP")));
    // In the window's language (German here).
    EXPECT_TRUE(chooser_->errors[0].contains(QStringLiteral("Galeriedatei ist beschädigt")))
        << chooser_->errors[0].toStdString();
    // A gallery that cannot be read counts as empty in the window, while the file itself stays in
    // place.
    EXPECT_EQ(form_->gallery().gal_count, 0);
    mark({0, 0, 30, 30});
    form_->ingallerybuttonClick();  // the user tries anyway: told again, file untouched
    EXPECT_EQ(chooser_->errors.size(), 2u);
    QFile again(QString::fromStdString(gallery_file_.string()));
    ASSERT_TRUE(again.open(QIODevice::ReadOnly));
    // The bytes must be the same as before: adding a picture may not replace a file that could not
    // be read with a new gallery.
    EXPECT_EQ(again.readAll(), QByteArray("not a gallery"));
}

}  // namespace
}  // namespace monopx
