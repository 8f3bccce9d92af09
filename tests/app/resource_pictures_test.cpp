// The compiled-in pictures as the windows get them: what reading the file gives, and nothing
// for a path that names no picture.

#include "app/resource_pictures.h"

#include <gtest/gtest.h>

#include "app/resources.h"

namespace monopx {
namespace {

TEST(ResourcePictures, GiveWhatReadingTheFileGives) {
    init_resources();
    const QString top = QStringLiteral(":/images/case_top.png");
    const QImage top_read(top);
    ASSERT_FALSE(top_read.isNull());
    EXPECT_EQ(resource_image(top), top_read);
    EXPECT_EQ(resource_pixmap(top).toImage(), QPixmap(top).toImage());
    EXPECT_EQ(resource_icon(top).pixmap(top_read.size()).toImage(),
              QIcon(top).pixmap(top_read.size()).toImage());
    EXPECT_TRUE(resource_image(QStringLiteral(":/images/no_such_picture.png")).isNull());
    EXPECT_TRUE(resource_icon(QStringLiteral(":/images/no_such_picture.png")).isNull());
}

}  // namespace
}  // namespace monopx
