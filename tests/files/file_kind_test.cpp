#include "files/file_kind.h"

#include <gtest/gtest.h>

namespace monopx {
namespace {

TEST(FileKind, DecidedByTheLastThreeCharactersInAnyCase) {
    struct Case {
        const char* name;
        FileKind kind;
        bool hpg;
        bool grb = false;
    };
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

}  // namespace
}  // namespace monopx
