// TrueType text written black and white onto a one-bit picture.

#include "edit/qt/truetype_text.h"

#include <gtest/gtest.h>

#include <QFont>
#include <QFontMetrics>
#include <algorithm>
#include <utility>
#include <vector>

#include "picture/picture.h"

namespace monopx {
namespace {

// Checks that text is written in pure black and white, stays within its cell and is cut at the
// picture's edge, and that the preview agrees with the real write. The preview check runs
// truetype_preview first on the untouched picture, then writes the same text, snaps the view and
// compares pixel by pixel. One font of fixed pixel size serves both measuring and writing, so the
// expected limits follow the metrics of the machine at hand.
QFont test_font() {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(20);
    return font;
}

TEST(TrueTypeText, ClearBrushSetsOnlyTheGlyphsInsideTheCell) {
    MonoBitmap target(200, 60, Colour::White);
    write_truetype_text(target, Point{10, 5}, QStringLiteral("HX"), test_font(), Brush{});
    // The cell starts at the picture pixel under (10, 5): view pixel (9, 3).
    const Rect cell = truetype_text_cell(Point{10, 5}, QStringLiteral("HX"), test_font());
    EXPECT_EQ(cell.left, 9);
    EXPECT_EQ(cell.top, 3);
    const QFontMetrics metrics(test_font());
    EXPECT_EQ(cell.width(), 3 * metrics.horizontalAdvance(QStringLiteral("HX")));
    EXPECT_EQ(cell.height(), 3 * metrics.height());
    int inside = 0;
    for (int y = 0; y < target.height(); ++y) {
        for (int x = 0; x < target.width(); ++x) {
            if (target.pixel(x, y) != Colour::Black) {
                continue;
            }
            ++inside;
            EXPECT_TRUE(x >= cell.left && x < cell.right && y >= cell.top && y < cell.bottom)
                << x << "," << y;
        }
    }
    EXPECT_GT(inside, 20);

    // On black, a clear brush changes nothing; a solid white one paints the cell.
    MonoBitmap black(200, 60, Colour::Black);
    write_truetype_text(black, Point{10, 5}, QStringLiteral("HX"), test_font(), Brush{});
    EXPECT_EQ(black.count(Colour::White), 0);
    write_truetype_text(black, Point{10, 5}, QStringLiteral("HX"), test_font(),
                        Brush{Colour::White, BrushStyle::Solid});
    EXPECT_GT(black.count(Colour::White), 100);
}

TEST(TrueTypeText, EmptyTextAndOffPictureTextAreHarmless) {
    MonoBitmap target(50, 20, Colour::Black);
    const MonoBitmap before = target;
    // No text means a cell of no width, so even a solid brush has nothing to paint.
    write_truetype_text(target, Point{0, 0}, QString(), test_font(),
                        Brush{Colour::White, BrushStyle::Solid});
    EXPECT_EQ(target, before);
    write_truetype_text(target, Point{-500, -500}, QStringLiteral("far"), test_font(),
                        Brush{Colour::White, BrushStyle::Solid});
    EXPECT_EQ(target, before);
    write_truetype_text(target, Point{40, 10}, QStringLiteral("edge"), test_font(),
                        Brush{Colour::White, BrushStyle::Solid});
    EXPECT_GT(target.count(Colour::White), 0);
}

// The preview of a text starting at `at` on a view with a black bar is what writing it and
// snapping the view leaves in the preview's box, and nothing of the view changes.
void expect_preview_is_the_snapped_write(Point at) {
    SCOPED_TRACE(::testing::Message() << "at (" << at.x << ", " << at.y << ")");
    Picture picture;
    for (int x = 0; x < Picture::kViewWidth; ++x) {
        for (int y = 30; y < 36; ++y) {
            picture.Image().set_pixel(x, y, Colour::Black);
        }
    }
    const MonoBitmap before = picture.Image();
    const TrueTypePreview preview =
        truetype_preview(picture.Image(), at, QStringLiteral("Wg"), test_font());
    EXPECT_EQ(picture.Image(), before);
    ASSERT_FALSE(preview.area.is_empty());
    // Snapping goes by blocks of 3 x 3 pixels, so the box has to lie on block borders: a cell from
    // x 31 needs a box from 30 or further left.
    EXPECT_EQ(preview.area.left % 3, 0);
    EXPECT_EQ(preview.area.top % 3, 0);
    EXPECT_EQ(preview.area.right % 3, 0);
    EXPECT_EQ(preview.area.intersected(picture.Image().bounds()), preview.area);

    // Has to come after the preview, which must see the picture without the text; the same picture
    // now takes the real write.
    write_truetype_text(picture.Image(), at, QStringLiteral("Wg"), test_font(), Brush{});
    picture.snap_view();
    // The sizes must match before the loop, which indexes the preview by the area's width and
    // height.
    ASSERT_EQ(preview.pixels.width(), preview.area.width());
    ASSERT_EQ(preview.pixels.height(), preview.area.height());
    for (int y = 0; y < preview.area.height(); ++y) {
        for (int x = 0; x < preview.area.width(); ++x) {
            ASSERT_EQ(preview.pixels.pixel(x, y),
                      picture.Image().pixel(preview.area.left + x, preview.area.top + y))
                << x << "," << y;
        }
    }
    // The box holds the whole cell where the view has room for it.
    const Rect cell = truetype_text_cell(at, QStringLiteral("Wg"), test_font());
    EXPECT_EQ(cell.intersected(preview.area), cell.intersected(picture.Image().bounds()));
}

TEST(TrueTypeText, PreviewIsTheSnappedWriteOnAndOffTheGrid) {
    // Modulo 3 the first three points leave (0, 2), (1, 1) and (2, 2). The fourth starts outside
    // the top left corner, and the last has only 13 columns and 12 rows left before the bottom
    // right one.
    for (Point at : {Point{30, 20}, Point{31, 22}, Point{32, 23}, Point{-7, -4}, Point{380, 180}}) {
        expect_preview_is_the_snapped_write(at);
    }
    EXPECT_TRUE(truetype_preview(MonoBitmap(393, 192), Point{10, 10}, QString(), test_font())
                    .area.is_empty());
    EXPECT_TRUE(
        truetype_preview(MonoBitmap(393, 192), Point{500, 10}, QStringLiteral("W"), test_font())
            .area.is_empty());
}

// The written letters of a line, cut out of the picture pixels by their advances.
class WrittenLine {
  public:
    WrittenLine(const QString& text, const QFont& font) : text_(text), font_(font) {
        font_.setStyleStrategy(QFont::NoAntialias);
        font_.setHintingPreference(QFont::PreferFullHinting);
        // A view wider than the picture, so that long lines at large sizes fit, read as
        // snapping reads the view: one sample at the top-left of each picture pixel.
        constexpr int kWidth = 400;
        MonoBitmap view(3 * kWidth, 3 * Picture::kHeight, Colour::White);
        write_truetype_text(view, Point{0, 0}, text, font, Brush{});
        leer_ = MonoBitmap(kWidth, Picture::kHeight, Colour::White);
        for (int y = 0; y < leer_.height(); ++y) {
            for (int x = 0; x < leer_.width(); ++x) {
                leer_.set_pixel(x, y, view.pixel(3 * x, 3 * y));
            }
        }
    }
    // The picture columns [first, last) of the character at `index`.
    std::pair<int, int> columns(int index) const {
        const QFontMetrics metrics(font_);
        return {metrics.horizontalAdvance(text_.left(index)),
                metrics.horizontalAdvance(text_.left(index + 1))};
    }
    bool black(int x, int y) const { return leer_.pixel(x, y) == Colour::Black; }
    int height() const { return leer_.height(); }
    // The most separate black runs any one column of the character has from top to bottom.
    int most_runs_in_a_column(int index) const {
        const auto [first, last] = columns(index);
        int most = 0;
        for (int x = first; x < last; ++x) {
            int runs = 0;
            for (int y = 0; y < height(); ++y) {
                runs += black(x, y) && (y == 0 || !black(x, y - 1)) ? 1 : 0;
            }
            most = std::max(most, runs);
        }
        return most;
    }
    // The longest horizontal and vertical black runs inside the character's columns.
    int longest_row_run(int index) const {
        const auto [first, last] = columns(index);
        int longest = 0;
        for (int y = 0; y < height(); ++y) {
            for (int x = first, run = 0; x < last; ++x) {
                run = black(x, y) ? run + 1 : 0;
                longest = std::max(longest, run);
            }
        }
        return longest;
    }
    int longest_column_run(int index) const {
        const auto [first, last] = columns(index);
        int longest = 0;
        for (int x = first; x < last; ++x) {
            for (int y = 0, run = 0; y < height(); ++y) {
                run = black(x, y) ? run + 1 : 0;
                longest = std::max(longest, run);
            }
        }
        return longest;
    }

  private:
    QString text_;
    QFont font_;
    MonoBitmap leer_;
};

// Text written at the calculator's resolution keeps every stroke of its letters, thin bars
// included, at every size from 8 to 36 pixels of the program's initial font: each T keeps its
// crossbar over its stem, B its three bars, the 2 its top, middle and foot.
TEST(TrueTypeText, EveryStrokeSurvivesOnThePictureGrid) {
    struct Letter {
        int index;
        int runs;  // separate black runs some column of the letter must show
    };
    struct Case {
        QString text;
        std::vector<int> tees;
        std::vector<Letter> letters;
    };
    const Case cases[] = {
        {QStringLiteral("ABC TTT"), {4, 5, 6}, {{0, 2}, {1, 3}, {2, 2}}},
        {QStringLiteral("Tg 1/2"), {0}, {{1, 3}, {3, 2}, {4, 1}, {5, 3}}},
    };
    for (int size = 8; size <= 36; ++size) {
        QFont font(QStringLiteral("hpg"));
        font.setPixelSize(size);
        for (const Case& c : cases) {
            const WrittenLine line(c.text, font);
            for (const int t : c.tees) {
                SCOPED_TRACE(::testing::Message() << size << " px, T at " << t);
                const auto [first, last] = line.columns(t);
                EXPECT_GE(line.longest_row_run(t), (last - first) / 2);  // the crossbar
                EXPECT_GE(line.longest_column_run(t), size / 2);         // the stem
                EXPECT_EQ(line.most_runs_in_a_column(t), 1);             // one stroke each
            }
            for (const Letter& l : c.letters) {
                EXPECT_EQ(line.most_runs_in_a_column(l.index), l.runs)
                    << size << " px, " << c.text.toStdString() << " letter " << l.index;
            }
        }
    }
}

}  // namespace
}  // namespace monopx
