/*
 * Checks the functions that judge a file by its name alone, each through a table of names and
 * expected answers. The first table covers the kind of file and the HPG and GRB flags, which look
 * at the last three characters even without a dot. The second covers recognising bitmap names and
 * offering one, where the ending is whatever follows the last dot of the file name.
 */
#include "files/file_kind.h"

#include <gtest/gtest.h>

namespace monopx {
namespace {

TEST(FileKind, DecidedByTheLastThreeCharactersInAnyCase) {
    struct Case {
        const char* name;
        FileKind kind;
        bool hpg;
        // Defaults to false, so only the GRB rows need a fourth value.
        bool grb = false;
    };
    // "xhpg" counts without a dot, "x.jpeg" is recognised by "peg", and "pg" is too short to
    // match. In "x.hpg.txt" only the final "txt" decides.
    const Case cases[] = {
        {"/x/BILD.HPG", FileKind::Grob, true},
        {"x.hpg", FileKind::Grob, true},
        {"x.Gro", FileKind::Grob, false},
        {"xhpg", FileKind::Grob, true},
        {"x.bmp", FileKind::Image, false},
        {"x.PNG", FileKind::Image, false},
        {"x.gif", FileKind::Image, false},
        {"x.jpg", FileKind::Image, false},
        {"x.jpeg", FileKind::Image, false},
        {"x.pbm", FileKind::Image, false},
        {"x.pgm", FileKind::Image, false},
        {"x.ppm", FileKind::Image, false},
        {"x.txt", FileKind::Unknown, false},
        {"x.hpg.txt", FileKind::Unknown, false},
        {"", FileKind::Unknown, false},
        {"pg", FileKind::Unknown, false},
        {"x.BAK", FileKind::Unknown, false},
        {"x.grb", FileKind::Grob, false, true},
        {"/x/BILD.GRB", FileKind::Grob, false, true},
        {"x.grb.bmp", FileKind::Image, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(file_kind(c.name), c.kind) << c.name;
        EXPECT_EQ(names_hpg_file(c.name), c.hpg) << c.name;
        EXPECT_EQ(names_grb_file(c.name), c.grb) << c.name;
    }
}

TEST(FileKind, OnlyBitmapNamesAreSavedDirectlyAndOthersAreOfferedWithTheBitmapEnding) {
    struct Case {
        const char* name;
        bool bmp;
        const char* offered;
    };
    // An ending of any length is replaced, and only the last one, so "a.tar.gz" becomes
    // "a.tar.bmp". A dot in a folder name or at the start of the file name begins no ending, so
    // ".bmp" is appended there; a bare final dot is replaced.
    const Case cases[] = {
        {"/x/BILD.BMP", true, "/x/BILD.bmp"},
        {"bild.Bmp", true, "bild.bmp"},
        {"/x/photo.jpg", false, "/x/photo.bmp"},
        {"x.gro", false, "x.bmp"},
        {"x.HPG", false, "x.bmp"},
        {"notes.txt", false, "notes.bmp"},
        {"photo.jpeg", false, "photo.bmp"},
        {"a.tar.gz", false, "a.tar.bmp"},
        {"bild", false, "bild.bmp"},
        {"/x.y/bild", false, "/x.y/bild.bmp"},
        {"/x/.hidden", false, "/x/.hidden.bmp"},
        {"x.", false, "x.bmp"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(names_bmp_file(c.name), c.bmp) << c.name;
        EXPECT_EQ(with_bmp_ending(c.name), c.offered) << c.name;
    }
}

}  // namespace
}  // namespace monopx
