// The Qt side of the marking: the layer over the canvas, the system clipboard adapter and
// the key field's relay.

#include "edit/qt/marking_layer.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QScreen>
#include <QWindow>

#include "edit/mark_engine.h"
#include "edit/qt/mark_key_relay.h"
#include "edit/qt/qt_clipboard.h"
#include "platform/qt/qt_image.h"

namespace monopx {
namespace {

// The layer is handed pointers to both bitmaps, so they are declared before it: they exist when it
// is built and outlive it. The tests draw straight into them, and the layer has their size, so one
// widget pixel is one view pixel.
class MarkingLayerTest : public ::testing::Test {
  protected:
    MarkingLayerTest() {
        // Black at 0 and 2 with white between them puts both cases of inversion next to each other
        // in the first row.
        view.set_pixel(0, 0, Colour::Black);
        view.set_pixel(2, 0, Colour::Black);
        layer.resize(393, 192);
    }
    MonoBitmap view{393, 192};
    MonoBitmap overlay{393, 192};
    MarkingLayer layer{&view, &overlay, nullptr};
};

TEST_F(MarkingLayerTest, ShowsTheViewWithTheOverlayInverted) {
    overlay.set_pixel(0, 0, Colour::Black);  // black under an inverting pixel: white
    overlay.set_pixel(1, 0, Colour::Black);  // white under it: black
    // The last pixel of the last row, so a composition that stops one short in either direction
    // fails.
    overlay.set_pixel(392, 191, Colour::Black);
    MonoBitmap expected = view;
    expected.set_pixel(0, 0, Colour::White);
    expected.set_pixel(1, 0, Colour::Black);
    expected.set_pixel(392, 191, Colour::Black);
    EXPECT_EQ(to_mono(layer.screen()), expected);
    // screen() is asked for the composed image directly, while grab() goes through the widget's
    // painting; both must give the same pixels.
    EXPECT_EQ(to_mono(layer.grab().toImage()), expected);
}

TEST_F(MarkingLayerTest, PictureRepaintAsksForTheMarkingOnceAtTheNextPaint) {
    int repaints = 0;
    QObject::connect(&layer, &MarkingLayer::repainted, [&] { ++repaints; });
    // grab() renders the widget even though it was never shown, so each call stands for one paint
    // without an event loop.
    layer.grab();  // the first paint is one of the picture
    EXPECT_EQ(repaints, 1);
    layer.grab();
    EXPECT_EQ(repaints, 1);  // an overlay-only repaint
    // Two changes before one paint must be merged: the count goes from 1 to 2, not to 3.
    layer.picture_changed();
    layer.picture_changed();
    EXPECT_EQ(repaints, 1);  // not before the paint
    layer.grab();
    EXPECT_EQ(repaints, 2);
}

TEST_F(MarkingLayerTest, ShownAtOnceTheChangeIsOnTheScreenWithTheMarkingRedrawnFirst) {
    // The receiver of `repainted` draws the marking afresh, as the session does; at once, that
    // comes before the picture change is shown, as at the paint it replaces.
    int repaints = 0;
    QObject::connect(&layer, &MarkingLayer::repainted, [&] {
        ++repaints;
        overlay.set_pixel(10, 10, Colour::Black);
    });
    layer.show();
    // Waits until the window is exposed and its first paint has asked for the marking; otherwise
    // that request could be counted as one caused by the changes below. The limit of 200 rounds
    // makes a window that never appears fail at the assertion instead of hanging.
    for (int i = 0; i < 200 && !(layer.windowHandle()->isExposed() && repaints == 1); ++i) {
        QApplication::processEvents();
    }
    ASSERT_EQ(repaints, 1);
    // Reads the pixels the window already has on the screen. layer.grab() would not do here,
    // because it paints the widget itself and would hide a change that had not yet been shown.
    auto on_screen = [&] {
        return to_mono(
            layer.windowHandle()->screen()->grabWindow(layer.winId(), 0, 0, 393, 192).toImage());
    };
    layer.set_show_at_once(true);
    view.set_pixel(200, 100, Colour::Black);
    layer.picture_changed();
    // No events are processed after picture_changed(), so the signal must have been emitted before
    // that call returned.
    EXPECT_EQ(repaints, 2);
    EXPECT_EQ(on_screen(), to_mono(layer.screen()));  // before any event is processed
    EXPECT_EQ(on_screen().pixel(200, 100), Colour::Black);
    EXPECT_EQ(on_screen().pixel(10, 10), Colour::Black);  // the overlay drawn by the receiver
    // Back in the deferred mode, the view holds the new black pixel, but the screen keeps the old
    // white one until a paint takes place.
    layer.set_show_at_once(false);
    view.set_pixel(201, 100, Colour::Black);
    layer.picture_changed();
    EXPECT_EQ(repaints, 2);  // not before the paint
    EXPECT_EQ(on_screen().pixel(201, 100), Colour::White);
}

TEST_F(MarkingLayerTest, DisabledLetsTheMouseThrough) {
    layer.setEnabled(false);
    // Qt does not set this attribute when a widget is disabled, so the layer has to keep it in
    // step with its enabled state, in both directions.
    EXPECT_TRUE(layer.testAttribute(Qt::WA_TransparentForMouseEvents));
    layer.setEnabled(true);
    EXPECT_FALSE(layer.testAttribute(Qt::WA_TransparentForMouseEvents));
}

TEST_F(MarkingLayerTest, MouseEventsInViewPixels) {
    std::vector<std::pair<MouseButton, Point>> presses;
    std::vector<std::pair<ShiftState, Point>> moves;
    std::vector<std::pair<ShiftState, Point>> releases;
    QObject::connect(&layer, &MarkingLayer::pressed, [&](MouseButton b, ShiftState, Point p) {
        presses.push_back({b, p});
    });
    QObject::connect(&layer, &MarkingLayer::moved, [&](ShiftState s, Point p) {
        moves.push_back({s, p});
    });
    QObject::connect(&layer, &MarkingLayer::released, [&](MouseButton, ShiftState s, Point p) {
        releases.push_back({s, p});
    });
    // sendEvent() delivers before it returns, so the vectors are filled at once. `button` is the
    // one that caused the event and `buttons` are those held after it, which is why a move names
    // no button and a release no longer lists its own.
    auto send = [&](QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons buttons,
                    Qt::KeyboardModifiers modifiers) {
        QMouseEvent event(type, at, layer.mapToGlobal(at), button, buttons, modifiers);
        QApplication::sendEvent(&layer, &event);
    };
    send(QEvent::MouseButtonPress, {30, 12}, Qt::RightButton, Qt::RightButton, {});
    // The point lies outside the 393 x 192 layer and must arrive unclamped, as a drag may leave
    // the layer while the button is held.
    send(QEvent::MouseMove, {-20, 500}, Qt::NoButton, Qt::RightButton, Qt::ControlModifier);
    send(QEvent::MouseButtonRelease, {-20, 500}, Qt::RightButton, Qt::NoButton, {});
    ASSERT_EQ(presses.size(), 1u);
    EXPECT_EQ(presses[0].first, MouseButton::Right);
    EXPECT_EQ(presses[0].second, (Point{30, 12}));
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0].first, (ShiftState{.right = true, .ctrl = true}));
    EXPECT_EQ(moves[0].second, (Point{-20, 500}));
    ASSERT_EQ(releases.size(), 1u);
    // The held buttons are already empty in this event, so the right button can only come from the
    // one that caused it.
    EXPECT_EQ(releases[0].first, ShiftState{.right = true});  // names the released button
}

TEST_F(MarkingLayerTest, CursorsAndHint) {
    layer.set_mark_cursor(MarkCursor::SizeNESW);
    // Qt names the diagonals by their slash: BDiag runs from bottom left to top right, FDiag from
    // top left to bottom right.
    EXPECT_EQ(layer.cursor().shape(), Qt::SizeBDiagCursor);
    layer.set_mark_cursor(MarkCursor::SizeNWSE);
    EXPECT_EQ(layer.cursor().shape(), Qt::SizeFDiagCursor);
    layer.set_mark_cursor(MarkCursor::Default);
    EXPECT_EQ(layer.cursor().shape(), Qt::ArrowCursor);

    layer.setToolTip(QStringLiteral("hint"));
    QHelpEvent help(QEvent::ToolTip, QPoint(5, 5), layer.mapToGlobal(QPoint(5, 5)));
    layer.set_show_hint(false);
    // A true result means the event counts as handled even though the hint is off.
    EXPECT_TRUE(QApplication::sendEvent(&layer, &help));  // swallowed
    EXPECT_EQ(layer.toolTip(), QStringLiteral("hint"));   // the text stays
}

// Works on the real system clipboard and replaces its content. One side of each exchange goes
// through Qt directly, so an error made the same way in both directions of the adapter cannot
// cancel itself out.
TEST(QtClipboard, PicturesGoOutAsImagesAndComeBackInBlackAndWhite) {
    QtClipboard clipboard;
    QGuiApplication::clipboard()->clear();
    EXPECT_FALSE(clipboard.has_bitmap());
    EXPECT_EQ(clipboard.bitmap(), std::nullopt);
    QGuiApplication::clipboard()->setText(QStringLiteral("no picture"));
    EXPECT_FALSE(clipboard.has_bitmap());

    MonoBitmap picture(30, 15);
    picture.set_pixel(3, 4, Colour::Black);
    // The last pixel of a width that is not a multiple of eight: 30 one-bit pixels end inside the
    // fourth byte of a row.
    picture.set_pixel(29, 14, Colour::Black);
    clipboard.set_bitmap(picture);
    ASSERT_TRUE(clipboard.has_bitmap());
    const QImage out = QGuiApplication::clipboard()->image();
    EXPECT_EQ(out.size(), QSize(30, 15));
    EXPECT_EQ(out.pixelColor(3, 4), QColor(Qt::black));
    EXPECT_EQ(out.pixelColor(0, 0), QColor(Qt::white));
    EXPECT_EQ(clipboard.bitmap(), picture);

    // Another program's colour picture: dark parts black, light parts white.
    QImage colour(4, 1, QImage::Format_RGB32);
    // The blue channel alone would judge both colours wrongly, 200 as light and 120 as dark.
    // Weighted as in Qt's qGray(), the first comes to about 58 and the second to about 229,
    // clearly on either side of the middle.
    colour.setPixelColor(0, 0, QColor(20, 40, 200));
    colour.setPixelColor(1, 0, QColor(250, 250, 120));
    colour.setPixelColor(2, 0, QColor(0, 0, 0));
    colour.setPixelColor(3, 0, QColor(255, 255, 255));
    QGuiApplication::clipboard()->setImage(colour);
    const std::optional<MonoBitmap> in = clipboard.bitmap();
    ASSERT_TRUE(in);
    EXPECT_EQ(in->pixel(0, 0), Colour::Black);
    EXPECT_EQ(in->pixel(1, 0), Colour::White);
    EXPECT_EQ(in->pixel(2, 0), Colour::Black);
    EXPECT_EQ(in->pixel(3, 0), Colour::White);
}

TEST(MarkKeyRelay, KeysBecomeVirtualKeysAndShiftBits) {
    QLineEdit field;
    auto* relay = new MarkKeyRelay(&field);
    std::vector<std::pair<std::uint16_t, std::uint8_t>> downs;
    int ups = 0;
    QObject::connect(relay, &MarkKeyRelay::key_down, [&](std::uint16_t k, std::uint8_t s) {
        downs.push_back({k, s});
    });
    QObject::connect(relay, &MarkKeyRelay::key_up, [&] { ++ups; });
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        std::uint16_t vk;
        std::uint8_t shift;
    };
    // The expected numbers are Windows virtual-key codes. The keypad modifier adds no shift bit,
    // and the modifier keys are sent with no modifiers set, so their bit has to come from the key
    // itself.
    const Case cases[] = {
        {Qt::Key_Left, {}, 37, 0},
        {Qt::Key_Up, Qt::ShiftModifier, 38, kShiftBit},
        {Qt::Key_Right, Qt::ControlModifier | Qt::AltModifier, 39, kCtrlBit | kAltBit},
        {Qt::Key_Down, {}, 40, 0},
        {Qt::Key_Plus, Qt::KeypadModifier, 107, 0},
        {Qt::Key_Minus, Qt::KeypadModifier, 109, 0},
        {Qt::Key_Control, {}, 17, kCtrlBit},  // a modifier counts itself at its key-down
        {Qt::Key_Shift, {}, 16, kShiftBit},
        {Qt::Key_Alt, {}, 18, kAltBit},
        {Qt::Key_A, {}, 65, 0},
    };
    for (const Case& c : cases) {
        QKeyEvent event(QEvent::KeyPress, c.key, c.modifiers);
        QApplication::sendEvent(&field, &event);
        // Guards back() against an empty vector. A key lost later still fails, because the last
        // entry then holds the previous case's code and no two cases share one.
        ASSERT_FALSE(downs.empty());
        EXPECT_EQ(downs.back().first, c.vk) << c.key;
        EXPECT_EQ(downs.back().second, c.shift) << c.key;
    }
    EXPECT_EQ(field.text(), QString());
    // The last argument marks the release as auto-repeat. Passing it on would hurt a held key:
    // MarkEngine's key_up() clears key_shift, so Ctrl or Shift would be forgotten while still
    // down.
    QKeyEvent repeat_up(QEvent::KeyRelease, Qt::Key_Left, {}, QString(), true);
    QApplication::sendEvent(&field, &repeat_up);
    EXPECT_EQ(ups, 0);  // auto-repeat sends no key-up
    QKeyEvent up(QEvent::KeyRelease, Qt::Key_Left, {});
    QApplication::sendEvent(&field, &up);
    EXPECT_EQ(ups, 1);
}

}  // namespace
}  // namespace monopx
