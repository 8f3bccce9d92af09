// Journeys inside the editor: text pasted with the keys users know, the waste basket when
// another window changed the gallery, the language switched with a file open.

#include <gtest/gtest.h>

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QToolButton>

#include "gallery/gallery_store.h"
#include "journeys/journey_window.h"
#include "journeys/modal_answers.h"

namespace monopx {
namespace {

using namespace testing_support;

class EditingJourney : public JourneyTest {};

TEST_F(EditingJourney, CtrlVAndShiftInsPasteTextIntoTheTextTool) {
    QGuiApplication::clipboard()->setText(QStringLiteral("AB"));
    // Reads the text back because a platform without a working clipboard drops it silently; the
    // paste keys could then prove nothing.
    if (QGuiApplication::clipboard()->text() != QStringLiteral("AB")) {
        GTEST_SKIP() << "no clipboard on this platform";
    }
    struct Keys {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QString text;  // what the keyboard reports with the key
    };
    // With Ctrl+V a keyboard also reports the control character 0x16 as text. It must act as a
    // paste and not land in the field as a typed character; Shift+Ins reports no text.
    const Keys pastes[] = {{"Ctrl+V", Qt::Key_V, Qt::ControlModifier, QString(QChar(0x16))},
                           {"Shift+Ins", Qt::Key_Insert, Qt::ShiftModifier, QString()}};
    for (int font_item : {0, 2}) {  // TrueType, HP 48 font 2
        for (const Keys& paste : pastes) {
            SCOPED_TRACE(std::string(paste.name) + " in font item " + std::to_string(font_item));
            form_->ui().schriftwahlpopup->setCurrentIndex(font_item);
            // Clicked only when it is off, since a further click on a checked button could switch
            // the tool off again.
            if (!form_->ui().Schreibe->isChecked()) {
                QTest::mouseClick(form_->ui().Schreibe, Qt::LeftButton);
            }
            QTest::mouseClick(form_->ui().Image, Qt::LeftButton, {}, QPoint(60, 60));
            QLineEdit* field = form_->ui().Schreibfeld;
            field->setFocus();
            QTest::sendKeyEvent(QTest::Click, field, paste.key, paste.text, paste.modifiers);
            // The pasted text ends up in different places: with the TrueType font it stays in the
            // edit field, with the HP 48 font the text tool holds it as drawn text.
            if (font_item == 0) {
                EXPECT_EQ(field->text(), QStringLiteral("AB"));
            } else {
                EXPECT_EQ(session_.text_tool().drawn_text(), "AB");
            }
            // Finishes this text so that the next round does not add to it.
            press(Qt::Key_Return);
        }
    }
}

TEST_F(EditingJourney, TheWasteBasketSaysSoWhenAnotherWindowChangedTheGallery) {
    // The window is closed while the gallery is filled, so that the start below loads all three
    // pictures.
    form_.reset();
    const std::filesystem::path gallery = (folder_.path() + "/HP_GAL.BMP").toStdString();
    for (int k = 1; k <= 3; ++k) {
        std::int16_t n = 0;
        // Widths of 3, 6 and 9 make the three pictures differ from one another.
        MonoBitmap picture(3 * k, 3, Colour::Black);
        ASSERT_TRUE(gallery_store("schreiben", gallery, n, picture).done());
    }
    start();
    // Another window deletes picture 1; this one still shows picture 2 in the second slot.
    std::int16_t one = 1;
    MonoBitmap unused(1, 1);
    // Written straight to the file, behind the window's back: its slots still show the old
    // numbering, in which the second picture has since become the first.
    ASSERT_TRUE(gallery_store("löschen", gallery, one, unused).done());
    {
        ModalAnswers answers;
        answers.box(key(Qt::Key_Return));
        form_->papierkorpDragDrop(form_->ui().Image2);
        ASSERT_EQ(answers.seen().size(), 1u);
        EXPECT_NE(answers.seen()[0].find("Die Galerie wurde inzwischen geändert"),
                  std::string::npos)
            << answers.seen()[0];
    }
    std::int16_t count = 0;
    ASSERT_TRUE(gallery_store("bildanzahl", gallery, count, unused).done());
    // Three stored less the one deleted by the other window; a drop that went through would leave
    // 1.
    EXPECT_EQ(count, 2);  // nothing deleted
}

TEST_F(EditingJourney, SwitchingTheLanguageKeepsThePictureAndTheFile) {
    draw_stroke({30, 30}, {120, 90});
    {
        ModalAnswers answers;
        answers.file_dialog(type_name(path("sprache.bmp")));
        choose(form_->ui().Saveas1);
    }
    // Drawn after saving, so the document has both a file name and unsaved changes when the
    // language is switched.
    draw_stroke({150, 30}, {200, 90});
    const MonoBitmap drawn = form_->picture().leer();
    // Two rounds, so that the switch is also made from the language the first round led to.
    for (int round = 0; round < 2; ++round) {
        choose(form_->ui().WhleSprache1);
        EXPECT_EQ(form_->picture().leer(), drawn);
        EXPECT_TRUE(form_->session().document().changed());
        EXPECT_EQ(form_->current_file_name(), path("sprache.bmp"));
        EXPECT_EQ(form_->windowTitle(), path("sprache.bmp"));
    }
}

}  // namespace
}  // namespace monopx
