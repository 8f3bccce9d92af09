#pragma once

#include <QObject>
#include <cstdint>

class QKeyEvent;
class QWidget;

namespace monopx {

// Watches the hidden key field of the marking and turns its key events into the marking's
// terms: a virtual-key code and the key_shift bits (Shift 1, Alt 2, Ctrl 4). A modifier key
// counts itself as held at its own key-down. Auto-repeat sends further key-downs but no
// key-ups. The field itself never receives the keys (it stays empty), except Tab and
// Backtab, which move the focus; every menu shortcut stays the window's.
class MarkKeyRelay : public QObject {
    Q_OBJECT
  public:
    explicit MarkKeyRelay(QWidget* field);

    static std::uint16_t virtual_key(const QKeyEvent& event);
    static std::uint8_t key_shift(const QKeyEvent& event);

  signals:
    void key_down(std::uint16_t key, std::uint8_t shift);
    void key_up();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace monopx
