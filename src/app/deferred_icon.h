#pragma once

#include <QIcon>
#include <QIconEngine>
#include <functional>
#include <optional>

namespace monopx {

// An icon that is made when it is first drawn or measured. Qt's menu bar asks the style for
// its overflow button's icon when it is built; reading that picture makes Qt load every
// image-format plug-in to ask which one knows it, though the button shows only when the
// menus do not fit.
class DeferredIconEngine : public QIconEngine {
  public:
    explicit DeferredIconEngine(std::function<QIcon()> make);

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override;
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override;
    QString key() const override;
    QIconEngine* clone() const override;

  private:
    const QIcon& icon();

    std::function<QIcon()> make_;
    std::optional<QIcon> icon_;
};

// `make` wrapped into an icon that calls it on first use.
QIcon deferred_icon(std::function<QIcon()> make);

}  // namespace monopx
