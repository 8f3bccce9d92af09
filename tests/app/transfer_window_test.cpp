// The main window's way to the calculator and back, with the dialogs answered by the test:
// sending the picture as HPG text, receiving a GROB (after the save question), the serial
// port kept in the settings file, and binary GROB files in Save as and Open.

#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QProgressBar>
#include <QTemporaryDir>
#include <memory>
#include <random>

#include "app/form1.h"
#include "app/language/ui_text.h"
#include "files/grob_binary.h"
#include "files/hpg_writer.h"
#include "support/file_bytes.h"
#include "support/recording_dialogs.h"
#include "support/session_test_access.h"
#include "support/window_start.h"
#include "support/window_test_access.h"

namespace monopx {
namespace {

using testing_support::read_all;
using testing_support::write_all;

// Runs the main window with scripted dialogs in place of a calculator. A test queues file names,
// save answers and TransferOutcome values in dialogs_, starts a menu command, then checks the
// recorded requests, the picture, the undo cursor and the files in a temporary folder. Entries
// have to be queued before the handler runs, because it asks for them while it works. completed()
// and received() build the outcomes; hpg_text() and grob_binary_bytes() give the expected file
// contents. The settings tests compare MONOPX.ini byte for byte, so the order of commands within a
// test matters.
TransferOutcome completed(QString port, int baud) {
    TransferOutcome outcome;
    outcome.completed = true;
    outcome.port = std::move(port);
    outcome.baud = baud;
    return outcome;
}

// Builds on completed() and adds what a finished receive carries: the name given by the calculator
// and the raw bytes. The length is passed explicitly, so binary GROB data containing zero bytes is
// not cut short.
TransferOutcome received(const std::string& bytes, QString name) {
    TransferOutcome outcome = completed(QStringLiteral("/dev/ttyUSB0"), 9600);
    outcome.file_name = std::move(name);
    outcome.received = QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
    return outcome;
}

// A picture with `count` black pixels at random places, as a drawing leaves it.
MonoBitmap random_picture(unsigned seed, int count) {
    // A fixed seed gives the same picture again in the same build; the order in which the two
    // arguments draw their numbers is left to the compiler. Two draws may hit one pixel, so count
    // is an upper limit: 200 draws can leave fewer than 200 black pixels.
    std::mt19937 random(seed);
    MonoBitmap picture(131, 64);
    for (int i = 0; i < count; ++i) {
        picture.set_pixel(static_cast<int>(random() % 131), static_cast<int>(random() % 64),
                          Colour::Black);
    }
    return picture;
}

// One window per test, on a temporary folder of its own. The member order matters: dialogs_ is a
// reference into setting_, and form_ is destroyed before setting_ and folder_, with which it was
// started.
class TransferWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        setting_.dialogs.strict = true;
        form_ = testing_support::start_window(folder_, setting_);
        // A fatal failure here keeps the test body from running with a null form_.
        ASSERT_NE(form_, nullptr);
    }

    QString path(const char* name) const { return folder_.filePath(QString::fromUtf8(name)); }
    std::string settings() const { return read_all(path("MONOPX.ini")); }

    // Puts a picture in place without the mouse: leer() takes the pixels, view_from_leer() brings
    // the displayed view into line, and the changed flag is set last. With modified = true a
    // receive asks the save question first; with false it goes straight to the transfer.
    void show_picture(const MonoBitmap& picture, bool modified = true) {
        SessionTestAccess::picture(WindowTestAccess::session(*form_)).leer() = picture;
        SessionTestAccess::picture(WindowTestAccess::session(*form_)).view_from_leer();
        SessionTestAccess::set_changed(WindowTestAccess::session(*form_), modified);
    }

    QString save_question() const { return ui_text(form_->text_slots().msg_save_question); }

    QTemporaryDir folder_;
    testing_support::WindowSetting setting_;
    std::unique_ptr<TForm1> form_;
    testing_support::RecordingDialogs& dialogs_ = setting_.dialogs;
};

TEST_F(TransferWindowTest, BothCommandsFollowTheHpGraphicSaveInBothLanguages) {
    const QList<QAction*> items = form_->ui().Datei->actions();
    // indexOf() gives -1 for an item that is not in the menu. The two checks below end the test
    // before the later items could be read past the end: with at = 3 the menu needs at least 6
    // entries.
    const qsizetype at = items.indexOf(form_->ui().SpeichernalsHPGrafik1);
    ASSERT_GE(at, 0);
    ASSERT_GT(items.size(), at + 2);
    EXPECT_EQ(items[at + 1], form_->ui().AnHP48senden1);
    EXPECT_EQ(items[at + 2], form_->ui().VonHP48empfangen1);
    EXPECT_EQ(form_->ui().AnHP48senden1->text(), QStringLiteral("An HP 48 senden..."));
    EXPECT_EQ(form_->ui().VonHP48empfangen1->text(), QStringLiteral("Von HP 48 empfangen..."));
    form_->WhleSprache1Click();
    EXPECT_EQ(form_->ui().AnHP48senden1->text(), QStringLiteral("Send to HP 48..."));
    EXPECT_EQ(form_->ui().VonHP48empfangen1->text(), QStringLiteral("Receive from HP 48..."));
    // The dialog speaks the window's language.
    dialogs_.transfers.push_back(TransferOutcome{});
    form_->AnHP48senden1Click();
    EXPECT_EQ(dialogs_.transfer_requests.at(0).texts.send_title,
              TransferDialogTexts::english().send_title);
}

TEST_F(TransferWindowTest, SendGivesTheDialogTheHpgTextUnderTheFilesStem) {
    const MonoBitmap picture = random_picture(1, 40);
    show_picture(picture);
    // The proposed name drops the folder and replaces the last suffix by .HPG in capitals:
    // zwei.teile.hpg loses just .hpg and becomes zwei.teile.HPG. Without a current file the stem
    // is MONOPX.
    const struct {
        QString current_file;
        QString proposed;
    } cases[] = {
        {path("LOGO.bmp"), QStringLiteral("LOGO.HPG")},
        {path("bild.gro"), QStringLiteral("bild.HPG")},
        {path("zwei.teile.hpg"), QStringLiteral("zwei.teile.HPG")},
        {QString(), QStringLiteral("MONOPX.HPG")},
    };
    for (const auto& c : cases) {
        form_->set_current_file_name(c.current_file);
        // One outcome per round, queued before the trigger, so that back() below is this round's
        // request.
        dialogs_.transfers.push_back(completed(QStringLiteral("/dev/ttyS0"), 9600));
        form_->ui().AnHP48senden1->trigger();
        const TransferRequest& request = dialogs_.transfer_requests.back();
        EXPECT_EQ(request.direction, TransferDirection::Send);
        EXPECT_EQ(request.bytes.toStdString(), hpg_text(picture));
        EXPECT_EQ(request.file_name, c.proposed);
        EXPECT_EQ(request.texts.send_title, TransferDialogTexts::german().send_title);
    }
    // Sending changes nothing of the picture or the file.
    EXPECT_EQ(form_->picture().leer(), picture);
    // show_picture() had set the flag and a completed send leaves it set: sending does not count
    // as saving. Nor does it ask the save question, as receiving does.
    EXPECT_TRUE(form_->session().document().changed());
    EXPECT_TRUE(dialogs_.questions.empty());
}

TEST_F(TransferWindowTest, ThePortAndSpeedAreKeptUnderTheirOwnKeyAndOfferedNextTime) {
    // The file as the window's start left it. The expected contents below are built on this text,
    // so a moved line, another line ending or an extra key would show.
    const std::string before = settings();
    // A dialog closed without a port stores nothing.
    dialogs_.transfers.push_back(TransferOutcome{});
    form_->AnHP48senden1Click();
    // Without a stored line the dialog is offered an empty port and 9600 baud.
    EXPECT_EQ(dialogs_.transfer_requests.at(0).port, QString());
    EXPECT_EQ(dialogs_.transfer_requests.at(0).baud, 9600);
    EXPECT_EQ(settings(), before);

    // The first choice adds the key's line; the old keys stay as they are.
    TransferOutcome failed = completed(QStringLiteral("/dev/pts/7"), 19200);
    // Storing depends on the outcome naming a port, not on success: this transfer ends with
    // TooManyRetries and its port and speed still reach the file.
    failed.completed = false;
    failed.error = make_transfer_error(TransferErrorKind::TooManyRetries);
    dialogs_.transfers.push_back(failed);
    form_->AnHP48senden1Click();
    EXPECT_EQ(settings(), before + "Schnittstelle=/dev/pts/7,19200\r\n");

    // The next dialog, of either direction, reads it back; a new choice replaces the line.
    dialogs_.transfers.push_back(completed(QStringLiteral("/dev/ttyUSB0"), 2400));
    form_->VonHP48empfangen1Click();
    // Request 2 is the third dialog, after the one closed without a port and the failed one. It
    // shows 19200 from the failed transfer, while the file afterwards holds 2400 from this
    // outcome: the settings are read before the dialog and written after it.
    EXPECT_EQ(dialogs_.transfer_requests.at(2).direction, TransferDirection::Receive);
    EXPECT_EQ(dialogs_.transfer_requests.at(2).port, QStringLiteral("/dev/pts/7"));
    EXPECT_EQ(dialogs_.transfer_requests.at(2).baud, 19200);
    EXPECT_EQ(settings(), before + "Schnittstelle=/dev/ttyUSB0,2400\r\n");

    // A settings file that could not be written would show up here as a warning.
    EXPECT_TRUE(dialogs_.warnings.isEmpty());
}

TEST_F(TransferWindowTest, TheParityIsKeptUnderItsOwnKeyAndOfferedNextTime) {
    const std::string before = settings();
    // None, as without the key, adds nothing.
    dialogs_.transfers.push_back(completed(QStringLiteral("/dev/ttyUSB0"), 9600));
    form_->AnHP48senden1Click();
    EXPECT_EQ(dialogs_.transfer_requests.at(0).parity, Parity::None);
    // The port line exists from here on and stays the same, so the later contents are this text
    // plus the parity line.
    const std::string with_port = settings();
    EXPECT_EQ(with_port, before + "Schnittstelle=/dev/ttyUSB0,9600\r\n");

    // A receive that found the calculator's parity reports it like a choice: it is kept.
    TransferOutcome found = completed(QStringLiteral("/dev/ttyUSB0"), 9600);
    found.parity = Parity::Even;
    dialogs_.transfers.push_back(found);
    form_->VonHP48empfangen1Click();
    EXPECT_EQ(settings(), with_port + "Paritaet=even\r\n");

    TransferOutcome back = completed(QStringLiteral("/dev/ttyUSB0"), 9600);
    // Once the key exists, None is written out as Paritaet=none in place of the old line. Leaving
    // the old line alone would offer Even again next time.
    back.parity = Parity::None;
    dialogs_.transfers.push_back(back);
    form_->AnHP48senden1Click();
    EXPECT_EQ(dialogs_.transfer_requests.at(2).parity, Parity::Even);
    EXPECT_EQ(settings(), with_port + "Paritaet=none\r\n");

    // A word the program does not know reads as none.
    write_all(path("MONOPX.ini"), with_port + "Paritaet=gerade\r\n");
    dialogs_.transfers.push_back(TransferOutcome{});
    form_->AnHP48senden1Click();
    EXPECT_EQ(dialogs_.transfer_requests.at(3).parity, Parity::None);
    EXPECT_TRUE(dialogs_.warnings.isEmpty());
}

TEST_F(TransferWindowTest, ASettingThatCannotBeStoredIsReported) {
    // Without write permission the settings can still be read, so the dialog runs as usual and the
    // trouble comes up when its outcome is to be kept.
    QFile::setPermissions(path("MONOPX.ini"), QFileDevice::ReadOwner);
    dialogs_.transfers.push_back(completed(QStringLiteral("/dev/ttyS1"), 4800));
    form_->AnHP48senden1Click();
    // The transfer itself was completed; the failed store is reported by a single warning box, in
    // German, the language the window starts in.
    ASSERT_EQ(dialogs_.warnings.size(), 1);
    EXPECT_TRUE(dialogs_.warnings[0].contains(QStringLiteral("schreibgeschützt")))
        << dialogs_.warnings[0].toStdString();
    // Gives the write permission back before the temporary folder is cleaned up.
    QFile::setPermissions(path("MONOPX.ini"), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

TEST_F(TransferWindowTest, ReceiveAsksToSaveFirstThenReplacesThePicture) {
    const MonoBitmap old_picture = random_picture(2, 30);
    show_picture(old_picture);
    form_->set_current_file_name(path("alt.bmp"));
    const MonoBitmap arriving = random_picture(3, 50);
    // Answer, name and transfer are used in this order. Yes leads to a save under a name that is
    // asked for, here as HPG text, although the current file is alt.bmp.
    dialogs_.answers.push_back(SaveAnswer::Yes);
    dialogs_.names.push_back(path("alt.hpg"));
    dialogs_.transfers.push_back(received(hpg_text(arriving), QStringLiteral("LOGO")));
    // Read before the receive, to measure the undo step it adds. The cursor runs from 1 to 5 and
    // wraps, so the expected cursor % 5 + 1 turns 3 into 4 and 5 into 1.
    const int cursor = form_->undo().undo_cursor();
    form_->ui().VonHP48empfangen1->trigger();

    ASSERT_EQ(dialogs_.questions.size(), 1u);
    EXPECT_EQ(dialogs_.questions[0], save_question());
    // What was saved is the picture before the transfer; the transfer came after the save.
    EXPECT_EQ(read_all(path("alt.hpg")), hpg_text(old_picture));
    ASSERT_EQ(dialogs_.transfer_requests.size(), 1u);
    EXPECT_EQ(dialogs_.transfer_requests[0].direction, TransferDirection::Receive);
    EXPECT_EQ(form_->picture().leer(), arriving);
    // leer() and the displayed Image() are kept separately; this compares one corner pixel of the
    // view with the arriving picture.
    EXPECT_EQ(form_->picture().Image().pixel(0, 0), arriving.pixel(0, 0));
    // The title takes the calculator's name for the object. The file name is emptied, so a later
    // Save does not write the new picture over alt.bmp.
    EXPECT_EQ(form_->windowTitle(), QStringLiteral("LOGO"));
    EXPECT_TRUE(form_->current_file_name().isEmpty());  // Save asks for a name
    // One step back returns to the picture before the transfer, as after Open.
    EXPECT_EQ(form_->undo().undo_cursor(), cursor % 5 + 1);
    WindowTestAccess::session(*form_).step_back();
    EXPECT_EQ(form_->picture().leer(), old_picture);
}

TEST_F(TransferWindowTest, ReceiveOpensTextOrBinaryGrobAndKeepsThePictureOnBadBytes) {
    const MonoBitmap arriving = random_picture(4, 60);
    // In the short text GROB a width of 8 takes two hex digits a row, so two rows are the four
    // digits FF18. In the cut binary one, 131 pixels need 17 bytes a row and 64 rows need 1088
    // bytes, so 300 bytes run out among the rows. The messages name the object as the calculator
    // did, PIC, since there is no path.
    const struct {
        std::string bytes;
        bool read;
        const char* error;
    } cases[] = {
        {hpg_text(arriving), true, ""},
        {"%%HP: T(3)A(D)F(.);\r\n" + std::string("GROB 8 2 FF18"), true, ""},
        {grob_binary_bytes(arriving), true, ""},
        {"HALLO", false, "\"PIC\": die Datei endet vor dem Schlüsselwort GROB"},
        {grob_binary_bytes(arriving).substr(0, 300), false,
         "\"PIC\": die Datei endet, bevor alle Zeilen des GROB gelesen wurden"},
    };
    for (const auto& c : cases) {
        // The window is used again in each round, so picture, file name and error list are set
        // anew. Seed and pixel count differ from those of the arriving picture, so the two can be
        // told apart.
        const MonoBitmap before = random_picture(5, 10);
        show_picture(before, false);  // unchanged: no question
        form_->set_current_file_name(path("vorher.bmp"));
        dialogs_.errors.clear();
        // The transfer is reported as completed even for bad bytes: what fails is the reading,
        // after the dialog has closed.
        dialogs_.transfers.push_back(received(c.bytes, QStringLiteral("PIC")));
        form_->VonHP48empfangen1Click();
        if (c.read) {
            EXPECT_TRUE(dialogs_.errors.empty()) << c.bytes;
            EXPECT_NE(form_->picture().leer(), before) << c.bytes;
            EXPECT_TRUE(form_->current_file_name().isEmpty());
        } else {
            ASSERT_EQ(dialogs_.errors.size(), 1u) << c.bytes;
            EXPECT_EQ(dialogs_.errors[0], QString::fromUtf8(c.error));
            EXPECT_EQ(form_->picture().leer(), before);
            // A refused transfer leaves both the picture and its file name, so the two still
            // belong together.
            EXPECT_EQ(form_->current_file_name(), path("vorher.bmp"));
        }
    }
    EXPECT_TRUE(dialogs_.questions.empty());
    // The last round fails, so this also checks that the progress bar is hidden after an error.
    EXPECT_FALSE(form_->ui().Prozentanzeige->isVisible());
}

TEST_F(TransferWindowTest, NoTransferAfterAFailedSaveAndNothingChangedByACancelledOne) {
    const MonoBitmap picture = random_picture(6, 20);
    show_picture(picture);
    // Yes, but the HPG file cannot be written: the dialog does not come up.
    dialogs_.answers.push_back(SaveAnswer::Yes);
    dialogs_.names.push_back(path("kein/ordner/x.hpg"));
    form_->VonHP48empfangen1Click();
    // This error is the failed save, and it ends the command before the transfer.
    EXPECT_EQ(dialogs_.errors.size(), 1u);
    EXPECT_TRUE(dialogs_.transfer_requests.empty());

    // No save, and the transfer is cancelled: the picture stays, with no undo step.
    dialogs_.answers.push_back(SaveAnswer::No);
    // The failed save left the picture unsaved, so the question comes a second time and the No
    // queued above answers it.
    TransferOutcome cancelled;
    cancelled.error = make_transfer_error(TransferErrorKind::Cancelled);
    dialogs_.transfers.push_back(cancelled);
    const int cursor = form_->undo().undo_cursor();
    form_->VonHP48empfangen1Click();
    EXPECT_EQ(dialogs_.transfer_requests.size(), 1u);
    EXPECT_EQ(form_->picture().leer(), picture);
    EXPECT_EQ(form_->undo().undo_cursor(), cursor);
    EXPECT_EQ(dialogs_.errors.size(), 1u);  // the dialog itself said why
}

TEST_F(TransferWindowTest, SaveAsWritesABinaryGrobThatOpenReadsBack) {
    const MonoBitmap picture = random_picture(7, 200);
    show_picture(picture);
    dialogs_.names.push_back(path("bild.grb"));
    form_->Saveas1Click();
    ASSERT_EQ(dialogs_.dialogs.size(), 1u);
    EXPECT_TRUE(dialogs_.dialogs[0].filters.contains(QStringLiteral("HP 48 GROB, binär (*.grb)")));
    EXPECT_EQ(read_all(path("bild.grb")), grob_binary_bytes(picture));
    EXPECT_EQ(form_->windowTitle(), path("bild.grb"));

    // Save writes directly only onto a bitmap's name: under this one it asks as Save as does,
    // and the binary GROB type writes the file again, without a backup.
    const MonoBitmap changed = random_picture(8, 100);
    // A different picture, because a Save that wrote nothing would otherwise leave the expected
    // bytes in the file.
    show_picture(changed);
    dialogs_.names.push_back(path("bild.grb"));
    form_->Save1Click();
    ASSERT_EQ(dialogs_.dialogs.size(), 2u);
    // The offer keeps the stem of bild.grb but takes the bitmap suffix.
    EXPECT_EQ(dialogs_.dialogs[1].offered_name, path("bild.bmp"));
    EXPECT_EQ(read_all(path("bild.grb")), grob_binary_bytes(changed));
    EXPECT_FALSE(QFile::exists(path("bild.BAK")));

    // A blank picture first, so that pixels equal to the saved ones have to come from the file.
    show_picture(MonoBitmap(131, 64));
    dialogs_.names.push_back(path("bild.grb"));
    form_->Open1Click(form_->ui().Open1);
    EXPECT_TRUE(dialogs_.dialogs.back().filters.contains(
        QStringLiteral("HP 48 GROB, binär (*.grb *.GRB)")));
    EXPECT_EQ(form_->picture().leer(), changed);
    EXPECT_EQ(form_->windowTitle(), path("bild.grb"));
    EXPECT_TRUE(dialogs_.errors.empty());
}

TEST_F(TransferWindowTest, OpenReadsEitherFormUnderEveryGrobNameAndRefusesACutBinary) {
    const MonoBitmap picture = random_picture(9, 80);
    // The form is told by the content, not by the name.
    write_all(path("binaer.hpg"), grob_binary_bytes(picture));
    write_all(path("text.grb"), hpg_text(picture));
    write_all(path("BINAER.GRO"), grob_binary_bytes(picture));
    // The names cross content and suffix: binary data under .hpg and .GRO, text under .grb. The
    // blank picture in each round keeps the result of the round before from passing for this
    // one's.
    for (const char* name : {"binaer.hpg", "text.grb", "BINAER.GRO"}) {
        show_picture(MonoBitmap(131, 64));
        dialogs_.names.push_back(path(name));
        form_->Open1Click(form_->ui().Open1);
        EXPECT_EQ(form_->picture().leer(), picture) << name;
    }
    EXPECT_TRUE(dialogs_.errors.empty());

    // Twelve bytes end inside the header, earlier than the cut at 300 in the receive test, so the
    // message is about length, height and width instead of rows. It starts with the full path,
    // where a receive has the calculator's name.
    write_all(path("kurz.grb"), grob_binary_bytes(picture).substr(0, 12));
    dialogs_.names.push_back(path("kurz.grb"));
    form_->Open1Click(form_->ui().Open1);
    ASSERT_EQ(dialogs_.errors.size(), 1u);
    EXPECT_EQ(dialogs_.errors[0],
              '"' + path("kurz.grb") +
                  QStringLiteral("\": die Datei endet vor der Länge, Höhe und Breite des GROB"));
    // Still the picture from the loop's last round: the refused file changed nothing.
    EXPECT_EQ(form_->picture().leer(), picture);
    EXPECT_FALSE(form_->ui().Prozentanzeige->isVisible());
}

}  // namespace
}  // namespace monopx
