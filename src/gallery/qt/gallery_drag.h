#pragma once

#include <QObject>
#include <QPoint>
#include <functional>

class QWidget;

namespace monopx {

// The drag and drop of the gallery's thumbnails. A thumbnail starts a drag as soon as the
// left mouse button is pressed on it; the dragged object is the thumbnail widget itself, so
// a target asks which slot it came from.
class ThumbnailDragStarter : public QObject {
    Q_OBJECT
  public:
    explicit ThumbnailDragStarter(QObject* parent) : QObject(parent) {}
    // Makes `thumbnail` start drags; it must have a parent that outlives the drag.
    void watch(QWidget* thumbnail);

  signals:
    // The mouse button was released on `thumbnail` after its drag ended.
    void released(QWidget* thumbnail);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// Turns the drag events of the widgets it watches into two questions: does the target
// accept what is dragged (`accepts`, asked on entering and on every move), and what happens
// on the drop (`dropped`, with the drop point in the target's own pixels). The dragged
// object is the drag's source widget, null when the drag comes from another program.
class DropRelay : public QObject {
    Q_OBJECT
  public:
    using Accepts = std::function<bool(QObject* target, QObject* source)>;
    using Dropped = std::function<void(QObject* target, QObject* source, QPoint at)>;

    DropRelay(Accepts accepts, Dropped dropped, QObject* parent)
        : QObject(parent), accepts_(std::move(accepts)), dropped_(std::move(dropped)) {}
    // Makes `target` take drops and report them here.
    void watch(QWidget* target);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    Accepts accepts_;
    Dropped dropped_;
};

// The MIME type of a dragged thumbnail.
inline constexpr const char* kThumbnailMime = "application/x-monopx-gallery-slot";

}  // namespace monopx
