/*
 * Checks the conversion between pictures and binary GROB bytes in both directions. The writer's
 * output is compared byte by byte and then read back, while binary_grob builds files by hand with
 * other sizes or false lengths, and error_kind reduces a failed read to its kind. The last test
 * gives one picture in three forms to read_grob_any and expects the same pixels from each.
 */
#include "files/grob_binary.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "files/hpg_writer.h"
#include "files/test_pictures.h"

namespace monopx {
namespace {

using test::picture_with;
using test::random_picture;

// A binary GROB of any size from its nibbles after the prolog: length, height, width, rows.
std::string binary_grob(std::int64_t length, std::int64_t height, std::int64_t width,
                        const std::vector<int>& row_nibbles,
                        const std::string& header = "HPHP48-E") {
    // The prolog 0x02B1E with its lowest nibble first, the order in which the fields below are
    // stored as well.
    std::vector<int> nibbles = {0xE, 0x1, 0xB, 0x2, 0x0};
    // Each field takes exactly five nibbles, lowest first: 2191 = 0x0088F becomes F, 8, 8, 0, 0.
    // Bits above the twentieth are dropped, so 0xFFFFF is the largest value a field can hold.
    for (std::int64_t value : {length, height, width}) {
        for (int k = 0; k < 5; ++k) {
            nibbles.push_back(static_cast<int>((value >> (4 * k)) & 0xF));
        }
    }
    nibbles.insert(nibbles.end(), row_nibbles.begin(), row_nibbles.end());
    // Prolog and fields make 20 nibbles, so a filler is needed only when the caller passes an odd
    // number of row nibbles; without it the packing loop would read past the end.
    if (nibbles.size() % 2 != 0) {
        nibbles.push_back(0);
    }
    std::string bytes = header;
    for (std::size_t k = 0; k < nibbles.size(); k += 2) {
        // The earlier nibble goes into the low half: E and 1 give 0x1E, B and 2 give 0x2B.
        bytes.push_back(static_cast<char>(nibbles[k] | (nibbles[k + 1] << 4)));
    }
    return bytes;
}

GrobBinaryErrorKind error_kind(const std::string& bytes) {
    auto result = read_grob_binary(bytes);
    // Without this branch std::get would throw on a successful read. The kind returned here is
    // arbitrary, as the recorded failure already fails the test.
    if (!std::holds_alternative<GrobBinaryError>(result)) {
        ADD_FAILURE() << "read without error";
        return GrobBinaryErrorKind::HeaderOnly;
    }
    return std::get<GrobBinaryError>(result).kind;
}

TEST(GrobBinary, BlankScreenIsTheKnown1106Bytes) {
    const std::string bytes = grob_binary_bytes(MonoBitmap(131, 64));
    // 8 header bytes, 10 bytes for prolog and fields, and 64 rows of 17 bytes: 8 + 10 + 1088 =
    // 1106. The length field counts nibbles from itself onwards: 15 + 64 * 34 = 2191.
    ASSERT_EQ(bytes.size(), 1106u);
    // Header, prolog 02B1E, length 2191 = 0x0088F, height 64 = 0x00040, width 131 = 0x00083.
    const std::string head("HPHP48-E\x1E\x2B\xF0\x88\x00\x40\x00\x30\x08\x00", 18);
    EXPECT_EQ(bytes.substr(0, 18), head);
    EXPECT_EQ(bytes.substr(18), std::string(1088, '\0'));
}

TEST(GrobBinary, LeftmostPixelIsTheLowestBitAndRowsArePaddedToBytes) {
    MonoBitmap p = picture_with({{0, 0}, {7, 0}, {8, 0}, {130, 0}, {1, 1}});
    const std::string bytes = grob_binary_bytes(p);
    const std::size_t row0 = 18;
    // 131 pixels need 17 whole bytes, which hold 136 bits.
    const std::size_t row1 = row0 + 17;
    // Columns 0 and 7 are the lowest and highest bits of the first byte, 0x01 + 0x80; column 8
    // starts the next byte at its lowest bit.
    EXPECT_EQ(static_cast<unsigned char>(bytes[row0]), 0x81);
    EXPECT_EQ(static_cast<unsigned char>(bytes[row0 + 1]), 0x01);
    // Column 130 is bit 2 of the 17th byte; bits 3..7 are the row's padding.
    EXPECT_EQ(static_cast<unsigned char>(bytes[row0 + 16]), 0x04);
    EXPECT_EQ(static_cast<unsigned char>(bytes[row1]), 0x02);
}

TEST(GrobBinary, RandomPicturesRoundTrip) {
    // The fixed seed repeats the same pictures on every run; densities 0.0 and 1.0 add the
    // all-white and all-black extremes.
    std::mt19937 random(14);
    for (double density : {0.0, 0.05, 0.5, 0.95, 1.0}) {
        const MonoBitmap p = random_picture(random, density);
        auto back = read_grob_binary(grob_binary_bytes(p));
        ASSERT_TRUE(std::holds_alternative<MonoBitmap>(back)) << density;
        EXPECT_EQ(std::get<MonoBitmap>(back), p) << density;
    }
}

TEST(GrobBinary, SmallGrobGoesTopLeftAndLargeOneIsClipped) {
    // 3 x 2: row nibbles "5" (pixels 0 and 2) and "2" (pixel 1), each row padded to 2 nibbles.
    auto small = read_grob_binary(binary_grob(15 + 4, 2, 3, {0x5, 0, 0x2, 0}, "HPHP49-X"));
    ASSERT_TRUE(std::holds_alternative<MonoBitmap>(small));
    EXPECT_EQ(std::get<MonoBitmap>(small), picture_with({{0, 0}, {2, 0}, {1, 1}}));

    // 200 x 70, all black: the picture is black all over, the rest dropped.
    const int row_nibbles = 2 * 25;
    // 200 pixels fill 25 bytes, so each row is 50 nibbles without padding and the length is 15 +
    // 50 * 70 = 3515, which agrees with the sizes.
    auto large = read_grob_binary(
        binary_grob(15 + row_nibbles * 70, 70, 200, std::vector<int>(row_nibbles * 70, 0xF)));
    ASSERT_TRUE(std::holds_alternative<MonoBitmap>(large));
    EXPECT_EQ(std::get<MonoBitmap>(large), MonoBitmap(131, 64, Colour::Black));
}

TEST(GrobBinary, TruncatedAndOversizedFilesAreRefused) {
    const std::string blank = grob_binary_bytes(MonoBitmap(131, 64));
    struct Case {
        std::string bytes;
        GrobBinaryErrorKind kind;
    };
    // The expected kinds fix which check speaks first. Twelve bytes hold the prolog but only three
    // nibbles of the length. The 0x1000 by 0x10 case has a length that agrees with its sizes, 4
    // nibbles for each of 4096 rows, so only the absent rows can be reported. The 64 by 131 case
    // has all its rows and fails on the length alone. The last one carries the prolog 0x02B1D and
    // is refused for that, although its sizes are absent too.
    const std::vector<Case> cases = {
        {"HPHP48-E", GrobBinaryErrorKind::HeaderOnly},
        {blank.substr(0, 12), GrobBinaryErrorKind::SizesMissing},
        {blank.substr(0, 1105), GrobBinaryErrorKind::RowsMissing},
        {blank.substr(0, 18), GrobBinaryErrorKind::RowsMissing},
        // A length, height and width far beyond the bytes that follow.
        {binary_grob(0xFFFFF, 0xFFFFF, 0xFFFFF, {}), GrobBinaryErrorKind::LengthMismatch},
        {binary_grob(15 + 2 * 2 * 0x1000, 0x1000, 0x10, {}), GrobBinaryErrorKind::RowsMissing},
        {binary_grob(0xFFFFF, 64, 131, std::vector<int>(34 * 64, 0)),
         GrobBinaryErrorKind::LengthMismatch},
        {"HPHP48-E" + std::string("\x1D\x2B\x00", 3), GrobBinaryErrorKind::NotGrob},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(error_kind(cases[i].bytes), cases[i].kind) << "case " << i;
    }
    auto result = read_grob_binary(blank.substr(0, 1000));
    ASSERT_TRUE(std::holds_alternative<GrobBinaryError>(result));
    EXPECT_EQ(std::get<GrobBinaryError>(result).message,
              "the file ends before all rows of the GROB were read");
}

TEST(GrobBinary, BytesAfterTheLastRowAreNotRead) {
    const MonoBitmap p = picture_with({{3, 4}});
    // The row count comes from the size fields, not from the end of the data, so extra bytes must
    // not change the picture.
    auto result = read_grob_binary(grob_binary_bytes(p) + "trailing");
    ASSERT_TRUE(std::holds_alternative<MonoBitmap>(result));
    EXPECT_EQ(std::get<MonoBitmap>(result), p);
}

TEST(ReadGrobAny, ChoosesTheFormByContent) {
    const MonoBitmap p = picture_with({{10, 20}, {130, 63}});
    for (const std::string& bytes : {grob_binary_bytes(p), hpg_text(p), grob_text(p)}) {
        auto result = read_grob_any(bytes);
        ASSERT_TRUE(std::holds_alternative<MonoBitmap>(result)) << bytes.substr(0, 8);
        EXPECT_EQ(std::get<MonoBitmap>(result), p);
    }
    // Not quite the header: read as text, whose error is then the text reader's.
    auto text = read_grob_any("HPHP48-1 nothing");
    ASSERT_TRUE(std::holds_alternative<GrobAnyError>(text));
    EXPECT_TRUE(std::holds_alternative<GrobReadError>(std::get<GrobAnyError>(text)));
    // The character after the dash may be a letter other than E or X: these eight bytes count as a
    // binary header, and the message is the one for a file that stops there.
    auto binary = read_grob_any("HPHP49-Q");
    ASSERT_TRUE(std::holds_alternative<GrobAnyError>(binary));
    EXPECT_EQ(message_of(std::get<GrobAnyError>(binary)), "the file ends before the GROB object");
}

}  // namespace
}  // namespace monopx
