#include "controls/qt/bmp_combo_box.h"

#include <QAbstractItemView>
#include <QFontInfo>
#include <QPainter>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QStyledItemDelegate>

namespace monopx {

namespace {

// The strip number of an item lives in the item's own data.
constexpr int kStripIndexRole = Qt::UserRole + 1;

// The list's items measured and drawn by the combo box itself.
class BmpItemDelegate : public QStyledItemDelegate {
  public:
    // The box is also the delegate's QObject parent, so it deletes the delegate and box_ stays
    // valid for the delegate's working life.
    explicit BmpItemDelegate(TBmpComboBox* box) : QStyledItemDelegate(box), box_(box) {}

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        // The width stays the one the base class works out; only the height comes from the box.
        size.setHeight(box_->measured_item_height(index.row()));
        return size;
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const bool selected = option.state.testFlag(QStyle::State_Selected);
        const QPalette& palette = option.palette;
        painter->save();
        // DrawItem fills the background with the painter's brush and writes the text with its pen,
        // so the selection colours must be set before the call.
        painter->setBrush(palette.brush(selected ? QPalette::Highlight : QPalette::Base));
        painter->setPen(palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
        painter->setFont(box_->font());
        box_->DrawItem(index.row(), option.rect, option.state, *painter);
        painter->restore();
    }

  private:
    TBmpComboBox* box_;
};

// The font's height in pixels: as set, where it was set in pixels (no face needs to be
// loaded to know it), else as the matched face gives it.
int pixel_height(const QFont& font) {
    return font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize();
}

}  // namespace

TBmpComboBox::TBmpComboBox(QWidget* parent) : QComboBox(parent) {
    item_height_ = pixel_height(font());
    setItemDelegate(new BmpItemDelegate(this));
    update_use_pictures();
}

TBmpComboBox::~TBmpComboBox() = default;

void TBmpComboBox::setBitmapStrip(const QImage& strip) {
    // copy() detaches the pixels, so later changes to the caller's image do not show here.
    strip_ = strip.copy();
    rebuild_masked_strip();
    update_use_pictures();
}

void TBmpComboBox::setBmpItemWidth(int width) {
    layout_.BmpItemWidth = static_cast<std::int16_t>(width);
    update_use_pictures();
}

void TBmpComboBox::setLeftMargin(int margin) {
    layout_.LeftMargin = static_cast<std::int16_t>(margin);
    update();
}

void TBmpComboBox::setTopAndBottomMargin(int margin) {
    layout_.TopAndBottomMargin = static_cast<std::int16_t>(margin);
    update();
}

void TBmpComboBox::setTransparentColor(const QColor& colour) {
    transparent_ = colour;
    rebuild_masked_strip();
    update();
}

void TBmpComboBox::set_item_height(int height) {
    item_height_ = height;
    update();
}

int TBmpComboBox::strip_index(int index) const {
    return itemData(index, kStripIndexRole).toInt();
}

// Must run after each change to the strip or to BmpItemWidth, since both measuring and drawing
// trust the stored flag.
void TBmpComboBox::update_use_pictures() {
    use_pictures_ =
        pictures_in_use(!strip_.isNull(), strip_.width(), strip_.height(), layout_.BmpItemWidth);
}

void TBmpComboBox::rebuild_masked_strip() {
    if (strip_.isNull()) {
        masked_strip_ = QImage();
        return;
    }
    masked_strip_ = strip_.convertToFormat(QImage::Format_ARGB32);
    // The mask drops the alpha byte, so a pixel matches on red, green and blue alone, whatever its
    // opacity.
    const QRgb transparent = transparent_.rgb() & RGB_MASK;
    for (int y = 0; y < masked_strip_.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(masked_strip_.scanLine(y));
        for (int x = 0; x < masked_strip_.width(); ++x) {
            if ((line[x] & RGB_MASK) == transparent) {
                // Zero is fully transparent in ARGB32, so the background filled by DrawItem stays
                // visible there.
                line[x] = 0;
            }
        }
    }
}

void TBmpComboBox::MeasureItem(int, int& height) {
    measure_item(layout_, use_pictures_, pixel_height(font()), strip_.height(), height,
                 picture_top_);
}

int TBmpComboBox::measured_item_height(int index) {
    // Items of varying height are measured one by one; items of one fixed height are measured
    // as well, so both styles follow the same rule.
    int height = item_height_;
    // Without pictures MeasureItem leaves height alone, and the result is item_height_.
    MeasureItem(index, height);
    return height;
}

void TBmpComboBox::DrawItem(int index, QRect rect, QStyle::State, QPainter& canvas) {
    canvas.fillRect(rect, canvas.brush());
    const Rect item{rect.left(), rect.top(), rect.left() + rect.width(),
                    rect.top() + rect.height()};
    const ItemPlacement placement = place_item(layout_, use_pictures_, item, strip_index(index),
                                               strip_.width(), strip_.height(), picture_top_);
    if (placement.draw_picture) {
        const Rect& s = placement.source;
        canvas.drawImage(QPoint(placement.picture_at.x, placement.picture_at.y), masked_strip_,
                         QRect(s.left, s.top, s.width(), s.height()));
    }
    // The line styles' items are a blank each: drawing blanks would load the font's face (and
    // its tables) to put nothing on the screen.
    const Rect& t = placement.text_rect;
    if (!itemText(index).trimmed().isEmpty()) {
        canvas.drawText(QRect(t.left, t.top, t.width(), t.height()),
                        Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, itemText(index));
    }
    // Every item's piece is its position from now on. Only changed numbers are written, so
    // the drawing that follows the change finds nothing left to renew.
    for (int j = 0; j < count(); ++j) {
        if (strip_index(j) != j || !itemData(j, kStripIndexRole).isValid()) {
            setItemData(j, j, kStripIndexRole);
        }
    }
}

void TBmpComboBox::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // Text and icon are emptied so that the style draws just the frame and arrow; DrawItem
    // supplies the content below.
    option.currentText.clear();
    option.currentIcon = QIcon();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    const int current = currentIndex();
    // With no current item the index is -1, and the field stays as the style drew it.
    if (current < 0) {
        return;
    }
    const QRect field =
        style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    // While the list is open the highlight belongs to the list, so the closed field goes back to
    // its normal colours.
    const bool focused = hasFocus() && !view()->isVisible();
    painter.save();
    // DrawItem places the picture by the height of a list item, which can exceed the field; the
    // clip keeps it off the frame and arrow.
    painter.setClipRect(field);
    painter.setBrush(palette().brush(focused ? QPalette::Highlight : QPalette::Base));
    painter.setPen(palette().color(focused ? QPalette::HighlightedText : QPalette::Text));
    painter.setFont(font());
    DrawItem(current, field,
             focused ? QStyle::State_Selected | QStyle::State_HasFocus : QStyle::State_None,
             painter);
    painter.restore();
}

}  // namespace monopx
