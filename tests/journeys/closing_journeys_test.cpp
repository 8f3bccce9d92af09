// Every way that drops a changed picture, through the real save question and file dialog,
// answered with the keys and buttons a user uses: the picture, the program and the files
// afterwards are what the user chose.

#include <gtest/gtest.h>

#include <QFile>
#include <QMessageBox>
#include <string>

#include "files/grob_binary.h"
#include "journeys/journey_window.h"
#include "journeys/modal_answers.h"
#include "support/session_test_access.h"
#include "support/window_test_access.h"

namespace monopx {
namespace {

using namespace testing_support;

// The first two end the program when the picture is let go; the other two leave the window open.
enum class Way { CloseButton, Exit, CloseFile, Receive };
// Only YesThenName and No let the picture go. Escape in the file dialog after Yes counts as a
// cancel, because nothing was saved.
enum class Reply { YesThenName, YesThenEscape, No, CancelButton, Escape, CloseBox };

const char* name_of(Way w) {
    switch (w) {
        case Way::CloseButton:
            return "the window's close button";
        case Way::Exit:
            return "Datei > Beenden";
        case Way::CloseFile:
            return "Datei > Datei schließen";
        case Way::Receive:
            return "Datei > Von HP 48 empfangen";
    }
    // Reached only by a value outside the enumeration, since each enumerator returns above.
    return "";
}
const char* name_of(Reply r) {
    switch (r) {
        case Reply::YesThenName:
            return "Yes, then a name";
        case Reply::YesThenEscape:
            return "Yes, then Escape in the file dialog";
        case Reply::No:
            return "No";
        case Reply::CancelButton:
            return "Cancel";
        case Reply::Escape:
            return "Escape";
        case Reply::CloseBox:
            return "the box's close button";
    }
    return "";
}

class ClosingJourney : public JourneyTest {
  protected:
    // Queues the answers and shows nothing itself. It has to run before take(), because the modal
    // dialogs hold up the action until they are answered.
    void answer(ModalAnswers& answers, Reply reply) {
        switch (reply) {
            case Reply::YesThenName:
                // Return instead of a click on Yes: this also checks that Yes is the box's default
                // button, as the file dialog must follow.
                answers.box(key(Qt::Key_Return)).file_dialog(type_name(path("kept.hpg")));
                break;
            case Reply::YesThenEscape:
                answers.box(button(QMessageBox::Yes)).file_dialog(key(Qt::Key_Escape));
                break;
            case Reply::No:
                answers.box(button(QMessageBox::No));
                break;
            case Reply::CancelButton:
                answers.box(button(QMessageBox::Cancel));
                break;
            case Reply::Escape:
                answers.box(key(Qt::Key_Escape));
                break;
            case Reply::CloseBox:
                answers.box(close_window());
                break;
        }
    }
    // Returns only when the dialogs the action opened have been closed.
    void take(Way way) {
        switch (way) {
            case Way::CloseButton:
                form_->close();
                break;
            case Way::Exit:
                choose(form_->ui().Exit1);
                break;
            case Way::CloseFile:
                choose(form_->ui().Dateischlieen1);
                break;
            case Way::Receive:
                choose(form_->ui().VonHP48empfangen1);
                break;
        }
    }
};

TEST_F(ClosingJourney, EveryWayOutKeepsThePictureUnlessTheUserLetsItGo) {
    for (Way way : {Way::CloseButton, Way::Exit, Way::CloseFile, Way::Receive}) {
        for (Reply reply : {Reply::YesThenName, Reply::YesThenEscape, Reply::No,
                            Reply::CancelButton, Reply::Escape, Reply::CloseBox}) {
            SCOPED_TRACE(std::string(name_of(way)) + ", " + name_of(reply));
            // A file left by an earlier round would falsify the check for its existence and could
            // bring up a question about replacing it.
            QFile::remove(path("kept.hpg"));
            // A round that ended the program leaves a hidden window; the old one is destroyed
            // before a new one starts.
            if (!form_->isVisible()) {
                form_.reset();
                start();
            }
            draw_stroke({30, 30}, {120, 90});
            // Without a change no save question would appear, and the queued answers would stay
            // unused.
            ASSERT_TRUE(form_->session().document().changed());
            const MonoBitmap drawn = form_->picture().leer();
            const bool saved = reply == Reply::YesThenName;
            const bool let_go = saved || reply == Reply::No;
            {
                ModalAnswers answers;
                answer(answers, reply);
                // Queued only when the picture is let go. After a cancel no transfer dialog opens,
                // and this answer would fail all_answered().
                if (way == Way::Receive && let_go) {
                    // The transfer dialog comes next; closing it receives nothing.
                    answers.then("monopx::TransferDialog", key(Qt::Key_Escape));
                }
                take(way);
                ASSERT_TRUE(answers.all_answered());
                ASSERT_EQ(answers.seen().front(),
                          "QMessageBox: Soll die Grafik gespeichert werden ?");
            }

            EXPECT_EQ(QFile::exists(path("kept.hpg")), saved);
            if (saved) {
                const auto read = read_grob_any(read_all(path("kept.hpg")));
                ASSERT_TRUE(std::holds_alternative<MonoBitmap>(read));
                EXPECT_EQ(std::get<MonoBitmap>(read), drawn);
            }
            const bool ends = way == Way::CloseButton || way == Way::Exit;
            // Exit with No closes the window, while Exit with Cancel or with Escape in the file
            // dialog leaves it open.
            EXPECT_EQ(form_->isVisible(), !(ends && let_go));
            if (!form_->isVisible()) {
                continue;
            }
            // Receive never clears here: its dialog is closed with Escape, so the old picture
            // stays even after No.
            const bool cleared = way == Way::CloseFile && let_go;
            EXPECT_EQ(form_->picture().leer() == drawn, !cleared);
            // Two things end the changed state: saving, or clearing the picture. Receive answered
            // with No does neither, so the document still counts as changed.
            EXPECT_EQ(form_->session().document().changed(), !cleared && !saved);
            EXPECT_EQ(form_->current_file_name(), saved && !cleared ? path("kept.hpg") : QString());
            // The next round starts from a white, unchanged picture.
            SessionTestAccess::picture(WindowTestAccess::session(*form_))
                .leer()
                .fill(Colour::White);
            // The fill went straight to the small picture, past the drawing tools, so the enlarged
            // view has to be rebuilt from it.
            SessionTestAccess::picture(WindowTestAccess::session(*form_)).view_from_leer();
            // Otherwise the next round's check for a change would pass even if its stroke had
            // drawn nothing.
            session_.clear_modified();
            // After a saved round the name would still be kept.hpg, and the later rounds that save
            // nothing expect an empty one.
            form_->set_current_file_name(QString());
        }
    }
}

}  // namespace
}  // namespace monopx
