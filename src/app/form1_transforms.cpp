// Undo and the transforms of the main window.

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QProgressBar>

#include "app/form1.h"
#include "picture/transforms.h"
#include "platform/qt/busy_cursor.h"
#include "platform/qt/qt_image.h"

namespace monopx {

namespace {

// The turned block goes on the system clipboard as a bitmap other programs can paste.
class WindowHandOver final : public RotationHandOver {
  public:
    explicit WindowHandOver(TForm1& form) : form_(form) {}
    void put_on_clipboard(const MonoBitmap& block) override {
        QGuiApplication::clipboard()->setImage(to_qimage(block));
    }
    // The marking tool on, moving pressed and the turned block marked.
    void select_moving(Rect block) override { form_.select_moving(block); }

  private:
    TForm1& form_;
};

}  // namespace

void TForm1::connect_transforms() {
    connect(ui_.Invertieren1, &QAction::triggered, this, [this] { Invertieren1Click(); });
    for (QAction* a : {ui_.Horizontalspiegel, ui_.Vertikalspiegeln}) {
        connect(a, &QAction::triggered, this, [this, a] { SpiegelnClick(a); });
    }
    for (QAction* a : {ui_.Drehenum_R, ui_.Drehenum_l}) {
        connect(a, &QAction::triggered, this, [this, a] { Drehenum90Click(a); });
    }
    for (QAction* a : {ui_.Rueckgaengigplus, ui_.Rueckgaengigminus}) {
        connect(a, &QAction::triggered, this, [this, a] { RueckaengigClick(a); });
    }
}

void TForm1::Invertieren1Click() {
    abandon_stroke();
    session_.invert();
    refresh_canvas();
}

void TForm1::SpiegelnClick(QObject* sender) {
    abandon_stroke();
    const auto direction =
        sender == ui_.Horizontalspiegel ? MirrorDirection::Horizontal : MirrorDirection::Vertical;
    {
        BusyCursor hourglass;
        session_.mirror(direction);
    }
    show_session();
    refresh_canvas();
}

void TForm1::Drehenum90Click(QObject* sender) {
    abandon_stroke();
    const auto direction =
        sender == ui_.Drehenum_R ? TurnDirection::Clockwise : TurnDirection::Anticlockwise;
    WindowHandOver hand_over(*this);
    ui_.Prozentanzeige->setValue(0);
    ui_.Prozentanzeige->show();
    {
        BusyCursor hourglass;
        session_.rotate(direction, hand_over,
                        [this](int percent) { ui_.Prozentanzeige->setValue(percent); });
    }
    ui_.Prozentanzeige->hide();
    show_session();
    refresh_canvas();
}

void TForm1::RueckaengigClick(QObject* sender) {
    // Rueckgaengigminus steps forward; the menu's "(+)" item and the moving of a cut-out
    // (sender PaintBox1 or mark_edit) step back. A shortcut pressed during a drag ends the
    // drag first, so that its preview does not land on the restored picture.
    abandon_stroke();
    if (sender == ui_.Rueckgaengigminus) {
        session_.step_forward();
    } else {
        session_.step_back();
    }
    refresh_canvas();
}

}  // namespace monopx
