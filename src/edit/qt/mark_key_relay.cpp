/*
 * Filters the events of one widget and reports its keys as signals carrying numeric key codes and
 * modifier bits. A key press goes through virtual_key and key_shift and leaves as key_down, while
 * a genuine release leaves as key_up. Handled events end in the filter, so the widget does not act
 * on them itself.
 */
#include "edit/qt/mark_key_relay.h"

#include <QKeyEvent>
#include <QWidget>

#include "edit/mark_geometry.h"

namespace monopx {

// The field becomes the parent and so owns the relay, which is destroyed along with it. It must
// not be null.
MarkKeyRelay::MarkKeyRelay(QWidget* field) : QObject(field) {
    field->installEventFilter(this);
}

std::uint16_t MarkKeyRelay::virtual_key(const QKeyEvent& event) {
    const int key = event.key();
    const bool keypad = event.modifiers().testFlag(Qt::KeypadModifier);
    switch (key) {
        case Qt::Key_Left:
            return 37;
        case Qt::Key_Up:
            return 38;
        case Qt::Key_Right:
            return 39;
        case Qt::Key_Down:
            return 40;
        // Only the keypad's plus and minus yield kKeyPadPlus and kKeyPadMinus, the codes the
        // marking's keyboard steps react to; the main keys get codes of their own.
        case Qt::Key_Plus:
            return keypad ? 107 : 187;
        case Qt::Key_Minus:
            return keypad ? 109 : 189;
        case Qt::Key_Shift:
            return 16;
        case Qt::Key_Control:
            return 17;
        case Qt::Key_Alt:
            return 18;
        case Qt::Key_Delete:
            return 46;
        case Qt::Key_Insert:
            return 45;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return 13;
        case Qt::Key_Escape:
            return 27;
        case Qt::Key_Space:
            return 32;
        default:
            break;
    }
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9)) {
        return static_cast<std::uint16_t>(key);  // the same codes as the letters and digits
    }
    // An unmapped key is still reported, with code 0, so its modifier bits reach the receiver.
    return 0;
}

// The pressed key is checked besides the modifiers, so pressing Shift by itself already gives 1,
// whether or not the event lists it as held.
std::uint8_t MarkKeyRelay::key_shift(const QKeyEvent& event) {
    const Qt::KeyboardModifiers m = event.modifiers();
    std::uint8_t bits = 0;
    if (m.testFlag(Qt::ShiftModifier) || event.key() == Qt::Key_Shift)
        bits |= kShiftBit;
    if (m.testFlag(Qt::AltModifier) || event.key() == Qt::Key_Alt)
        bits |= kAltBit;
    if (m.testFlag(Qt::ControlModifier) || event.key() == Qt::Key_Control)
        bits |= kCtrlBit;
    return bits;
}

bool MarkKeyRelay::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::ShortcutOverride:
            // The field only catches keys; it claims none of the keys it would edit with
            // (Delete, Ctrl+Ins, Shift+Ins, Shift+Backspace, ...), so every menu shortcut of
            // the window wins, as menu keys always come before a control's own keys.
            event->ignore();
            // True keeps the field from accepting the override itself; since the event stays
            // ignored, Qt goes on to try the shortcuts.
            return true;
        case QEvent::KeyPress: {
            auto* key = static_cast<QKeyEvent*>(event);
            // Leaving the switch hands the event to the base filter, which lets it through to the
            // field for the focus change.
            if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
                break;
            }
            emit key_down(virtual_key(*key), key_shift(*key));
            return true;
        }
        case QEvent::KeyRelease: {
            auto* key = static_cast<QKeyEvent*>(event);
            // A held key can repeat as release and press pairs. Passing those releases on would
            // let MarkEngine::key_up clear key_shift in the middle of a repeat.
            if (!key->isAutoRepeat()) {
                emit key_up();
            }
            return true;
        }
        default:
            break;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace monopx
