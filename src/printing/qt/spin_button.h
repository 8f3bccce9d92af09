#pragma once

#include <QWidget>

class QToolButton;

namespace monopx {

// A pair of arrows, up over down, each repeating while held, as a spin button beside an edit
// field.
class SpinButton : public QWidget {
    Q_OBJECT

  public:
    explicit SpinButton(QWidget* parent = nullptr);
    QToolButton* up_button() const { return up_; }
    QToolButton* down_button() const { return down_; }

  signals:
    void up_clicked();
    void down_clicked();

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    QToolButton* up_;
    QToolButton* down_;
};

}  // namespace monopx
