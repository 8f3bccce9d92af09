/*
 * Runs read_image_rows on images encoded in memory with Qt, on files and on damaged bytes, and
 * checks what reaches the sink. The reader passes the full size to start and gets back the shrink
 * factor the sink allows, announces the size it will deliver through rows_come_as, then hands over
 * the wanted rows through add_row. RecordingSink keeps the greys and a count per pixel, so missing
 * and repeated pixels both show. A failure comes back as a FileError, success as nullopt.
 */
#include "files/image_rows.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/grey_level.h"

namespace monopx {
namespace {

// Keeps every row the reader hands over, and counts each pixel delivered.
class RecordingSink : public ImageRowSink {
  public:
    // By default no reduction is allowed and all rows are wanted. The factor is only handed back
    // from start, so the size in rows_come_as shows whether the reader used it.
    explicit RecordingSink(int shrink = 1, int every_nth_row = 1)
        : shrink_(shrink), every_nth_row_(every_nth_row) {}

    int start(int width, int height) override {
        started = {width, height};
        return shrink_;
    }
    void rows_come_as(int width, int height) override {
        rows = {width, height};
        // -1 is no grey value, so a pixel never delivered stands out. The arrays get their size
        // here, so this call must come before add_row; a further one drops what an earlier read
        // left.
        grey.assign(static_cast<std::size_t>(width) * height, -1);
        delivered.assign(grey.size(), 0);
    }
    bool wants_row(int y) const override { return y % every_nth_row_ == 0; }
    void add_row(int y, const std::uint8_t* values, int count, int x_start, int x_step) override {
        // A call may carry only part of a row: value i belongs to column x_start + i * x_step.
        // With width 61, y = 2, start 4 and step 8, the second value goes to 2 * 61 + 4 + 8 = 134.
        for (int i = 0; i < count; ++i) {
            const std::size_t at =
                static_cast<std::size_t>(y) * rows.width() + x_start + i * x_step;
            grey[at] = values[i];
            ++delivered[at];
        }
    }

    QSize started, rows;
    std::vector<int> grey;
    std::vector<int> delivered;

  private:
    int shrink_;
    int every_nth_row_;
};

std::string encoded(const QImage& image, const char* format) {
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    // Matters for JPEG's loss; BMP, PNG and PPM keep the pixels exactly, which the pixel by pixel
    // comparison relies on.
    writer.setQuality(90);
    EXPECT_TRUE(writer.write(image));
    return data.toStdString();
}

// The upper half is opaque. Below it alpha climbs from 0 at x = 0 to 255 at x = 15 and then wraps,
// so an image at least 16 wide holds clear, partly covered and opaque pixels.
QImage pattern(int width, int height) {
    QImage image(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            image.setPixel(x, y,
                           qRgba((x * 7) % 256, (y * 5) % 256, (x + y) % 256,
                                 y < height / 2 ? 255 : (x * 17) % 256));
        }
    }
    return image;
}

TEST(ImageRows, EveryFormatDeliversEachPixelOnceLaidOverWhite) {
    const QImage image = pattern(61, 37);
    const QImage opaque = image.convertToFormat(QImage::Format_RGB32);
    struct Case {
        const char* what;
        std::string bytes;
        QImage expected;  // what the reader should see
    };
    const Case cases[] = {
        {"PNG with alpha", encoded(image, "PNG"), image},
        {"BMP", encoded(opaque, "BMP"), opaque},
        {"PPM", encoded(opaque, "PPM"), opaque},
    };
    for (const Case& c : cases) {
        RecordingSink sink;
        ASSERT_EQ(read_image_rows(c.bytes, "x", sink), std::nullopt) << c.what;
        EXPECT_EQ(sink.started, QSize(61, 37)) << c.what;
        EXPECT_EQ(sink.rows, QSize(61, 37)) << c.what;
        for (int y = 0; y < 37; ++y) {
            for (int x = 0; x < 61; ++x) {
                const QRgb p = c.expected.pixel(x, y);
                const std::size_t at = static_cast<std::size_t>(y) * 61 + x;
                ASSERT_EQ(sink.delivered[at], 1) << c.what << " " << x << "," << y;
                EXPECT_EQ(sink.grey[at], grey_over_white(qRed(p), qGreen(p), qBlue(p), qAlpha(p)))
                    << c.what << " " << x << "," << y;
            }
        }
    }
    // Opaque pixels keep their grey; transparent ones become white; half is half way.
    EXPECT_EQ(grey_over_white(10, 20, 30, 255), grey_level(10, 20, 30));
    EXPECT_EQ(grey_over_white(0, 0, 0, 0), 255);
    // Black covers 128 of 255 parts, and white's remaining 127 parts give 127.
    EXPECT_EQ(grey_over_white(0, 0, 0, 128), 127);
}

TEST(ImageRows, AJpegIsReducedWhileDecodingOnlyWhenTheSinkAllows) {
    const std::string jpeg =
        encoded(pattern(800, 600).convertToFormat(QImage::Format_RGB32), "JPEG");
    for (const int shrink : {1, 2, 4, 8}) {
        RecordingSink sink(shrink);
        ASSERT_EQ(read_image_rows(jpeg, "x.jpg", sink), std::nullopt);
        // The full size is announced before the reader knows the factor, so it stays 800 x 600 in
        // each round; only the delivered size shrinks, to 100 x 75 at factor 8.
        EXPECT_EQ(sink.started, QSize(800, 600));
        EXPECT_EQ(sink.rows, QSize(800 / shrink, 600 / shrink)) << shrink;
    }
    // A PNG is always delivered whole.
    RecordingSink png(4);
    ASSERT_EQ(read_image_rows(encoded(pattern(80, 60), "PNG"), "x.png", png), std::nullopt);
    EXPECT_EQ(png.rows, QSize(80, 60));
}

TEST(ImageRows, RowsTheSinkDoesNotWantAreSkipped) {
    RecordingSink sink(1, 3);
    ASSERT_EQ(read_image_rows(encoded(pattern(20, 10), "PNG"), "x.png", sink), std::nullopt);
    for (int y = 0; y < 10; ++y) {
        // Looks at the first pixel of each row: rows 0, 3, 6 and 9 arrive once, the other six not
        // at all.
        EXPECT_EQ(sink.delivered[static_cast<std::size_t>(y) * 20], y % 3 == 0 ? 1 : 0) << y;
    }
}

TEST(ImageRows, AFileOnTheDiskGivesWhatItsBytesGive) {
    const std::string png = encoded(pattern(33, 21), "PNG");
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / "monopx_image_rows_test.png";
    // The unnamed stream closes at the end of this statement, so the file is complete before it is
    // read. The reads below use EXPECT, so a failed check still lets the file be removed.
    std::ofstream(file, std::ios::binary) << png;
    RecordingSink from_disk, from_memory;
    EXPECT_EQ(read_image_rows(file, from_disk), std::nullopt);
    EXPECT_EQ(read_image_rows(png, "x", from_memory), std::nullopt);
    std::filesystem::remove(file);
    EXPECT_EQ(from_disk.grey, from_memory.grey);
    // What is no image says so and delivers nothing.
    RecordingSink nothing;
    const auto error = read_image_rows(std::string_view("not an image"), "bild.png", nothing);
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->kind, FileErrorKind::NotAnImage);
    // Empty shows that rows_come_as was not called with a real size, as it would have filled the
    // array.
    EXPECT_TRUE(nothing.grey.empty());
}

TEST(ImageRows, AJpegCutShortIsRefusedAndReducedSidesAreRoundedUp) {
    const std::string jpeg =
        encoded(pattern(801, 601).convertToFormat(QImage::Format_RGB32), "JPEG");
    RecordingSink eighth(8);
    ASSERT_EQ(read_image_rows(jpeg, "x.jpg", eighth), std::nullopt);
    // 801 / 8 and 601 / 8 each leave a remainder of 1, so 100 becomes 101 and 75 becomes 76; the
    // loop below makes sure the extra column and row are filled too.
    EXPECT_EQ(eighth.rows, QSize(101, 76));
    for (const int delivered : eighth.delivered) {
        ASSERT_EQ(delivered, 1);
    }
    // No made-up rows for the part that is missing.
    RecordingSink cut;
    const auto error = read_image_rows(jpeg.substr(0, jpeg.size() / 2), "cut.jpg", cut);
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->kind, FileErrorKind::NotAnImage);
    EXPECT_NE(error->message.find("\"cut.jpg\""), std::string::npos) << error->message;
    EXPECT_NE(error->message.find("ends early"), std::string::npos) << error->message;
    // A grey JPEG gives the greys Qt decodes.
    const QImage grey = pattern(64, 48).convertToFormat(QImage::Format_Grayscale8);
    const std::string grey_jpeg = encoded(grey, "JPEG");
    QImage decoded;
    // JPEG loses detail, so the reference is Qt's decoding of the same bytes, not the image that
    // was encoded.
    ASSERT_TRUE(decoded.loadFromData(QByteArray::fromStdString(grey_jpeg), "JPEG"));
    RecordingSink grey_sink;
    ASSERT_EQ(read_image_rows(grey_jpeg, "g.jpg", grey_sink), std::nullopt);
    for (int y = 0; y < 48; ++y) {
        for (int x = 0; x < 64; ++x) {
            ASSERT_EQ(grey_sink.grey[static_cast<std::size_t>(y) * 64 + x],
                      qGray(decoded.pixel(x, y)))
                << x << "," << y;
        }
    }
}

TEST(ImageRows, AProgressiveJpegIsReadUnlessItsCoefficientsWouldTakeTooMuchMemory) {
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setProgressiveScanWrite(true);
    ASSERT_TRUE(writer.write(pattern(48, 32).convertToFormat(QImage::Format_RGB32)));
    const std::string progressive = data.toStdString();
    RecordingSink sink;
    ASSERT_EQ(read_image_rows(progressive, "p.jpg", sink), std::nullopt);
    EXPECT_EQ(sink.rows, QSize(48, 32));
    // The same few bytes declaring 16000 x 16000 pixels: every coefficient would be held.
    std::string huge = progressive;
    // FF C2 marks the frame header of a progressive JPEG. Two length bytes and one precision byte
    // follow the marker, so height and width start at offset 5, two bytes each with the high one
    // first: 3E 80 is 16000.
    const std::size_t frame = huge.find("\xff\xc2");
    ASSERT_NE(frame, std::string::npos);
    huge.replace(frame + 5, 4, std::string("\x3e\x80\x3e\x80", 4));
    RecordingSink refused;
    const auto error = read_image_rows(huge, "huge.jpg", refused);
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->kind, FileErrorKind::TooLarge) << error->message;
    EXPECT_NE(error->message.find("needs more than 512 MiB"), std::string::npos) << error->message;
}

TEST(ImageRows, AnUnknownFormatIsUnsupportedUnlessAnotherReaderTakesIt) {
    // The explicit length keeps what follows the zero byte, where a plain literal would stop; 14
    // counts the literal's closing zero too.
    const std::string tiff("II*\0 and more", 14);
    RecordingSink sink;
    const auto refused = read_image_rows(tiff, "bild.tif", sink);
    ASSERT_TRUE(refused.has_value());
    EXPECT_EQ(refused->kind, FileErrorKind::NotAnImage);
    EXPECT_EQ(refused->message,
              "\"bild.tif\": is not an image that can be read (unsupported format: the images "
              "read are BMP, PNG, GIF, JPEG, PBM, PGM and PPM)");
    // Makes the sink calls in the order a reader must: start, rows_come_as, add_row, here for one
    // pixel of grey 7. The check on the name shows that it is passed on.
    const OtherImageReader other = [](std::string_view, const std::string& name,
                                      ImageRowSink& to) -> std::optional<FileError> {
        to.start(1, 1);
        to.rows_come_as(1, 1);
        const std::uint8_t grey = 7;
        to.add_row(0, &grey, 1, 0, 1);
        EXPECT_EQ(name, "bild.tif");
        return std::nullopt;
    };
    EXPECT_EQ(read_image_rows(tiff, "bild.tif", sink, other), std::nullopt);
    EXPECT_EQ(sink.grey, std::vector<int>{7});
    // Our own formats never go to the other reader.
    const OtherImageReader never = [](std::string_view, const std::string&,
                                      ImageRowSink&) -> std::optional<FileError> {
        ADD_FAILURE() << "the other reader was asked";
        return std::nullopt;
    };
    // EXPECT_TRUE holds when an error is returned. The PGM header promises one pixel and none
    // follows, and the GIF is a bare signature: the format is recognised by its first bytes, so
    // the failure stays with our reader.
    EXPECT_TRUE(read_image_rows(std::string_view("P5 1 1 255\n"), "cut.pgm", sink, never));
    EXPECT_TRUE(read_image_rows(std::string_view("GIF89a"), "cut.gif", sink, never));
}

TEST(ImageRows, FilesAreCheckedBeforeTheyAreOpened) {
    QTemporaryDir folder;
    const std::filesystem::path dir = folder.path().toStdString();
    std::filesystem::create_directory(dir / "folder.png");
    // An ordinary open of a pipe for reading blocks until something opens it for writing, so this
    // test would hang if the reader opened first and checked later.
    ASSERT_EQ(::mkfifo((dir / "pipe.png").c_str(), 0644), 0);
    std::ofstream(dir / "good.bmp", std::ios::binary) << encoded(pattern(5, 4), "BMP");
    const auto read = [&](const char* name) {
        RecordingSink sink;
        return read_image_rows(dir / name, sink);
    };
    EXPECT_EQ(read("folder.png")->kind, FileErrorKind::IsFolder);
    EXPECT_EQ(read("pipe.png")->kind, FileErrorKind::NotRegularFile);
    EXPECT_EQ(read("missing.png")->kind, FileErrorKind::CannotOpen);
    EXPECT_EQ(read("good.bmp"), std::nullopt);
}

}  // namespace
}  // namespace monopx
