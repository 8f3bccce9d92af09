#pragma once

#include <QColor>
#include <QComboBox>
#include <QImage>
#include <QStyle>
#include <cstdint>

#include "controls/bmp_combo_layout.h"

namespace monopx {

// A combo box whose items show a picture cut from one bitmap strip, followed by the item's
// text. The strip holds the pictures side by side, each BmpItemWidth pixels wide and as high
// as the strip; pixels of TransparentColor let the item's background show through.
//
// The control measures and draws its items itself (MeasureItem, DrawItem), in the list that
// drops down and in the closed box. Each item remembers the number of the strip piece it
// shows; the numbers are renewed at each drawing of an item, so after any drawing item i
// shows piece i (before the first drawing every item shows piece 0).
class TBmpComboBox : public QComboBox {
    Q_OBJECT
    Q_PROPERTY(QImage BitmapStrip READ BitmapStrip WRITE setBitmapStrip)
    Q_PROPERTY(int BmpItemWidth READ BmpItemWidth WRITE setBmpItemWidth)
    Q_PROPERTY(int LeftMargin READ LeftMargin WRITE setLeftMargin)
    Q_PROPERTY(int TopAndBottomMargin READ TopAndBottomMargin WRITE setTopAndBottomMargin)
    Q_PROPERTY(QColor TransparentColor READ TransparentColor WRITE setTransparentColor)

  public:
    // Owner-drawn items of one height for all, or measured one by one. Either way every item
    // is measured through MeasureItem.
    enum class ItemStyle { OwnerDrawFixed, OwnerDrawVariable };

    explicit TBmpComboBox(QWidget* parent = nullptr);
    ~TBmpComboBox() override;

    const QImage& BitmapStrip() const { return strip_; }
    // Copies the picture into the strip (the strip keeps its identity).
    void setBitmapStrip(const QImage& strip);
    int BmpItemWidth() const { return layout_.BmpItemWidth; }
    // Takes effect at the next drawing; the control is not repainted.
    void setBmpItemWidth(int width);
    int LeftMargin() const { return layout_.LeftMargin; }
    void setLeftMargin(int margin);
    int TopAndBottomMargin() const { return layout_.TopAndBottomMargin; }
    void setTopAndBottomMargin(int margin);
    QColor TransparentColor() const { return transparent_; }
    void setTransparentColor(const QColor& colour);

    bool use_pictures() const { return use_pictures_; }
    // Distance from an item's top to its picture's top, set by the measuring.
    std::int16_t picture_top() const { return picture_top_; }

    ItemStyle item_style() const { return item_style_; }
    void set_item_style(ItemStyle style) { item_style_ = style; }
    // The item height the list gives before the control measures (the platform's own).
    int item_height() const { return item_height_; }
    void set_item_height(int height);

    // The strip piece that item `index` shows (0 until the item carries a number).
    int strip_index(int index) const;

    // Measures one item: leaves `height` untouched while no pictures are in use.
    virtual void MeasureItem(int index, int& height);
    // Draws item `index` into `rect` of `canvas`, whose brush, pen (text colour) and font are
    // already set for the item's state.
    virtual void DrawItem(int index, QRect rect, QStyle::State state, QPainter& canvas);

    // The list asks for one item's height: the platform's item height, then the measuring.
    int measured_item_height(int index);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void update_use_pictures();
    void rebuild_masked_strip();

    QImage strip_;
    QImage masked_strip_;  // the strip with TransparentColor made transparent
    BmpComboLayout layout_;
    QColor transparent_{0x80, 0x80, 0x80};
    bool use_pictures_ = false;
    std::int16_t picture_top_ = 0;
    ItemStyle item_style_ = ItemStyle::OwnerDrawVariable;
    int item_height_ = 0;
};

}  // namespace monopx
