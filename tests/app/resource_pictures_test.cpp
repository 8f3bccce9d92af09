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

TEST(ResourcePictures, PicturesDecodedAheadAreTheSameAndHandedOutOnce) {
    init_resources();
    const QString left = QStringLiteral(":/images/case_left.png");
    const QString missing = QStringLiteral(":/images/no_such_picture.png");
    const QImage left_read(left);
    prefetch_resource_images({left, missing});
    EXPECT_EQ(resource_image(left), left_read);
    EXPECT_TRUE(resource_image(missing).isNull());
    EXPECT_EQ(prefetched_images_waiting(), 0);
    // Asked again, the file is read again.
    EXPECT_EQ(resource_image(left), left_read);
    // A picture no window asks for stays counted.
    prefetch_resource_images({left});
    EXPECT_EQ(prefetched_images_waiting(), 1);
    EXPECT_EQ(resource_image(left), left_read);
}

}  // namespace
}  // namespace monopx
