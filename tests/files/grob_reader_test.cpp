#include "files/grob_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/hpg_writer.h"
#include "files/test_pictures.h"

namespace monopx {
namespace {

using test::picture_with;

const std::string kHead = "%%HP: T(3)A(D)F(.);\\<< ERASE PICT { # ";
const std::string kTail = " REPL { } PVIEW 1 WAIT \\>>";

MonoBitmap read_ok(const std::string& text) {
    auto result = read_grob(text);
    if (auto* error = std::get_if<GrobReadError>(&result)) {
        ADD_FAILURE() << "unexpected error: " << error->message << " for " << text;
        return {};
    }
    return std::get<MonoBitmap>(result);
}

MonoBitmap row_of(int y, int from, int to) {
    MonoBitmap p(131, 64);
    for (int x = from; x <= to; ++x) {
        p.set_pixel(x, y, Colour::Black);
    }
    return p;
}

TEST(ReadGrob, SinglePixelHpgFromTheWriter) {
    EXPECT_EQ(read_ok(kHead + "00000101b # 00000011b }\r\nGROB 1 1 10" + kTail),
              picture_with({{5, 3}}));
}

TEST(ReadGrob, HpgFilesOfTheOlderAndTheNewerFormReadAlike) {
    // The newer program sets PICT's size first; its binary integers are no position.
    const std::string heads[] = {kHead, "%%HP: T(3)A(D)F(.);\\<< # 131d # 64d PDIM ERASE PICT { # ",
                                 "\\<< # 10b # 20b PDIM ERASE PICT { # "};
    for (const std::string& head : heads) {
        EXPECT_EQ(read_ok(head + "00000101b # 00000011b }\r\nGROB 1 1 10" + kTail),
                  picture_with({{5, 3}}))
            << head;
    }
    for (unsigned seed : {1u, 2u}) {
        std::mt19937 random(seed);
        const MonoBitmap p = test::random_picture(random, 0.2);
        const std::string newer = hpg_text(p);
        ASSERT_EQ(newer.find(heads[1]), 0u);
        const std::string older = kHead + newer.substr(heads[1].size());
        EXPECT_EQ(read_ok(older), p);
        EXPECT_EQ(read_ok(newer), p);
    }
}

TEST(ReadGrob, GroFileIsPlacedAtTheOrigin) {
    MonoBitmap expected = row_of(0, 0, 7);
    expected.set_pixel(0, 1, Colour::Black);
    expected.set_pixel(7, 1, Colour::Black);
    EXPECT_EQ(read_ok("GROB 8 2 FF18"), expected);
    // A transfer header holds neither 'G' nor '}', so it changes nothing.
    EXPECT_EQ(read_ok("%%HP: T(3)A(D)F(.);\r\nGROB 8 2 FF18"), expected);
    // Lower-case digits read like upper-case ones.
    EXPECT_EQ(read_ok("GROB 8 2 ff18"), expected);
}

TEST(ReadGrob, OddCharactersAmongTheDigitsReadAsZeroAndShiftTheRest) {
    // The line break takes two digit places: row 0 becomes F, CR, so columns 0..3 only; row 1
    // is LF then F: columns 4..7.
    MonoBitmap expected = row_of(0, 0, 3);
    for (int x = 4; x <= 7; ++x) {
        expected.set_pixel(x, 1, Colour::Black);
    }
    EXPECT_EQ(read_ok("GROB 8 2 F\r\nF18"), expected);
}

TEST(ReadGrob, PositionListQuirks) {
    struct Case {
        const char* head;
        Point at;
    };
    const Case cases[] = {
        {"{ # 00000101b # 00000011b }", {5, 3}},
        {"{ # 10b # 11b }", {2, 3}},      // shorter binary numbers
        {"{ # 11 }", {0, 0}},             // no 'b': both numbers are empty
        {"{ }", {0, 0}},                  // no '#'
        {"PICT { # 21b # 1b }", {5, 1}},  // a digit 2 weighs twice its place
    };
    for (const Case& c : cases) {
        const std::string text = std::string("\\<< ERASE ") + c.head + "\r\nGROB 1 1 10";
        EXPECT_EQ(read_ok(text), picture_with({c.at})) << c.head;
    }
}

TEST(ReadGrob, HugePositionsPutEverythingOffThePicture) {
    const std::string ones(200, '1');
    EXPECT_EQ(read_ok("{ # " + ones + "b # 0b }GROB 1 1 10"), MonoBitmap(131, 64));
    EXPECT_EQ(read_ok("{ # 0b # " + ones + "b }GROB 1 1 10"), MonoBitmap(131, 64));
}

TEST(ReadGrob, ClipsAtTheRightAndLowerEdgesWithoutWrapping) {
    // 136 columns = 34 digits per row, all black: the last five columns are dropped.
    EXPECT_EQ(read_ok("GROB 136 1 " + std::string(34, 'F')), row_of(0, 0, 130));
    // Placed at (128, 63): three columns and one row remain.
    const std::string hpg = kHead + "10000000b # 00111111b }\r\nGROB 8 2 FFFF" + kTail;
    EXPECT_EQ(read_ok(hpg), row_of(63, 128, 130));
    // A tall GROB: rows beyond 63 are dropped.
    std::string tall = "GROB 8 100 ";
    for (int r = 0; r < 100; ++r) {
        tall += "01";
    }
    MonoBitmap expected(131, 64);
    for (int y = 0; y < 64; ++y) {
        expected.set_pixel(4, y, Colour::Black);
    }
    EXPECT_EQ(read_ok(tall), expected);
}

TEST(ReadGrob, SizesThatReadNoDigits) {
    const MonoBitmap white(131, 64);
    EXPECT_EQ(read_ok("GROB 8 0 "), white);              // height 0
    EXPECT_EQ(read_ok("GROB 8 -5 "), white);             // negative height
    EXPECT_EQ(read_ok("GROB -8 2147483647 "), white);    // negative width, many rows
    EXPECT_EQ(read_ok("GROB 0 2147483647 "), white);     // width 0
    EXPECT_EQ(read_ok("GROB 99999999999 1 FF"), white);  // out of range: width 0
    EXPECT_EQ(read_ok("GROB  8 2 FF18"), white);         // two blanks: width 0, height 8
}

TEST(ReadGrob, TextEndingEarlyIsAnError) {
    struct Case {
        std::string text;
        std::string message_part;
    };
    const Case cases[] = {
        {"", "GROB keyword"},
        {"%%HP: T(3)A(D)F(.);", "GROB keyword"},
        {kHead + "00000101b # 00000011b }\r\n", "GROB keyword"},
        {"GROB 8 2", "width and height"},
        {"GROB 8 2 FF1", "digits"},
        {"GROB 2147483647 2147483647 FF", "digits"},
        {"GROB 8 2147483647 FF", "digits"},
        // Bytes no text holds: a binary file or a device read under a GROB name.
        {std::string(4096, '\0'), "not GROB text"},
        {std::string("HPHP48-E\0\x1e\x2bGROB 8 2 F", 21), "not GROB text"},
        // Tabs, line ends, form feeds and Ctrl-Z are text: the usual words stay.
        {"%%HP:\t\f\x1a\r\n", "GROB keyword"},
    };
    for (const Case& c : cases) {
        auto result = read_grob(c.text);
        ASSERT_TRUE(std::holds_alternative<GrobReadError>(result)) << c.text;
        EXPECT_NE(std::get<GrobReadError>(result).message.find(c.message_part), std::string::npos)
            << std::get<GrobReadError>(result).message;
    }
}

TEST(ReadGrob, ProgressEndsAtOneHundred) {
    std::vector<int> values;
    read_grob("GROB 1 1 10", [&](int v) { values.push_back(v); });
    ASSERT_EQ(values.size(), 64u);
    EXPECT_EQ(values.front(), 2);
    EXPECT_EQ(values[1], 3);
    EXPECT_EQ(values.back(), 100);
}

TEST(ReadGrob, RandomPicturesRoundTripThroughHpgAndGro) {
    std::mt19937 random(2024);
    const double densities[] = {0.0, 0.001, 0.01, 0.2, 0.5, 0.9, 1.0};
    for (double density : densities) {
        for (int i = 0; i < 20; ++i) {
            const MonoBitmap p = test::random_picture(random, density);
            EXPECT_EQ(read_ok(hpg_text(p)), p) << "HPG, density " << density;
            EXPECT_EQ(read_ok(grob_text(p)), p) << "GRO, density " << density;
        }
    }
    // Small shapes anywhere, so that every crop position and width is met.
    for (int i = 0; i < 500; ++i) {
        std::uniform_int_distribution<int> x(0, 130), y(0, 63);
        const MonoBitmap p = picture_with({{x(random), y(random)}, {x(random), y(random)}});
        EXPECT_EQ(read_ok(hpg_text(p)), p);
    }
}

}  // namespace
}  // namespace monopx
