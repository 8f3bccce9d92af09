/*
 * Lets the user tune an import while watching the result. Control signals lead to read_controls,
 * which rebuilds choices_ and calls update_preview; that shows a quick result from the working
 * copy and starts a timer, whose refine reduces the source itself. The exact reduction is kept in
 * exact_ with the choices it was made for, so tone and method changes reuse it without reading the
 * source again. showing_ mutes the signals while code moves the controls, and exact_showing_ tells
 * result() whether refine still has to run.
 */
#include "imaging/qt/import_preview_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "files/qt/qt_image_rows.h"
#include "imaging/image_conversion.h"
#include "imaging/qt/image_reduction.h"
#include "platform/qt/busy_cursor.h"
#include "platform/qt/qt_image.h"

namespace monopx {

namespace {

// The canvas shows every picture pixel as a 3 x 3 block, on a small screen (640 x 480) as a
// 2 x 2 block, so that the dialog and its buttons fit on it.
constexpr int kZoom = 3;
constexpr int kSmallScreenZoom = 2;
constexpr int kSmallScreenWidth = 800;

// Without a primary screen the large layout is used.
bool small_screen() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr && screen->availableGeometry().width() < kSmallScreenWidth;
}

QSlider* slider(int low, int high, const QString& name) {
    auto* s = new QSlider(Qt::Horizontal);
    s->setRange(low, high);
    s->setObjectName(name);
    s->setMinimumWidth(small_screen() ? 100 : 180);
    return s;
}

// A slider with its value shown beside it.
QWidget* with_value(QSlider* s, QLabel*& value) {
    // The row becomes the parent of slider and label through its layout; build later finds the
    // slider among the row's children.
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(s, 1);
    value = new QLabel;
    // Room for the widest percentage is reserved, so that the slider does not change length as its
    // value gains digits or a sign.
    value->setMinimumWidth(QFontMetrics(value->font()).horizontalAdvance(QStringLiteral("-100 %")));
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    layout->addWidget(value);
    return row;
}

// Slider steps from gamma 1 to gamma 10 (and to 0.1).
constexpr int kGammaSteps = 1000;

int gamma_position(double gamma) {
    // Gamma 1 is position 0, 2 is 301 and 0.5 is -301. The clamp also keeps zero and negative
    // values away from the logarithm.
    return static_cast<int>(std::lround(std::log10(std::clamp(gamma, 0.1, 10.0)) * kGammaSteps));
}

// The gamma of a slider position, to the two decimals the settings keep.
double gamma_at(int position) {
    // Position 301 gives 1.9999 and so 2.00. The way back is not exact for every gamma: 9.99 sits
    // at position 1000, which reads as 10.00, so read_controls keeps the old gamma while the
    // position still matches it.
    const double gamma = std::pow(10.0, static_cast<double>(position) / kGammaSteps);
    return std::clamp(std::round(gamma * 100.0) / 100.0, 0.1, 10.0);
}

// Whether two sets of choices reduce the source the same way (they may differ in what is done
// with the reduced grey: tone and method).
bool same_reduction(const ImportChoices& a, const ImportChoices& b) {
    // Position is ignored for Stretch because fit_layout does not use it there; moving it then
    // costs no new reduction.
    return a.fit == b.fit && (a.fit == Fit::Stretch || a.position == b.position) &&
           a.keep_lines == b.keep_lines && a.linear_light == b.linear_light;
}

// How long the controls must rest before the preview is worked out from the source itself.
constexpr int kRefineDelayMs = 150;

// The working copy covers the whole source, averaged and in encoded grey whatever the choices, so
// that one copy serves every fit; convert_working_copy applies the chosen pooling and light
// afterwards. The target is captured by value, as the returned function outlives this call.
PlanForSource working_plan(PixelSize target) {
    return [target](PixelSize source) {
        return ReductionPlan{SourceArea{0, 0, double(source.width), double(source.height)},
                             working_copy_size(source, target)};
    };
}

}  // namespace

// The controls must exist before show_choices sets them. Since show_choices mutes their signals,
// update_preview is called by hand; with no source yet it shows an empty target. A wish for
// automatic levels in the initial choices stays in choices_ until read_controls next runs unmuted.
ImportPreviewDialog::ImportPreviewDialog(const ImportPreviewTexts& texts, PixelSize target,
                                         const ImportChoices& initial, QWidget* parent)
    : QDialog(parent), target_(target), choices_(initial) {
    refine_timer_ = new QTimer(this);
    refine_timer_->setSingleShot(true);
    connect(refine_timer_, &QTimer::timeout, this, &ImportPreviewDialog::refine);
    build(texts);
    show_choices(initial);
    update_preview();
}

void ImportPreviewDialog::build(const ImportPreviewTexts& texts) {
    setWindowTitle(texts.title);
    preview_ = new QLabel;
    preview_->setObjectName(QStringLiteral("preview"));
    zoom_ = small_screen() ? kSmallScreenZoom : kZoom;
    // The two extra pixels hold the one-pixel border on each side: a target 131 wide at zoom 3
    // needs 393 + 2 = 395.
    preview_->setFixedSize(target_.width * zoom_ + 2, target_.height * zoom_ + 2);
    preview_->setAlignment(Qt::AlignCenter);
    preview_->setStyleSheet(QStringLiteral("border: 1px solid #808080"));

    method_ = new QComboBox;
    method_->setObjectName(QStringLiteral("method"));
    // The texts must come in the order of the Method values, because the index is cast to Method
    // and back. The same holds for the fits and Fit.
    for (const QString& m : texts.methods) {
        method_->addItem(m);
    }
    fit_ = new QComboBox;
    fit_->setObjectName(QStringLiteral("fit"));
    for (const QString& f : texts.fits) {
        fit_->addItem(f);
    }
    if (small_screen()) {
        // The long names show whole in the open list; the closed box shows their start.
        for (QComboBox* box : {method_, fit_}) {
            box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
            box->setMinimumContentsLength(18);
        }
    }
    threshold_ = slider(0, 100, QStringLiteral("threshold"));
    position_x_ = slider(0, 100, QStringLiteral("position_x"));
    position_y_ = slider(0, 100, QStringLiteral("position_y"));
    brightness_ = slider(-100, 100, QStringLiteral("brightness"));
    contrast_ = slider(-100, 100, QStringLiteral("contrast"));
    // Gamma on a logarithmic track over the whole range the settings and the command line
    // take, 0.10 .. 10.00, with 1.00 in the middle: 0.5 .. 2.0 gets a third of the track.
    gamma_ = slider(-kGammaSteps, kGammaSteps, QStringLiteral("gamma"));
    // A page step is a tenth of a decade, so it multiplies or divides gamma by about 1.26.
    gamma_->setPageStep(kGammaSteps / 10);
    invert_ = new QCheckBox(texts.invert);
    invert_->setObjectName(QStringLiteral("invert"));
    const auto check_box = [](const QString& text, const char* name) {
        auto* box = new QCheckBox(text);
        box->setObjectName(QString::fromLatin1(name));
        return box;
    };
    keep_lines_ = check_box(texts.keep_lines, "keep_lines");
    linear_light_ = check_box(texts.linear_light, "linear_light");
    levels_ = new QPushButton(texts.levels);
    levels_->setObjectName(QStringLiteral("levels"));
    // Otherwise the button would take over Enter from OK while it has the focus.
    levels_->setAutoDefault(false);
    connect(levels_, &QPushButton::clicked, this, &ImportPreviewDialog::set_automatic_levels);

    auto* form = new QFormLayout;
    form->addRow(texts.method, method_);
    form->addRow(texts.threshold, with_value(threshold_, threshold_value_));
    form->addRow(texts.fit, fit_);
    form->addRow(texts.horizontal, with_value(position_x_, position_x_value_));
    form->addRow(texts.vertical, with_value(position_y_, position_y_value_));
    form->addRow(texts.brightness, with_value(brightness_, brightness_value_));
    form->addRow(texts.contrast, with_value(contrast_, contrast_value_));
    form->addRow(texts.gamma, with_value(gamma_, gamma_value_));
    for (QWidget* box :
         std::initializer_list<QWidget*>{invert_, levels_, keep_lines_, linear_light_}) {
        // On a small screen the check boxes take the labels' column too, so that the dialog
        // stays narrow enough.
        if (small_screen()) {
            form->addRow(box);
        } else {
            form->addRow(QString(), box);
        }
    }
    // Each label's accelerator moves the focus to its control.
    for (int row = 0; row < form->rowCount(); ++row) {
        auto* label =
            qobject_cast<QLabel*>(form->itemAt(row, QFormLayout::LabelRole)
                                      ? form->itemAt(row, QFormLayout::LabelRole)->widget()
                                      : nullptr);
        QLayoutItem* field_item = form->itemAt(row, QFormLayout::FieldRole);
        QWidget* field = field_item != nullptr ? field_item->widget() : nullptr;
        if (label && field) {
            // A slider's field is the row widget around it, which takes no focus itself, so the
            // buddy has to be the slider inside. Rows without a label are skipped.
            const auto sliders = field->findChildren<QSlider*>();
            label->setBuddy(sliders.isEmpty() ? field : sliders.first());
        }
    }

    auto* buttons = new QDialogButtonBox;
    buttons->addButton(texts.ok, QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton(texts.cancel, QDialogButtonBox::RejectRole);
    QPushButton* reset = buttons->addButton(texts.reset, QDialogButtonBox::ResetRole);
    reset->setObjectName(QStringLiteral("reset"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // show_choices is silent, so one read_controls call afterwards takes over all the defaults
    // with a single preview update.
    connect(reset, &QPushButton::clicked, this, [this] {
        show_choices(ImportChoices{});
        read_controls();
    });

    auto* top = new QHBoxLayout;
    top->addWidget(preview_, 0, Qt::AlignTop);
    top->addLayout(form, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(buttons);

    // The signals are connected last: adding the first item to a combo box already changes its
    // index, and read_controls would then use controls that do not exist yet.
    for (QComboBox* box : {method_, fit_}) {
        connect(box, &QComboBox::currentIndexChanged, this, &ImportPreviewDialog::read_controls);
    }
    for (QSlider* s : {threshold_, position_x_, position_y_, brightness_, contrast_, gamma_}) {
        connect(s, &QSlider::valueChanged, this, &ImportPreviewDialog::read_controls);
    }
    for (QCheckBox* box : {invert_, keep_lines_, linear_light_}) {
        connect(box, &QCheckBox::toggled, this, &ImportPreviewDialog::read_controls);
    }
}

// Sets the controls without touching choices_. The sliders limit a value outside their range, so
// control and choice can differ until the next read_controls. The levels wish has no control that
// shows it.
void ImportPreviewDialog::show_choices(const ImportChoices& c) {
    showing_ = true;
    method_->setCurrentIndex(static_cast<int>(c.method));
    threshold_->setValue(c.threshold);
    fit_->setCurrentIndex(static_cast<int>(c.fit));
    position_x_->setValue(c.position.x);
    position_y_->setValue(c.position.y);
    brightness_->setValue(c.tone.brightness);
    contrast_->setValue(c.tone.contrast);
    gamma_->setValue(gamma_position(c.tone.gamma));
    invert_->setChecked(c.tone.invert);
    keep_lines_->setChecked(c.keep_lines);
    linear_light_->setChecked(c.linear_light);
    showing_ = false;
}

void ImportPreviewDialog::read_controls() {
    // Without this, the first control set by show_choices would overwrite choices_ with a mix of
    // new and old values.
    if (showing_) {
        return;
    }
    choices_.method = static_cast<Method>(method_->currentIndex());
    choices_.threshold = threshold_->value();
    choices_.fit = static_cast<Fit>(fit_->currentIndex());
    choices_.position = FitPosition{position_x_->value(), position_y_->value()};
    // A gamma the slider cannot hit exactly stays as it was until the slider is moved.
    const double gamma = gamma_->value() == gamma_position(choices_.tone.gamma)
                             ? choices_.tone.gamma
                             : gamma_at(gamma_->value());
    choices_.tone = Tone{brightness_->value(), contrast_->value(), gamma, invert_->isChecked()};
    choices_.keep_lines = keep_lines_->isChecked();
    choices_.linear_light = linear_light_->isChecked();
    // The button sets the sliders; a stored wish for automatic levels is given up with them.
    choices_.levels = false;
    update_preview();
}

// Members change only after the file has been read, so on an error the previous source and its
// preview remain. The source is then held either as a path or as an image, and the other is
// cleared, because reduce_exactly looks at the image first.
std::optional<FileError> ImportPreviewDialog::set_source_file(const QString& path) {
    BusyCursor busy;
    const std::filesystem::path file = path.toStdString();
    auto reduced =
        reduce_image_file(file, working_plan(target_), Fidelity::Working, read_rows_with_qt);
    if (auto* error = std::get_if<FileError>(&reduced)) {
        return std::move(*error);
    }
    auto& image = std::get<ReducedImage>(reduced);
    working_ = std::move(image.grey);
    source_size_ = image.source;
    source_file_ = file;
    source_image_ = QImage();
    // same_reduction compares choices and not sources, so the old image's content would otherwise
    // pass as current.
    exact_.reset();
    // This gives a result from the working copy first, which stays if the exact reduction then
    // fails; refine also stops the timer started here.
    update_preview();
    refine();
    return std::nullopt;
}

// A null image leaves the working copy empty and the path cleared, which brings back the empty
// target.
void ImportPreviewDialog::set_source_image(const QImage& image) {
    ReducedImage reduced = reduce_qimage(image, working_plan(target_));
    working_ = std::move(reduced.grey);
    source_size_ = reduced.source;
    source_file_.clear();
    source_image_ = image;
    exact_.reset();
    update_preview();
    refine();
}

// Choices accepted before the timer fires are refined here, so the caller does not get the quick
// version. If the source can no longer be read, the working copy's result is returned. The
// reference is to a member that later changes overwrite.
const MonoBitmap& ImportPreviewDialog::result() {
    if (!exact_showing_) {
        refine();
    }
    return result_;
}

// True means that exact_ now holds the source reduced for the current choices. The source is read
// again only when the fit, a position that matters, the pooling or the light differs.
bool ImportPreviewDialog::reduce_exactly() {
    if (exact_ && same_reduction(exact_->choices, choices_)) {
        return true;
    }
    const PlanForSource plan = [this](PixelSize source) {
        return conversion_plan(source, target_, choices_);
    };
    if (!source_image_.isNull()) {
        exact_ = ExactContent{choices_, reduce_qimage(source_image_, plan).grey};
        return true;
    }
    if (source_file_.empty()) {
        return false;
    }
    BusyCursor busy;
    auto reduced = reduce_image_file(source_file_, plan, Fidelity::Exact, read_rows_with_qt);
    // A file that can no longer be read leaves the preview from the working copy.
    if (!std::holds_alternative<ReducedImage>(reduced)) {
        // exact_ may still hold content for other choices here, so callers must go by the return
        // value and not by exact_ being set.
        return false;
    }
    exact_ = ExactContent{choices_, std::get<ReducedImage>(std::move(reduced)).grey};
    return true;
}

void ImportPreviewDialog::refine() {
    // Direct calls can arrive while the timer is running; stopping it avoids doing the same work a
    // second time.
    refine_timer_->stop();
    if (reduce_exactly()) {
        // finish_conversion takes its content by value, so exact_->content stays untouched for the
        // next change of tone or method.
        result_ = finish_conversion(exact_->content, source_size_, target_, choices_);
        exact_showing_ = true;
    }
    show_result();
}

void ImportPreviewDialog::set_automatic_levels() {
    if (working_.values.empty()) {
        return;
    }
    // The wish is set on a copy, just for tone_for. It plays no part in the reduction, so
    // reduce_exactly can work with choices_ as they are.
    ImportChoices wanted = choices_;
    wanted.levels = true;
    GreyImage content;
    if (reduce_exactly()) {
        content = exact_->content;
    } else {
        const ReductionPlan plan = conversion_plan(source_size_, target_, choices_);
        content = GreyImage(plan.output.width, plan.output.height);  // no source: no change
    }
    const Tone tone = tone_for(content, wanted);
    // Both sliders move silently and are then read together, so the preview is not worked out with
    // the new brightness and the old contrast. Gamma and invert stay as the user set them.
    showing_ = true;
    brightness_->setValue(tone.brightness);
    contrast_->setValue(tone.contrast);
    showing_ = false;
    read_controls();
}

void ImportPreviewDialog::update_preview() {
    threshold_->setEnabled(choices_.method == Method::Threshold ||
                           choices_.method == Method::LocalThreshold);
    const QString percent = QStringLiteral("%1 %");
    threshold_value_->setText(percent.arg(choices_.threshold));
    position_x_value_->setText(percent.arg(choices_.position.x));
    position_y_value_->setText(percent.arg(choices_.position.y));
    brightness_value_->setText(percent.arg(choices_.tone.brightness));
    contrast_value_->setText(percent.arg(choices_.tone.contrast));
    gamma_value_->setText(QString::number(choices_.tone.gamma, 'f', 2));
    const bool keeps_aspect = choices_.fit != Fit::Stretch;
    position_x_->setEnabled(keeps_aspect);
    position_y_->setEnabled(keeps_aspect);

    // Cleared first, so that the working-copy branch leaves it false and result() knows to refine.
    exact_showing_ = false;
    if (working_.values.empty()) {
        result_ = MonoBitmap(target_.width, target_.height);
        // With no source there is nothing to refine, so the empty target counts as exact.
        exact_showing_ = true;
    } else if (exact_ && same_reduction(exact_->choices, choices_)) {
        // Tone and method work on the source's own reduction at once.
        result_ = finish_conversion(exact_->content, source_size_, target_, choices_);
        exact_showing_ = true;
    } else {
        // A new fit or position is shown from the working copy at once and from the source
        // itself once the controls rest.
        result_ = convert_working_copy(working_, source_size_, target_, choices_);
        // Starting a running timer begins its delay anew, so dragging a slider puts the full
        // reduction off until 150 ms after the last change.
        refine_timer_->start(kRefineDelayMs);
    }
    show_result();
}

void ImportPreviewDialog::show_result() {
    // The fast transformation repeats pixels, making each a solid zoom_ x zoom_ block; smoothing
    // would blend black and white into greys.
    const QImage shown = to_qimage(result_).scaled(target_.width * zoom_, target_.height * zoom_,
                                                   Qt::IgnoreAspectRatio, Qt::FastTransformation);
    preview_->setPixmap(QPixmap::fromImage(shown));
}

}  // namespace monopx
