// The file commands of the main window, with the dialogs answered by the test: open, save as a
// bitmap with its backup, save as HP 48 graphic, close and exit with the save question.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <deque>
#include <filesystem>
#include <memory>

#include "app/form1.h"
#include "files/bmp_writer.h"
#include "files/file_kind.h"
#include "files/hpg_writer.h"
#include "support/file_bytes.h"
#include "support/patience.h"
#include "support/recording_dialogs.h"
#include "support/session_test_access.h"
#include "support/window_start.h"
#include "support/window_test_access.h"

namespace monopx {
namespace {

using testing_support::read_all;
using testing_support::write_all;

// Drives the file commands of a real main window through their handlers, while a recording object
// stands in for the dialogs. A test first queues the file names and save answers, then calls the
// handler, then compares the bytes on disk, the picture, the current file name, the caption and
// the recorded messages. The window and the tests work in the same temporary folder, so a file
// written by a test can be opened by name. Replies must be queued before the handler runs, because
// the dialogs are answered inside that call.
class FilesWindowTest : public ::testing::Test {
  protected:
    void SetUp() override { make_form({}); }

    // Replaces the window, its setting and the recorder together; a test that needs command line
    // arguments calls it again after SetUp. Names queued and messages recorded before that call
    // are gone afterwards.
    void make_form(const QStringList& arguments) {
        // The old window goes first, since it was started with the setting that the next line
        // destroys.
        form_.reset();
        setting_ = std::make_unique<testing_support::WindowSetting>();
        // Has to be taken anew for each setting, or it would point into the destroyed one.
        chooser_ = &setting_->dialogs;
        chooser_->strict = true;
        form_ = testing_support::start_window(folder_, *setting_, arguments);
        // In SetUp a failure here keeps the test body from running; called from a test body, it
        // only leaves this function.
        ASSERT_NE(form_, nullptr);
    }

    // The name may contain folders that do not exist, as "no/folder/bild.hpg" does; that is how
    // the tests provoke a write that fails.
    QString path(const char* name) const { return folder_.filePath(QString::fromUtf8(name)); }

    // Black picture pixels on leer and the view, as a finished drawing leaves them.
    void draw(std::initializer_list<Point> pixels) {
        // Pixels are only added: what an earlier call drew stays black until a command clears the
        // picture.
        for (Point p : pixels) {
            SessionTestAccess::picture(WindowTestAccess::session(*form_))
                .leer()
                .set_pixel(p.x, p.y, Colour::Black);
        }
        // The view is built from leer, so this must follow the loop or the new pixels would be
        // missing from it.
        SessionTestAccess::picture(WindowTestAccess::session(*form_)).view_from_leer();
        // Set by hand, because the pixels were written straight into the picture and not by a
        // drawing command.
        SessionTestAccess::set_changed(WindowTestAccess::session(*form_), true);
    }

    // Called after successes and failures alike: a command that returns early must also have
    // hidden the progress bar and taken back its override cursor. Qt returns a null pointer when
    // no override cursor is set.
    void expect_idle() {
        EXPECT_FALSE(form_->ui().Prozentanzeige->isVisible());
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }

    // Members are destroyed in reverse order, so the window goes first, then its setting, and the
    // folder with the files last.
    QTemporaryDir folder_;
    std::unique_ptr<testing_support::WindowSetting> setting_;
    std::unique_ptr<TForm1> form_;
    // Not owned: it points to the dialogs inside setting_ and is valid only as long as that
    // object.
    testing_support::RecordingDialogs* chooser_ = nullptr;
};

TEST_F(FilesWindowTest, HpgSaveWritesTheCroppedPictureAndClearsTheChangedFlag) {
    // A child widget counts as visible only in a shown window, so without this expect_idle could
    // not notice a progress bar left standing.
    form_->show();
    draw({{5, 3}});
    std::vector<int> progress;
    // valueChanged is sent only when the value really changes, so the list holds the steps without
    // repetitions.
    QObject::connect(form_->ui().Prozentanzeige, &QProgressBar::valueChanged,
                     [&](int v) { progress.push_back(v); });
    chooser_->names.push_back(path("bild"));
    form_->SpeichernalsHPGrafik1Click();

    // The text is made from leer, the 131 by 64 picture, and not from the view, which shows each
    // of its pixels as a block of 3 by 3.
    EXPECT_EQ(read_all(path("bild")), hpg_text(form_->picture().leer()));
    EXPECT_EQ(form_->current_file_name(), path("bild"));  // no extension added
    EXPECT_FALSE(form_->session().document().changed());  // the file holds the picture now
    // Must stop the test on failure, because the next lines index the first dialog.
    ASSERT_EQ(chooser_->dialogs.size(), 1u);
    EXPECT_EQ(chooser_->dialogs[0].title, QStringLiteral("Speichern als HP-Grafik"));
    EXPECT_TRUE(chooser_->dialogs[0].default_suffix.isEmpty());
    EXPECT_TRUE(chooser_->dialogs[0].confirm_overwrite);
    ASSERT_FALSE(progress.empty());
    // The last change reported is to 96; the command does not move the bar on to 100 before hiding
    // it.
    EXPECT_EQ(progress.back(), 96);
    expect_idle();
}

TEST_F(FilesWindowTest, HpgSaveCancelledOrFailing) {
    draw({{1, 1}});
    // An empty optional plays the user cancelling the dialog. That is no error, so neither a file
    // name nor a message may result.
    chooser_->names.push_back(std::nullopt);
    form_->SpeichernalsHPGrafik1Click();
    EXPECT_TRUE(form_->current_file_name().isEmpty());
    EXPECT_TRUE(chooser_->errors.empty());

    // The folder is missing, so the file cannot be created, and exactly one message has to name
    // it.
    chooser_->names.push_back(path("no/folder/bild.hpg"));
    form_->SpeichernalsHPGrafik1Click();
    ASSERT_EQ(chooser_->errors.size(), 1u);
    EXPECT_TRUE(chooser_->errors[0].contains(QStringLiteral("bild.hpg")))
        << chooser_->errors[0].toStdString();
    EXPECT_FALSE(QFile::exists(path("no/folder/bild.hpg")));
    expect_idle();
}

TEST_F(FilesWindowTest, OpenReadsGrobTextWithAnUndoStepAndSetsTheCaption) {
    form_->show();
    // A pixel the file does not contain, so that the old and the new picture differ and the step
    // back at the end can be told from no step at all.
    draw({{100, 60}});
    const MonoBitmap before = form_->picture().Image();
    // The two binary numbers are the place of the graphic: 101b is 5 and 11b is 3. GROB 1 1 10 is
    // a single black pixel, so it lands at (5, 3). The ending in capitals must be recognised too.
    write_all(path("bild.HPG"),
              "%%HP: T(3)A(D)F(.);\\<< ERASE PICT { # 00000101b # "
              "00000011b }\r\nGROB 1 1 10 REPL { } PVIEW 1 WAIT \\>>");
    chooser_->names.push_back(path("bild.HPG"));
    // The undo cursor runs from 1 to 5 and wraps. A snapshot moves it to cursor % 5 + 1, so 1
    // becomes 2 and 5 becomes 1.
    const int cursor = form_->undo().undo_cursor();
    form_->Open1Click(form_->ui().Open1);

    MonoBitmap expected(131, 64);
    expected.set_pixel(5, 3, Colour::Black);
    EXPECT_EQ(form_->picture().leer(), expected);
    EXPECT_EQ(form_->picture().Image().pixel(17, 11), Colour::Black);  // cell (5, 3)
    // One pixel of leer covers 3 by 3 pixels of the view. Cell (5, 3) spans x 15 to 17 and y 9 to
    // 11, so the pixel checked above is its last corner, and 9 black ones mean that nothing else
    // was drawn.
    EXPECT_EQ(form_->picture().Image().count(Colour::Black), 9);
    EXPECT_EQ(form_->windowTitle(), path("bild.HPG"));
    EXPECT_EQ(chooser_->dialogs.at(0).selected_filter, 0);
    EXPECT_EQ(chooser_->dialogs.at(0).default_suffix, QStringLiteral("bmp"));
    EXPECT_FALSE(form_->session().document().changed());  // the picture is the file's
    expect_idle();

    // One step back returns to the picture before the open.
    EXPECT_EQ(form_->undo().undo_cursor(), cursor % 5 + 1);
    // Goes straight to the session's undo step, without the menu.
    WindowTestAccess::session(*form_).step_back();
    EXPECT_EQ(form_->picture().Image(), before);
}

TEST_F(FilesWindowTest, UnreadableGrobFileShowsTheNameAndKeepsThePicture) {
    form_->show();
    draw({{7, 7}});
    const MonoBitmap before = form_->picture().Image();
    const QString title = form_->windowTitle();
    // A graphic 8 pixels wide needs two hex digits a row, so two rows need four. Only three are
    // there, and the reader has to notice the end.
    write_all(path("kurz.gro"), "GROB 8 2 FF1");
    chooser_->names.push_back(path("kurz.gro"));
    form_->Open1Click(form_->ui().Open1);
    ASSERT_EQ(chooser_->errors.size(), 1u);
    EXPECT_EQ(
        chooser_->errors[0],
        '"' + path("kurz.gro") +
            QStringLiteral("\": die Datei endet, bevor alle Ziffern des GROB gelesen wurden"));
    // The digits that could be read must not reach the picture: a failed open leaves it whole.
    EXPECT_EQ(form_->picture().Image(), before);
    EXPECT_EQ(form_->windowTitle(), title);
    expect_idle();
}

TEST_F(FilesWindowTest, FileMessagesFollowTheLanguageSwitch) {
    write_all(path("kurz.gro"), "GROB 8 2 FF1");
    // Each run leaves two messages, first the one of the open, then the one of the save. After a
    // run in each language, entries 0 and 1 are German, 2 and 3 English.
    const auto open_and_save = [this] {
        chooser_->names.push_back(path("kurz.gro"));
        form_->Open1Click(form_->ui().Open1);
        chooser_->names.push_back(path("no/folder/bild.hpg"));
        form_->SpeichernalsHPGrafik1Click();
    };
    open_and_save();
    ASSERT_EQ(form_->language(), Language::German);
    // The handler switches between the two languages without asking, so one call is enough to
    // reach English.
    form_->WhleSprache1Click();
    ASSERT_EQ(form_->language(), Language::English);
    open_and_save();
    ASSERT_EQ(chooser_->errors.size(), 4u);
    const QString grob = '"' + path("kurz.gro") + QStringLiteral("\": ");
    EXPECT_EQ(chooser_->errors[0],
              grob + QStringLiteral("die Datei endet, bevor alle Ziffern des GROB gelesen wurden"));
    EXPECT_EQ(chooser_->errors[2],
              grob + QStringLiteral("the file ends before all digits of the GROB were read"));
    const QString hpg = '"' + path("no/folder/bild.hpg") + QStringLiteral("\": ");
    // Only the beginning is compared, so the message may go on with a reason after these words.
    EXPECT_TRUE(chooser_->errors[1].startsWith(hpg + QStringLiteral("kann nicht angelegt werden")))
        << chooser_->errors[1].toStdString();
    EXPECT_TRUE(chooser_->errors[3].startsWith(hpg + QStringLiteral("cannot be created")))
        << chooser_->errors[3].toStdString();
}

// Nothing read: the snapshot is taken, but the current file and the caption stay, so that a
// later Save cannot go to the name of a file that was never read.
TEST_F(FilesWindowTest, MissingOrUnknownFilesOnlyTakeTheSnapshot) {
    // The content is a valid GROB, yet the file must not be read: the ending of the name decides
    // the kind, not what the file holds.
    write_all(path("notiz.txt"), "GROB 1 1 10");
    // No such file exists in the folder; the name only serves to show whether an open overwrites
    // it.
    form_->set_current_file_name(path("alt.bmp"));
    form_->setWindowTitle(path("alt.bmp"));
    // A missing file, a file in a missing folder, and an existing file with an ending that Open
    // does not know.
    for (const char* name : {"fehlt.gro", "fehlt/auch.hpg", "notiz.txt"}) {
        draw({{3, 3}});
        const MonoBitmap before = form_->picture().Image();
        // Taken anew in each round, because every one of these opens moves the cursor on by one.
        const int cursor = form_->undo().undo_cursor();
        chooser_->names.push_back(path(name));
        form_->Open1Click(form_->ui().Open1);
        EXPECT_EQ(form_->current_file_name(), path("alt.bmp")) << name;
        EXPECT_EQ(form_->windowTitle(), path("alt.bmp")) << name;
        EXPECT_EQ(form_->undo().undo_cursor(), cursor % 5 + 1) << name;
        EXPECT_EQ(form_->picture().Image(), before) << name;
    }
    // Checked once after all three rounds: none of these files may bring up a message.
    EXPECT_TRUE(chooser_->errors.empty());
}

// Files the program cannot or must not read are refused before they are opened (a FIFO would
// block forever), with what they are in the window's language; the picture, the current file
// and the caption stay as they were.
TEST_F(FilesWindowTest, OpenRefusesWhatItCannotReadAndKeepsTheCurrentFile) {
    namespace fs = std::filesystem;
    const auto at = [this](const char* name) { return fs::path(path(name).toStdString()); };
    // Folders, FIFOs and looping links come with an image ending and with a text graphic ending,
    // so that the refusal is tested for both kinds of file.
    fs::create_directory(at("ordner.png"));
    fs::create_directory(at("ordner.gro"));
    ASSERT_EQ(::mkfifo(at("rohr.gro").c_str(), 0644), 0);
    ASSERT_EQ(::mkfifo(at("rohr.png").c_str(), 0644), 0);
    // A link whose target is its own name. The system gives up following it and reports too many
    // levels of symbolic links.
    fs::create_symlink("schleife.png", at("schleife.png"));
    fs::create_symlink("schleife.hpg", at("schleife.hpg"));
    // The link is followed and its target judged: /dev/zero is a device that never ends, so
    // reading it to the end would not return.
    fs::create_symlink("/dev/zero", at("null.hpg"));
    const std::string bmp = bmp_bytes(MonoBitmap(40, 30));
    // The header is whole and promises 40 by 30 pixels, but the last 20 bytes of the pixel data
    // are missing.
    write_all(path("kurz.bmp"), bmp.substr(0, bmp.size() - 20));
    write_all(path("riesig.gro"), "");
    // Grows the empty file to 65 MiB, 68,157,440 bytes, without writing them, so the test stays
    // quick.
    fs::resize_file(at("riesig.gro"), 65u * 1024u * 1024u);
    write_all(path("geheim.png"), "x");
    // Without any permission even the owner cannot open the file, but root still can, which is why
    // the loop leaves this case out for root.
    fs::permissions(at("geheim.png"), fs::perms::none);
    const struct {
        const char* name;
        // The message after the path, beginning with the closing quotation mark. It may be only
        // the start of the text, since the check uses startsWith.
        const char* says;
    } cases[] = {
        {"ordner.png", "\": ist ein Ordner und keine Datei"},
        {"ordner.gro", "\": ist ein Ordner und keine Datei"},
        {"rohr.gro", "\": ist keine gewöhnliche Datei"},
        {"rohr.png", "\": ist keine gewöhnliche Datei"},
        {"null.hpg", "\": ist keine gewöhnliche Datei"},
        {"schleife.png",
         "\": kann nicht zum Lesen geöffnet werden (Too many levels of symbolic links)"},
        {"schleife.hpg",
         "\": kann nicht zum Lesen geöffnet werden (Too many levels of symbolic links)"},
        {"kurz.bmp", "\": ist kein Bild, das gelesen werden kann (die Bitmap-Datei endet zu früh"},
        {"riesig.gro", "\": ist zu groß für eine Bilddatei"},
        {"geheim.png", "\": kann nicht zum Lesen geöffnet werden (Permission denied)"},
    };
    form_->show();
    draw({{4, 4}});
    const MonoBitmap before = form_->picture().Image();
    form_->set_current_file_name(path("alt.bmp"));
    form_->setWindowTitle(path("alt.bmp"));
    for (const auto& c : cases) {
        if (std::string(c.name) == "geheim.png" && ::geteuid() == 0) {
            continue;  // the administrator may read any file
        }
        // Without this the count of one below would include the messages of earlier cases.
        chooser_->errors.clear();
        chooser_->names.push_back(path(c.name));
        form_->Open1Click(form_->ui().Open1);
        ASSERT_EQ(chooser_->errors.size(), 1u) << c.name;
        EXPECT_TRUE(chooser_->errors[0].startsWith('"' + path(c.name) + QString::fromUtf8(c.says)))
            << chooser_->errors[0].toStdString();
        EXPECT_EQ(form_->picture().Image(), before) << c.name;
        EXPECT_EQ(form_->current_file_name(), path("alt.bmp")) << c.name;
        EXPECT_EQ(form_->windowTitle(), path("alt.bmp")) << c.name;
        expect_idle();
    }
}

TEST_F(FilesWindowTest, ACommandLineFileThatCannotBeReadIsRefusedLikeAnOpen) {
    // The folder is kept when the window is replaced, so the FIFO is there for the window started
    // on the next line.
    ASSERT_EQ(::mkfifo(path("rohr.gro").toStdString().c_str(), 0644), 0);
    make_form({path("rohr.gro")});
    form_->show();
    // Refused once the window is on the screen, so that the message stands over it.
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return !chooser_->errors.empty(); }, testing_support::kPatience));
    ASSERT_EQ(chooser_->errors.size(), 1u);
    EXPECT_EQ(chooser_->errors[0],
              '"' + path("rohr.gro") + QString::fromUtf8("\": ist keine gewöhnliche Datei"));
    EXPECT_TRUE(form_->current_file_name().isEmpty());
    // The named file has had its turn, so a further call returns 0, the same as after a file that
    // was read.
    EXPECT_EQ(form_->open_from_command_line(), 0);
}

TEST_F(FilesWindowTest, CancelledOpenChangesNothing) {
    // Compared with the opens of missing files, this shows when the snapshot is taken: only once a
    // name has been chosen, not when the dialog is cancelled.
    const int cursor = form_->undo().undo_cursor();
    chooser_->names.push_back(std::nullopt);
    // The import entry of the menu uses the same handler as Open and passes itself as the sender.
    form_->Open1Click(form_->ui().ImportierenBMP1);
    // Every kind Open reads, the bitmaps first and chosen.
    EXPECT_EQ(chooser_->dialogs.at(0).selected_filter, 0);
    EXPECT_EQ(chooser_->dialogs.at(0).filters.size(), 8);
    EXPECT_TRUE(chooser_->dialogs.at(0).filters.at(0).startsWith(QStringLiteral("Bitmap")));
    for (const char* pattern :
         {"*.png", "*.gif", "*.jpg", "*.jpeg", "*.pbm", "*.hpg", "*.gro", "*.grb"}) {
        // The filters are joined first, so it does not matter which of the eight entries carries a
        // pattern.
        EXPECT_TRUE(chooser_->dialogs.at(0).filters.join(' ').contains(QLatin1String(pattern)))
            << pattern;
    }
    EXPECT_EQ(form_->undo().undo_cursor(), cursor);
    EXPECT_TRUE(form_->current_file_name().isEmpty());
}

TEST_F(FilesWindowTest, FileNamedOnTheCommandLineOpensAtTheFirstShowing) {
    // Two rows of 8 pixels: FF is a full row of 8 black ones, and in 18 each digit has one bit
    // set, which makes 2. The 10 expected below is their sum.
    write_all(path("start.gro"), "GROB 8 2 FF18");
    make_form({path("start.gro")});
    form_->show();
    // Opened once the window is on the screen.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !form_->current_file_name().isEmpty(); },
                                testing_support::kPatience));
    // The name came from the command line, so no file dialog may have been shown.
    EXPECT_TRUE(chooser_->dialogs.empty());
    EXPECT_EQ(form_->current_file_name(), path("start.gro"));
    EXPECT_EQ(form_->picture().leer().count(Colour::Black), 10);
    EXPECT_EQ(form_->open_from_command_line(), 0);
}

TEST_F(FilesWindowTest, AnOpenedImageLeavesTheClipboardAloneAndIsTheFileOncePlaced) {
    form_->show();
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(Qt::black);
    ASSERT_TRUE(image.save(path("foto.png"), "PNG"));
    // An opened image waits to be placed much like a pasted one, so the test makes sure that it
    // does not pass through the user's clipboard.
    QGuiApplication::clipboard()->setText(QStringLiteral("the user's"));
    const QString title = form_->windowTitle();
    chooser_->names.push_back(path("foto.png"));
    form_->Open1Click(form_->ui().ImportierenBMP1);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("the user's"));
    // The image now waits to be placed, and this button offers to spread it over the whole canvas.
    EXPECT_TRUE(form_->ui().bmp_import_client_button->isVisible());
    // Not yet on the canvas: not yet the current file.
    EXPECT_TRUE(form_->current_file_name().isEmpty());
    EXPECT_EQ(form_->windowTitle(), title);
    form_->ui().bmp_import_client_button->click();
    // The image is black throughout and far smaller than the canvas, so no white pixel is left
    // only if it was stretched over all of it.
    EXPECT_EQ(form_->picture().Image().count(Colour::White), 0);
    EXPECT_EQ(form_->current_file_name(), path("foto.png"));
    EXPECT_EQ(form_->windowTitle(), path("foto.png"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("the user's"));
    form_->markierenbuttonClick();
    expect_idle();

    // A file that is no image: a message, and the clipboard keeps what it held.
    QGuiApplication::clipboard()->setText(QStringLiteral("keep"));
    // Begins with the two letters that mark a bitmap file, but no valid header follows, so
    // decoding has to fail.
    write_all(path("kaputt.bmp"), "BM but nothing else");
    chooser_->names.push_back(path("kaputt.bmp"));
    form_->Open1Click(form_->ui().ImportierenBMP1);
    ASSERT_EQ(chooser_->errors.size(), 1u);
    EXPECT_TRUE(chooser_->errors[0].contains(QStringLiteral("kaputt.bmp")));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("keep"));
    // Nothing came to be placed, so nothing is offered for the whole canvas.
    EXPECT_FALSE(form_->ui().bmp_import_client_button->isVisible());
    expect_idle();
}

TEST_F(FilesWindowTest, SaveAsAsksAgainForNamesOfOtherKindsThenWritesTheBitmap) {
    draw({{0, 0}});
    // Three names that Save as must refuse, then one it takes, so four dialogs are expected. The
    // capitals in b.HPG must not get it past the check.
    chooser_->names = {path("a.hpg"), path("b.HPG"), path("foto.jpg"), path("bild.bmp")};
    form_->Save1Click();  // no name yet: Save as
    ASSERT_EQ(chooser_->dialogs.size(), 4u);
    EXPECT_EQ(chooser_->dialogs[0].default_suffix, QStringLiteral("bmp"));
    EXPECT_TRUE(chooser_->dialogs[0].offered_name.isEmpty());
    // Each time the refused name comes back with the bitmap ending.
    EXPECT_EQ(chooser_->dialogs[1].offered_name, path("a.bmp"));
    EXPECT_EQ(chooser_->dialogs[2].offered_name, path("b.bmp"));
    EXPECT_EQ(chooser_->dialogs[3].offered_name, path("foto.bmp"));
    // A refused name must leave no trace, not even an empty file.
    EXPECT_FALSE(QFile::exists(path("a.hpg")));
    EXPECT_FALSE(QFile::exists(path("b.HPG")));
    EXPECT_FALSE(QFile::exists(path("foto.jpg")));
    EXPECT_EQ(read_all(path("bild.bmp")), bmp_bytes(form_->picture().Image()));
    EXPECT_EQ(form_->current_file_name(), path("bild.bmp"));
    EXPECT_EQ(form_->windowTitle(), path("bild.bmp"));

    // Cancelled after a refused name: the current file and the caption stay.
    chooser_->names = {path("c.gro"), std::nullopt};
    form_->Saveas1Click();
    EXPECT_EQ(form_->current_file_name(), path("bild.bmp"));
    EXPECT_EQ(form_->windowTitle(), path("bild.bmp"));
    EXPECT_FALSE(QFile::exists(path("c.gro")));
}

// Save writes a bitmap directly only onto a name ending in BMP. Any other file (a photo, a
// GROB text, an HP 48 graphic, a file Open did not read) is never replaced by a bitmap nor
// turned into a backup: Save acts as Save as, offering the name with the ending .bmp.
TEST_F(FilesWindowTest, SaveOnANameOfAnotherKindOffersTheBitmapName) {
    // A GROB text, an HP 48 graphic in mixed capitals, an ending the program does not know, and no
    // ending at all.
    for (const char* name : {"bild.gro", "x.Hpg", "notiz.txt", "ohne"}) {
        write_all(path(name), "precious");
        form_->set_current_file_name(path(name));
        form_->setWindowTitle(path(name));
        draw({{2, 2}});
        // Cleared in each round, so the list holds one dialog and index 0 is the one of the
        // current name.
        chooser_->dialogs.clear();
        chooser_->names.push_back(std::nullopt);
        form_->Save1Click();
        ASSERT_EQ(chooser_->dialogs.size(), 1u) << name;
        EXPECT_EQ(chooser_->dialogs[0].title, QStringLiteral("Speichern unter"));
        EXPECT_EQ(chooser_->dialogs[0].offered_name,
                  QString::fromStdString(with_bmp_ending(path(name).toStdString())));
        EXPECT_EQ(read_all(path(name)), "precious") << name;
        EXPECT_EQ(form_->current_file_name(), path(name)) << name;
        EXPECT_EQ(form_->windowTitle(), path(name)) << name;
    }
    // The list was last cleared in the final round, so this is the dialog for "ohne". It has no
    // ending to replace, so .bmp is added. The literal name also checks the ending without the
    // help of with_bmp_ending.
    EXPECT_EQ(chooser_->dialogs[0].offered_name, path("ohne.bmp"));
    EXPECT_EQ(QDir(folder_.path()).entryList(QDir::Files).filter(QStringLiteral("BAK")).size(), 0);
}

TEST_F(FilesWindowTest, SaveOnAnOpenedPhotoWritesTheBitmapBesideIt) {
    form_->show();
    QImage photo(40, 20, QImage::Format_RGB32);
    photo.fill(Qt::gray);
    ASSERT_TRUE(photo.save(path("foto.jpg"), "JPG"));
    // Kept to prove that Save leaves the photo untouched byte for byte.
    const std::string original = read_all(path("foto.jpg"));
    chooser_->names.push_back(path("foto.jpg"));
    form_->Open1Click(form_->ui().ImportierenBMP1);
    // The text after the check is evaluated only when it fails, and then there is at least one
    // error to print.
    ASSERT_TRUE(chooser_->errors.empty()) << chooser_->errors[0].toStdString();
    form_->ui().bmp_import_client_button->click();
    EXPECT_EQ(form_->current_file_name(), path("foto.jpg"));
    EXPECT_EQ(form_->windowTitle(), path("foto.jpg"));

    chooser_->names.push_back(path("foto.bmp"));  // the offered name, accepted
    form_->Save1Click();
    // One dialog for the open and one for the save. The count stays at two further down, which
    // shows that the second save did not ask.
    ASSERT_EQ(chooser_->dialogs.size(), 2u);
    EXPECT_EQ(chooser_->dialogs[1].offered_name, path("foto.bmp"));
    EXPECT_EQ(read_all(path("foto.jpg")), original);
    EXPECT_FALSE(QFile::exists(path("foto.BAK")));
    EXPECT_EQ(read_all(path("foto.bmp")), bmp_bytes(form_->picture().Image()));
    EXPECT_EQ(form_->current_file_name(), path("foto.bmp"));
    EXPECT_EQ(form_->windowTitle(), path("foto.bmp"));

    // From now on Save writes the bitmap directly, the older one becoming the backup.
    const std::string first = read_all(path("foto.bmp"));
    // Changes the picture, so that the new bitmap differs from the first and the backup can be
    // told from it.
    draw({{50, 50}});
    form_->Save1Click();
    EXPECT_EQ(chooser_->dialogs.size(), 2u);
    EXPECT_EQ(read_all(path("foto.BAK")), first);
    EXPECT_EQ(read_all(path("foto.jpg")), original);
}

TEST_F(FilesWindowTest, SaveKeepsTheOldFileAsBackup) {
    write_all(path("BILD.BMP"), "previous");
    // Only one older version is kept: "previous" has to replace this content.
    write_all(path("BILD.BAK"), "ancient");
    // The ending in capitals counts as a bitmap, so Save writes without a dialog, and the backup
    // keeps the name BILD.
    form_->set_current_file_name(path("BILD.BMP"));
    draw({{9, 9}});
    form_->Save1Click();
    EXPECT_TRUE(chooser_->dialogs.empty());
    EXPECT_EQ(read_all(path("BILD.BAK")), "previous");
    EXPECT_EQ(read_all(path("BILD.BMP")), bmp_bytes(form_->picture().Image()));
}

TEST_F(FilesWindowTest, CloseFileAsksWhenChangedAndClearsThePicture) {
    struct Case {
        bool modified;
        std::deque<SaveAnswer> answers;
        std::deque<std::optional<QString>> names;
        bool cleared;
    };
    using enum SaveAnswer;
    const Case cases[] = {
        {false, {}, {}, true},                                   // nothing asked
        {true, {No}, {}, true},                                  // No
        {true, {Cancel}, {}, false},                             // Cancel (also Escape)
        {true, {Yes}, {std::nullopt}, false},                    // Yes, dialog cancelled
        {true, {Yes}, {QStringLiteral("saved.hpg")}, true},      // Yes, written
        {true, {Yes}, {QStringLiteral("no/dir/x.hpg")}, false},  // Yes, the write fails
    };
    for (const Case& c : cases) {
        // Repeated in each round, because a case that closes the file leaves the picture empty.
        draw({{20, 20}});
        // Overrides the flag that draw has just set to true.
        SessionTestAccess::set_changed(WindowTestAccess::session(*form_), c.modified);
        form_->set_current_file_name(path("alt.gro"));
        form_->setWindowTitle(path("alt.gro"));
        // Both queues are replaced, so a reply left over from one case cannot answer the next.
        chooser_->answers = c.answers;
        chooser_->names.clear();
        for (const auto& n : c.names) {
            // Names become paths in the test folder, while an empty optional, the cancelled
            // dialog, is passed on as it is.
            chooser_->names.push_back(n ? std::optional<QString>(path(n->toUtf8().constData()))
                                        : n);
        }
        chooser_->questions.clear();
        form_->Dateischlieen1Click();
        EXPECT_EQ(chooser_->questions.size(), c.modified ? 1u : 0u);
        if (c.modified) {
            EXPECT_EQ(chooser_->questions[0],
                      QStringLiteral("Soll die Grafik gespeichert werden ?"));
        }
        // Compares two truth values, so it checks both ways: cleared cases leave no black pixel,
        // the others must still have some.
        EXPECT_EQ(form_->picture().leer().count(Colour::Black) == 0, c.cleared);
        EXPECT_EQ(form_->picture().Image().count(Colour::Black) == 0, c.cleared);
        if (c.cleared) {
            EXPECT_TRUE(form_->current_file_name().isEmpty());
            EXPECT_TRUE(form_->windowTitle().isEmpty());
            EXPECT_FALSE(form_->session().document().changed());
        }
    }
    // Closing saves as an HP graphic: the name is taken at the first dialog, where Save as would
    // have asked again.
    EXPECT_TRUE(QFile::exists(path("saved.hpg")));
}

TEST_F(FilesWindowTest, ExitAsksOnceAndStaysOpenWhenTheSaveFails) {
    form_->show();
    draw({{1, 2}});
    // One answer for each of the first three exits. Both names belong to the Yes answers; the
    // third exit is cancelled at the question and asks for no name.
    chooser_->answers = {SaveAnswer::Yes, SaveAnswer::Yes, SaveAnswer::Cancel};
    chooser_->names = {path("no/dir/x.hpg"), std::nullopt};
    form_->Exit1Click();  // the write fails
    EXPECT_TRUE(form_->isVisible());
    form_->Exit1Click();  // the save dialog is cancelled
    EXPECT_TRUE(form_->isVisible());
    form_->Exit1Click();  // the question is cancelled
    EXPECT_TRUE(form_->isVisible());

    chooser_->answers = {SaveAnswer::No};
    // No discards the drawing, so the window may close although the changed flag was set.
    form_->Exit1Click();
    EXPECT_FALSE(form_->isVisible());
    EXPECT_EQ(chooser_->questions.size(), 4u);  // the close did not ask a second time
}

TEST_F(FilesWindowTest, ClosingTheWindowAsksTooAndACancelledSaveKeepsItOpen) {
    form_->show();
    draw({{1, 2}});
    chooser_->answers = {SaveAnswer::Yes, SaveAnswer::Cancel};
    chooser_->names = {std::nullopt};
    form_->close();
    EXPECT_TRUE(form_->isVisible());
    form_->close();
    EXPECT_TRUE(form_->isVisible());

    // An unchanged picture closes without a question, so the count below stays at the two asked
    // before.
    SessionTestAccess::set_changed(WindowTestAccess::session(*form_), false);
    form_->close();
    EXPECT_FALSE(form_->isVisible());
    EXPECT_EQ(chooser_->questions.size(), 2u);
}

}  // namespace
}  // namespace monopx
