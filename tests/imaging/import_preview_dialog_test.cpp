/*
 * Drives the import preview dialog through its widgets, without a user, and checks that its
 * choices, result and preview follow. A test builds the dialog with texts, a target size and
 * initial choices, gives it an image or a file, and then reads choices() and result(). Results are
 * compared with expected(), which runs the same reduction and conversion outside the dialog.
 * Widgets are found by object name, so those names and the order of the combo box items are part
 * of what is tested.
 */
#include "imaging/qt/import_preview_dialog.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSlider>

#include "imaging/image_conversion.h"
#include "imaging/qt/image_reduction.h"

namespace monopx {
namespace {

QImage gradient(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Both terms use integer division, so the grey rises in steps along both axes from 0
            // at the top left. At 2000 x 700 the last pixel has (254 + 254) / 2 = 254.
            const int g = (x * 255 / width + y * 255 / height) / 2;
            image.setPixel(x, y, qRgb(g, g, g));
        }
    }
    return image;
}

// The object name and the widget type must both match. A missing widget is reported by name, but
// the null pointer is still returned to the caller.
template <typename T>
T* child(QDialog& d, const char* name) {
    T* w = d.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
}

// The picture the engine gives for the image with these choices, through the same working copy.
MonoBitmap expected(const QImage& image, PixelSize target, const ImportChoices& choices) {
    const PixelSize source{image.width(), image.height()};
    // The image goes through a working copy because averaging in one step and in two can round
    // differently, and the comparison with the dialog is exact. The source size is passed on
    // separately, since the working copy has a size of its own.
    const ReducedImage working = reduce_qimage(image, [&](PixelSize s) {
        return ReductionPlan{{0, 0, double(s.width), double(s.height)},
                             working_copy_size(s, target)};
    });
    return convert_working_copy(working.grey, source, target, choices);
}

TEST(ImportPreviewDialog, ShowsTheInitialChoicesAndFollowsEveryControl) {
    ImportChoices initial;
    initial.method = Method::Bayer8;
    initial.fit = Fit::Cover;
    initial.position = {20, 70};
    initial.tone = Tone{10, -20, 1.5, true};
    const QImage image = gradient(2000, 700);
    ImportPreviewDialog dialog(import_preview_texts(false), {131, 64}, initial);
    dialog.set_source_image(image);
    EXPECT_EQ(dialog.choices(), initial);
    // The item index stands for the method: 4 is Bayer8 and 0, chosen further down, is Threshold.
    // The threshold slider is enabled only for the latter.
    EXPECT_EQ(child<QComboBox>(dialog, "method")->currentIndex(), 4);
    // The slider holds whole numbers, so gamma is kept in hundredths: 1.5 appears as 150, and 80
    // below stands for 0.8.
    EXPECT_EQ(child<QSlider>(dialog, "gamma")->value(), 150);
    EXPECT_TRUE(child<QCheckBox>(dialog, "invert")->isChecked());
    EXPECT_FALSE(child<QSlider>(dialog, "threshold")->isEnabled());
    EXPECT_TRUE(child<QSlider>(dialog, "position_x")->isEnabled());
    EXPECT_EQ(dialog.result(), expected(image, {131, 64}, initial));

    // This copy is changed alongside the controls, one field for each. The horizontal position is
    // left alone, so its 20 must survive the other changes.
    ImportChoices now = initial;
    child<QComboBox>(dialog, "method")->setCurrentIndex(0);
    now.method = Method::Threshold;
    child<QSlider>(dialog, "threshold")->setValue(35);
    now.threshold = 35;
    child<QComboBox>(dialog, "fit")->setCurrentIndex(1);
    now.fit = Fit::Contain;
    child<QSlider>(dialog, "position_y")->setValue(0);
    now.position.y = 0;
    child<QSlider>(dialog, "brightness")->setValue(-30);
    now.tone.brightness = -30;
    child<QSlider>(dialog, "contrast")->setValue(60);
    now.tone.contrast = 60;
    child<QSlider>(dialog, "gamma")->setValue(80);
    now.tone.gamma = 0.8;
    child<QCheckBox>(dialog, "invert")->setChecked(false);
    now.tone.invert = false;
    EXPECT_EQ(dialog.choices(), now);
    EXPECT_TRUE(child<QSlider>(dialog, "threshold")->isEnabled());
    EXPECT_EQ(dialog.result(), expected(image, {131, 64}, now));

    // Item 0 of the fit box leaves nothing to position, so the position slider must be disabled.
    // Reset then has to bring back the default choices from a state in which several differ.
    child<QComboBox>(dialog, "fit")->setCurrentIndex(0);
    EXPECT_FALSE(child<QSlider>(dialog, "position_x")->isEnabled());
    child<QPushButton>(dialog, "reset")->click();
    EXPECT_EQ(dialog.choices(), ImportChoices{});

    // The whole gamma range of the settings and the command line, up to 10.
    ImportChoices steep;
    steep.tone.gamma = 7.5;
    ImportPreviewDialog again(import_preview_texts(false), {131, 64}, steep);
    EXPECT_EQ(again.choices(), steep);
    // The first dialog is read again after the second was built with other choices: it must show
    // the defaults set by its own reset.
    EXPECT_EQ(dialog.result(), expected(image, {131, 64}, ImportChoices{}));
}

TEST(ImportPreviewDialog, APictureSizedImageLandsPixelForPixelAtThreeTimesSize) {
    QImage image(131, 64, QImage::Format_RGB32);
    image.fill(Qt::white);
    image.setPixel(0, 0, qRgb(0, 0, 0));
    image.setPixel(130, 63, qRgb(90, 90, 90));
    ImportPreviewDialog dialog(import_preview_texts(true), {131, 64}, ImportChoices{});
    dialog.set_source_image(image);
    // The two black pixels are the one drawn black and the corner of grey 90, which the default
    // choices turn black. Any scaling or shift would blur or move them.
    EXPECT_EQ(dialog.result().count(Colour::Black), 2);
    EXPECT_EQ(dialog.result().pixel(130, 63), Colour::Black);
    const QLabel* preview = child<QLabel>(dialog, "preview");
    EXPECT_EQ(preview->pixmap().size(), QSize(393, 192));
    const QImage shown = preview->pixmap().toImage();
    // Each picture pixel covers a 3 x 3 block. View pixel (2, 2) is the last of the black block of
    // (0, 0), and (3, 3) is the first of the white block of (1, 1).
    EXPECT_EQ(qGray(shown.pixel(2, 2)), 0);
    EXPECT_EQ(qGray(shown.pixel(3, 3)), 255);
}

TEST(ImportPreviewDialog, TakesAFileAndAMarkedAreasSize) {
    const QString file = QDir::temp().filePath("monopx_preview_test.png");
    ASSERT_TRUE(gradient(640, 480).save(file, "PNG"));
    ImportPreviewDialog dialog(import_preview_texts(false), {40, 20}, ImportChoices{});
    EXPECT_EQ(dialog.set_source_file(file), std::nullopt);
    // The file is gone before the result is read, so the dialog must have taken in what it needs
    // when the source was set.
    QFile::remove(file);
    EXPECT_EQ(dialog.result().width(), 40);
    EXPECT_EQ(dialog.result().height(), 20);
    EXPECT_GT(dialog.result().count(Colour::Black), 0);
    EXPECT_EQ(child<QLabel>(dialog, "preview")->pixmap().size(), QSize(120, 60));

    const auto error = dialog.set_source_file(QDir::temp().filePath("monopx_no_such_file.png"));
    ASSERT_TRUE(error.has_value());
    EXPECT_NE(error->message.find("monopx_no_such_file.png"), std::string::npos);
    EXPECT_GT(dialog.result().count(Colour::Black), 0);  // the previous source stays
}

TEST(ImportPreviewDialog, SpeaksGermanAndEnglish) {
    ImportPreviewDialog german(import_preview_texts(false), {131, 64}, ImportChoices{});
    ImportPreviewDialog english(import_preview_texts(true), {131, 64}, ImportChoices{});
    EXPECT_EQ(german.windowTitle(), QStringLiteral("Bild importieren mit Vorschau"));
    EXPECT_EQ(english.windowTitle(), QStringLiteral("Import picture with preview"));
    // Item 2 is the filling, cropping fit. The texts must keep the order of the items, because the
    // index selects the fit.
    EXPECT_EQ(child<QComboBox>(german, "fit")->itemText(2),
              QStringLiteral("Ausfüllen (beschnitten)"));
    EXPECT_EQ(child<QCheckBox>(english, "invert")->text(), QStringLiteral("&Invert"));
    // Before a source is given the preview is white.
    EXPECT_EQ(german.result().count(Colour::Black), 0);
}

}  // namespace
}  // namespace monopx
