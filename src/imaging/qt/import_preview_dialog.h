#pragma once

#include <QDialog>
#include <QImage>
#include <QString>
#include <filesystem>
#include <optional>

#include "files/file_store.h"
#include "imaging/grey_image.h"
#include "imaging/import_choices.h"
#include "imaging/qt/import_preview_texts.h"
#include "platform/mono_bitmap.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QSlider;
class QTimer;

namespace monopx {

// Shows an image as it will land in the picture, three times enlarged like the canvas, and
// updates it live while the user chooses the method, threshold, fit, position and tone. The
// source is reduced from the file once for the fit and position shown, exactly as monopx-cli
// convert reduces it; tone and method then work on that reduction at once. A new fit or
// position is shown at once from a small working copy (working_copy_size) and, once the
// controls rest, from the source itself again. What the preview finally shows is what result()
// returns and what monopx-cli convert gives with the same choices.
//
// Use: construct with the texts of the window's language, the target size in picture pixels
// (131 x 64, or the marked area's size) and the choices kept from last time; give it the
// source; exec(); on Accepted take result() and choices().
class ImportPreviewDialog : public QDialog {
    Q_OBJECT
  public:
    ImportPreviewDialog(const ImportPreviewTexts& texts, PixelSize target,
                        const ImportChoices& initial, QWidget* parent = nullptr);

    // Reads and reduces the file once. On an error the dialog keeps its previous source (none:
    // a white preview) and the error says why.
    std::optional<FileError> set_source_file(const QString& path);
    void set_source_image(const QImage& image);

    // The choices the controls show.
    ImportChoices choices() const { return choices_; }
    // The black-and-white image at the target's size from the source itself, as the preview
    // shows it once the controls rest (worked out now if they did not).
    const MonoBitmap& result();

  private:
    void build(const ImportPreviewTexts& texts);
    void show_choices(const ImportChoices& c);
    void read_controls();
    void update_preview();
    // The reduction of the source for the current fit and position, from the source itself;
    // false when the source cannot be read again.
    bool reduce_exactly();
    // The preview from the source's own reduction.
    void refine();
    void show_result();
    // Automatic levels: the brightness and contrast sliders set from the source's reduction.
    void set_automatic_levels();

    // The source's reduction for the choices' fit and position.
    struct ExactContent {
        ImportChoices choices;
        GreyImage content;
    };

    PixelSize target_;
    ImportChoices choices_;
    GreyImage working_;
    PixelSize source_size_{};
    std::filesystem::path source_file_;  // the source, when it came from a file
    QImage source_image_;                // the source, when it came as an image
    std::optional<ExactContent> exact_;
    MonoBitmap result_;
    bool exact_showing_ = true;  // result_ comes from exact_
    QTimer* refine_timer_ = nullptr;
    bool showing_ = false;  // true while show_choices sets the controls

    QLabel* preview_ = nullptr;
    int zoom_ = 3;  // screen pixels per picture pixel in the preview
    QComboBox* method_ = nullptr;
    QSlider* threshold_ = nullptr;
    QLabel* threshold_value_ = nullptr;
    QComboBox* fit_ = nullptr;
    QSlider* position_x_ = nullptr;
    QSlider* position_y_ = nullptr;
    QSlider* brightness_ = nullptr;
    QSlider* contrast_ = nullptr;
    QSlider* gamma_ = nullptr;
    QLabel* gamma_value_ = nullptr;
    QCheckBox* invert_ = nullptr;
    QCheckBox* keep_lines_ = nullptr;
    QCheckBox* linear_light_ = nullptr;
    QPushButton* levels_ = nullptr;
    QLabel* position_x_value_ = nullptr;
    QLabel* position_y_value_ = nullptr;
    QLabel* brightness_value_ = nullptr;
    QLabel* contrast_value_ = nullptr;
};

}  // namespace monopx
