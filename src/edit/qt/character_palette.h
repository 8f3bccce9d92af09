#pragma once

#include <QImage>
#include <QString>
#include <QWidget>

namespace monopx {

// The palette's words, in the window's language.
struct CharacterPaletteTexts {
    QString title;  // the window title when the palette is shown on its own
    // Hint of a cell: %1 the code, %2 the digits typed with ALT on the numeric keypad
    // ("0141" for 141).
    QString cell_hint;
    // Hint of the cells 0..31, which have no glyph: %1 the code.
    QString empty_hint;
};

// The character palette: the 256 cells of one HP 48 font in 16 rows of 16, code c in row
// c / 16, column c % 16. A click on a cell of a character (codes 32..255) sends
// `code_chosen`; the cells 0..31 are shaded and take no clicks. Each cell shows the glyph as
// the font picture holds it (3 x scale, the size it has on the canvas); its hint names the
// code and its ALT sequence.
class CharacterPalette : public QWidget {
    Q_OBJECT
  public:
    // `font` 1, 2 or 3 (small, medium, large).
    CharacterPalette(const CharacterPaletteTexts& texts, int font, QWidget* parent = nullptr);

    void set_texts(const CharacterPaletteTexts& texts);
    // Shows HP 48 font 1..3; other numbers are ignored.
    void set_hp48_font(int font);
    int hp48_font() const { return font_; }

    // The cell of `code` in widget pixels, and the code under a widget point (-1 on the grid
    // lines and outside).
    QRect cell_rect(int code) const;
    int code_at(QPoint at) const;
    // The hint of `code`'s cell.
    QString hint_of(int code) const;
    // "0141" for 141: ALT, then these digits on the numeric keypad, types the code.
    static QString alt_digits(int code);

    QSize sizeHint() const override;

  signals:
    void code_chosen(int code);

  protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    int cell_height() const;

    CharacterPaletteTexts texts_;
    int font_ = 2;
    QImage glyphs_;  // the font picture of font_, made at the first paint with it
    int pressed_code_ = -1;
};

}  // namespace monopx
