#pragma once

#include <QObject>
#include <QProxyStyle>

namespace monopx {

// The application's look with its hint timing: a tooltip appears after the pointer has
// rested 500 milliseconds. Menus after a separator of a menu bar stand at its right end
// (the main window's Help menu). The menu bar's overflow arrow is read when it first shows.
class HintStyle : public QProxyStyle {
    Q_OBJECT

  public:
    static constexpr int kWakeUpDelayMs = 500;

    explicit HintStyle(const QString& base_style_name);
    int styleHint(StyleHint hint, const QStyleOption* option = nullptr,
                  const QWidget* widget = nullptr,
                  QStyleHintReturn* return_data = nullptr) const override;
    QIcon standardIcon(StandardPixmap standard_icon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
};

// Gives the whole application yellow hints (black text on red and green full, blue zero)
// that wake up after 500 ms. Safe to call more than once: the style is installed once.
void install_yellow_hints();

// Switches every hint of the application off or on at once. While off, it swallows the
// tooltip events of all objects, so no control shows its hint; the hints themselves stay
// set. Watches the application from its construction until it is destroyed.
class HintSwitch : public QObject {
    Q_OBJECT

  public:
    explicit HintSwitch(QObject* parent = nullptr);
    ~HintSwitch() override;

    void set_hints_shown(bool shown);
    bool hints_shown() const { return shown_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    bool shown_ = true;
};

}  // namespace monopx
