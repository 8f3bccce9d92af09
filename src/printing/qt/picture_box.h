#pragma once

#include <QImage>
#include <QWidget>

namespace monopx {

// A picture box that stretches its picture to its own size (nearest neighbour, so every
// picture pixel stays a sharp block). Without a picture it shows nothing.
class PictureBox : public QWidget {
    Q_OBJECT

  public:
    explicit PictureBox(QWidget* parent = nullptr);
    void set_picture(const QImage& picture);
    const QImage& picture() const { return picture_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QImage picture_;
};

}  // namespace monopx
