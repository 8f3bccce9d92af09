// The pen width list's font: "Terminal" where it exists, else a fixed-pitch font whose lines
// fit the list's 12-pixel rows, and rows of 12 pixels in the open list either way.

#include "controls/qt/terminal_font.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QFontInfo>
#include <QFontMetrics>

namespace monopx {
namespace {

// Opens a real drop-down list for two row heights and checks that each row has the height asked
// for and that the letters fit it. The font check then depends on whether the machine has
// "Terminal".
TEST(TerminalFont, RowsOfTheOpenListAreTheGivenHeightAndTheLettersFitThem) {
    for (int height : {12, 16}) {
        QComboBox list;
        list.addItems({"1", "2", "3", "4", "5"});
        list.setGeometry(0, 0, 49, 19);
        use_terminal_font(&list, height);
        // The rows are measured after the list is open, when the view has laid them out.
        list.showPopup();
        QAbstractItemView* rows = list.view();
        ASSERT_TRUE(rows->isVisible());
        for (int row = 0; row < list.count(); ++row) {
            EXPECT_EQ(rows->visualRect(list.model()->index(row, 0)).height(), height) << row;
        }
        EXPECT_LE(QFontMetrics(rows->font()).height(), height);
        EXPECT_LE(QFontMetrics(list.font()).height(), height);
        // QFontInfo tells the font really used; QFont would just repeat the requested name.
        const bool terminal_installed =
            QFontInfo(QFont(QStringLiteral("Terminal"))).family() == QStringLiteral("Terminal");
        if (terminal_installed) {
            EXPECT_EQ(list.font().family(), QStringLiteral("Terminal"));
        } else {
            const QFontMetrics metrics(list.font());
            EXPECT_EQ(metrics.horizontalAdvance(QLatin1Char('1')),
                      metrics.horizontalAdvance(QLatin1Char('W')))
                << "a fixed-pitch font stands in";
            // At a pixel size equal to the row height there is nothing larger to try. Below it,
            // one pixel more must already overflow the row.
            if (list.font().pixelSize() < height) {
                QFont larger = list.font();
                larger.setPixelSize(list.font().pixelSize() + 1);
                EXPECT_GT(QFontMetrics(larger).height(), height) << "the largest size that fits";
            }
        }
        list.hidePopup();
    }
}

}  // namespace
}  // namespace monopx
