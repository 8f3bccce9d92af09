/*
 * Shows the 256 character codes as a 16 x 16 grid of glyphs and emits code_chosen when one is
 * clicked. cell_rect holds the layout, and painting, hit testing, tooltips and the widget's size
 * all go through it. The glyph sheet is cached in glyphs_, dropped on a change of font and made
 * again by the next paint.
 */
#include "edit/qt/character_palette.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include "edit/hp48_font.h"
#include "platform/qt/qt_image.h"

namespace monopx {

namespace {

constexpr int kColumns = 16;
constexpr int kRows = 16;
constexpr int kPadding = 2;  // white around the glyph's cell, widget pixels
constexpr int kLine = 1;     // grid line between cells

}  // namespace

CharacterPalette::CharacterPalette(const CharacterPaletteTexts& texts, int font, QWidget* parent)
    : QWidget(parent), texts_(texts) {
    setWindowTitle(texts_.title);
    set_hp48_font(font);
}

// Hints are put together from texts_ on each request, so the title is all that has to be passed on
// here.
void CharacterPalette::set_texts(const CharacterPaletteTexts& texts) {
    texts_ = texts;
    setWindowTitle(texts_.title);
}

// A number outside 1..3 leaves the current font in place. The cell height depends on the font,
// hence the new fixed size.
void CharacterPalette::set_hp48_font(int font) {
    if (font < 1 || font > kHp48FontCount) {
        return;
    }
    if (font != font_) {
        glyphs_ = QImage();
    }
    font_ = font;
    setFixedSize(sizeHint());
    updateGeometry();
    update();
}

int CharacterPalette::cell_height() const {
    return hp48_cell_height(font_);
}

QRect CharacterPalette::cell_rect(int code) const {
    if (code < 0 || code >= kColumns * kRows) {
        return {};
    }
    // With font 1 a cell is 22 x 22 and repeats every 23 pixels, so code 65 (column 1, row 4)
    // starts at (24, 93).
    const int w = kHp48CellWidth + 2 * kPadding;
    const int h = cell_height() + 2 * kPadding;
    return QRect(kLine + (code % kColumns) * (w + kLine), kLine + (code / kColumns) * (h + kLine),
                 w, h);
}

int CharacterPalette::code_at(QPoint at) const {
    const int w = kHp48CellWidth + 2 * kPadding + kLine;
    const int h = cell_height() + 2 * kPadding + kLine;
    if (at.x() < 0 || at.y() < 0) {
        return -1;
    }
    const int column = at.x() / w;
    const int row = at.y() / h;
    if (column >= kColumns || row >= kRows) {
        return -1;
    }
    const int code = row * kColumns + column;
    // The division counts a grid line as part of the cell after it, so the final test rejects it:
    // x = 23 gives column 1, whose cell starts at 24.
    return cell_rect(code).contains(at) ? code : -1;
}

// Pads to three digits behind a leading zero: 65 becomes 0065.
QString CharacterPalette::alt_digits(int code) {
    return QStringLiteral("0%1").arg(code, 3, 10, QLatin1Char('0'));
}

QString CharacterPalette::hint_of(int code) const {
    if (code < kHp48FirstCode) {
        return texts_.empty_hint.arg(code);
    }
    // The code fills the lowest-numbered placeholder of the text and the digits the next one, so a
    // translation has to keep that numbering.
    return texts_.cell_hint.arg(code).arg(alt_digits(code));
}

QSize CharacterPalette::sizeHint() const {
    const QRect last = cell_rect(kColumns * kRows - 1);
    return QSize(last.right() + 1 + kLine, last.bottom() + 1 + kLine);
}

bool CharacterPalette::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const int code = code_at(help->pos());
        if (code < 0) {
            QToolTip::hideText();
        } else {
            // Passing the cell's rectangle makes the tip go away once the mouse leaves that cell.
            QToolTip::showText(help->globalPos(), hint_of(code), this, cell_rect(code));
        }
        return true;
    }
    return QWidget::event(event);
}

void CharacterPalette::paintEvent(QPaintEvent*) {
    // The font picture is made when the palette is first seen with this font: the palette is
    // made at start and stays hidden until the text tool asks for it.
    if (glyphs_.isNull()) {
        glyphs_ = to_qimage(hp48_font_picture(font_));
    }
    QPainter painter(this);
    // This grey stays visible between the cells as the grid lines.
    painter.fillRect(rect(), QColor(0x80, 0x80, 0x80));
    const int h = cell_height();
    for (int code = 0; code < kColumns * kRows; ++code) {
        const QRect cell = cell_rect(code);
        if (code < kHp48FirstCode) {
            painter.fillRect(cell, QBrush(QColor(0xc0, 0xc0, 0xc0), Qt::BDiagPattern));
            continue;
        }
        painter.fillRect(cell, Qt::white);
        // The sheet starts at code 32, two rows below the grid's start: code 65 has index 33 and
        // is taken from sheet column 1, row 2.
        const int index = code - kHp48FirstCode;
        const QRect source((index % 16) * kHp48CellWidth, (index / 16) * h, kHp48CellWidth, h);
        painter.drawImage(cell.topLeft() + QPoint(kPadding, kPadding), glyphs_, source);
    }
}

// Another button or a press off the cells stores -1, which cancels a click begun earlier.
void CharacterPalette::mousePressEvent(QMouseEvent* event) {
    pressed_code_ = event->button() == Qt::LeftButton ? code_at(event->position().toPoint()) : -1;
}

void CharacterPalette::mouseReleaseEvent(QMouseEvent* event) {
    const int code = code_at(event->position().toPoint());
    // Press and release must fall on the same cell. Two misses also compare equal as -1, but the
    // test against kHp48FirstCode below drops them along with the codes that have no glyph.
    const bool chosen = event->button() == Qt::LeftButton && code == pressed_code_;
    pressed_code_ = -1;
    if (chosen && code >= kHp48FirstCode) {
        emit code_chosen(code);
    }
}

}  // namespace monopx
