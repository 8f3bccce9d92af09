/*
 * Feeds small in-memory netpbm images, P1 to P6, to read_image_rows and checks what reaches the
 * sink or which error comes back. The first test runs well-formed files through a RecordingSink
 * and compares size, greys and delivery counts. The second hands malformed or oversized files to
 * expect_refused, which checks the error's kind and wording and that the message names the file.
 */
#include "files/netpbm_rows.h"

#include <gtest/gtest.h>

#include <vector>

#include "files/image_rows.h"
#include "files/recording_sink.h"
#include "platform/grey_level.h"

namespace monopx {
namespace {

using test::RecordingSink;

TEST(NetpbmRows, EveryKindGivesItsGreys) {
    // Each image is 3 x 2; the greys expected row by row.
    struct Case {
        const char* what;
        std::string bytes;
        std::vector<int> grey;
    };
    // Taken from grey_level, so the colour cases hold whatever weight it gives each channel.
    const int mid = grey_level(255, 0, 0);
    const int other = grey_level(0, 128, 255);
    // Bodies holding zero bytes need an explicit length, or std::string would stop at the first
    // one. In a bitmap 1 is black, and each raw row starts a new byte: 0xa0 begins with the bits
    // 101, giving 0, 255, 0. With maximum 15, sample 5 becomes 5 * 255 / 15 = 85.
    const Case cases[] = {
        {"plain bitmap, digits together, a comment",
         "P1\n# made by hand\n3 2\n101\n0 1 0\n",
         {0, 255, 0, 255, 0, 255}},
        {"raw bitmap, rows padded to bytes",
         std::string("P4 3 2\n\xa0\x40", 9),
         {0, 255, 0, 255, 0, 255}},
        {"plain grey, maximum 15",
         "P2 3 2 15\n0 15 5\n10 # a comment between\n 1 2\n",
         {0, 255, 85, 170, 17, 34}},
        {"raw grey",
         std::string("P5 3 2 255\n\x00\x80\xff\x01\x02\x03", 17),
         {0, 128, 255, 1, 2, 3}},
        {"raw grey, 16 bits",
         std::string("P5 3 2 65535\n\x00\x00\xff\xff\x80\x00\x00\x00\x00\x00\x00\x00", 25),
         {0, 255, 128, 0, 0, 0}},
        {"plain colour",
         "P3 3 2 255 255 0 0  0 128 255  255 255 255 0 0 0 0 0 0 0 0 0",
         {mid, other, 255, 0, 0, 0}},
        {"raw colour",
         std::string("P6\n3 2\n255\n", 11) +
             std::string("\xff\x00\x00\x00\x80\xff\xff\xff\xff", 9) + std::string(9, '\0'),
         {mid, other, 255, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        RecordingSink sink;
        ASSERT_EQ(read_image_rows(c.bytes, "x", sink), std::nullopt) << c.what;
        EXPECT_EQ(sink.width, 3) << c.what;
        EXPECT_EQ(sink.height, 2) << c.what;
        // Comparing greys alone would miss a pixel delivered twice with the same value.
        EXPECT_TRUE(sink.each_once()) << c.what;
        EXPECT_EQ(sink.grey, c.grey) << c.what;
    }
}

TEST(NetpbmRows, BadFilesAreRefusedAndSayWhy) {
    // The huge images carry no body, yet TooLarge is expected and not an early end, so the
    // declared size has to be judged first. The raw sample 0x65 is 101, one above its maximum.
    test::expect_refused(
        {
            {"raw body cut short", std::string("P5 3 2 255\n\x00\x80\xff\x01", 15),
             FileErrorKind::NotAnImage, "ends early"},
            {"plain body cut short", "P2 3 2 255 1 2 3 4", FileErrorKind::NotAnImage, "ends early"},
            {"sample above the maximum", "P2 1 1 15 16", FileErrorKind::NotAnImage,
             "above the maximum value 15"},
            {"raw sample above the maximum", std::string("P5 1 1 100\n\x65", 12),
             FileErrorKind::NotAnImage, "above the maximum value 100"},
            {"no size", "P6 # nothing else", FileErrorKind::NotAnImage, "no size"},
            {"empty", "P4 0 5\n", FileErrorKind::NotAnImage, "empty"},
            {"maximum too large", "P5 1 1 70000\nxx", FileErrorKind::NotAnImage, "maximum value"},
            {"bitmap digit other than 0 and 1", "P1 2 1 12", FileErrorKind::NotAnImage,
             "neither 0 nor 1"},
            {"a huge size declared", "P4 20000 20000\n", FileErrorKind::TooLarge, "20000 x 20000"},
            {"one row far too long to hold", "P5 2000000 1 255\n", FileErrorKind::TooLarge,
             "2000000 x 1"},
            {"a huge width overflowing", "P5 99999999999999999999 1 255\n", FileErrorKind::TooLarge,
             "pixels"},
        },
        "bild.pgm");
}

}  // namespace
}  // namespace monopx
