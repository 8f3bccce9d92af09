// Decoding the bitmap files of the gallery: our own writer's files read back exactly, other
// writers' depths and layouts, and every malformed file refused without reading past it.

#include "files/bmp_reader.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <string>
#include <variant>

#include "files/bmp_writer.h"
#include "gallery/gallery_fixtures.h"
#include "platform/qt/qt_image.h"

namespace monopx {
namespace {

using test::pattern;

// An error is reported with its message and answered by a 0 x 0 bitmap, so the caller's comparison
// fails as well and a loop over cases goes on. ASSERT macros do not fit here because they return
// without a value.
MonoBitmap decoded(const std::string& bytes) {
    auto got = decode_bmp(bytes);
    if (auto* error = std::get_if<BmpError>(&got)) {
        ADD_FAILURE() << error->message;
        return MonoBitmap(0, 0);
    }
    return std::get<MonoBitmap>(got);
}

TEST(BmpReader, ReadsBackWhatTheWriterWroteAtEveryRowPadding) {
    // Rows are padded to a multiple of 4 bytes: widths up to 32 take 4 bytes, 33 takes 8, 131
    // grows from 17 to 20 and 393 from 50 to 52.
    for (int w : {1, 7, 8, 9, 31, 32, 33, 131, 393}) {
        const MonoBitmap original = pattern(w, 5, w);
        EXPECT_EQ(decoded(bmp_bytes(original)), original) << "width " << w;
    }
}

// Other programs store gallery pictures at other depths: Qt writes them here as a stand-in.
TEST(BmpReader, ReadsOtherDepthsAsBlackAndWhite) {
    // With 37 pixels a row needs padding at 24 bits too: 111 bytes become 112.
    const MonoBitmap original = pattern(37, 11, 3);
    const QImage mono = to_qimage(original);
    const struct {
        const char* name;
        QImage::Format format;
    } cases[] = {
        {"1 bit", QImage::Format_Mono},
        {"8 bit", QImage::Format_Indexed8},
        {"24 bit", QImage::Format_RGB888},
        {"32 bit", QImage::Format_RGB32},
    };
    for (const auto& c : cases) {
        QByteArray data;
        QBuffer buffer(&data);
        buffer.open(QIODevice::WriteOnly);
        ASSERT_TRUE(mono.convertToFormat(c.format).save(&buffer, "BMP")) << c.name;
        EXPECT_EQ(decoded(data.toStdString()), original) << c.name;
    }
}

TEST(BmpReader, TopDownRowsAndCoreHeaders) {
    // 2 x 2, 24 bit, rows top-down: black white / white black.
    auto le32 = [](std::string& s, std::uint32_t v) {
        // The least significant byte goes first, so 54 is stored as 36 00 00 00 in hexadecimal.
        for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    std::string top_down = "BM";
    le32(top_down, 14 + 40 + 16);
    le32(top_down, 0);
    le32(top_down, 54);
    le32(top_down, 40);
    le32(top_down, 2);
    // A negative height marks rows stored top-down; -2 is stored as FE FF FF FF and still means
    // two rows.
    le32(top_down, static_cast<std::uint32_t>(-2));
    top_down += std::string("\x01\x00\x18\x00", 4);
    // Size, width, height, planes and depth fill 16 of the header's 40 bytes; these zeros are the
    // other 24, including compression 0 for plain pixels.
    top_down += std::string(24, '\0');
    // Each row holds 2 x 3 colour bytes and 2 bytes of padding. The explicit length keeps the zero
    // bytes, at which a plain literal would end.
    top_down += std::string("\x00\x00\x00\xFF\xFF\xFF\x00\x00", 8);
    top_down += std::string("\xFF\xFF\xFF\x00\x00\x00\x00\x00", 8);
    MonoBitmap expected(2, 2);
    expected.set_pixel(0, 0, Colour::Black);
    expected.set_pixel(1, 1, Colour::Black);
    EXPECT_EQ(decoded(top_down), expected);

    // 8 x 1, 1 bit, core header with a 3-byte colour table whose colour 0 is white.
    std::string core = "BM";
    le32(core, 14 + 12 + 6 + 4);
    le32(core, 0);
    le32(core, 14 + 12 + 6);
    le32(core, 12);
    core += std::string("\x08\x00\x01\x00\x01\x00\x01\x00", 8);
    core += std::string("\xFF\xFF\xFF\x00\x00\x00", 6);
    // 0x0F is 00001111: the left four pixels take colour 0, white here, and the right four colour
    // 1, black. A reader that ignored the table and took 0 for black would return the inverse.
    core += std::string("\x0F\x00\x00\x00", 4);
    MonoBitmap inverted(8, 1);
    for (int x = 4; x < 8; ++x) inverted.set_pixel(x, 0, Colour::Black);
    EXPECT_EQ(decoded(core), inverted);
}

TEST(BmpReader, RefusesMalformedFiles) {
    const std::string good = bmp_bytes(pattern(20, 10, 1));
    // Overwrites as many bytes as it is given, so the file keeps its length and every other field
    // its offset.
    auto with = [&](std::size_t at, std::string_view bytes) {
        std::string s = good;
        s.replace(at, bytes.size(), bytes);
        return s;
    };
    // Each patch breaks one header field. Height 0x80000000 has no positive counterpart in 32
    // bits, so negating it would overflow. Pixel offset 0xFFFFFFF0 plus the 40 pixel bytes wraps
    // to 24 in 32-bit arithmetic, which would seem to lie inside the file.
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"not BM", with(0, "XX")},
        {"header cut", good.substr(0, 30)},
        {"pixels cut", good.substr(0, good.size() - 1)},
        {"huge width", with(18, std::string("\xFF\xFF\x00\x00", 4))},
        {"zero height", with(22, std::string("\x00\x00\x00\x00", 4))},
        {"most negative height", with(22, std::string("\x00\x00\x00\x80", 4))},
        {"compressed", with(30, std::string("\x01\x00\x00\x00", 4))},
        {"depth 3", with(28, std::string("\x03\x00", 2))},
        {"unknown header", with(14, std::string("\x20\x00\x00\x00", 4))},
        {"pixels beyond the end", with(10, std::string("\xF0\xFF\xFF\xFF", 4))},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(std::holds_alternative<BmpError>(decode_bmp(c.bytes))) << c.name;
    }
    // Missing pixel rows are named as such: nothing is made up for them.
    for (const std::string& cut : {good.substr(0, good.size() - 1), with(10, "\xF0\xFF\xFF\xFF")}) {
        auto got = decode_bmp(cut);
        // Stops here if decoding succeeded, since std::get would throw on the other alternative.
        ASSERT_TRUE(std::holds_alternative<BmpError>(got));
        EXPECT_EQ(std::get<BmpError>(got).kind, BmpProblem::EndsEarly);
        EXPECT_EQ(std::get<BmpError>(got).message,
                  "the bitmap file ends early: its pixels are fewer than its header says");
    }
}

}  // namespace
}  // namespace monopx
