// The splash as an X server shows it: the picture handed to the server from the program's
// second connection is the gradient pixel for pixel, with the panel on it. Runs where the
// platform is an X server (tests/smoke/under_x_server.sh starts one); elsewhere it is skipped.

#include <gtest/gtest.h>

#include <QFrame>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QTest>

#include "app/splash/gradient_painter.h"
#include "app/splash/intro.h"
#include "support/patience.h"

namespace monopx {
namespace {

int differing_outside(const QImage& shown, const QImage& want, const QRect& left_out) {
    int differing = 0;
    for (int y = 0; y < want.height(); ++y) {
        for (int x = 0; x < want.width(); ++x) {
            if (!left_out.contains(x, y) && shown.pixel(x, y) != want.pixel(x, y)) {
                ++differing;
            }
        }
    }
    return differing;
}

TEST(SplashOnXServer, TheServerShowsTheGradientAndThePanelWithoutTheProgramPainting) {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        GTEST_SKIP() << "needs an X server";
    }
    QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    TIntro intro;
    intro.show_in_front();
    ASSERT_TRUE(intro.painted_by_server());
    const QImage want = splash_gradient_image(screen->geometry().size());
    const QRect panel = intro.Panel1->geometry();
    // Nothing is painted by the program: no event is let through while the server fills.
    QImage shown;
    int differing = -1;
    const bool gradient_shown = QTest::qWaitFor(
        [&] {
            shown = screen->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
            differing = shown.size() == want.size() ? differing_outside(shown, want, panel) : -1;
            return differing == 0;
        },
        testing_support::kPatience);
    EXPECT_TRUE(gradient_shown) << differing << " pixels differ from the gradient";
    // The panel with its lines, as its labels paint it (SplashWindow tests).
    EXPECT_EQ(shown.copy(panel), intro.panel_picture().convertToFormat(QImage::Format_RGB32));
}

}  // namespace
}  // namespace monopx
