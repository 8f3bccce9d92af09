// Pictures decoded ahead at start-up: the window gets exactly what reading the file gives,
// also for pictures that were not decoded ahead and after the prefetch is gone.

#include "app/picture_prefetch.h"

#include <gtest/gtest.h>

#include "app/resources.h"

namespace monopx {
namespace {

TEST(PicturePrefetch, HandsOverWhatReadingTheFileGives) {
    init_resources();
    const QString top = QStringLiteral(":/images/case_top.png");
    const QString caret = QStringLiteral(":/images/caret.png");
    ASSERT_TRUE(compiled_in_pictures().contains(top));
    ASSERT_TRUE(compiled_in_pictures().contains(caret));
    const QImage top_read(top);
    ASSERT_FALSE(top_read.isNull());
    {
        PicturePrefetch prefetch({top, QStringLiteral(":/images/no_such_picture.png")});
        EXPECT_EQ(prefetch.take(top), top_read);
        EXPECT_TRUE(prefetch.take(caret).isNull()) << "not decoded ahead";
        EXPECT_EQ(resource_image(top), top_read);
        EXPECT_EQ(resource_image(caret), QImage(caret)) << "read where asked";
        EXPECT_TRUE(resource_image(QStringLiteral(":/images/no_such_picture.png")).isNull());
        // The icon is the one the file gives.
        EXPECT_EQ(resource_icon(top).pixmap(top_read.size()).toImage(),
                  QIcon(top).pixmap(top_read.size()).toImage());
    }
    EXPECT_EQ(resource_image(top), top_read) << "after the prefetch is gone";
}

}  // namespace
}  // namespace monopx
