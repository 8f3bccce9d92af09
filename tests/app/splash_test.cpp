// The start-up splash: the angular gradient's plan, its picture on a 640 x 480 screen, the
// centred panel and the window itself.

#include <gtest/gtest.h>

#include <QApplication>
#include <QColor>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QRegion>
#include <QScreen>
#include <QTest>
#include <cmath>
#include <memory>
#include <numbers>
#include <set>
#include <thread>

#include "app/hourglass_cursor.h"
#include "app/splash/gradient.h"
#include "app/splash/gradient_painter.h"
#include "app/splash/gradient_view.h"
#include "app/splash/intro.h"
#include "app/splash/panel_lines.h"
#include "app/splash/splash_retirer.h"
#include "platform/rounding.h"
#include "support/patience.h"

namespace monopx {
namespace {

constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kYellow{255, 255, 0};

Rgb rgb_at(const QImage& image, int x, int y) {
    const QColor c = image.pixelColor(x, y);
    return Rgb{static_cast<std::uint8_t>(c.red()), static_cast<std::uint8_t>(c.green()),
               static_cast<std::uint8_t>(c.blue())};
}

TEST(SplashGradient, ColourTableRunsFromBlackToYellowRoundingHalvesToEven) {
    const GradientPlan plan = fuelle_verlauf(Rect{0, 0, 640, 480}, kBlack, kYellow, 100);
    ASSERT_EQ(plan.steps, 100);
    ASSERT_EQ(plan.colours.size(), 101u);
    EXPECT_EQ(plan.colours[0], kBlack);
    EXPECT_EQ(plan.colours[1], (Rgb{3, 3, 0}));       // 2.55
    EXPECT_EQ(plan.colours[50], (Rgb{128, 128, 0}));  // 127.5 goes to the even 128
    EXPECT_EQ(plan.colours[100], kYellow);
    // Halves go to the even neighbour in every channel: 1.5 -> 2, 2.5 -> 2, 127.5 -> 128.
    const std::vector<Rgb> quarter = colour_table(Rgb{1, 0, 255}, Rgb{3, 5, 0}, 4);
    EXPECT_EQ(quarter[1], (Rgb{2, 1, 191}));  // 1.5, 1.25, 191.25
    EXPECT_EQ(quarter[2], (Rgb{2, 2, 128}));  // 2, 2.5, 127.5
}

TEST(SplashGradient, RadiusCentreAndWedgesOnA640By480Screen) {
    const GradientPlan plan = fuelle_verlauf(Rect{0, 0, 640, 480}, kBlack, kYellow, 100);
    EXPECT_EQ(plan.radius, 905);  // the square root of 2 x 640 x 640, rounded
    EXPECT_EQ(plan.centre, (Point{320, 240}));
    ASSERT_EQ(plan.wedges.size(), 200u);
    // The first wedge starts at angle 0 on the right; the last one ends at the far left.
    EXPECT_EQ(plan.wedges[0].triangle.b, (Point{1225, 240}));
    EXPECT_EQ(plan.wedges[0].colour_index, 1);
    EXPECT_EQ(plan.wedges[198].triangle.c, (Point{320 - 905, 240}));
    EXPECT_EQ(plan.wedges[198].colour_index, 100);
    // Halfway round the point is straight above the centre, and its mirror straight below.
    EXPECT_EQ(plan.wedges[2 * 49].triangle.c, (Point{320, 240 - 905}));
    EXPECT_EQ(plan.wedges[2 * 49 + 1].triangle.c, (Point{320, 240 + 905}));
    // Each product is rounded before it is added: cos(pi / 100) x 905 = 904.55 -> 905.
    EXPECT_EQ(plan.wedges[0].triangle.c, (Point{320 + 905, 240 - 28}));
    for (std::size_t k = 0; k + 1 < plan.wedges.size(); k += 2) {
        const Triangle& up = plan.wedges[k].triangle;
        const Triangle& down = plan.wedges[k + 1].triangle;
        EXPECT_EQ(up.a, plan.centre);
        EXPECT_EQ(down.c, (Point{up.c.x, 2 * plan.centre.y - up.c.y}));
        EXPECT_EQ(plan.wedges[k].colour_index, plan.wedges[k + 1].colour_index);
    }
}

TEST(SplashGradient, CentreOfAnOddBoxRoundsHalvesToEven) {
    // 641 / 2 = 320.5 -> 320; 10 + 481 / 2 = 250.5 -> 250; 3 + 5 / 2 = 5.5 -> 6.
    EXPECT_EQ(fuelle_verlauf(Rect{0, 10, 641, 491}, kBlack, kYellow, 100).centre,
              (Point{320, 250}));
    EXPECT_EQ(fuelle_verlauf(Rect{3, 3, 8, 8}, kBlack, kYellow, 100).centre, (Point{6, 6}));
    // The taller side sets the radius: sqrt(2) x 300 = 424.26.
    EXPECT_EQ(fuelle_verlauf(Rect{0, 0, 100, 300}, kBlack, kYellow, 100).radius, 424);
}

TEST(SplashGradient, StepCountBelowThreeIsRaisedToThree) {
    for (const std::uint8_t steps : {0, 1, 2, 3}) {
        SCOPED_TRACE(steps);
        const GradientPlan plan = fuelle_verlauf(Rect{0, 0, 640, 480}, kBlack, kYellow, steps);
        EXPECT_EQ(plan.steps, 3);
        ASSERT_EQ(plan.colours.size(), 4u);
        EXPECT_EQ(plan.colours[1], (Rgb{85, 85, 0}));
        EXPECT_EQ(plan.colours[3], kYellow);
        EXPECT_EQ(plan.wedges.size(), 6u);
    }
    EXPECT_EQ(fuelle_verlauf(Rect{0, 0, 640, 480}, kBlack, kYellow, 255).colours.size(), 256u);
}

// The rim directions are worked out without the maths library; the library is the reference.
TEST(SplashGradient, RimDirectionsAreTheMathsLibrarysToTheLastPlace) {
    const auto within_one_place = [](double mine, double library) {
        return mine == library || std::nextafter(mine, library) == library;
    };
    for (int steps = 3; steps <= 255; ++steps) {
        for (int i = 0; i <= steps; ++i) {
            SCOPED_TRACE(testing::Message() << i << " of " << steps);
            const double angle = i * std::numbers::pi / steps;
            const RimDirection d = rim_direction(i, steps);
            EXPECT_PRED2(within_one_place, d.cos, std::cos(angle));
            EXPECT_PRED2(within_one_place, d.sin, std::sin(angle));
        }
    }
    // Both ends of the half circle, and its top, where a long double's pi / 2 alone would
    // leave the cosine wrong from its fourth digit.
    EXPECT_EQ(rim_direction(0, 100).cos, 1.0);
    EXPECT_EQ(rim_direction(0, 100).sin, 0.0);
    EXPECT_EQ(rim_direction(100, 100).cos, -1.0);
    EXPECT_EQ(rim_direction(100, 100).sin, std::sin(std::numbers::pi));
    EXPECT_EQ(rim_direction(50, 100).cos, std::cos(50 * std::numbers::pi / 100));
}

TEST(SplashGradient, RimPointsAreThoseOfTheMathsLibraryForEveryRadius) {
    // The splash's 100 steps at every radius up to that of a 32767-pixel screen; any step
    // count at the radii of screens up to 4K.
    const auto check = [](int steps, int largest_radius) {
        for (int i = 1; i <= steps; ++i) {
            const double angle = i * std::numbers::pi / steps;
            const double cos_angle = std::cos(angle);
            const double sin_angle = std::sin(angle);
            const RimDirection d = rim_direction(i, steps);
            if (d.cos == cos_angle && d.sin == sin_angle) {
                continue;
            }
            for (int r = 1; r <= largest_radius; ++r) {
                ASSERT_EQ(round_half_even(r * d.cos), round_half_even(r * cos_angle))
                    << i << " of " << steps << " at radius " << r;
                ASSERT_EQ(round_half_even(r * d.sin), round_half_even(r * sin_angle))
                    << i << " of " << steps << " at radius " << r;
            }
        }
    };
    check(100, 46341);
    for (int steps = 3; steps <= 255; ++steps) {
        check(steps, 5431);
    }
}

TEST(SplashPanel, ScreenCenterKeepsTheSizeAndCentresTheRectangle) {
    struct Case {
        Rect given;
        ScreenSize screen;
        Rect expected;
    };
    const Case cases[] = {
        {{56, 80, 56 + 313, 80 + 89}, {640, 480}, {164, 196, 164 + 313, 196 + 89}},
        {{0, 0, 313, 89}, {1920, 1080}, {804, 496, 804 + 313, 496 + 89}},
        // Odd sizes: 7 div 2 = 3, 5 div 2 = 2, 11 div 2 = 5.
        {{-4, 9, 3, 14}, {11, 11}, {2, 3, 9, 8}},
        // A rectangle larger than the screen lies partly off it.
        {{0, 0, 800, 700}, {640, 480}, {-80, -110, 720, 590}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(rechteck_aktion("screen_center", c.given, c.screen), c.expected);
    }
    // The name is compared exactly; anything else leaves the rectangle alone.
    const Rect panel{56, 80, 369, 169};
    EXPECT_EQ(rechteck_aktion("Screen_Center", panel, {640, 480}), panel);
    EXPECT_EQ(rechteck_aktion("", panel, {640, 480}), panel);
}

// A plain reference: the wedges whose triangle holds the pixel's centre strictly inside.
std::vector<int> wedges_holding(const GradientPlan& plan, double x, double y) {
    auto side = [](Point a, Point b, double px, double py) {
        return (b.x - a.x) * (py - a.y) - (b.y - a.y) * (px - a.x);
    };
    std::vector<int> found;
    for (const GradientWedge& w : plan.wedges) {
        const Triangle& t = w.triangle;
        const double s1 = side(t.a, t.b, x, y);
        const double s2 = side(t.b, t.c, x, y);
        const double s3 = side(t.c, t.a, x, y);
        if ((s1 > 0 && s2 > 0 && s3 > 0) || (s1 < 0 && s2 < 0 && s3 < 0)) {
            found.push_back(w.colour_index);
        }
    }
    return found;
}

TEST(SplashGradient, RowsAgreeWithTheTrianglesTheyFill) {
    struct Case {
        Rect box;
        std::uint8_t steps;
    };
    for (const Case& c :
         {Case{{0, 0, 160, 120}, 100}, Case{{5, 3, 102, 64}, 7}, Case{{0, 0, 31, 200}, 255}}) {
        const GradientPlan plan = fuelle_verlauf(c.box, kBlack, kYellow, c.steps);
        std::vector<std::uint8_t> row(static_cast<std::size_t>(c.box.width()));
        int checked = 0;
        for (int y = c.box.top; y < c.box.bottom; ++y) {
            gradient_row(plan, y, c.box.left, row);
            for (int x = c.box.left; x < c.box.right; ++x) {
                const std::vector<int> holders = wedges_holding(plan, x + 0.5, y + 0.5);
                const int got = row[static_cast<std::size_t>(x - c.box.left)];
                ASSERT_GE(got, 1);
                ASSERT_LE(got, plan.steps);
                if (holders.size() == 1) {  // not on a boundary between two wedges
                    ASSERT_EQ(got, holders[0]) << x << "," << y;
                    ++checked;
                }
            }
        }
        EXPECT_GT(checked, c.box.width() * c.box.height() * 9 / 10);
    }
}

TEST(SplashGradient, RunsAreThoseOfTheFirstRayClockwiseOfEachPixel) {
    // Each pixel takes the first wedge k (1..steps) whose far ray k has the pixel's centre at
    // or clockwise of it; the rows are filled run by run and must come out the same.
    struct Case {
        Rect box;
        std::uint8_t steps;
        int left;  // where the rows start, also outside the box
    };
    for (const Case& c : {Case{{0, 0, 160, 120}, 100, 0}, Case{{5, 3, 102, 64}, 7, -9},
                          Case{{0, 0, 31, 200}, 255, 0}, Case{{0, 0, 1, 1}, 3, -2},
                          Case{{0, 0, 1920, 1080}, 100, 0}}) {
        const GradientPlan plan = fuelle_verlauf(c.box, kBlack, kYellow, c.steps);
        const GradientRaster raster(plan);
        std::vector<Point> rays{{plan.wedges[0].triangle.b.x - plan.centre.x, 0}};
        for (std::size_t k = 0; k < plan.wedges.size(); k += 2) {
            rays.push_back(Point{plan.wedges[k].triangle.c.x - plan.centre.x,
                                 plan.centre.y - plan.wedges[k].triangle.c.y});
        }
        const int width = c.box.width() + 20;
        std::vector<std::uint8_t> row(static_cast<std::size_t>(width));
        for (int y = c.box.top - 3; y < c.box.bottom + 3; y += (c.box.height() > 300 ? 7 : 1)) {
            raster.row(y, c.left, row);
            const long long qy = std::llabs(2LL * plan.centre.y - (2LL * y + 1));
            for (int k = 0; k < width; ++k) {
                const long long qx = 2LL * (c.left + k) + 1 - 2LL * plan.centre.x;
                int expected = plan.steps;
                for (int e = 1; e < plan.steps; ++e) {
                    if (static_cast<long long>(rays[e].x) * qy - rays[e].y * qx <= 0) {
                        expected = e;
                        break;
                    }
                }
                ASSERT_EQ(row[static_cast<std::size_t>(k)], expected)
                    << "box " << c.box.width() << " x " << c.box.height() << ", pixel " << k
                    << ", row " << y;
            }
        }
    }
}

TEST(SplashGradient, PaintsOnlyInsideTheRegion) {
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::blue);
    const GradientPlan plan = fuelle_verlauf(Rect{0, 0, 40, 30}, kBlack, kYellow, 100);
    paint_gradient(image, QRegion(10, 5, 20, 10), plan);
    EXPECT_EQ(image.pixelColor(9, 10), QColor(Qt::blue));
    EXPECT_EQ(image.pixelColor(30, 10), QColor(Qt::blue));
    EXPECT_EQ(image.pixelColor(15, 4), QColor(Qt::blue));
    EXPECT_EQ(image.pixelColor(15, 15), QColor(Qt::blue));
    EXPECT_NE(image.pixelColor(10, 5), QColor(Qt::blue));
    EXPECT_NE(image.pixelColor(29, 14), QColor(Qt::blue));
    // A region reaching beyond the image is cut at its edge.
    paint_gradient(image, QRegion(-10, -10, 100, 100), plan);
    EXPECT_NE(image.pixelColor(0, 0), QColor(Qt::blue));
}

class SplashPicture : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { image_ = new QImage(splash_gradient_image(QSize(640, 480))); }
    static void TearDownTestSuite() {
        delete image_;
        image_ = nullptr;
    }
    static QImage* image_;
};
QImage* SplashPicture::image_ = nullptr;

TEST_F(SplashPicture, EveryPixelHoldsAWedgeColourUpToTheCorners) {
    const QImage& image = *image_;
    ASSERT_EQ(image.size(), QSize(640, 480));
    const std::vector<Rgb> table = colour_table(kBlack, kYellow, 100);
    std::set<int> wedge_reds;
    for (std::size_t i = 1; i < table.size(); ++i) {
        wedge_reds.insert(table[i].red);
    }
    int gaps = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const Rgb c = rgb_at(image, x, y);
            if (c.red != c.green || c.blue != 0 || wedge_reds.count(c.red) == 0) {
                ++gaps;
            }
        }
    }
    EXPECT_EQ(gaps, 0);
    // The corners lie in the first and last wedges' parts of the box.
    EXPECT_GT(rgb_at(image, 0, 0).red, 200);
    EXPECT_GT(rgb_at(image, 0, 479).red, 200);
    EXPECT_LT(rgb_at(image, 639, 0).red, 60);
    EXPECT_LT(rgb_at(image, 639, 479).red, 60);
}

TEST_F(SplashPicture, HalvesMirrorEachOtherAcrossTheMiddleLine) {
    const QImage& image = *image_;
    int differences = 0;
    for (int y = 0; y < 240; ++y) {
        for (int x = 0; x < 640; ++x) {
            if (!(rgb_at(image, x, y) == rgb_at(image, x, 479 - y))) {
                ++differences;
            }
        }
    }
    EXPECT_EQ(differences, 0);
}

TEST_F(SplashPicture, RightSideIsNearlyBlackAndLeftSideYellow) {
    const QImage& image = *image_;
    EXPECT_EQ(rgb_at(image, 639, 239), (Rgb{3, 3, 0}));
    EXPECT_EQ(rgb_at(image, 639, 240), (Rgb{3, 3, 0}));
    EXPECT_EQ(rgb_at(image, 0, 239), kYellow);
    EXPECT_EQ(rgb_at(image, 0, 240), kYellow);
    // Straight above the centre the colour is halfway.
    const Rgb top = rgb_at(image, 320, 0);
    EXPECT_NEAR(top.red, 128, 3);
    // Along the top edge the colour never gets darker from right to left.
    for (int x = 638; x >= 0; --x) {
        ASSERT_GE(rgb_at(image, x, 0).red, rgb_at(image, x + 1, 0).red) << x;
    }
}

struct PaintCounter : QObject {
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override {
        count += event->type() == QEvent::Paint ? 1 : 0;
        return false;
    }
    int count = 0;
};

TEST(SplashWindow, CoversTheScreenWithTheGradientAndTheCentredPanel) {
    auto intro = std::make_unique<TIntro>();
    intro->show_in_front();
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    EXPECT_TRUE(intro->isVisible());
    EXPECT_TRUE(intro->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(intro->size(), screen);
    EXPECT_EQ(intro->Image1->geometry(), QRect(QPoint(0, 0), screen));
    // What the window shows is the gradient, pixel for pixel, painted band by band.
    EXPECT_EQ(intro->Image1->grab().toImage().convertToFormat(QImage::Format_RGB32),
              splash_gradient_image(screen));
    EXPECT_EQ(intro->Panel1->geometry(),
              QRect(screen.width() / 2 - 313 / 2, screen.height() / 2 - 89 / 2, 313, 89));
    EXPECT_EQ(intro->Label1->text(), QStringLiteral("Das Programm wird geladen!"));
    EXPECT_EQ(intro->Label2->text(), QStringLiteral("Bitte haben Sie ein wenig Geduld."));
    EXPECT_EQ(intro->Label1->geometry(), QRect(41, 18, 246, 22));
    EXPECT_EQ(intro->Label2->geometry(), QRect(17, 50, 284, 22));
    // The hourglass stays after the splash is gone; the first window shown resets it.
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(is_start_up_hourglass(QApplication::overrideCursor()));
    // A second activation does not stack a second hourglass, nor paint the gradient again.
    PaintCounter paints(intro->Image1);
    intro->FormActivate();
    QApplication::processEvents();
    EXPECT_EQ(paints.count, 0);
    intro.reset();
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    QApplication::restoreOverrideCursor();
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// The lines are drawn on the panel's picture by a thread of their own; the picture is what
// the panel with its labels paints, pixel for pixel, and the labels carry the lines' fonts.
TEST(SplashWindow, PanelPictureIsWhatThePanelWithItsLabelsPaints) {
    auto intro = std::make_unique<TIntro>();
    intro->show_in_front();
    ASSERT_FALSE(intro->panel_picture().isNull());
    const QImage painted = intro->Panel1->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage drawn = intro->panel_picture().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(drawn, painted);
    const QRect first_line(41, 18, 246, 22);
    EXPECT_NE(drawn.copy(first_line), intro->Panel1->grab(QRect(41, 88, 246, 1)).toImage())
        << "the first line has its text";
    for (QLabel* label : {intro->Label1, intro->Label2}) {
        SCOPED_TRACE(label->text().toStdString());
        EXPECT_EQ(label->font().family(), QStringLiteral("Arial"));
        EXPECT_LE(label->font().pixelSize(), 19);
        EXPECT_LE(QFontMetrics(label->font()).horizontalAdvance(label->text()), label->width());
    }
    EXPECT_EQ(intro->Label1->font(), splash_line_font(intro->Label1->text(), 246));
    intro.reset();
    while (QApplication::overrideCursor() != nullptr) {
        QApplication::restoreOverrideCursor();
    }
}

// The lines as labels in their fonts paint them, on any background, also where the text
// must shrink: to the largest size up to 19 pixels that fits, and not below 9.
TEST(SplashPanelLines, AreDrawnAsLabelsPaintThem) {
    struct Case {
        const char* text;
        QRect place;
    };
    const Case cases[] = {
        {"Das Programm wird geladen!", QRect(41, 18, 246, 22)},
        {"Bitte haben Sie ein wenig Geduld.", QRect(17, 50, 284, 22)},
        {"Bitte haben Sie ein wenig Geduld.", QRect(5, 30, 200, 22)},
        {"Eine Zeile, die viel zu lang ist, um in ihr Feld zu passen", QRect(5, 30, 120, 22)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        QWidget panel;
        panel.setAutoFillBackground(true);
        QPalette grey = panel.palette();
        grey.setColor(QPalette::Window, QColor(0xC8, 0xD0, 0xB0));
        panel.setPalette(grey);
        panel.resize(313, 89);
        const QImage background = panel.grab().toImage();
        const std::vector<PanelLine> lines{{QString::fromUtf8(c.text), c.place}};
        PanelLinesPainter painter(background, lines);
        const PanelWithLines& drawn = painter.result();
        ASSERT_EQ(drawn.fonts.size(), 1u);
        auto* label = new QLabel(lines[0].text, &panel);
        label->setFont(drawn.fonts[0]);
        QPalette black = label->palette();
        black.setColor(QPalette::WindowText, Qt::black);
        label->setPalette(black);
        label->setAttribute(Qt::WA_TranslucentBackground);
        label->setGeometry(c.place);
        EXPECT_EQ(drawn.picture.convertToFormat(QImage::Format_RGB32),
                  panel.grab().toImage().convertToFormat(QImage::Format_RGB32));
        const auto advance_at = [&](int size) {
            QFont font = drawn.fonts[0];
            font.setPixelSize(size);
            return QFontMetrics(font).horizontalAdvance(lines[0].text);
        };
        const int size = drawn.fonts[0].pixelSize();
        EXPECT_TRUE(size == 9 || advance_at(size) <= c.place.width()) << size;
        EXPECT_TRUE(size == 19 || advance_at(size + 1) > c.place.width()) << size;
        EXPECT_GE(size, 9);
    }
}

// The splash's painting thread and the GUI thread may both ask for the lines, at once.
TEST(SplashPanelLines, TwoThreadsAskingAtOnceGetTheSameLines) {
    QImage background(313, 89, QImage::Format_RGB32);
    background.fill(QColor(0xEF, 0xEF, 0xEF));
    PanelLinesPainter painter(
        background, {{QStringLiteral("Das Programm wird geladen!"), QRect(41, 18, 246, 22)}});
    const PanelWithLines* from_other = nullptr;
    std::thread other([&] { from_other = &painter.result(); });
    const PanelWithLines* mine = &painter.result();
    other.join();
    EXPECT_EQ(mine, from_other);
    EXPECT_NE(mine->picture, background) << "the line is drawn";
    EXPECT_EQ(mine->fonts.size(), 1u);
}

TEST(SplashWindow, GoesOnceTheMainWindowIsOnTheScreen) {
    auto intro = std::make_unique<TIntro>();
    intro->show_in_front();
    const QPointer<TIntro> splash = intro.get();
    QWidget window;
    window.resize(60, 40);
    window.winId();  // a native window, not on the screen yet
    destroy_when_shown(std::move(intro), window);
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(splash.isNull());  // the screen is never without both

    window.show();
    // Each pass also deletes what was marked for deletion, the splash among it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return splash.isNull(); }, testing_support::kPatience));

    // Without a native window (the creation failed before one existed) it goes at once.
    auto second = std::make_unique<TIntro>();
    const QPointer<TIntro> gone = second.get();
    QWidget never_shown;
    destroy_when_shown(std::move(second), never_shown);
    EXPECT_TRUE(gone.isNull());
    while (QApplication::overrideCursor() != nullptr) {
        QApplication::restoreOverrideCursor();
    }
}

}  // namespace
}  // namespace monopx
