/*
 * Drives ImportPreviewDialog through its named child widgets and checks that its result is the
 * picture the conversion engine gives for the same choices. The reference comes by one of two
 * routes: expected() reduces and converts an image in memory, and convert_image_file() does the
 * whole conversion from a file. Each comparison reads or mirrors the dialog's choices after a
 * control has been set, so it covers the way from widget to choice as well as the conversion.
 * shown() adds the last step by reading the enlarged preview back into a bitmap. The dialogs are
 * never run modally; setting a widget has to update the result at once.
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

// The mean of a horizontal and a vertical ramp in integer arithmetic, so grey runs from 0 at the
// top left to just under 255 at the bottom right. At 2000 x 700 the last pixel gives (254 + 254) /
// 2 = 254.
QImage gradient(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int g = (x * 255 / width + y * 255 / height) / 2;
            image.setPixel(x, y, qRgb(g, g, g));
        }
    }
    return image;
}

// The name must be the widget's object name and T must fit its class, or findChild gives null. The
// failure message then carries the name that was looked up.
template <typename T>
T* child(QDialog& d, const char* name) {
    T* w = d.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
}

// The picture the engine gives for the image with these choices, reduced from the image itself.
MonoBitmap expected(const QImage& image, PixelSize target, const ImportChoices& choices) {
    const PixelSize source{image.width(), image.height()};
    // The plan depends on the size the reduction reports as well as on target and choices, so it
    // is handed over as a callback instead of being computed beforehand.
    ReducedImage reduced =
        reduce_qimage(image, [&](PixelSize s) { return conversion_plan(s, target, choices); });
    // The grey image may already be smaller than the source, so the original size goes along with
    // it.
    return finish_conversion(std::move(reduced.grey), source, target, choices);
}

// What the preview shows, at picture size.
MonoBitmap shown(QDialog& dialog) {
    const QImage view = child<QLabel>(dialog, "preview")->pixmap().toImage();
    MonoBitmap out(view.width() / 3, view.height() / 3);
    for (int y = 0; y < out.height(); ++y) {
        for (int x = 0; x < out.width(); ++x) {
            // The top left pixel of each 3 x 3 block stands for the whole block; picture pixel (2,
            // 1) is read at view pixel (6, 3).
            out.set_pixel(x, y,
                          qGray(view.pixel(3 * x, 3 * y)) < 128 ? Colour::Black : Colour::White);
        }
    }
    return out;
}

TEST(ImportPreviewDialog, ShowsTheInitialChoicesAndFollowsEveryControl) {
    ImportChoices initial;
    initial.method = Method::Bayer8;
    initial.fit = Fit::Cover;
    // The image is wider in proportion (2000 / 700 = 2.86) than the target (131 / 64 = 2.05), so
    // Cover crops at the sides and the horizontal position matters.
    initial.position = {20, 70};
    initial.tone = Tone{10, -20, 1.5, true};
    const QImage image = gradient(2000, 700);
    ImportPreviewDialog dialog(import_preview_texts(false), {131, 64}, initial);
    dialog.set_source_image(image);
    EXPECT_EQ(dialog.choices(), initial);
    EXPECT_EQ(child<QComboBox>(dialog, "method")->currentIndex(), 4);
    // log10(1.5) of the way from 1 to 10.
    EXPECT_EQ(child<QSlider>(dialog, "gamma")->value(), 176);
    EXPECT_TRUE(child<QCheckBox>(dialog, "invert")->isChecked());
    EXPECT_FALSE(child<QSlider>(dialog, "threshold")->isEnabled());
    EXPECT_TRUE(child<QSlider>(dialog, "position_x")->isEnabled());
    EXPECT_EQ(dialog.result(), expected(image, {131, 64}, initial));

    // This copy is changed by hand in step with the controls. The full comparison below therefore
    // also catches a control that alters a neighbouring choice.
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
    // The slider counts thousandths of the decimal logarithm: 1000 * log10(0.8) = -96.9, rounded
    // to -97. Going back, 10^-0.097 is 0.7998, so the dialog must round to two decimals to equal
    // 0.8 exactly.
    child<QSlider>(dialog, "gamma")->setValue(-97);  // log10(0.8)
    now.tone.gamma = 0.8;
    child<QCheckBox>(dialog, "invert")->setChecked(false);
    now.tone.invert = false;
    EXPECT_EQ(dialog.choices(), now);
    EXPECT_TRUE(child<QSlider>(dialog, "threshold")->isEnabled());
    EXPECT_EQ(dialog.result(), expected(image, {131, 64}, now));
    EXPECT_EQ(shown(dialog), dialog.result());

    child<QComboBox>(dialog, "fit")->setCurrentIndex(0);
    EXPECT_FALSE(child<QSlider>(dialog, "position_x")->isEnabled());
    child<QPushButton>(dialog, "reset")->click();
    EXPECT_EQ(dialog.choices(), ImportChoices{});

    // The whole gamma range of the settings and the command line, up to 10.
    ImportChoices steep;
    // 1000 * log10(7.5) is 875.06, and the whole step 875 stands for only 7.499. The exact 7.5
    // must still come out.
    steep.tone.gamma = 7.5;
    ImportPreviewDialog again(import_preview_texts(false), {131, 64}, steep);
    EXPECT_EQ(again.choices(), steep);
    // Reset puts back the choices only; the first dialog keeps its image and converts it again.
    EXPECT_EQ(dialog.result(), expected(image, {131, 64}, ImportChoices{}));
}

TEST(ImportPreviewDialog, GammaTrackIsLogarithmicAroundOne) {
    ImportPreviewDialog dialog(import_preview_texts(true), {131, 64}, ImportChoices{});
    QSlider* gamma = child<QSlider>(dialog, "gamma");
    // 1.00 in the middle of the track, 0.10 and 10.00 at its ends.
    EXPECT_EQ(gamma->value(), (gamma->minimum() + gamma->maximum()) / 2);
    const double track = gamma->maximum() - gamma->minimum();
    // The expected values follow 10^(2 * fraction - 1), rounded to two decimals: a quarter of the
    // track gives 10^-0.5 = 0.316, so 0.32.
    const struct {
        double fraction;  // of the track from its left end
        double gamma;
    } cases[] = {{0.0, 0.10},  {0.5, 1.00},    {1.0, 10.00},
                 {0.25, 0.32}, {0.3495, 0.50}, {0.6505, 2.00}};
    for (const auto& c : cases) {
        // Rounding to the nearest step matters because a product such as 0.3495 * track can fall
        // just below a whole number, where truncation would lose a step.
        gamma->setValue(gamma->minimum() + static_cast<int>(std::lround(c.fraction * track)));
        EXPECT_DOUBLE_EQ(dialog.choices().tone.gamma, c.gamma) << c.fraction;
    }
    // The useful 0.5 .. 2.0 gets 30 % of the track (it got 15 % on a linear one).
    gamma->setValue(0);
    EXPECT_DOUBLE_EQ(dialog.choices().tone.gamma, 1.0);
}

// Files of every kind the OK result must agree on with monopx-cli convert: a JPEG large enough
// to be decoded reduced, a small JPEG decoded whole, and a PNG.
struct SourceFile {
    const char* what;
    QString path;
};

TEST(ImportPreviewDialog, OkGivesWhatTheConverterGivesForEveryMethodAndFit) {
    const QString dir = QDir::temp().filePath("monopx_preview_cli");
    QDir().mkpath(dir);
    const SourceFile files[] = {{"large JPEG", dir + "/large.jpg"},
                                {"small JPEG", dir + "/small.jpg"},
                                {"PNG", dir + "/photo.png"}};
    ASSERT_TRUE(gradient(4200, 2400).save(files[0].path, "JPEG", 90));
    ASSERT_TRUE(gradient(640, 427).save(files[1].path, "JPEG", 90));
    ASSERT_TRUE(gradient(1500, 900).save(files[2].path, "PNG"));
    for (const SourceFile& file : files) {
        ImportPreviewDialog dialog(import_preview_texts(false), {131, 64}, ImportChoices{});
        ASSERT_EQ(dialog.set_source_file(file.path), std::nullopt) << file.what;
        // The count comes from the combo box, so a method added to it is tested without a change
        // here.
        for (int method = 0; method < child<QComboBox>(dialog, "method")->count(); ++method) {
            for (int fit = 0; fit < 3; ++fit) {
                child<QComboBox>(dialog, "method")->setCurrentIndex(method);
                child<QComboBox>(dialog, "fit")->setCurrentIndex(fit);
                child<QSlider>(dialog, "position_x")->setValue(30);
                // Each method gets another brightness, from -20 at index 0 to 20 at index 4, so
                // that the tone step takes part in the comparison too.
                child<QSlider>(dialog, "brightness")->setValue(10 * method - 20);
                // The converter gets the choices as the dialog reports them, so both sides work
                // from the same values.
                const ImportChoices choices = dialog.choices();
                auto converted = convert_image_file(file.path.toStdString(), {131, 64}, choices);
                ASSERT_TRUE(std::holds_alternative<MonoBitmap>(converted)) << file.what;
                EXPECT_EQ(dialog.result(), std::get<MonoBitmap>(converted))
                    << file.what << ", method " << method << ", fit " << fit;
                EXPECT_EQ(shown(dialog), dialog.result()) << file.what;
            }
        }
    }
    QDir(dir).removeRecursively();
}

TEST(ImportPreviewDialog, LineArtLinearLightAndLevelsGiveWhatTheConverterGives) {
    const QString file = QDir::temp().filePath("monopx_preview_options.png");
    // A dim image with thin dark lines.
    QImage image(900, 500, QImage::Format_RGB32);
    for (int y = 0; y < 500; ++y) {
        for (int x = 0; x < 900; ++x) {
            // Lines two pixels wide with grey 40 lie on a ground of 70 to 129. One target pixel
            // covers nearly seven source columns (900 / 131), so plain averaging would let the
            // vertical lines fade into the ground.
            const int g = (x % 37 < 2 || y % 29 < 2) ? 40 : 70 + (x + y) % 60;
            image.setPixel(x, y, qRgb(g, g, g));
        }
    }
    ASSERT_TRUE(image.save(file, "PNG"));
    ImportPreviewDialog dialog(import_preview_texts(true), {131, 64}, ImportChoices{});
    ASSERT_EQ(dialog.set_source_file(file), std::nullopt);
    const auto converted = [&](const ImportChoices& c) {
        // std::get throws if the conversion returned an error, which fails the test.
        return std::get<MonoBitmap>(convert_image_file(file.toStdString(), {131, 64}, c));
    };
    child<QCheckBox>(dialog, "keep_lines")->setChecked(true);
    EXPECT_TRUE(dialog.choices().keep_lines);
    EXPECT_EQ(dialog.result(), converted(dialog.choices()));
    // keep_lines stays checked here, so linear light is tested together with it.
    child<QComboBox>(dialog, "method")->setCurrentIndex(1);
    child<QCheckBox>(dialog, "linear_light")->setChecked(true);
    EXPECT_TRUE(dialog.choices().linear_light);
    EXPECT_EQ(dialog.result(), converted(dialog.choices()));
    EXPECT_EQ(shown(dialog), dialog.result());

    // The levels button sets brightness and contrast as --levels does.
    ImportChoices levels = dialog.choices();
    // Taken before the click, this copy asks the converter to work out the levels itself, while
    // the dialog turns them into slider values. Both routes must end in the same picture.
    levels.levels = true;
    child<QPushButton>(dialog, "levels")->click();
    EXPECT_FALSE(dialog.choices().levels);
    // The greys span only 40 to 129, so stretching them needs a positive contrast.
    EXPECT_GT(dialog.choices().tone.contrast, 0);
    EXPECT_EQ(dialog.result(), converted(levels));
    EXPECT_EQ(shown(dialog), dialog.result());
    QFile::remove(file);
}

TEST(ImportPreviewDialog, APictureSizedImageLandsPixelForPixelAtThreeTimesSize) {
    QImage image(131, 64, QImage::Format_RGB32);
    image.fill(Qt::white);
    image.setPixel(0, 0, qRgb(0, 0, 0));
    // A dark grey in the opposite corner must turn black under the default choices. Both marked
    // pixels sit at the very edges, where a shift or a crop would lose them.
    image.setPixel(130, 63, qRgb(90, 90, 90));
    ImportPreviewDialog dialog(import_preview_texts(true), {131, 64}, ImportChoices{});
    dialog.set_source_image(image);
    EXPECT_EQ(dialog.result().count(Colour::Black), 2);
    EXPECT_EQ(dialog.result().pixel(130, 63), Colour::Black);
    const QLabel* preview = child<QLabel>(dialog, "preview");
    EXPECT_EQ(preview->pixmap().size(), QSize(393, 192));
    const QImage shown = preview->pixmap().toImage();
    // (2, 2) is the last pixel of the first 3 x 3 block and (3, 3) the first of its diagonal
    // neighbour. A smoothed enlargement would blur this border.
    EXPECT_EQ(qGray(shown.pixel(2, 2)), 0);
    EXPECT_EQ(qGray(shown.pixel(3, 3)), 255);
}

TEST(ImportPreviewDialog, TakesAFileAndAMarkedAreasSize) {
    const QString file = QDir::temp().filePath("monopx_preview_test.png");
    ASSERT_TRUE(gradient(640, 480).save(file, "PNG"));
    ImportPreviewDialog dialog(import_preview_texts(false), {40, 20}, ImportChoices{});
    EXPECT_EQ(dialog.set_source_file(file), std::nullopt);
    // The file goes before the result is read, so the dialog must not need it after
    // set_source_file has returned.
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
    // Index 2 is the Cover fit, the one that crops.
    EXPECT_EQ(child<QComboBox>(german, "fit")->itemText(2),
              QStringLiteral("Ausfüllen (beschnitten)"));
    EXPECT_EQ(child<QCheckBox>(english, "invert")->text(), QStringLiteral("&Invert"));
    // Before a source is given the preview is white.
    EXPECT_EQ(german.result().count(Colour::Black), 0);
}

}  // namespace
}  // namespace monopx
