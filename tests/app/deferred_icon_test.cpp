// Icons made on first use: nothing is made before a picture or size is asked for, and what is
// drawn then is the real icon's.

#include "app/deferred_icon.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPainter>
#include <QStyle>

#include "app/hint_style.h"

namespace monopx {
namespace {

TEST(DeferredIcon, MakesTheIconOnFirstUseOnly) {
    int made = 0;
    QPixmap square(16, 16);
    square.fill(Qt::red);
    const QIcon icon = deferred_icon([&] {
        ++made;
        return QIcon(square);
    });
    const QIcon copy = icon;
    EXPECT_EQ(made, 0);
    EXPECT_EQ(copy.pixmap(16, 16).toImage(), square.toImage());
    EXPECT_EQ(icon.actualSize(QSize(32, 32)), QSize(16, 16));
    EXPECT_EQ(made, 1);
}

TEST(DeferredIcon, TheMenuBarsOverflowArrowIsTheBaseStylesOwn) {
    install_yellow_hints();
    auto* style = qobject_cast<HintStyle*>(QApplication::style());
    ASSERT_NE(style, nullptr);
    for (const auto which :
         {QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_ToolBarVerticalExtensionButton}) {
        const QImage ours = style->standardIcon(which).pixmap(16, 16).toImage();
        const QImage base = style->baseStyle()->standardIcon(which).pixmap(16, 16).toImage();
        ASSERT_FALSE(base.isNull());
        EXPECT_EQ(ours, base);
    }
}

}  // namespace
}  // namespace monopx
