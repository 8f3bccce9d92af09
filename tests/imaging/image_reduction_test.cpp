#include "imaging/qt/image_reduction.h"

#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "files/qt/image_import.h"
#include "platform/grey_level.h"
#include "platform/qt/qt_image.h"

namespace monopx {
namespace {

// A quality of -1 leaves the choice to Qt's encoder. A failed save is recorded but does not stop
// the test, which then goes on with whatever was written. The string keeps the length of the byte
// array, so zero bytes inside the image data survive.
std::string encoded(const QImage& image, const char* format, int quality = -1) {
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&buffer, format, quality));
    return data.toStdString();
}

// A smooth, photo-like test image: gradients, a dark disc and a light bar.
QImage photo_like(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const double u = double(x) / width, v = double(y) / height;
            // The distance is measured in fractions of the width and height, so the disc becomes
            // an ellipse unless the image is square. Its grey runs from 0 at the centre to 59 at
            // the edge. It ends before v = 0.7, where the light bar begins, so the two never
            // overlap.
            const double d = std::hypot(u - 0.3, v - 0.5);
            int r = int(255 * u), g = int(255 * v), b = int(128 + 127 * std::sin(6 * u));
            if (d < 0.2) {
                r = g = b = int(60 * d / 0.2);
            }
            if (v > 0.7 && v < 0.8) {
                r = g = b = 230;
            }
            line[x] = qRgb(r, g, b);
        }
    }
    return image;
}

// The reduction computed the plain way: every pixel of a decoded QImage, converted with the
// program's grey rule.
GreyImage reference(const QImage& image, PixelSize out) {
    AreaReducer reducer({image.width(), image.height()},
                        {0, 0, double(image.width()), double(image.height())}, out);
    std::vector<std::uint8_t> row(static_cast<std::size_t>(image.width()));
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y);
            // Laid over white by its opacity.
            const int a = qAlpha(c);
            row[static_cast<std::size_t>(x)] = static_cast<std::uint8_t>(
                (grey_level(qRed(c), qGreen(c), qBlue(c)) * a + 255 * (255 - a) + 127) / 255);
        }
        reducer.add_row(y, row.data(), image.width());
    }
    return reducer.result();
}

// The plan is a function because the source size is known only once the image's header has been
// read. It captures the output size by value, so it stays valid after whole_to() has returned. The
// aspect ratio is not kept: the full width and height are mapped onto the output.
PlanForSource whole_to(PixelSize out) {
    return [out](PixelSize s) {
        return ReductionPlan{{0, 0, double(s.width), double(s.height)}, out};
    };
}

// Both images must have the same number of values, since the loop runs over the first and indexes
// the second. An empty first image gives 0, so a caller that wants to rule that out has to check
// the size itself.
double largest_difference(const GreyImage& a, const GreyImage& b) {
    double worst = 0;
    for (std::size_t i = 0; i < a.values.size(); ++i) {
        worst = std::max(worst, double(std::abs(a.values[i] - b.values[i])));
    }
    return worst;
}

// An interlaced PNG written with libpng (Qt writes only plain ones), 8-bit RGBA.
std::string interlaced_png(const QImage& image) {
    // RGBA8888 stores its bytes as R, G, B, A on every platform, which is the order
    // PNG_COLOR_TYPE_RGBA expects. The image must outlive png_write_png(), because the row
    // pointers below point into it.
    const QImage rgba = image.convertToFormat(QImage::Format_RGBA8888);
    char* buffer = nullptr;
    std::size_t size = 0;
    std::FILE* file = open_memstream(&buffer, &size);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_init_io(png, file);
    png_set_IHDR(png, info, rgba.width(), rgba.height(), 8, PNG_COLOR_TYPE_RGBA,
                 PNG_INTERLACE_ADAM7, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    std::vector<png_bytep> rows;
    for (int y = 0; y < rgba.height(); ++y) {
        rows.push_back(const_cast<png_bytep>(rgba.constScanLine(y)));
    }
    png_set_rows(png, info, rows.data());
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    png_destroy_write_struct(&png, &info);
    // The stream fills in buffer and size when it is flushed or closed, so closing has to come
    // before the string is built. The memory then belongs to the caller and is released with
    // free().
    std::fclose(file);
    std::string bytes(buffer, size);
    std::free(buffer);
    return bytes;
}

TEST(ImageReduction, PngRowsMatchTheWholeImageInEveryPixelFormat) {
    QImage base = photo_like(301, 157);
    QImage with_alpha = base.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 301; ++x) {
            // Alpha follows x and wraps at 256. With the cut at 128, columns 0 to 127 of these
            // rows count as white, 128 to 255 as black and 256 to 300, whose alpha is 0 to 44, as
            // white again. This shows whether transparency is handled before the averaging.
            with_alpha.setPixel(x, y, qRgba(0, 0, 0, x % 256));  // black, fading in
        }
    }
    struct Case {
        const char* what;
        std::string bytes;
        QImage decoded;
    };
    const QImage grey = base.convertToFormat(QImage::Format_Grayscale8);
    const QImage grey16 = base.convertToFormat(QImage::Format_Grayscale16);
    const QImage palette = base.convertToFormat(QImage::Format_Indexed8);
    const QImage mono = base.convertToFormat(QImage::Format_Mono);
    const QImage rgb64 = base.convertToFormat(QImage::Format_RGBA64);
    // PNG is lossless, so the image before encoding can serve as the decoded one and no second
    // decoder is needed for the comparison.
    const Case cases[] = {
        {"rgb", encoded(base, "PNG"), base},
        {"alpha", encoded(with_alpha, "PNG"), with_alpha},
        {"grey", encoded(grey, "PNG"), grey},
        {"grey 16", encoded(grey16, "PNG"), grey16},
        {"palette", encoded(palette, "PNG"), palette},
        {"one bit", encoded(mono, "PNG"), mono},
        {"16 bits per channel", encoded(rgb64, "PNG"), rgb64},
        {"interlaced", interlaced_png(with_alpha), with_alpha},
    };
    for (const Case& c : cases) {
        // Neither ratio is whole: 301 / 131 is about 2.30 and 157 / 64 about 2.45. Output pixels
        // therefore cover parts of source pixels, and a mistake in the weights at their borders
        // would show.
        auto reduced = reduce_image_bytes(c.bytes, "x.png", whole_to({131, 64}));
        ASSERT_TRUE(std::holds_alternative<ReducedImage>(reduced)) << c.what;
        const ReducedImage& r = std::get<ReducedImage>(reduced);
        EXPECT_EQ(r.source, (PixelSize{301, 157})) << c.what;
        // 16-bit channels are cut to 8 bits by us and rounded by Qt: one level apart.
        EXPECT_LE(largest_difference(r.grey, reference(c.decoded, {131, 64})), 1.5 / 255) << c.what;
    }
}

TEST(ImageReduction, SmallJpegsAreAveragedExactlyLargeOnesDecodedReducedStayClose) {
    struct Case {
        const char* what;
        int width, height;
        double largest;  // against every decoded pixel averaged
    };
    const Case cases[] = {
        // Decoded whole: the same grey as the same pixels in a PNG file.
        {"640 x 427", 640, 427, 1e-6},
        {"2400 x 1600", 2400, 1600, 1e-6},
        // Over 8 megapixels the decoder reduces, leaving at least 8 pixels per picture pixel.
        {"4000 x 2250", 4000, 2250, 0.01},
    };
    for (const Case& c : cases) {
        const std::string jpeg = encoded(photo_like(c.width, c.height), "JPEG", 90);
        auto reduced = reduce_image_bytes(jpeg, "x.jpg", whole_to({131, 64}));
        ASSERT_TRUE(std::holds_alternative<ReducedImage>(reduced)) << c.what;
        QImage full;
        ASSERT_TRUE(full.loadFromData(QByteArray::fromStdString(jpeg), "JPEG"));
        EXPECT_EQ(std::get<ReducedImage>(reduced).source, (PixelSize{c.width, c.height}));
        const GreyImage exact = reference(full, {131, 64});
        EXPECT_LE(largest_difference(std::get<ReducedImage>(reduced).grey, exact), c.largest)
            << c.what;
        if (c.largest < 1e-3) {
            // Black below 50 % picks the same pixels as from the decoded pixels in a PNG file.
            auto from_png = reduce_image_bytes(encoded(full, "PNG"), "x.png", whole_to({131, 64}));
            ASSERT_TRUE(std::holds_alternative<ReducedImage>(from_png));
            EXPECT_EQ(to_black_and_white(std::get<ReducedImage>(reduced).grey, Method::Threshold),
                      to_black_and_white(std::get<ReducedImage>(from_png).grey, Method::Threshold))
                << c.what;
        }
    }
}

TEST(ImageReduction, TransparencyIsLaidOverWhite) {
    // Anti-aliased black text on a transparent background: black whose opacity fades at the
    // strokes' edges, reduced 3 x; and the same drawn onto white.
    QImage text(393, 192, QImage::Format_ARGB32);
    text.fill(Qt::transparent);
    for (int y = 0; y < 192; ++y) {
        for (int x = 0; x < 393; ++x) {
            const int edge = std::abs((x % 24) - 12) * 24 + std::abs((y % 40) - 20) * 3;
            text.setPixel(x, y, qRgba(0, 0, 0, std::clamp(300 - edge, 0, 255)));
        }
    }
    QImage flat(text.size(), QImage::Format_RGB32);
    for (int y = 0; y < 192; ++y) {
        for (int x = 0; x < 393; ++x) {
            const int a = qAlpha(text.pixel(x, y));
            const int g = (255 * (255 - a) + 127) / 255;
            flat.setPixel(x, y, qRgb(g, g, g));
        }
    }
    auto transparent = reduce_image_bytes(encoded(text, "PNG"), "t.png", whole_to({131, 64}));
    auto on_white = reduce_image_bytes(encoded(flat, "PNG"), "w.png", whole_to({131, 64}));
    ASSERT_TRUE(std::holds_alternative<ReducedImage>(transparent));
    ASSERT_TRUE(std::holds_alternative<ReducedImage>(on_white));
    const GreyImage& a = std::get<ReducedImage>(transparent).grey;
    EXPECT_LE(largest_difference(a, std::get<ReducedImage>(on_white).grey), 1e-6);
    const MonoBitmap black = to_black_and_white(a, Method::Threshold);
    EXPECT_EQ(black, to_black_and_white(std::get<ReducedImage>(on_white).grey, Method::Threshold));
    // Half-transparent pixels count by their grey, not all white or all black.
    EXPECT_GT(black.count(Colour::Black), 0);
    EXPECT_EQ(reduce_qimage(text, whole_to({131, 64})).grey.values, a.values);
}

TEST(ImageReduction, OtherFormatsGoThroughQt) {
    const QImage photo = photo_like(200, 90);
    for (const char* format : {"BMP", "PGM", "PPM"}) {
        const std::string bytes = encoded(photo, format);
        QImage decoded;
        // The bytes are decoded again because saving can change the pixels: PGM holds only grey,
        // so the colours are already gone from the file. The tolerance of 1e-5 then leaves room
        // for rounding in the arithmetic but not for a difference of one grey level.
        ASSERT_TRUE(decoded.loadFromData(QByteArray::fromStdString(bytes), format));
        // The name carries no extension, so the format has to be recognised from the bytes.
        auto reduced = reduce_image_bytes(bytes, "x", whole_to({131, 64}));
        ASSERT_TRUE(std::holds_alternative<ReducedImage>(reduced)) << format;
        EXPECT_LE(
            largest_difference(std::get<ReducedImage>(reduced).grey, reference(decoded, {131, 64})),
            1e-5)
            << format;
    }
}

// A PNG signature, a 1 x 1 header and a text chunk that declares `declared` bytes, padded to
// `total` bytes.
std::string png_with_text_chunk(std::uint32_t declared, std::size_t total) {
    std::string b("\x89PNG\r\n\x1a\n", 8);
    // PNG stores its numbers with the highest byte first: 13 is written as 00 00 00 0d.
    auto be = [&](std::uint32_t v) {
        for (int s = 24; s >= 0; s -= 8) {
            b.push_back(static_cast<char>(v >> s & 0xff));
        }
    };
    be(13);
    b += "IHDR";
    be(1);
    be(1);
    // The explicit length keeps the zero bytes, at which a plain literal would end. With the two
    // 4-byte sizes before it this makes the 13 bytes declared for the header.
    b += std::string("\x08\x02\x00\x00\x00", 5);
    be(0x907753de);  // the header's checksum
    be(declared);
    b += "tEXt";
    b += "Comment";
    // The text chunk's data begins at offset 41: 8 bytes of signature, 25 of header chunk, 4 of
    // length and 4 of type. The padding also stands where the chunk's checksum would be. A total
    // below 48 would cut into what was written above.
    b.resize(total, 'x');
    return b;
}

TEST(ImageReduction, HostileFilesAreRefusedBeforeDecoding) {
    struct Case {
        const char* what;
        std::string bytes;
        FileErrorKind kind;
        const char* words;
    };
    // A 1 x 1 image that claims 20000 x 20000 pixels in its header.
    QImage tiny(1, 1, QImage::Format_RGB32);
    tiny.fill(Qt::white);
    std::string huge = encoded(tiny, "PNG");
    // Width and height are the first data of the header chunk, at offset 16 after the 8-byte
    // signature, the length and the type. 0x4e20 is 20000.
    huge.replace(16, 8, std::string("\x00\x00\x4e\x20\x00\x00\x4e\x20", 8));
    const auto crc =
        static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(huge.data() + 12), 17));
    for (int i = 0; i < 4; ++i) {
        huge[static_cast<std::size_t>(29 + i)] = static_cast<char>(crc >> (24 - 8 * i) & 0xff);
    }
    // The second case declares 222 - 41 - 4 + 1 = 178 bytes. Its data would end at 219 and its
    // checksum at 223, one past the 222 bytes present. It is expected as NotAnImage, while the
    // huge length of the first case is expected as TooLarge.
    const Case cases[] = {
        {"2 GB text chunk in 222 bytes", png_with_text_chunk(0x7fffffff, 222),
         FileErrorKind::TooLarge, "too large"},
        {"chunk one byte past the end", png_with_text_chunk(222 - 41 - 4 + 1, 222),
         FileErrorKind::NotAnImage, "ends inside a PNG chunk"},
        {"20000 x 20000 declared", huge, FileErrorKind::TooLarge, "too large"},
        {"cut short", encoded(photo_like(50, 50), "PNG").substr(0, 300), FileErrorKind::NotAnImage,
         "ends inside a PNG chunk \"IDAT\""},
        {"no image", "just some text", FileErrorKind::NotAnImage, "not an image"},
    };
    for (const Case& c : cases) {
        auto reduced = reduce_image_bytes(c.bytes, "bild.png", whole_to({131, 64}));
        ASSERT_TRUE(std::holds_alternative<FileError>(reduced)) << c.what;
        const FileError& error = std::get<FileError>(reduced);
        EXPECT_EQ(error.kind, c.kind) << c.what << ": " << error.message;
        EXPECT_NE(error.message.find(c.words), std::string::npos) << error.message;
        EXPECT_NE(error.message.find("bild.png"), std::string::npos) << error.message;
        // The window's import refuses the chunk the same way.
        if (c.kind == FileErrorKind::TooLarge && c.bytes.size() == 222) {
            // Of the two padded text chunk files only the one declaring 0x7fffffff gets here, as
            // the other is expected as NotAnImage.
            auto loaded = load_image_data(QByteArray::fromStdString(c.bytes));
            ASSERT_TRUE(std::holds_alternative<FileError>(loaded)) << c.what;
            EXPECT_EQ(std::get<FileError>(loaded).kind, FileErrorKind::TooLarge);
        }
    }
    // A chunk that fits exactly is fine: the file is then only a bad PNG.
    auto fitting =
        reduce_image_bytes(png_with_text_chunk(222 - 41 - 4, 222), "x.png", whole_to({131, 64}));
    // Here 41 + 177 + 4 is exactly 222. The error is still certain, because the file ends after
    // the text chunk without any image data.
    ASSERT_TRUE(std::holds_alternative<FileError>(fitting));
    EXPECT_EQ(std::get<FileError>(fitting).kind, FileErrorKind::NotAnImage);
}

TEST(ImageReduction, APictureSizedImageConvertsPixelForPixel) {
    QImage image(131, 64, QImage::Format_RGB32);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 131; ++x) {
            // The sum wraps at 256, so dark and light pixels both occur: at y = 0, x = 127 gives
            // 254 and x = 130 gives 4. A shift by one pixel would move such edges and be noticed.
            const int g = (x * 2 + y * 3) % 256;
            image.setPixel(x, y, qRgb(g, g, g));
        }
    }
    const QString file = QDir::temp().filePath("monopx_reduction_test.png");
    ASSERT_TRUE(image.save(file, "PNG"));
    auto converted = convert_image_file(file.toStdString(), {131, 64}, ImportChoices{});
    // Removing the file before the assertions keeps a failure from leaving it behind.
    QFile::remove(file);
    ASSERT_TRUE(std::holds_alternative<MonoBitmap>(converted));
    EXPECT_EQ(std::get<MonoBitmap>(converted), to_mono(image));
}

// The PNG with a private ancillary chunk "mpPx" of `padding` bytes right after its header:
// decoders skip such a chunk, so the image stays the same while the file grows.
std::string png_with_padding(const std::string& png, std::size_t padding) {
    std::string chunk;
    auto be = [&](std::uint32_t v) {
        for (int s = 24; s >= 0; s -= 8) {
            chunk.push_back(static_cast<char>(v >> s & 0xff));
        }
    };
    // The length field counts the data alone, whereas the checksum below starts at the type, 4
    // bytes further on. The padding must fit the 31 bits PNG allows for a chunk length.
    be(static_cast<std::uint32_t>(padding));
    chunk += "mpPx";
    chunk.append(padding, '\x5a');
    be(static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(chunk.data() + 4),
                                        static_cast<uInt>(4 + padding))));
    // The header chunk ends at offset 33, 8 bytes of signature plus 25 of chunk. PNG requires it
    // to come first, so the new chunk may go in only after it.
    return png.substr(0, 33) + chunk + png.substr(33);
}

// A file in the temporary folder, removed again.
struct TemporaryFile {
    explicit TemporaryFile(const char* name)
        : path(std::filesystem::temp_directory_path() / name) {}
    ~TemporaryFile() { std::filesystem::remove(path); }
    // An ASSERT that fails here leaves this function only, and the calling test runs on with the
    // failure recorded. Opening with "wb" empties an existing file, so a name can be used again.
    void write(const std::string& bytes) const {
        std::FILE* f = std::fopen(path.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        ASSERT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), f), bytes.size());
        ASSERT_EQ(std::fclose(f), 0);
    }
    // `head` followed by zeros up to `size` bytes, without writing them (a sparse file).
    void write_sparse(const std::string& head, std::uintmax_t size) const {
        write(head);
        // write() has closed the file by now, so the head is on the disk before the size changes.
        // The added part reads as zeros.
        std::filesystem::resize_file(path, size);
    }
    std::filesystem::path path;
};

TEST(ImageReduction, FilesReadFromTheDiskGiveWhatTheirBytesGive) {
    const QImage photo = photo_like(403, 211);
    const std::string png = encoded(photo, "PNG");
    struct Case {
        const char* what;
        std::string file;   // what is on the disk
        std::string bytes;  // the same image in memory
    };
    const Case cases[] = {
        // Far more than any other picture file may be (kMaxReadSize): such a file is read as
        // a stream, never held whole.
        {"PNG larger than any other picture file", png_with_padding(png, kMaxReadSize + 1048576),
         png},
        {"interlaced PNG", interlaced_png(photo), interlaced_png(photo)},
        {"JPEG", encoded(photo_like(1600, 900), "JPEG", 90),
         encoded(photo_like(1600, 900), "JPEG", 90)},
    };
    for (const Case& c : cases) {
        const TemporaryFile file("monopx_streamed_test.img");
        file.write(c.file);
        auto streamed = reduce_image_file(file.path, whole_to({131, 64}));
        // The message is read only when the assertion fails. On success the variant holds no
        // FileError and std::get would throw.
        ASSERT_TRUE(std::holds_alternative<ReducedImage>(streamed))
            << c.what << ": " << std::get<FileError>(streamed).message;
        auto in_memory = reduce_image_bytes(c.bytes, "x", whole_to({131, 64}));
        ASSERT_TRUE(std::holds_alternative<ReducedImage>(in_memory)) << c.what;
        EXPECT_EQ(std::get<ReducedImage>(streamed).source, std::get<ReducedImage>(in_memory).source)
            << c.what;
        // The values must be equal without tolerance: reading from the disk may change how the
        // bytes arrive, not the arithmetic. In the padded case this also shows that the extra
        // chunk has no effect.
        EXPECT_EQ(std::get<ReducedImage>(streamed).grey.values,
                  std::get<ReducedImage>(in_memory).grey.values)
            << c.what;
    }
}

TEST(ImageReduction, FilesAreCheckedOnTheDiskBeforeDecoding) {
    const std::string png = encoded(photo_like(50, 40), "PNG");
    struct Case {
        const char* what;
        std::string head;
        std::uintmax_t size;  // 0: the head alone
        FileErrorKind kind;
        const char* words;
    };
    // The first two cases lie one byte over their limits, and the leading bytes decide which limit
    // applies. The last one loses 30 bytes: the 12 of the closing chunk, the 4 of the IDAT
    // checksum and 14 of its data, so the end falls inside IDAT.
    const Case cases[] = {
        // Image files may be larger than other files, up to kMaxImageFileSize.
        {"PNG over the image file size", png, kMaxImageFileSize + 1, FileErrorKind::TooLarge,
         "too large"},
        {"GIF over the picture file size", "GIF89a", kMaxReadSize + 1, FileErrorKind::TooLarge,
         "too large"},
        // The chunk check sees the whole file, not just what was read of it.
        {"PNG chunk past the end of the file", png_with_text_chunk(0x7fffffff, 222), 0,
         FileErrorKind::TooLarge, "a PNG chunk \"tEXt\""},
        {"PNG cut short", png.substr(0, png.size() - 30), 0, FileErrorKind::NotAnImage,
         "ends inside a PNG chunk \"IDAT\""},
    };
    for (const Case& c : cases) {
        const TemporaryFile file("monopx_checked_test.img");
        if (c.size == 0) {
            file.write(c.head);
        } else {
            file.write_sparse(c.head, c.size);
        }
        auto reduced = reduce_image_file(file.path, whole_to({131, 64}));
        ASSERT_TRUE(std::holds_alternative<FileError>(reduced)) << c.what;
        const FileError& error = std::get<FileError>(reduced);
        EXPECT_EQ(error.kind, c.kind) << c.what << ": " << error.message;
        EXPECT_NE(error.message.find(c.words), std::string::npos)
            << c.what << ": " << error.message;
    }
    // The checks of every other file stand: a folder is no image.
    auto folder = reduce_image_file(std::filesystem::temp_directory_path(), whole_to({131, 64}));
    ASSERT_TRUE(std::holds_alternative<FileError>(folder));
    EXPECT_EQ(std::get<FileError>(folder).kind, FileErrorKind::IsFolder);
}

}  // namespace
}  // namespace monopx
