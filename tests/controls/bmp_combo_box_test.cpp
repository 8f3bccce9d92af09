// The bitmap combo box as a widget: its defaults, how the list measures its items, what an
// item looks like and how the strip numbers of the items are renewed.

#include "controls/qt/bmp_combo_box.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QImage>
#include <QPainter>

namespace monopx {
namespace {

// A strip of `pieces` pieces, 10 x 8 each; piece n is black in column n of its own piece and
// white elsewhere, so the piece an item shows can be told from its pixels.
QImage numbered_strip(int pieces) {
    QImage strip(10 * pieces, 8, QImage::Format_RGB32);
    strip.fill(Qt::white);
    for (int n = 0; n < pieces; ++n) {
        for (int y = 0; y < 8; ++y) {
            strip.setPixel(10 * n + n, y, qRgb(0, 0, 0));
        }
    }
    return strip;
}

// The box as a line-style chooser uses it: font and item height 16, pieces 10 wide.
class BmpComboBoxTest : public ::testing::Test {
  protected:
    void SetUp() override {
        QFont font = box_.font();
        font.setPixelSize(16);
        box_.setFont(font);
        box_.set_item_height(16);
        box_.addItems({"a", "b", "c", "d"});
    }

    // Item `index` drawn into a 97 x 22 image on a brush of `background`.
    QImage draw(int index, QColor background = Qt::white) {
        QImage image(97, 22, QImage::Format_RGB32);
        image.fill(Qt::green);
        QPainter painter(&image);
        painter.setBrush(background);
        painter.setPen(Qt::black);
        painter.setFont(box_.font());
        box_.MeasureItem(index, height_);
        box_.DrawItem(index, QRect(0, 0, 97, 22), QStyle::State_None, painter);
        return image;
    }

    // The piece shown in an image drawn by `draw`, from the column of its black pixels.
    int piece_shown(const QImage& image) {
        const int top = box_.picture_top();
        for (int x = 0; x < 10; ++x) {
            if (qGray(image.pixel(box_.LeftMargin() + x, top + 1)) < 128) {
                return x;
            }
        }
        return -1;
    }

    TBmpComboBox box_;
    int height_ = 16;
};

TEST_F(BmpComboBoxTest, StartsWithoutPictures) {
    TBmpComboBox fresh;
    EXPECT_EQ(fresh.BmpItemWidth(), 0);
    EXPECT_EQ(fresh.LeftMargin(), 4);
    EXPECT_EQ(fresh.TopAndBottomMargin(), 3);
    EXPECT_EQ(fresh.TransparentColor(), QColor(0x80, 0x80, 0x80));
    EXPECT_FALSE(fresh.use_pictures());
    EXPECT_EQ(fresh.picture_top(), 0);
    EXPECT_TRUE(fresh.BitmapStrip().isNull());
    EXPECT_EQ(fresh.item_style(), TBmpComboBox::ItemStyle::OwnerDrawVariable);
}

TEST_F(BmpComboBoxTest, PicturesNeedAStripAndAPieceWidth) {
    box_.setBmpItemWidth(10);
    EXPECT_FALSE(box_.use_pictures()) << "no strip yet";
    box_.setBitmapStrip(numbered_strip(4));
    EXPECT_TRUE(box_.use_pictures());
    box_.setBmpItemWidth(0);
    EXPECT_FALSE(box_.use_pictures());
    box_.setBmpItemWidth(10);
    box_.setBitmapStrip(QImage());
    EXPECT_FALSE(box_.use_pictures()) << "an empty strip";
}

TEST_F(BmpComboBoxTest, TheStripIsACopy) {
    QImage strip = numbered_strip(2);
    box_.setBitmapStrip(strip);
    strip.fill(Qt::black);
    EXPECT_EQ(box_.BitmapStrip().pixel(5, 0), qRgb(255, 255, 255));
}

TEST_F(BmpComboBoxTest, ListMeasuresItemsByFontAndStrip) {
    // Without pictures the list keeps its own item height.
    EXPECT_EQ(box_.measured_item_height(0), 16);
    EXPECT_EQ(box_.picture_top(), 0);

    QImage strip(280, 16, QImage::Format_Mono);
    strip.fill(1);
    box_.setBitmapStrip(strip);
    box_.setBmpItemWidth(70);
    EXPECT_EQ(box_.measured_item_height(0), 22);
    EXPECT_EQ(box_.picture_top(), 3);

    // A font taller than the strip: the font's height plus the margins, the picture centred.
    QFont tall = box_.font();
    tall.setPixelSize(30);
    box_.setFont(tall);
    EXPECT_EQ(box_.measured_item_height(1), 36);
    EXPECT_EQ(box_.picture_top(), 10);

    // The list that drops down asks the same.
    const QModelIndex index = box_.model()->index(2, 0);
    EXPECT_EQ(box_.view()->itemDelegate()->sizeHint(QStyleOptionViewItem(), index).height(), 36);
}

TEST_F(BmpComboBoxTest, ItemShowsItsPieceThenItsText) {
    box_.setBitmapStrip(numbered_strip(4));
    box_.setBmpItemWidth(10);
    const QImage image = draw(0);
    EXPECT_EQ(height_, 22);
    EXPECT_EQ(box_.picture_top(), 7) << "the 8 pixels high picture centred in 22";
    // The brush fills the whole item, the picture sits at (4, 7), 10 x 8.
    EXPECT_EQ(image.pixel(0, 0), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(96, 21), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(4, 7), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(4, 14), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(4, 6), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(4, 15), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(3, 7), qRgb(255, 255, 255));
    // The text "a" starts after the picture and both margins: nothing dark left of x 18.
    bool dark_before_text = false;
    bool dark_text = false;
    for (int y = 0; y < 22; ++y) {
        for (int x = 14; x < 97; ++x) {
            const bool dark = qGray(image.pixel(x, y)) < 128;
            (x < 18 ? dark_before_text : dark_text) |= dark;
        }
    }
    EXPECT_FALSE(dark_before_text);
    EXPECT_TRUE(dark_text);
}

TEST_F(BmpComboBoxTest, MoreItemsThanPiecesShowNoPicture) {
    box_.setBitmapStrip(numbered_strip(2));
    box_.setBmpItemWidth(10);
    draw(0);  // every item carries its number from now on
    EXPECT_EQ(piece_shown(draw(1)), 1);
    const QImage beyond = draw(3);
    EXPECT_EQ(piece_shown(beyond), -1);
    for (int x = 0; x < 18; ++x) {
        for (int y = 0; y < 22; ++y) {
            ASSERT_EQ(beyond.pixel(x, y), qRgb(255, 255, 255)) << x << ", " << y;
        }
    }
}

TEST_F(BmpComboBoxTest, StripNumbersAreRenewedAtEachDrawing) {
    box_.setBitmapStrip(numbered_strip(5));
    box_.setBmpItemWidth(10);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(box_.strip_index(i), 0) << "before the first drawing";
    }
    EXPECT_EQ(piece_shown(draw(2)), 0) << "the first drawing still shows piece 0";
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(box_.strip_index(i), i);
    }
    EXPECT_EQ(piece_shown(draw(2)), 2);

    // An item inserted in front: the first item drawn afterwards keeps its old number ...
    box_.insertItem(0, "new");
    EXPECT_EQ(box_.strip_index(3), 2);
    EXPECT_EQ(piece_shown(draw(3)), 2);
    // ... and right after it every item shows the piece of its position.
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(box_.strip_index(i), i);
    }
    EXPECT_EQ(piece_shown(draw(3)), 3);
}

TEST_F(BmpComboBoxTest, TransparentColourLetsTheBrushShowThrough) {
    QImage strip(10, 8, QImage::Format_RGB32);
    strip.fill(QColor(0x80, 0x80, 0x80));
    strip.setPixel(0, 0, qRgb(0, 0, 0));
    box_.setBitmapStrip(strip);
    box_.setBmpItemWidth(10);
    QImage image = draw(0, Qt::red);
    EXPECT_EQ(image.pixel(4, 7), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(5, 7), qRgb(255, 0, 0)) << "grey is not painted";

    box_.setTransparentColor(Qt::black);
    image = draw(0, Qt::red);
    EXPECT_EQ(image.pixel(4, 7), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(5, 7), qRgb(0x80, 0x80, 0x80));
}

TEST_F(BmpComboBoxTest, ClosedBoxPaintsTheCurrentItem) {
    box_.setBitmapStrip(numbered_strip(4));
    box_.setBmpItemWidth(10);
    box_.resize(97, 22);
    box_.setCurrentIndex(1);
    const QImage shot = box_.grab().toImage();
    EXPECT_EQ(shot.size(), QSize(97, 22));
    // Somewhere in the edit field the picture of piece 1 appears: a black column.
    bool black = false;
    for (int x = 0; x < 40 && !black; ++x) {
        for (int y = 0; y < 22 && !black; ++y) {
            black = shot.pixel(x, y) == qRgb(0, 0, 0);
        }
    }
    EXPECT_TRUE(black);
}

}  // namespace
}  // namespace monopx
