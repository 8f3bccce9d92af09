// The print geometry: where the picture lands on the printer in device pixels, and the preview
// dialog's miniature sheet and field values.

#include "printing/print_geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace monopx {
namespace {

// The preview dialog's defaults: 20, 20, 170 x 83 mm, shown as a 138 x 67 preview.
constexpr Rect kDefaultPaper{20, 20, 190, 103};
// Edges, not position and size: 316 - 178 = 138 and 91 - 24 = 67, the box size that the tests pass
// to print_target_rect. With the box as large as this rectangle, the print has exactly the paper
// size.
constexpr Rect kDefaultScreen{178, 24, 316, 91};

// The margin is half of what the printable area lacks of 210 x 297: (210 - 203) / 2 = 3.5 and (297
// - 289) / 2 = 4. The scale is 2400 / 203 = 11.8227, so the origin is (20 - 3.5) * 11.8227 =
// 195.07, which rounds to 195. The width 170 * 11.8227 = 2009.85 rounds to 2010, which puts the
// right edge at 195 + 2010 = 2205.
TEST(PrintPlacementTest, WorkedExampleOnAPrinterSmallerThanA4) {
    const PrinterMetrics metrics{203, 289, 2400, 3412};
    const PrintPlacement p = print_placement(metrics, kDefaultScreen, kDefaultPaper);
    EXPECT_DOUBLE_EQ(p.margin_x, 3.5);
    EXPECT_DOUBLE_EQ(p.margin_y, 4.0);
    EXPECT_NEAR(p.pixels_per_mm_x, 11.8227, 1e-4);
    EXPECT_NEAR(p.pixels_per_mm_y, 11.8062, 1e-4);
    EXPECT_NEAR(p.origin_x, 195.07, 0.01);
    EXPECT_NEAR(p.origin_y, 188.90, 0.01);
    EXPECT_EQ(print_target_rect(p, 138, 67), (Rect{195, 189, 2205, 1169}));
}

TEST(PrintPlacementTest, MarginsFollowThePrintableArea) {
    struct Case {
        const char* what;
        PrinterMetrics metrics;
        double margin_x, margin_y;
    };
    // Pixels are ten times the millimetres in each row, so only the margin differs. An area larger
    // than the sheet gives a negative margin, (210 - 216) / 2 = -3, and the landscape row gets one
    // of each sign: (210 - 287) / 2 = -38.5 and (297 - 200) / 2 = 48.5.
    const Case cases[] = {
        {"exactly A4", {210, 297, 2100, 2970}, 0.0, 0.0},
        {"smaller than A4", {203, 289, 2030, 2890}, 3.5, 4.0},
        {"odd difference", {200, 290, 2000, 2900}, 5.0, 3.5},
        {"larger than A4", {216, 300, 2160, 3000}, -3.0, -1.5},
        {"landscape", {287, 200, 2870, 2000}, -38.5, 48.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const PrintPlacement p = print_placement(c.metrics, kDefaultScreen, kDefaultPaper);
        EXPECT_DOUBLE_EQ(p.margin_x, c.margin_x);
        EXPECT_DOUBLE_EQ(p.margin_y, c.margin_y);
        // 10 device pixels per millimetre in every case.
        const Rect target = print_target_rect(p, 138, 67);
        // The margin shifts the position but leaves the size alone. For the landscape row the left
        // edge is (20 + 38.5) * 10 = 585 and the top is (20 - 48.5) * 10 = -285, while the size
        // stays 1700 x 830.
        EXPECT_EQ(target.left, std::lround((20 - c.margin_x) * 10));
        EXPECT_EQ(target.top, std::lround((20 - c.margin_y) * 10));
        EXPECT_EQ(target.width(), 1700);
        EXPECT_EQ(target.height(), 830);
    }
}

// Both margins are 5 mm here, so the target starts at (2 - 5) * 10 = -30 and (1 - 5) * 10 = -40.
// The target is neither cut off at 0 nor rejected.
TEST(PrintPlacementTest, PaperLeftInsideTheMarginGivesANegativeTarget) {
    const PrintPlacement p =
        print_placement({200, 287, 2000, 2870}, kDefaultScreen, Rect{2, 1, 172, 84});
    const Rect target = print_target_rect(p, 138, 67);
    EXPECT_EQ(target.left, -30);
    EXPECT_EQ(target.top, -40);
}

// The second screen rectangle is elsewhere, partly at negative coordinates, but again 138 x 67:
// -362 + 500 and 967 - 900. Comparing whole rectangles shows that neither position nor size of the
// print depends on where the preview sits.
TEST(PrintPlacementTest, OnlyTheSizeOfTheScreenRectangleCounts) {
    const PrinterMetrics metrics{203, 289, 2400, 3412};
    const Rect here =
        print_target_rect(print_placement(metrics, kDefaultScreen, kDefaultPaper), 138, 67);
    const Rect there = print_target_rect(
        print_placement(metrics, Rect{-500, 900, -362, 967}, kDefaultPaper), 138, 67);
    EXPECT_EQ(here, there);
    // A picture box twice the screen rectangle prints twice as large.
    const Rect twice =
        print_target_rect(print_placement(metrics, kDefaultScreen, kDefaultPaper), 276, 134);
    EXPECT_NEAR(twice.width(), 2 * here.width(), 1);
    EXPECT_NEAR(twice.height(), 2 * here.height(), 1);
}

TEST(PrintPlacementTest, ABoxAsLargeAsTheScreenPrintsThePaperSize) {
    // Whatever size the preview has on the screen, the print is breite x hoehe millimetres
    // to within one device pixel.
    const PrinterMetrics metrics{203, 289, 4800, 6824};
    const double ppmm_x = 4800.0 / 203;
    const double ppmm_y = 6824.0 / 289;
    // The sizes go down to a single screen pixel, where one pixel stands for the full 151 * 4800 /
    // 203 = 3570.4 device pixels. A scale rounded too early would miss the tolerance of 1 by far
    // at such extremes.
    for (int w : {1, 7, 97, 138, 171, 393}) {
        for (int h : {1, 13, 67, 240}) {
            const Rect paper{15, 30, 15 + 151, 30 + 77};
            const PrintPlacement p = print_placement(metrics, Rect{3, 5, 3 + w, 5 + h}, paper);
            const Rect target = print_target_rect(p, w, h);
            EXPECT_NEAR(target.width(), paper.width() * ppmm_x, 1.0) << w << "x" << h;
            EXPECT_NEAR(target.height(), paper.height() * ppmm_y, 1.0) << w << "x" << h;
        }
    }
}

// A negative extent counts as empty just like 0, and one missing pixel count is enough for
// NoPrintableArea even when the millimetres are valid. Each row has a single defect, so the order
// in which the checks are made does not matter.
TEST(PrintPlacementTest, RejectsWhatCannotBeLaidOut) {
    const PrinterMetrics good{203, 289, 2400, 3412};
    using P = PrintLayoutProblem;
    struct Case {
        const char* what;
        PrinterMetrics metrics;
        Rect screen;
        Rect paper;
        PrintLayoutProblem problem;
    };
    const Case cases[] = {
        {"screen width 0", good, Rect{10, 10, 10, 50}, kDefaultPaper, P::EmptySize},
        {"screen height 0", good, Rect{10, 10, 50, 10}, kDefaultPaper, P::EmptySize},
        {"screen mirrored", good, Rect{50, 10, 10, 50}, kDefaultPaper, P::EmptySize},
        {"paper width 0", good, kDefaultScreen, Rect{20, 20, 20, 103}, P::EmptySize},
        {"paper height negative", good, kDefaultScreen, Rect{20, 20, 190, 10}, P::EmptySize},
        {"printer without size", PrinterMetrics{0, 0, 0, 0}, kDefaultScreen, kDefaultPaper,
         P::NoPrintableArea},
        {"printer without pixels", PrinterMetrics{210, 297, 0, 2970}, kDefaultScreen, kDefaultPaper,
         P::NoPrintableArea},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            print_placement(c.metrics, c.screen, c.paper);
            // Reached only if nothing was thrown. The failure is not fatal, so the remaining rows
            // still run.
            ADD_FAILURE() << "laid out";
        } catch (const PrintGeometryError& error) {
            EXPECT_EQ(error.problem(), c.problem);
            // Building a std::string makes this a comparison of the text, not of two pointers.
            EXPECT_EQ(error.what(), std::string(wording(c.problem).english));
        }
    }
}

// The miniature of 170 x 240 pixels stands for 210 x 297 mm, so 170 / 210 = 0.8095 and 240 / 297 =
// 0.8081, two slightly different factors. The default width gives 170 * 0.8095 = 137.6, hence 138,
// and the left edge 20 * 0.8095 = 16.2, hence 16.
TEST(PreviewGeometryTest, MiniatureSheetOfTheDialog) {
    const PreviewScale scale = preview_scale(170, 240);
    EXPECT_NEAR(scale.fx, 0.8095, 1e-4);
    EXPECT_NEAR(scale.fy, 0.8081, 1e-4);
    struct Case {
        int x, y, breite, hoehe;
        Rect expected;
    };
    const Case cases[] = {
        {20, 20, 170, 83, Rect{16, 16, 16 + 138, 16 + 67}},  // the defaults
        {0, 0, 210, 297, Rect{0, 0, 170, 240}},              // the whole sheet
        {-10, -20, 50, 50, Rect{-8, -16, -8 + 40, -16 + 40}},
        {21, 20, 0, 0, Rect{17, 16, 17, 16}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(preview_rect(scale, c.x, c.y, c.breite, c.hoehe), c.expected)
            << c.x << "," << c.y << " " << c.breite << "x" << c.hoehe;
    }
}

// The rows pin the parsing. Other characters are skipped, so "7,5 mm" reads as 75 and steps to 76.
// A minus after a digit makes the whole text count as 0, so "12-3" steps to 1. Values are clamped
// to 16 bits before and after the step: 99999 becomes 32767, then 32766.
TEST(FieldValueTest, SpinStepsAndTextForms) {
    struct Case {
        const char* text;
        int delta;
        const char* expected;
    };
    const Case cases[] = {
        {"20 mm", +1, "21 mm"},       {"0 mm", -1, "-1 mm"},
        {"abc", +1, "1 mm"},          {"7,5 mm", +1, "76 mm"},
        {"- 5 mm", -1, "-6 mm"},      {"12-3", +1, "1 mm"},
        {"007 mm", +1, "8 mm"},       {"", -1, "-1 mm"},
        {"32767 mm", +1, "32767 mm"}, {"-32768 mm", -1, "-32768 mm"},
        {"99999 mm", -1, "32766 mm"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(spin_step(c.text, c.delta), c.expected) << c.text << " " << c.delta;
    }
    EXPECT_EQ(millimetre_text(-3), "-3 mm");
}

TEST(FieldValueTest, PaperRectangleFromTheTextsAsTheyStand) {
    EXPECT_EQ(paper_rect("20 mm", "20 mm", "170 mm", "83 mm"), (Rect{20, 20, 190, 103}));
    // Text without digits is 0, the point is skipped so that "1.5 mm" means 15, and a negative
    // height is passed on, giving a bottom of -5. Rejecting such a rectangle is left to
    // print_placement.
    EXPECT_EQ(paper_rect("100", "x", "1.5 mm", "-5"), (Rect{100, 0, 115, -5}));
    // Values are held in 16 bits; their sums are not cut.
    EXPECT_EQ(paper_rect("40000", "0", "32767", "1"), (Rect{32767, 0, 65534, 1}));
}

}  // namespace
}  // namespace monopx
