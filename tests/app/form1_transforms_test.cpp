// The Grafik and undo menu items of the main window: each item reaches its transform with the
// right direction, the turned block lands on the system clipboard, and the progress bar and
// hourglass are gone afterwards.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFrame>
#include <QImage>
#include <QProgressBar>
#include <QTemporaryDir>
#include <cstdint>

#include "app/form1.h"
#include "picture/transforms.h"
#include "platform/qt/qt_image.h"

namespace monopx {
namespace {

class Form1TransformsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(folder_.isValid());
        QFile settings(folder_.filePath("MONOPX.ini"));
        ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
        settings.write("[GRUNDEINSTELLUNGEN]\r\nSprache=DEUTSCH\r\nHinweise=EIN\r\n");
        settings.close();
        form_ = std::make_unique<TForm1>(program_paths_in(folder_.path().toStdString()));
        draw_pattern(form_->picture());
        start_ = form_->picture().leer();
    }

    static void draw_pattern(Picture& picture) {
        std::uint32_t state = 77;
        for (int py = 0; py < Picture::kHeight; ++py) {
            for (int px = 0; px < Picture::kWidth; ++px) {
                state = state * 1664525u + 1013904223u;
                picture.leer().set_pixel(px, py,
                                         (state >> 24) % 3 == 0 ? Colour::Black : Colour::White);
            }
        }
        picture.view_from_leer();
    }

    const MonoBitmap& leer() { return form_->picture().leer(); }

    QTemporaryDir folder_;
    std::unique_ptr<TForm1> form_;
    MonoBitmap start_;
};

TEST_F(Form1TransformsTest, MenuItemsPickTheirDirection) {
    struct Case {
        QAction* TForm1::*item;
        int (*to_x)(int px, int py);
        int (*to_y)(int px, int py);
    };
    const Case cases[] = {
        {&TForm1::Horizontalspiegel, [](int px, int) { return 130 - px; },
         [](int, int py) { return py; }},
        {&TForm1::Vertikalspiegeln, [](int px, int) { return px; },
         [](int, int py) { return 63 - py; }},
        {&TForm1::Invertieren1, [](int px, int) { return px; }, [](int, int py) { return py; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((form_.get()->*c.item)->objectName().toStdString());
        draw_pattern(form_->picture());
        (form_.get()->*c.item)->trigger();
        const bool inverted = c.item == &TForm1::Invertieren1;
        for (int py = 0; py < Picture::kHeight; ++py) {
            for (int px = 0; px < Picture::kWidth; ++px) {
                Colour expected = start_.pixel(px, py);
                if (inverted) {
                    expected = expected == Colour::Black ? Colour::White : Colour::Black;
                }
                ASSERT_EQ(leer().pixel(c.to_x(px, py), c.to_y(px, py)), expected);
            }
        }
    }
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(Form1TransformsTest, TurnPutsTheWholeBlockOnTheClipboard) {
    for (QAction* TForm1::*item : {&TForm1::Drehenum_R, &TForm1::Drehenum_l}) {
        const bool clockwise = item == &TForm1::Drehenum_R;
        SCOPED_TRACE(clockwise ? "right" : "left");
        // A turn leaves its block marked; the next one turns the whole picture again.
        if (!form_->Panel1->isHidden()) {
            form_->markierenbuttonClick();
        }
        draw_pattern(form_->picture());
        MonoBitmap von_image(392, 191);
        Canvas(von_image).copy_rect(von_image.bounds(), form_->picture().Image(),
                                    von_image.bounds());
        MonoBitmap expected;
        turn_block(von_image, expected,
                   clockwise ? TurnDirection::Clockwise : TurnDirection::Anticlockwise);

        (form_.get()->*item)->trigger();

        const QImage pasted = QGuiApplication::clipboard()->image();
        ASSERT_FALSE(pasted.isNull());
        EXPECT_EQ(to_mono(pasted), expected);
        EXPECT_FALSE(form_->Prozentanzeige->isVisibleTo(form_.get()));
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        // Clockwise the top-left corner goes to the top-right: picture pixel (0, 0) shows
        // the old (0, 63).
        const Point from = clockwise ? Point{0, 63} : Point{130, 0};
        EXPECT_EQ(leer().pixel(0, 0), start_.pixel(from.x, from.y));
    }
}

TEST_F(Form1TransformsTest, UndoItemsStepBackAndForward) {
    form_->Horizontalspiegel->trigger();
    ASSERT_NE(leer(), start_);
    form_->Rueckgaengigplus->trigger();
    EXPECT_EQ(leer(), start_);
    form_->Rueckgaengigminus->trigger();
    // The slot after the mirror's snapshot holds the white start picture.
    EXPECT_EQ(leer().count(Colour::Black), 0);
    // The moving of a cut-out steps back through the same routine.
    form_->RueckaengigClick(form_->PaintBox1);
    EXPECT_EQ(leer(), start_);
}

}  // namespace
}  // namespace monopx
