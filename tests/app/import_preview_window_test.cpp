// "Bild importieren mit Vorschau..." in the main window: the file dialog and the preview
// answered by the test, the picture landing over the whole picture or as the moving cut-out of
// a marking, Cancel, the choices kept in the settings file, and an image file dropped on the
// window. One case runs the program's own preview dialog.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QImage>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <memory>

#include "app/canvas_widget.h"
#include "app/form1.h"
#include "app/user_dialogs.h"
#include "platform/canvas.h"
#include "support/picture_checks.h"
#include "support/recording_dialogs.h"
#include "support/session_test_access.h"
#include "support/window_start.h"
#include "support/window_test_access.h"

namespace monopx {
namespace {

// Runs the picture import through the real main window while a recorder stands in for the dialogs.
// The fixture starts the window in a temporary folder and saves a small photo there; its import
// helper queues a file name and a preview answer and then triggers the menu item. The tests check
// what the preview was asked for and what became of picture, undo, settings and clipboard.
// Markings and drags are given in view pixels, three to each picture pixel, while preview targets
// and results are in picture pixels.
constexpr ShiftState kLeftHeld{.left = true};

// A picture that is different at every place, on the 3 x 3 grid.
void draw_pattern(Picture& p) {
    // Along the first row the sums 0, 5, 10 and 15 leave 0, 5, 3 and 1 when divided by 7, which
    // gives black, white, white, black. The uneven rhythm makes misplaced or leftover pixels
    // visible in comparisons.
    for (int y = 0; y < Picture::kHeight; ++y) {
        for (int x = 0; x < Picture::kWidth; ++x) {
            p.leer().set_pixel(x, y, (x * 5 + y * 3) % 7 < 3 ? Colour::Black : Colour::White);
        }
    }
    // The pixels were set directly in leer, so the view has to be rebuilt before a test compares
    // Image().
    p.view_from_leer();
}

// A picture of `w` x `h` with a black diagonal band, unlike draw_pattern's.
MonoBitmap band(int w, int h) {
    // In the first row x = 0 and 1 are black and 2 and 3 are not; each row below is shifted one
    // pixel to the left. Only black is set, so the rest keeps the colour of a new bitmap.
    MonoBitmap b(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if ((x + y) % 4 < 2) {
                b.set_pixel(x, y, Colour::Black);
            }
        }
    }
    return b;
}

// Cuts a rectangle out as a bitmap of its own, so that one part of the view can be compared by
// value.
MonoBitmap area(const MonoBitmap& from, Rect r) {
    MonoBitmap out(r.width(), r.height());
    Canvas(out).copy_rect(out.bounds(), from, r);
    return out;
}

// Gives the view's form of a result: a 20 x 10 picture becomes 60 x 30, the size of the marking it
// has to fill.
MonoBitmap enlarged(const MonoBitmap& b) {
    MonoBitmap out(b.width() * 3, b.height() * 3);
    Canvas(out).stretch_draw(out.bounds(), b);
    return out;
}

// Leaves keep_lines, linear_light and levels alone, so the settings file is expected to show those
// three as AUS.
ImportChoices changed_choices() {
    ImportChoices c;
    c.method = Method::Bayer4;
    c.threshold = 35;
    c.fit = Fit::Contain;
    c.position = FitPosition{0, 75};
    c.tone = Tone{15, -30, 1.8, true};
    return c;
}

class ImportPreviewWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // A strict recorder complains about a dialog for which the test has prepared no answer, so
        // unexpected questions do not go unnoticed.
        dialogs_.strict = true;
        form_ = testing_support::start_window(folder_, setting_);
        ASSERT_NE(form_, nullptr);
        form_->FormActivate();
        // The clipboard belongs to the whole application, so text from an earlier test must not
        // reach this one.
        QGuiApplication::clipboard()->clear();
        // The size and colour matter only to the test with the program's own preview; elsewhere
        // the recorder supplies the converted picture.
        QImage photo(40, 20, QImage::Format_RGB32);
        photo.fill(Qt::darkGray);
        ASSERT_TRUE(photo.save(path("foto.png"), "PNG"));
    }

    QString path(const char* name) const { return folder_.filePath(QString::fromUtf8(name)); }
    // Goes through the test access to reach a picture that can be drawn on.
    Picture& picture() { return SessionTestAccess::picture(WindowTestAccess::session(*form_)); }
    Rect markrect() { return form_->session().marking().markrect(); }
    // A file that cannot be opened gives "<missing>", so it cannot be mistaken for an empty one.
    QByteArray settings() {
        QFile f(path("MONOPX.ini"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    // setChecked does not emit clicked, so the click handler is called by hand afterwards, with
    // the button already in its new state.
    void mark(Rect r) {
        form_->ui().markierenbutton->setChecked(true);
        form_->markierenbuttonClick();
        drag({r.left, r.top}, {r.right, r.bottom});
    }
    // One press, move and release. The same gesture draws a marking or moves the cut-out,
    // depending on which tool buttons are down.
    void drag(Point from, Point to) {
        form_->PaintBox1MouseDown(MouseButton::Left, kLeftHeld, from);
        form_->PaintBox1MouseMove(kLeftHeld, to);
        form_->PaintBox1MouseUp(MouseButton::Left, kLeftHeld, to);
    }
    // The menu item with the file chosen and the preview answered.
    void import(ImportPreviewOutcome answer) {
        // Both answers have to be queued before the trigger, which runs the whole import before it
        // returns.
        dialogs_.names.push_back(path("foto.png"));
        dialogs_.previews.push_back(std::move(answer));
        form_->ui().ImportierenVorschau1->trigger();
    }

    QTemporaryDir folder_;
    testing_support::WindowSetting setting_;
    // Refers into setting_ and so must be declared after it. The window comes last and is
    // therefore destroyed before the session, the dialogs and the folder it uses.
    testing_support::RecordingDialogs& dialogs_ = setting_.dialogs;
    std::unique_ptr<TForm1> form_;
};

TEST_F(ImportPreviewWindowTest, MenuItemFollowsTheImportItemInBothLanguages) {
    const QList<QAction*> items = form_->ui().Datei->actions();
    const qsizetype at = items.indexOf(form_->ui().ImportierenBMP1);
    // indexOf gives -1 for an item that is not in the menu, and the next item may only be read
    // when one follows.
    ASSERT_GE(at, 0);
    ASSERT_LT(at + 1, items.size());
    EXPECT_EQ(items[at + 1], form_->ui().ImportierenVorschau1);
    EXPECT_EQ(form_->ui().ImportierenVorschau1->text(),
              QStringLiteral("Bild importieren mit &Vorschau..."));
    // The caption has to change in the running window, without a restart.
    form_->apply_language(Language::English);
    EXPECT_EQ(form_->ui().ImportierenVorschau1->text(),
              QStringLiteral("Import picture with pre&view..."));
}

TEST_F(ImportPreviewWindowTest, WholePictureIsReplacedWithOneUndoStep) {
    draw_pattern(picture());
    const MonoBitmap before = picture().Image();
    // Remembered so that the number of undo steps taken by the import can be worked out later.
    const int cursor = form_->undo().undo_cursor();
    const MonoBitmap result = band(131, 64);
    import(ImportPreviewAccepted{result, ImportChoices {}});

    ASSERT_EQ(dialogs_.dialogs.size(), 1u);
    EXPECT_EQ(dialogs_.dialogs[0].title, QStringLiteral("Bild importieren mit Vorschau"));
    EXPECT_TRUE(dialogs_.dialogs[0].filters.at(0).contains(QStringLiteral("*.png")));
    ASSERT_EQ(dialogs_.preview_requests.size(), 1u);
    const ImportPreviewRequest& asked = dialogs_.preview_requests[0];
    EXPECT_EQ(asked.file, path("foto.png"));
    // With nothing marked the preview is asked for the size of the whole picture.
    EXPECT_EQ(asked.target, (PixelSize{131, 64}));
    EXPECT_EQ(asked.initial, ImportChoices{});  // nothing kept yet
    EXPECT_EQ(asked.language, Language::German);

    EXPECT_EQ(picture().leer(), result);
    EXPECT_TRUE(testing_support::view_shows_leer(picture()));
    EXPECT_TRUE(form_->session().document().changed());
    // The undo positions run from 1 to 5 and then start again: after 2 comes 3, after 5 comes 1.
    // The check allows one step and no more.
    EXPECT_EQ(form_->undo().undo_cursor(), cursor % 5 + 1);
    EXPECT_FALSE(form_->ui().markierenbutton->isChecked());
    // The file is not the picture's file: Save does not write over the photo.
    EXPECT_TRUE(form_->current_file_name().isEmpty());
    EXPECT_TRUE(dialogs_.errors.empty());

    // A single undo has to bring back the old picture, so the import may not be split into several
    // steps.
    form_->ui().Rueckgaengigplus->trigger();
    EXPECT_EQ(picture().Image(), before);
}

TEST_F(ImportPreviewWindowTest, AMarkingDrawnAfterAWholePictureImportKeepsTheImport) {
    // The marking tool on and the move button down with nothing marked yet.
    form_->ui().markierenbutton->setChecked(true);
    form_->markierenbuttonClick();
    form_->ui().verschiebenbutton->click();
    // Makes sure that the awkward state was really reached; otherwise the check after the import
    // would pass for nothing.
    ASSERT_TRUE(form_->ui().verschiebenbutton->isChecked());
    import(ImportPreviewAccepted{band(131, 64), ImportChoices {}});
    // If the move button stayed down, the next drag would try to move a cut-out instead of drawing
    // a marking.
    EXPECT_FALSE(form_->ui().verschiebenbutton->isChecked());
    drag({30, 12}, {90, 42});
    // Drawing the marking must not bring back anything held from before the import.
    EXPECT_EQ(picture().leer(), band(131, 64));
}

TEST_F(ImportPreviewWindowTest, MarkedAreaReceivesTheMovingCutOut) {
    draw_pattern(picture());
    const MonoBitmap before = picture().Image();
    // The rectangle is 60 x 30 in view pixels, and a third of that is the 20 x 10 the preview is
    // asked for.
    const Rect place{30, 12, 90, 42};  // 20 x 10 picture pixels
    mark(place);
    // Put there to show that the cut-out does not travel by way of the clipboard.
    QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
    const MonoBitmap result = band(20, 10);
    import(ImportPreviewAccepted{result, ImportChoices {}});

    ASSERT_EQ(dialogs_.preview_requests.size(), 1u);
    EXPECT_EQ(dialogs_.preview_requests[0].target, (PixelSize{20, 10}));
    EXPECT_EQ(markrect(), place);
    EXPECT_EQ(area(picture().Image(), place), enlarged(result));
    // Puts the old content back into the marked place on a copy. If the copy then equals the old
    // picture, nothing outside the marking was touched.
    MonoBitmap outside = picture().Image();
    Canvas(outside).copy_rect(place, before, place);
    EXPECT_EQ(outside, before);
    EXPECT_TRUE(form_->session().document().changed());
    EXPECT_TRUE(form_->ui().markierenbutton->isChecked());
    // The move button is down after the import, so the user's next drag moves the picture just
    // brought in.
    EXPECT_TRUE(form_->ui().verschiebenbutton->isChecked());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("kept"));

    // The next drag moves it; its old place shows the picture from before the import.
    drag({40, 20}, {70, 20});
    // The drag goes 30 pixels to the right, so the left and right edges go from 30 and 90 to 60
    // and 120 while the height stays the same.
    const Rect moved{60, 12, 120, 42};
    EXPECT_EQ(markrect(), moved);
    EXPECT_EQ(area(picture().Image(), moved), enlarged(result));
    // Only the strip from 30 to 60 is free again; the part from 60 to 90 is still covered by the
    // moved cut-out.
    EXPECT_EQ(area(picture().Image(), Rect{30, 12, 60, 42}), area(before, Rect{30, 12, 60, 42}));

    // One step back and the import is gone.
    form_->ui().Rueckgaengigplus->trigger();
    // The import and the move after it are taken back together by that one step.
    EXPECT_EQ(picture().Image(), before);
}

// Each side is divided by three and rounded to the nearest whole number: 61 gives 20 and 62 gives
// 21, while 8 gives 3 and 7 gives 2. Rounding down would lose a pixel for 62 and 8.
TEST_F(ImportPreviewWindowTest, AMarkingOfUnevenSizeAsksForTheNearestPicturePixels) {
    const struct {
        Rect marked;
        PixelSize target;
    } cases[] = {
        {{30, 12, 91, 43}, {20, 10}},  // 61 x 31 view pixels
        {{30, 12, 92, 44}, {21, 11}},  // 62 x 32
        {{30, 12, 38, 19}, {3, 2}},    // 8 x 7
    };
    for (const auto& c : cases) {
        mark(c.marked);
        // The marking itself has to keep its uneven size; only the size asked of the preview is
        // rounded.
        ASSERT_EQ(markrect(), c.marked);
        import(ImportPreviewCancelled{});
        // The recorder collects the requests of all the cases, so the latest one is at the end.
        EXPECT_EQ(dialogs_.preview_requests.back().target, c.target)
            << c.marked.width() << " x " << c.marked.height();
        // Lifts the marking tool so that the next case starts a new marking and does not act on
        // the old one.
        form_->ui().markierenbutton->setChecked(false);
        form_->markierenbuttonClick();
    }
}

// Leaves the import in three ways: at the preview, already at the file dialog, and through a file
// that is no image. None may use up an undo step, mark the document as changed or store choices.
TEST_F(ImportPreviewWindowTest, CancelAndAnUnreadableFileChangeNothing) {
    draw_pattern(picture());
    const MonoBitmap before = picture().Image();
    const int cursor = form_->undo().undo_cursor();
    const QByteArray settings_before = settings();
    QGuiApplication::clipboard()->setText(QStringLiteral("keep"));

    import(ImportPreviewCancelled{});
    // The file dialog cancelled: no preview at all (the strict recorder would complain).
    dialogs_.names.push_back(std::nullopt);
    form_->ui().ImportierenVorschau1->trigger();
    import(make_file_error(FileErrorKind::NotAnImage, path("foto.png").toStdString()));

    // Two requests for three attempts, as the cancelled file dialog never gets to the preview.
    EXPECT_EQ(dialogs_.preview_requests.size(), 2u);
    // Cancelling is silent; only the unreadable file produces a message, and that message names
    // the file.
    ASSERT_EQ(dialogs_.errors.size(), 1u);
    EXPECT_TRUE(dialogs_.errors[0].contains(QStringLiteral("foto.png")))
        << dialogs_.errors[0].toStdString();
    EXPECT_EQ(picture().Image(), before);
    EXPECT_EQ(form_->undo().undo_cursor(), cursor);
    EXPECT_FALSE(form_->session().document().changed());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("keep"));
    EXPECT_EQ(settings(), settings_before);
}

TEST_F(ImportPreviewWindowTest, ChoicesAreKeptInTheSettingsFileForTheNextImport) {
    import(ImportPreviewAccepted{band(131, 64), changed_choices()});
    // The accepted choices form a section of their own behind the existing one, whose bytes stay
    // as they were.
    EXPECT_EQ(settings(),
              "[GRUNDEINSTELLUNGEN]\r\nSprache=DEUTSCH\r\nHinweise=EIN\r\n"
              "[BILDIMPORT]\r\nVerfahren=bayer4\r\nSchwelle=35\r\nEinpassen=contain\r\n"
              "LageX=0\r\nLageY=75\r\nHelligkeit=15\r\nKontrast=-30\r\nGamma=1.80\r\n"
              "Invertieren=EIN\r\nLinienkunst=AUS\r\nLinearesLicht=AUS\r\nAutoTonwerte=AUS\r\n");
    // The language setting is still found and written where it was.
    form_->WhleSprache1Click();
    EXPECT_TRUE(settings().startsWith("[GRUNDEINSTELLUNGEN]\r\nSprache=ENGLISH\r\n"));

    import(ImportPreviewCancelled{});
    ASSERT_EQ(dialogs_.preview_requests.size(), 2u);
    // The second import starts from the stored choices, although it is cancelled itself and the
    // language has changed in between.
    EXPECT_EQ(dialogs_.preview_requests[1].initial, changed_choices());
    EXPECT_EQ(dialogs_.preview_requests[1].language, Language::English);
}

TEST_F(ImportPreviewWindowTest, ASettingsFileThatCannotBeWrittenIsReportedAfterTheImport) {
    // Takes the write permission away, so the import can still read the settings but not store its
    // choices.
    QFile::setPermissions(path("MONOPX.ini"), QFileDevice::ReadOwner);
    import(ImportPreviewAccepted{band(131, 64), changed_choices()});
    // Storing the choices comes second to the picture: the import still counts, and the user gets
    // a warning that names the file.
    EXPECT_EQ(picture().leer(), band(131, 64));
    ASSERT_EQ(dialogs_.warnings.size(), 1);
    EXPECT_TRUE(dialogs_.warnings[0].contains(QStringLiteral("MONOPX.ini")))
        << dialogs_.warnings[0].toStdString();
    // Gives the permission back before the temporary folder is removed.
    QFile::setPermissions(path("MONOPX.ini"), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

TEST_F(ImportPreviewWindowTest, ADroppedImageFileOpensThePreviewOnIt) {
    // Plays the part of the desktop: the drop is sent only when the widget accepted the drag on
    // entering, as Qt itself does it. The return value tells whether it was accepted.
    const auto drop_on = [](QWidget* target, const QMimeData& data) {
        QDragEnterEvent enter(QPoint(50, 50), Qt::CopyAction | Qt::MoveAction, &data,
                              Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        const bool accepted = enter.isAccepted();
        if (accepted) {
            QDropEvent drop(QPointF(50, 50), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton,
                            Qt::NoModifier);
            QApplication::sendEvent(target, &drop);
            // The preview opens once the drop has ended.
            QCoreApplication::sendPostedEvents();
        }
        return accepted;
    };
    draw_pattern(picture());
    const MonoBitmap before = picture().Image();

    // A text file and a file on the web are refused, over the canvas and over the window.
    QFile(path("notes.txt")).open(QIODevice::WriteOnly);
    // Neither entry is an image file on this computer: one has the wrong type, the other is an
    // image but only on the web.
    QMimeData refused;
    refused.setUrls({QUrl::fromLocalFile(path("notes.txt")),
                     QUrl(QStringLiteral("https://example.org/photo.png"))});
    EXPECT_FALSE(drop_on(form_->ui().Image, refused));
    EXPECT_FALSE(drop_on(form_.get(), refused));
    EXPECT_TRUE(dialogs_.preview_requests.empty());

    // An image file dropped on the canvas, whose own drops are the gallery's.
    QMimeData image;
    // The text file comes first, so the window has to look through the list for an image and not
    // just take the first entry.
    image.setUrls({QUrl::fromLocalFile(path("notes.txt")), QUrl::fromLocalFile(path("foto.png"))});
    dialogs_.previews.push_back(ImportPreviewAccepted{band(131, 64), ImportChoices{}});
    EXPECT_TRUE(drop_on(form_->ui().Image, image));
    ASSERT_EQ(dialogs_.preview_requests.size(), 1u);
    EXPECT_EQ(dialogs_.preview_requests[0].file, path("foto.png"));
    EXPECT_TRUE(dialogs_.dialogs.empty());  // no file dialog
    // With nothing marked, a dropped file replaces the whole picture just as the menu item does,
    // and one undo takes it back.
    EXPECT_EQ(picture().leer(), band(131, 64));
    form_->ui().Rueckgaengigplus->trigger();
    EXPECT_EQ(picture().Image(), before);
}

TEST_F(ImportPreviewWindowTest, TheProgramsOwnPreviewConvertsTheFileOrSaysWhyNot) {
    // The program's own dialogs take the recorder's place here, so the photo is really read and
    // converted.
    const std::unique_ptr<UserDialogs> real = make_qt_user_dialogs();
    const ImportPreviewRequest missing{path("nowhere.png"), {131, 64}, {}, Language::English};
    // No timer is set yet to close a dialog, so the missing file has to be reported without
    // waiting for the user.
    const ImportPreviewOutcome error = real->preview_import(form_.get(), missing);
    ASSERT_TRUE(std::holds_alternative<FileError>(error));
    EXPECT_NE(std::get<FileError>(error).message.find("nowhere.png"), std::string::npos);

    // OK as soon as the dialog is up: the dark grey photo stretched black over the marking's
    // size, and the choices it was started with.
    QTimer::singleShot(0, [] {
        // The call below blocks in the dialog's event loop, so the dialog can only be answered
        // from a timer that fires inside that loop.
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            dialog->accept();
        }
    });
    const ImportPreviewRequest photo{
        path("foto.png"), {20, 10}, changed_choices(), Language::German};
    ImportPreviewOutcome accepted = real->preview_import(form_.get(), photo);
    ASSERT_TRUE(std::holds_alternative<ImportPreviewAccepted>(accepted));
    const auto& answer = std::get<ImportPreviewAccepted>(accepted);
    // The result has the size that was asked for, 20 x 10, and not the 40 x 20 of the photo.
    EXPECT_EQ(answer.picture.width(), 20);
    EXPECT_EQ(answer.picture.height(), 10);
    // OK without any change must hand back the choices the dialog was opened with, so its controls
    // may not round or reset them.
    EXPECT_EQ(answer.choices, changed_choices());
}

}  // namespace
}  // namespace monopx
