#pragma once

#include <QObject>
#include <QString>
#include <functional>

class QMimeData;
class QWidget;

namespace monopx {

// The first local file among the dragged URLs (text/uri-list) whose suffix names an image
// format Qt's image reader knows; empty when there is none.
QString dropped_image_file(const QMimeData* data);

// Lets a window take image files dragged from another program (a file manager). A drag that
// carries one (dropped_image_file) is accepted anywhere over the window, also over controls
// that take drops of their own but refuse this one; on the drop `dropped` is called with the
// file after the drop has ended, so that the other program is not kept waiting while the
// window shows a dialog.
class ImageFileDrop : public QObject {
    Q_OBJECT
  public:
    using Dropped = std::function<void(const QString& file)>;
    // `window` takes drops from now on; this object becomes its child.
    ImageFileDrop(QWidget* window, Dropped dropped);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    Dropped dropped_;
};

}  // namespace monopx
