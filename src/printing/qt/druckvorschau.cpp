/*
 * Runs a fixed-size dialog in which four millimetre fields place a picture on a miniature sheet,
 * and prints the picture from there. The field texts are the state: spin steps rewrite them, and
 * FormActivate reads them afresh to place the preview. The print button passes the preview's
 * rectangle, the paper rectangle read from the texts and the shared printer to
 * drucke_steuerelement. Success closes the dialog as accepted; a failure is reported in the
 * dialog's language and leaves it open for another try.
 */
#include "printing/qt/druckvorschau.h"

#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>

#include "messages/window_texts.h"
#include "platform/qt/busy_cursor.h"
#include "printing/qt/picture_box.h"
#include "printing/qt/print_engine.h"
#include "printing/qt/printer_dialogs.h"
#include "printing/qt/spin_button.h"

namespace monopx {

namespace {

constexpr int kClientWidth = 351;
constexpr int kClientHeight = 308;

std::string text_of(const QLineEdit* field) {
    return field->text().toStdString();
}

// The cancel glyph: a red diagonal cross.
QIcon cancel_glyph() {
    QPixmap pixmap(16, 16);
    // A new pixmap holds undefined pixels until it is filled, so the background is cleared before
    // painting.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(176, 0, 0), 3, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(4, 4, 12, 12);
    painter.drawLine(12, 4, 4, 12);
    return QIcon(pixmap);
}

// The printer glyph: a sheet coming out of a grey printer.
QIcon printer_glyph() {
    QPixmap pixmap(20, 20);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(Qt::black);
    painter.setBrush(Qt::white);
    painter.drawRect(5, 1, 9, 8);
    painter.setBrush(QColor(160, 160, 160));
    painter.drawRect(1, 8, 17, 7);
    painter.setBrush(Qt::white);
    painter.drawRect(4, 13, 11, 5);
    painter.setPen(QColor(0, 160, 0));
    painter.drawPoint(15, 10);
    return QIcon(pixmap);
}

// No layout manages these labels, so adjustSize fits the label to its caption. The right edge this
// gives is what set_language later keeps.
QLabel* make_label(QWidget* parent, const char* name, const QString& caption, int left, int top) {
    auto* label = new QLabel(caption, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->move(left, top);
    label->adjustSize();
    return label;
}

QLineEdit* make_field(QWidget* parent, const char* name, const char* text, int top, int height) {
    auto* field = new QLineEdit(QString::fromUtf8(text), parent);
    field->setObjectName(QString::fromLatin1(name));
    field->setGeometry(64, top, 65, height);
    return field;
}

QPushButton* make_button(QWidget* parent, const char* name, const QString& caption,
                         QRect geometry) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(geometry);
    // Enter in a field does not press a button.
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

// Serves window captions and print problems alike, whichever code type words() accepts.
template <typename Code>
QString text_in(Code which, Language language) {
    const std::string_view text = words(which, language);
    // A string_view need not end in a null character, so its length is passed along.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

TForm_Druckvorschau::TForm_Druckvorschau(PrinterDialogs& dialogs, QWidget* parent)
    : QDialog(parent), dialogs_(dialogs) {
    setObjectName(QStringLiteral("Form_Druckvorschau"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(kClientWidth, kClientHeight);
    // build comes first: set_language relabels the widgets it makes, and FormCreate reads the
    // panel's size and the field texts.
    build();
    set_language(Language::German);
    // There may be no primary screen; the window system then chooses the position. The available
    // area leaves out task bars and the like.
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        move(screen->availableGeometry().center() - rect().center());
    }
    FormCreate();
}

TForm_Druckvorschau::~TForm_Druckvorschau() = default;

// Set-up and printing share this one object, so the state set-up leaves it in is the one the next
// print starts from. A4 portrait matches the 210 x 297 mm sheet that print_placement assumes.
QPrinter& TForm_Druckvorschau::printer() {
    // Made at the first print or set-up: finding the printers costs start-up time.
    if (printer_ == nullptr) {
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer_->setPageSize(QPageSize(QPageSize::A4));
        printer_->setPageOrientation(QPageLayout::Portrait);
    }
    return *printer_;
}

// Every widget is a child of the dialog or of Panel1, so Qt deletes it with its parent and the
// member pointers own nothing. Positions are fixed pixels within the dialog's client size, so a
// change of one has to fit the others.
void TForm_Druckvorschau::build() {
    Label1 = make_label(this, "Label1", QStringLiteral("X :"), 40, 56);
    Label2 = make_label(this, "Label2", QStringLiteral("Y :"), 40, 96);
    // The German captions place the labels; set_language keeps their right edges.
    Label3 =
        make_label(this, "Label3", text_in(WindowText::PreviewWidth, Language::German), 8, 136);
    Label4 =
        make_label(this, "Label4", text_in(WindowText::PreviewHeight, Language::German), 16, 176);
    x = make_field(this, "x", "20 mm", 48, 25);
    y = make_field(this, "y", "20 mm", 88, 25);
    breite = make_field(this, "breite", "170 mm", 128, 24);
    hoehe = make_field(this, "hoehe", "83 mm", 168, 25);

    SpinButton* spins[4] = {};
    const int tops[4] = {48, 88, 128, 168};
    for (int i = 0; i < 4; ++i) {
        spins[i] = new SpinButton(this);
        spins[i]->setObjectName(QStringLiteral("SpinButton%1").arg(i + 1));
        spins[i]->setGeometry(128, tops[i], 17, 25);
    }
    SpinButton1 = spins[0];
    SpinButton2 = spins[1];
    SpinButton3 = spins[2];
    SpinButton4 = spins[3];

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    // 170 x 240 pixels for 210 x 297 mm gives about 0.81 pixels per millimetre in both directions,
    // so the sheet keeps its A4 proportions.
    Panel1->setGeometry(162, 8, 170, 240);
    // A plain QFrame does not fill itself with its palette's window colour unless asked to, so the
    // sheet would not turn white without this.
    Panel1->setAutoFillBackground(true);
    QPalette sheet = Panel1->palette();
    sheet.setColor(QPalette::Window, Qt::white);
    Panel1->setPalette(sheet);
    Image = new PictureBox(Panel1);
    Image->setObjectName(QStringLiteral("Image"));
    // Only a starting size: FormCreate replaces it from the field texts before the constructor
    // ends.
    Image->setGeometry(40, 16, 97, 57);

    BitBtn2 = make_button(this, "BitBtn2", QString(), QRect(16, 216, 129, 33));
    BitBtn3 = make_button(this, "BitBtn3", QString(), QRect(16, 264, 129, 33));
    BitBtn1 = make_button(this, "BitBtn1", QString(), QRect(168, 264, 169, 33));
    BitBtn1->setIconSize(QSize(20, 20));

    // Passing this as the context object ends the connections when the dialog is destroyed, so no
    // lambda runs on a dead dialog.
    connect(SpinButton1, &SpinButton::up_clicked, this, [this] { SpinButton1UpClick(); });
    connect(SpinButton1, &SpinButton::down_clicked, this, [this] { SpinButton1DownClick(); });
    connect(SpinButton2, &SpinButton::up_clicked, this, [this] { SpinButton2UpClick(); });
    connect(SpinButton2, &SpinButton::down_clicked, this, [this] { SpinButton2DownClick(); });
    connect(SpinButton3, &SpinButton::up_clicked, this, [this] { SpinButton3UpClick(); });
    connect(SpinButton3, &SpinButton::down_clicked, this, [this] { SpinButton3DownClick(); });
    connect(SpinButton4, &SpinButton::up_clicked, this, [this] { SpinButton4UpClick(); });
    connect(SpinButton4, &SpinButton::down_clicked, this, [this] { SpinButton4DownClick(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
}

void TForm_Druckvorschau::set_language(Language language) {
    // Kept for later: print failures and the title of the printer set-up are worded when they are
    // needed.
    language_ = language;
    const auto text = [language](WindowText which) { return text_in(which, language); };
    setWindowTitle(text(WindowText::PreviewTitle));
    // A label ends where its German one ends, just before its field.
    const auto relabel = [](QLabel* label, const QString& caption) {
        // QRect::right() is left + width - 1, hence the + 1 when moving back. A label at 8 with
        // width 50 ends at 57; with a new width of 40 it moves to 18 and still ends at 57.
        const int right = label->geometry().right();
        label->setText(caption);
        label->adjustSize();
        label->move(right - label->width() + 1, label->y());
    };
    relabel(Label3, text(WindowText::PreviewWidth));
    relabel(Label4, text(WindowText::PreviewHeight));
    BitBtn2->setText(text(WindowText::PreviewCancel));
    BitBtn3->setText(text(WindowText::PreviewPrint));
    BitBtn1->setText(text(WindowText::PrinterSetUp));
}

// The same box is handed to drucke_steuerelement, so it serves both the preview and the print.
void TForm_Druckvorschau::set_picture(const QImage& view) {
    Image->set_picture(view);
}

void TForm_Druckvorschau::FormCreate() {
    // Computed once, which suffices because the panel's size is set in build and not changed
    // afterwards.
    scale_ = preview_scale(Panel1->width(), Panel1->height());
    FormActivate();
}

// Nothing is connected to typing in a field, so typed text reaches the preview at the next call: a
// spin step, an activation or an opening. With x at 20 and breite at 170, the picture starts at
// pixel 16 and is 138 wide.
void TForm_Druckvorschau::FormActivate() {
    const Rect place = preview_rect(scale_, field_value(text_of(x)), field_value(text_of(y)),
                                    field_value(text_of(breite)), field_value(text_of(hoehe)));
    // A negative width or height leaves the preview empty, as a zero one does.
    Image->setGeometry(place.left, place.top, std::max(place.width(), 0),
                       std::max(place.height(), 0));
}

// Rewriting the text also brings it to its normal form with the unit. One millimetre is less than
// a preview pixel, so a step may not show: 23 and 24 mm both land on pixel 19.
void TForm_Druckvorschau::step(QLineEdit* field, int delta) {
    field->setText(QString::fromStdString(spin_step(text_of(field), delta)));
    FormActivate();
}

// The spin buttons 1 to 4 change x, y, breite and hoehe by one millimetre a click.
void TForm_Druckvorschau::SpinButton1UpClick() {
    step(x, +1);
}
void TForm_Druckvorschau::SpinButton1DownClick() {
    step(x, -1);
}
void TForm_Druckvorschau::SpinButton2UpClick() {
    step(y, +1);
}
void TForm_Druckvorschau::SpinButton2DownClick() {
    step(y, -1);
}
void TForm_Druckvorschau::SpinButton3UpClick() {
    step(breite, +1);
}
void TForm_Druckvorschau::SpinButton3DownClick() {
    step(breite, -1);
}
void TForm_Druckvorschau::SpinButton4UpClick() {
    step(hoehe, +1);
}
void TForm_Druckvorschau::SpinButton4DownClick() {
    step(hoehe, -1);
}

// A QPrinter still in the Active state refuses changes to its settings, so it is replaced by a new
// one with those settings copied. This destroys the old object and invalidates references from
// printer(), so it must run before printer() is called. An idle printer, or none yet, is left
// alone.
void TForm_Druckvorschau::renew_stuck_printer() {
    if (printer_ == nullptr || printer_->printerState() != QPrinter::Active) {
        return;
    }
    auto fresh = std::make_unique<QPrinter>(QPrinter::HighResolution);
    fresh->setOutputFormat(printer_->outputFormat());
    // A printer name belongs to a system printer, so it is carried over only for the native
    // format.
    if (printer_->outputFormat() == QPrinter::NativeFormat) {
        fresh->setPrinterName(printer_->printerName());
    }
    fresh->setOutputFileName(printer_->outputFileName());
    // The layout brings page size, orientation and margins across together.
    fresh->setPageLayout(printer_->pageLayout());
    fresh->setFullPage(printer_->fullPage());
    fresh->setColorMode(printer_->colorMode());
    fresh->setCopyCount(printer_->copyCount());
    printer_ = std::move(fresh);
}

void TForm_Druckvorschau::BitBtn3Click() {
    renew_stuck_printer();
    // An empty preview gives no scale; placing it from the texts as they stand costs nothing,
    // because the print is sized by the paper rectangle alone.
    if (Image->width() <= 0 || Image->height() <= 0) {
        FormActivate();
    }
    bool printed = false;
    QString failure;
    {
        BusyCursor busy;
        // Image's position is relative to Panel1, so the panel's offset is added to get dialog
        // coordinates. A preview at (16, 16) of 138 x 67 in the panel at (162, 8) gives {178, 24,
        // 316, 91}.
        const Rect screen{Image->x() + Panel1->x(), Image->y() + Panel1->y(),
                          Image->x() + Panel1->x() + Image->width(),
                          Image->y() + Panel1->y() + Image->height()};
        // Read from the texts and not from the preview, so a typed value counts even if the
        // preview has not followed yet.
        const Rect paper = paper_rect(text_of(x), text_of(y), text_of(breite), text_of(hoehe));
        try {
            drucke_steuerelement(this, screen, paper, *Image, printer());
            printed = true;
        } catch (const PrintError& error) {
            failure = text_in(error.problem(), language_);
        } catch (const PrintGeometryError& error) {
            failure = text_in(error.problem(), language_);
        } catch (const std::exception& error) {
            failure = QString::fromUtf8(error.what());
        }
    }
    // The cursor is back before a failure is shown; the dialog then stays open.
    if (!printed) {
        report(failure);
        return;
    }
    accept();
}

void TForm_Druckvorschau::BitBtn1Click() {
    renew_stuck_printer();
    dialogs_.set_up_printer(this, printer(), text_in(WindowText::PrinterSetUp, language_));
}

// The field texts are not restored, so edits made before cancelling stay in the fields.
void TForm_Druckvorschau::BitBtn2Click() {
    reject();
}

void TForm_Druckvorschau::report(const QString& message) {
    dialogs_.show_print_error(this, message);
}

// Placing the preview on activation lets it catch up with typed text when the user returns to the
// window. The event still goes on to QDialog, whose result is returned.
bool TForm_Druckvorschau::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate) {
        FormActivate();
    }
    return QDialog::event(event);
}

void TForm_Druckvorschau::paint_glyphs() {
    // Both icons are set together, so one null test covers the pair and later openings skip the
    // painting.
    if (BitBtn2->icon().isNull()) {
        BitBtn2->setIcon(cancel_glyph());
        BitBtn1->setIcon(printer_glyph());
    }
}

void TForm_Druckvorschau::showEvent(QShowEvent* event) {
    // The dialog is made at start but seldom opened: its glyphs are painted for the first
    // opening, which is also the first time anybody sees them.
    paint_glyphs();
    // Each opening places the preview, also where the window system reports no activation.
    FormActivate();
    QDialog::showEvent(event);
}

}  // namespace monopx
