/*
 * Shapes the tooltips and two style details of the whole application through a proxy style, the
 * tooltip palette and an event filter on the application object. The style answers a few queries
 * itself and hands the others to its base style. The switch works apart from the style: it keeps
 * one flag and tests it for each event that reaches the filter, so a change takes effect without
 * touching a widget. The application object has to exist before either is set up, as a switch
 * built earlier installs no filter.
 */
#include "app/hint_style.h"

#include <QApplication>
#include <QEvent>
#include <QPalette>
#include <QPointer>
#include <QStyleOption>
#include <QToolTip>
#include <QWidget>

#include "app/deferred_icon.h"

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

QIcon HintStyle::standardIcon(StandardPixmap standard_icon, const QStyleOption* option,
                              const QWidget* widget) const {
    if (standard_icon != SP_ToolBarHorizontalExtensionButton &&
        standard_icon != SP_ToolBarVerticalExtensionButton) {
        return QProxyStyle::standardIcon(standard_icon, option, widget);
    }
    // The arrow points against the reading direction of the moment it is asked for.
    QStyleOption direction;
    direction.direction = option != nullptr   ? option->direction
                          : widget != nullptr ? widget->layoutDirection()
                                              : QApplication::layoutDirection();
    // The lambda can outlive both this call and the style, so it holds a guarded pointer and its
    // own copy of the direction, not the caller's option. Once the style is deleted it yields an
    // empty icon.
    const QPointer<const HintStyle> style(this);
    return deferred_icon([style, standard_icon, direction] {
        // The qualified call skips the override above; an unqualified one would return another
        // deferred icon.
        return style.isNull() ? QIcon()
                              : style->QProxyStyle::standardIcon(standard_icon, &direction);
    });
}

void install_yellow_hints() {
    if (qobject_cast<HintStyle*>(QApplication::style()) == nullptr) {
        // The base is handed over by name, so the proxy does not depend on the old style object,
        // which setStyle may delete.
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
    if (!shown_) {
        // The filter only stops new tooltip events; a hint already on screen has to be taken down
        // here.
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
