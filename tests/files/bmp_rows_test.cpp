// Bitmap files through the program's own bitmap reader (the one of the gallery); the kinds it
// does not decode go to the other reader when there is one.

#include "files/bmp_rows.h"

#include <gtest/gtest.h>

#include "files/bmp_writer.h"
#include "files/image_rows.h"
#include "files/recording_sink.h"

namespace monopx {
namespace {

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
    EXPECT_TRUE(sink.grey.empty());
}

TEST(BmpRows, ACompressedBitmapGoesToTheOtherReaderOrIsRefused) {
    std::string compressed = bmp_bytes(MonoBitmap(8, 8));
    compressed[30] = 1;  // run-length encoded
    test::RecordingSink sink;
    const auto refused = read_image_rows(compressed, "rle.bmp", sink);
    ASSERT_TRUE(refused.has_value());
    EXPECT_EQ(refused->bmp_problem, BmpProblem::Compressed);
    int asked = 0;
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
