/*
 * Pins down the exact text that hpg_text and grob_text write, and what scan_view reads from an
 * enlarged view. An expected HPG text is joined from kHead, the cropped shape's position as two
 * eight-digit binary numbers, a line break, the GROB with its size and hex digits, and kTail. A
 * change to the head or tail therefore also moves the fixed totals.
 */
#include "files/hpg_writer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/test_pictures.h"

namespace monopx {
namespace {

using test::picture_with;

// PICT is made the screen's size first: a larger one would show the picture shifted.
const std::string kHead = "%%HP: T(3)A(D)F(.);\\<< # 131d # 64d PDIM ERASE PICT { # ";
const std::string kTail = " REPL { } PVIEW 1 WAIT \\>>";

TEST(HpgText, HeadAndTailHaveTheirFixedLengths) {
    EXPECT_EQ(kHead.size(), 56u);
    EXPECT_EQ(kTail.size(), 26u);
}

TEST(HpgText, SinglePixelIsWrittenAtItsPosition) {
    EXPECT_EQ(hpg_text(picture_with({{5, 3}})),
              kHead + "00000101b # 00000011b }\r\nGROB 1 1 10" + kTail);
}

TEST(HpgText, SmallShapeIsCroppedAndPacked) {
    MonoBitmap p = picture_with({{10, 21}, {14, 22}});
    for (int x = 10; x <= 14; ++x) {
        p.set_pixel(x, 20, Colour::Black);
    }
    // A digit holds four pixels, the leftmost in its lowest bit, and rows are padded to whole
    // bytes: five black pixels give F1, column 10 alone gives 10, column 14 alone gives 01. The
    // position is the crop's corner, (10, 20).
    EXPECT_EQ(hpg_text(p), kHead + "00001010b # 00010100b }\r\nGROB 5 3 F11001" + kTail);
}

TEST(HpgText, FullBlackPictureIsUncroppedAnd2295Bytes) {
    MonoBitmap p(131, 64, Colour::Black);
    std::string rows;
    for (int y = 0; y < 64; ++y) {
        // 131 columns are 32 full digits and three pixels, 1 + 2 + 4 = 7; a zero digit fills the
        // byte.
        rows += std::string(32, 'F') + "70";
    }
    const std::string text = hpg_text(p);
    EXPECT_EQ(text, kHead + "00000000b # 00000000b }\r\nGROB 131 64 " + rows + kTail);
    // 56 for the head, 23 for the position, 14 for line break and size, 64 * 34 digits and 26 for
    // the tail.
    EXPECT_EQ(text.size(), 2295u);
}

TEST(HpgText, PixelsOnAllFourEdgesGiveNoCrop) {
    const MonoBitmap p = picture_with({{0, 30}, {130, 10}, {60, 0}, {61, 63}});
    EXPECT_EQ(crop_margins(p), (CropMargins{0, 0, 0, 0}));
    const std::string text = hpg_text(p);
    EXPECT_NE(text.find("00000000b # 00000000b }\r\nGROB 131 64 "), std::string::npos);
    EXPECT_EQ(text.size(), 2295u);
}

TEST(HpgText, MarginsAreTakenOverTheWholePicture) {
    const MonoBitmap p = picture_with({{3, 10}, {100, 50}});
    // Left, right, top, bottom: 130 - 100 = 30 and 63 - 50 = 13, which leaves 98 x 41 pixels.
    EXPECT_EQ(crop_margins(p), (CropMargins{3, 30, 10, 13}));
    const std::string text = hpg_text(p);
    const std::string grob = "\r\nGROB 98 41 ";
    const std::size_t at = text.find(grob);
    ASSERT_NE(at, std::string::npos);
    EXPECT_EQ(text.substr(kHead.size(), 23), "00000011b # 00001010b }");
    // 41 rows of 2 * ceil(98 / 8) = 26 digits between the sizes and the tail.
    EXPECT_EQ(text.size(), at + grob.size() + 41u * 26u + kTail.size());
    const std::string data = text.substr(at + grob.size(), 41u * 26u);
    EXPECT_EQ(data.substr(0, 26), "1" + std::string(25, '0'));
    // Column 100 is GROB column 97: digit 24, bit 1.
    EXPECT_EQ(data.substr(40 * 26, 26), std::string(24, '0') + "20");
}

TEST(HpgText, AllWhitePictureIsAOnePixelWhiteGrob) {
    EXPECT_EQ(hpg_text(MonoBitmap(131, 64)),
              kHead + "00000000b # 00000000b }\r\nGROB 1 1 00" + kTail);
}

TEST(HpgText, OnlyOneLineBreakAndOnlyAscii) {
    std::mt19937 random(7);
    const std::string text = hpg_text(test::random_picture(random, 0.3));
    EXPECT_EQ(text.find("\r\n"), text.rfind("\r\n"));
    // Also fails when there is no line break at all, where the check above would compare npos with
    // npos.
    EXPECT_EQ(text.find('\n'), text.find("\r\n") + 1);
    for (char c : text) {
        EXPECT_TRUE(c > 0 && c < 127) << static_cast<int>(c);
    }
}

TEST(ScanView, ReadsTheTopLeftPixelOfEachCellAndReportsTheRows) {
    MonoBitmap view(393, 192);
    view.set_pixel(3 * 7, 3 * 9, Colour::Black);      // top-left of cell (7, 9)
    view.set_pixel(3 * 8 + 1, 3 * 9, Colour::Black);  // not a top-left corner
    std::vector<int> values;
    const MonoBitmap p = scan_view(view, [&](int v) { values.push_back(v); });
    EXPECT_EQ(p, picture_with({{7, 9}}));
    ASSERT_EQ(values.size(), 64u);
    // The values fit 1.5 per row with ties going to the even number: 1.5 gives 2, 4.5 gives 4, 7.5
    // gives 8, and 64 rows give 96.
    EXPECT_EQ((std::vector<int>(values.begin(), values.begin() + 5)),
              (std::vector<int>{2, 3, 4, 6, 8}));
    EXPECT_EQ(values.back(), 96);
}

TEST(GrobText, WholePictureWithoutLineBreaks) {
    const std::string text = grob_text(picture_with({{0, 0}, {130, 63}}));
    ASSERT_EQ(text.size(), 12u + 64u * 34u);
    EXPECT_EQ(text.substr(0, 12 + 34), "GROB 131 64 1" + std::string(33, '0'));
    // Column 130 is digit 32, bit 2, hence the 4; the last digit is padding.
    EXPECT_EQ(text.substr(text.size() - 34), std::string(32, '0') + "40");
}

}  // namespace
}  // namespace monopx
