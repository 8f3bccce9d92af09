/*
 * Builds small GIFs in memory with giflib and checks the grey rows read_image_rows makes of them.
 * gif_file computes a pixel's colour from its position, and the first test applies the same
 * formula to what the sink received, so the two must change together. The last test damages a good
 * file's bytes and expects a refusal of the right kind and wording.
 */
#include "files/gif_rows.h"

#include <gif_lib.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/image_rows.h"
#include "files/recording_sink.h"
#include "platform/grey_level.h"

namespace monopx {
namespace {

using test::RecordingSink;

// giflib calls this to write output. UserData is the pointer given to EGifOpen, so that string
// must live until the file is closed; a return value below count would mean a failed write.
int append(GifFileType* gif, const GifByteType* bytes, int count) {
    static_cast<std::string*>(gif->UserData)
        ->append(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(count));
    return count;
}

// A GIF of a `screen_w` x `screen_h` screen holding one picture of `w` x `h` at (left, top)
// whose pixel (x, y) has colour (x + 2 * y) % 4 of a four-colour table: black, white, red and
// blue; `transparent` (or -1) marks one colour transparent. Written with giflib.
std::string gif_file(int screen_w, int screen_h, int left, int top, int w, int h, bool interlace,
                     int transparent = -1) {
    std::string bytes;
    int error = 0;
    GifFileType* gif = EGifOpen(&bytes, append, &error);
    EXPECT_NE(gif, nullptr);
    const GifColorType colours[] = {{0, 0, 0}, {255, 255, 255}, {255, 0, 0}, {0, 0, 255}};
    ColorMapObject* map = GifMakeMapObject(4, colours);
    // Has to precede the screen description, because that call writes the signature, and the
    // graphics control extension needs GIF89a.
    EGifSetGifVersion(gif, true);
    EXPECT_EQ(EGifPutScreenDesc(gif, screen_w, screen_h, 2, 0, map), GIF_OK);
    if (transparent >= 0) {
        // The first byte's low bit turns transparency on, two bytes of delay follow, then the
        // transparent colour's index. The extension applies to the next picture, so it is written
        // before the image description.
        const GifByteType control[] = {1, 0, 0, static_cast<GifByteType>(transparent)};
        EXPECT_EQ(EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, control), GIF_OK);
    }
    EXPECT_EQ(EGifPutImageDesc(gif, left, top, w, h, interlace, nullptr), GIF_OK);
    // The encoder takes rows in the order they are stored: pass by pass when interlaced.
    std::vector<int> order;
    if (interlace) {
        // With h = 17 the passes give rows 0 8 16, then 4 12, then 2 6 10 14, then the eight odd
        // ones: 17 rows, each once.
        for (const auto& [first, step] : {std::pair{0, 8}, {4, 8}, {2, 4}, {1, 2}}) {
            for (int y = first; y < h; y += step) {
                order.push_back(y);
            }
        }
    } else {
        for (int y = 0; y < h; ++y) {
            order.push_back(y);
        }
    }
    std::vector<GifPixelType> row(static_cast<std::size_t>(w));
    for (int y : order) {
        for (int x = 0; x < w; ++x) {
            row[static_cast<std::size_t>(x)] = static_cast<GifPixelType>((x + 2 * y) % 4);
        }
        EXPECT_EQ(EGifPutLine(gif, row.data(), w), GIF_OK);
    }
    // Closing appends the trailer, so bytes is complete only after this. giflib keeps its own copy
    // of the map, so ours is freed separately.
    EXPECT_EQ(EGifCloseFile(gif, &error), GIF_OK);
    GifFreeMapObject(map);
    return bytes;
}

TEST(GifRows, ThePictureLandsOnTheScreenWithItsColoursAndWhiteAround) {
    const int grey_of[] = {0, 255, grey_level(255, 0, 0), grey_level(0, 0, 255)};
    for (const bool interlace : {false, true}) {
        for (const int transparent : {-1, 2}) {
            RecordingSink sink;
            ASSERT_EQ(read_image_rows(gif_file(16, 21, 3, 2, 9, 17, interlace, transparent),
                                      "x.gif", sink),
                      std::nullopt);
            ASSERT_EQ(sink.width, 16);
            ASSERT_EQ(sink.height, 21);
            EXPECT_TRUE(sink.each_once());
            for (int y = 0; y < 21; ++y) {
                for (int x = 0; x < 16; ++x) {
                    const bool inside = x >= 3 && x < 12 && y >= 2 && y < 19;
                    // Takes the picture's offset off again: screen (5, 2) is picture (2, 0),
                    // colour 2, so red's grey, or 255 when 2 is transparent. The -1 never becomes
                    // an index, because !inside picks 255 first.
                    const int colour = inside ? (x - 3 + 2 * (y - 2)) % 4 : -1;
                    const int expected = !inside || colour == transparent ? 255 : grey_of[colour];
                    ASSERT_EQ(sink.grey[static_cast<std::size_t>(y) * 16 + x], expected)
                        << x << "," << y << " interlaced " << interlace;
                }
            }
        }
    }
    // A picture reaching beyond the screen is cut at its edge.
    RecordingSink cut;
    ASSERT_EQ(read_image_rows(gif_file(4, 4, 2, 1, 6, 5, false), "x.gif", cut), std::nullopt);
    ASSERT_EQ(cut.width, 4);
    ASSERT_EQ(cut.height, 4);
    EXPECT_TRUE(cut.each_once());
    EXPECT_EQ(cut.grey, (std::vector<int>{255, 255, 255, 255,                //
                                          255, 255, 0, 255,                  // colours 0 1
                                          255, 255, grey_of[2], grey_of[3],  // colours 2 3
                                          255, 255, 0, 255}));               // colours 0 1
}

TEST(GifRows, BadFilesAreRefusedAndSayWhy) {
    const std::string good = gif_file(40, 30, 0, 0, 40, 30, false);
    std::string huge = good;
    huge[6] = huge[7] = huge[8] = huge[9] = '\xff';  // a 65535 x 65535 screen
    // Nine bytes end inside the seven-byte screen description that follows the six-byte signature.
    // 13 + 12 keeps both of these and the four three-byte colours; the semicolon is the GIF
    // trailer.
    test::expect_refused(
        {
            {"cut inside the picture", good.substr(0, good.size() - 20), FileErrorKind::NotAnImage,
             "ends early"},
            {"cut inside the header", good.substr(0, 9), FileErrorKind::NotAnImage, "ends early"},
            {"a huge screen", huge, FileErrorKind::TooLarge, "65535 x 65535"},
            {"no picture", good.substr(0, 13 + 12) + ";", FileErrorKind::NotAnImage, "no picture"},
        },
        "bild.gif");
}

}  // namespace
}  // namespace monopx
