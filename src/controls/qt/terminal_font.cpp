#include "controls/qt/terminal_font.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QStyledItemDelegate>
#include <algorithm>

namespace monopx {

namespace {

// Rows of one height in pixels, whatever the style would give a menu-like row.
class FixedRowDelegate : public QStyledItemDelegate {
  public:
    FixedRowDelegate(int row_height, QObject* parent)
        : QStyledItemDelegate(parent), row_height_(row_height) {}

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return {QStyledItemDelegate::sizeHint(option, index).width(), row_height_};
    }

  private:
    int row_height_;
};

// Measured rather than asked: some fixed-pitch faces do not say that they are.
bool evenly_wide(const QFont& font) {
    const QFontMetrics metrics(font);
    return metrics.horizontalAdvance(QLatin1Char('i')) ==
           metrics.horizontalAdvance(QLatin1Char('W'));
}

QFont font_for_rows(int row_height) {
    // Asked of the font list: matching a font that is not there would load a substitute.
    if (QFontDatabase::hasFamily(QStringLiteral("Terminal"))) {
        QFont terminal(QStringLiteral("Terminal"));
        if (QFontInfo(terminal).family().compare(QStringLiteral("Terminal"), Qt::CaseInsensitive) ==
            0) {
            return terminal;
        }
    }
    // Each size measured loads the face in that size: the check for even widths is made at
    // the row height, where the search below starts anyway.
    QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    fixed.setPixelSize(row_height);
    if (!evenly_wide(fixed)) {
        // A platform without a fixed-pitch system font (the offscreen one) gets the font
        // matcher's typewriter face.
        fixed = QFont(QStringLiteral("Monospace"));
        fixed.setStyleHint(QFont::TypeWriter);
        fixed.setFixedPitch(true);
    }
    // The largest size whose rows fit. Heights grow with the size, about in proportion: the
    // search starts from the size that proportion gives, so that few sizes are loaded.
    fixed.setPixelSize(row_height);
    const int full_height = QFontMetrics(fixed).height();
    int size = row_height;
    if (full_height > row_height && row_height > 6) {
        size = std::max(6, row_height * row_height / full_height);
        fixed.setPixelSize(size);
        while (size < row_height) {
            QFont larger = fixed;
            larger.setPixelSize(size + 1);
            if (QFontMetrics(larger).height() > row_height) {
                break;
            }
            fixed = larger;
            ++size;
        }
        while (size > 6 && QFontMetrics(fixed).height() > row_height) {
            fixed.setPixelSize(--size);
        }
    }
    return fixed;
}

// Gives the list its font when it is first drawn or opened: finding the size that fits loads
// a face in several sizes, work the start-up need not wait for before the window shows.
class FontOnFirstUse : public QObject {
  public:
    FontOnFirstUse(QComboBox* list, int row_height)
        : QObject(list), list_(list), rows_(list->view()), row_height_(row_height) {
        list_->installEventFilter(this);
        rows_->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const bool first_use = (event->type() == QEvent::Paint && watched == list_) ||
                               (event->type() == QEvent::Show && watched == rows_);
        if (first_use && !done_) {
            done_ = true;
            list_->removeEventFilter(this);
            rows_->removeEventFilter(this);
            list_->setFont(font_for_rows(row_height_));
        }
        return false;
    }

  private:
    QComboBox* list_;
    QAbstractItemView* rows_;
    int row_height_;
    bool done_ = false;
};

}  // namespace

void use_terminal_font(QComboBox* list, int item_height) {
    list->setItemDelegate(new FixedRowDelegate(item_height, list));
    new FontOnFirstUse(list, item_height);
}

}  // namespace monopx
