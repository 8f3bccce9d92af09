/*
 * Sets how the application's tooltips look, when they appear and whether they appear at all.
 * install_yellow_hints puts a HintStyle proxy around the current style and recolours the tooltip
 * palette. HintSwitch works independently of both, as an event filter on the application object,
 * so it needs an existing QApplication when it is constructed.
 */
#include "app/hint_style.h"

#include <QApplication>
#include <QEvent>
#include <QPalette>
#include <QToolTip>

namespace monopx {

HintStyle::HintStyle(const QString& base_style_name) : QProxyStyle(base_style_name) {}

int HintStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                         QStyleHintReturn* return_data) const {
    if (hint == SH_ToolTip_WakeUpDelay) {
        return kWakeUpDelayMs;
    }
    if (hint == SH_DrawMenuBarSeparator) {
        return 1;
    }
    return QProxyStyle::styleHint(hint, option, widget, return_data);
}

void install_yellow_hints() {
    // A second call finds the proxy already in place; without this test each call would wrap
    // another one. The application takes ownership of the new style.
    if (qobject_cast<HintStyle*>(QApplication::style()) == nullptr) {
        QApplication::setStyle(new HintStyle(QApplication::style()->name()));
    }
    QPalette palette = QToolTip::palette();
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::ToolTipBase, QColor(0xFF, 0xFF, 0x00));
        palette.setColor(group, QPalette::ToolTipText, Qt::black);
    }
    QToolTip::setPalette(palette);
}

HintSwitch::HintSwitch(QObject* parent) : QObject(parent) {
    if (qApp != nullptr) {
        qApp->installEventFilter(this);
    }
}

HintSwitch::~HintSwitch() {
    if (qApp != nullptr) {
        qApp->removeEventFilter(this);
    }
}

void HintSwitch::set_hints_shown(bool shown) {
    shown_ = shown;
    // The filter stops only future tooltip events, so a hint already on screen has to be taken
    // down here.
    if (!shown_) {
        QToolTip::hideText();
    }
}

bool HintSwitch::eventFilter(QObject* watched, QEvent* event) {
    if (!shown_ && event->type() == QEvent::ToolTip) {
        return true;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace monopx
