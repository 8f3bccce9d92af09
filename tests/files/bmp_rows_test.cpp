// Bitmap files through the program's own bitmap reader (the one of the gallery); the kinds it
// does not decode go to the other reader when there is one.

#include "files/bmp_rows.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QImage>
#include <cstdint>

#include "files/bmp_writer.h"
#include "files/image_rows.h"
#include "files/recording_sink.h"

namespace monopx {
namespace {

// Appends v low byte first, the order bitmap files use whatever the host's own: 54 becomes 36 00
// 00 00 in hex.
void put_u32(std::string& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        b.push_back(static_cast<char>(v >> (8 * i) & 0xFF));
    }
}

// A 16- or 32-bit bitmap of w x h (top-down) with the given header size, compression and
// channel masks; pixel (x, y) is the number pixel(x, y).
template <typename Pixel>
std::string masked_bitmap(int w, int h, int bits, std::uint32_t header, std::uint32_t compression,
                          std::vector<std::uint32_t> masks, Pixel pixel) {
    // Rows are padded to whole groups of 32 bits: 13 pixels of 16 bits are 208 bits, (208 + 31) /
    // 32 is 7, so the row takes 28 bytes.
    const std::uint32_t stride = (static_cast<std::uint32_t>(w) * bits + 31) / 32 * 4;
    // Behind a 40-byte header the masks are extra bytes that push the pixels back (14 + 40 + 12 =
    // 66); the 124-byte header has room for them inside (14 + 124 = 138).
    const bool masks_after_header = header == 40 && compression != 0;
    const std::uint32_t offset =
        14 + header + (masks_after_header ? static_cast<std::uint32_t>(masks.size()) * 4 : 0);
    std::string b = "BM";
    put_u32(b, offset + stride * h);
    put_u32(b, 0);
    put_u32(b, offset);
    put_u32(b, header);
    put_u32(b, static_cast<std::uint32_t>(w));
    // A negative height marks the rows as stored from the top down, so the loop below can append
    // them from y = 0.
    put_u32(b, static_cast<std::uint32_t>(-h));
    // The length is given because the second byte is zero and would end a plain literal early.
    b += std::string("\x01\x00", 2);
    b.push_back(static_cast<char>(bits));
    b.push_back('\0');
    put_u32(b, compression);
    // These 20 zero bytes complete the first 40 of the header, so the masks land at byte 54, where
    // both header sizes expect them.
    for (int i = 0; i < 5; ++i) {
        put_u32(b, 0);
    }
    for (std::uint32_t m : masks) {
        put_u32(b, m);
    }
    // Fills the rest of the 124-byte header; after a 40-byte one the string already has this
    // length.
    b.resize(offset, '\0');
    for (int y = 0; y < h; ++y) {
        std::string row;
        for (int x = 0; x < w; ++x) {
            const std::uint32_t v = pixel(x, y);
            for (int i = 0; i < bits / 8; ++i) {
                row.push_back(static_cast<char>(v >> (8 * i) & 0xFF));
            }
        }
        row.resize(stride, '\0');
        b += row;
    }
    return b;
}

TEST(BmpRows, SixteenAndThirtyTwoBitsWithMasksGiveWhatQtDecodes) {
    // The largest value is 12 * 977 + 6 * 4099 = 36318, above 0x7FFF, so some pixels also set the
    // top bit, which 5:5:5 does not use for colour.
    const auto any16 = [](int x, int y) { return static_cast<std::uint32_t>(x * 977 + y * 4099); };
    // The top byte runs from 0 to 0x4E, so where it counts as alpha no pixel is opaque and the
    // blending over white is exercised.
    const auto any32 = [](int x, int y) {
        return static_cast<std::uint32_t>(x * 0x01030507u + y * 0x0B0D1113u);
    };
    // Compression 0 means the fixed layout without masks, 3 that the masks say where each channel
    // lies.
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"16 bits 5:5:5", masked_bitmap(13, 7, 16, 40, 0, {}, any16)},
        {"16 bits 5:6:5 masks", masked_bitmap(13, 7, 16, 40, 3, {0xF800, 0x07E0, 0x001F}, any16)},
        {"32 bits masks", masked_bitmap(13, 7, 32, 40, 3, {0xFF0000, 0xFF00, 0xFF}, any32)},
        {"32 bits with alpha, version 5 header",
         masked_bitmap(13, 7, 32, 124, 3, {0xFF0000, 0xFF00, 0xFF, 0xFF000000}, any32)},
    };
    for (const auto& c : cases) {
        QImage qt;
        ASSERT_TRUE(qt.loadFromData(QByteArray::fromStdString(c.bytes), "BMP")) << c.what;
        test::RecordingSink sink;
        ASSERT_EQ(read_image_rows(c.bytes, "x.bmp", sink), std::nullopt) << c.what;
        // The size must hold before the loops index sink.grey by 13 columns and 7 rows.
        ASSERT_EQ(sink.width, 13) << c.what;
        ASSERT_EQ(sink.height, 7) << c.what;
        for (int y = 0; y < 7; ++y) {
            for (int x = 0; x < 13; ++x) {
                const QRgb p = qt.pixel(x, y);
                EXPECT_EQ(sink.grey[static_cast<std::size_t>(y) * 13 + x],
                          grey_over_white(qRed(p), qGreen(p), qBlue(p), qAlpha(p)))
                    << c.what << " " << x << "," << y;
            }
        }
    }
}

TEST(BmpRows, ABitmapCutShortIsRefusedAndSaysItEndsEarly) {
    const std::string bmp = bmp_bytes(MonoBitmap(40, 30));
    test::RecordingSink sink;
    const auto error = read_image_rows(bmp.substr(0, bmp.size() - 4), "cut.bmp", sink);
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->message,
              "\"cut.bmp\": is not an image that can be read (the bitmap file ends early: its "
              "pixels are fewer than its header says)");
    // The window words the reason in its language too, not only the error's kind.
    EXPECT_EQ(error_text(*error, Language::German),
              "\"cut.bmp\": ist kein Bild, das gelesen werden kann (die Bitmap-Datei endet zu "
              "früh: sie hat weniger Bildpunkte, als ihr Kopf angibt)");
    // The refusal has to come before the first row is handed over, or the sink would hold part of
    // a picture.
    EXPECT_TRUE(sink.grey.empty());
}

TEST(BmpRows, ACompressedBitmapGoesToTheOtherReaderOrIsRefused) {
    std::string compressed = bmp_bytes(MonoBitmap(8, 8));
    // Byte 30 is the low byte of the compression field: 14 bytes of file header, then 16 into the
    // next. The pixels stay as they were, since no reader here decodes them.
    compressed[30] = 1;  // run-length encoded
    test::RecordingSink sink;
    const auto refused = read_image_rows(compressed, "rle.bmp", sink);
    ASSERT_TRUE(refused.has_value());
    EXPECT_EQ(refused->bmp_problem, BmpProblem::Compressed);
    int asked = 0;
    // Counts its calls and reports success without touching the sink, so the nullopt expected
    // below can only be its answer passed on.
    const OtherImageReader other = [&](std::string_view bytes, const std::string& name,
                                       ImageRowSink&) -> std::optional<FileError> {
        ++asked;
        EXPECT_EQ(bytes, compressed);
        EXPECT_EQ(name, "rle.bmp");
        return std::nullopt;
    };
    EXPECT_EQ(read_image_rows(compressed, "rle.bmp", sink, other), std::nullopt);
    EXPECT_EQ(asked, 1);
    // A bitmap cut short is ours to refuse; the other reader never sees it.
    const std::string plain = bmp_bytes(MonoBitmap(8, 8));
    EXPECT_TRUE(read_image_rows(plain.substr(0, plain.size() - 2), "cut.bmp", sink, other));
    EXPECT_EQ(asked, 1);
}

}  // namespace
}  // namespace monopx
