// The language switch in the main window: every text of the table reaches its control, both
// languages byte for byte where the words are odd, switching twice restores everything, and
// the hints go off and on at once.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QHelpEvent>
#include <QLabel>
#include <QLibraryInfo>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QToolButton>
#include <QToolTip>
#include <map>
#include <memory>

#include "app/dialogs/info_dialog.h"
#include "app/dialogs/sprachauswahl.h"
#include "app/form1.h"
#include "app/hint_style.h"
#include "app/hourglass_cursor.h"
#include "app/language/language_texts.h"
#include "app/language/qt_translations.h"
#include "app/language/ui_text.h"
#include "support/recording_dialogs.h"

namespace monopx {
namespace {

// Starting contents of MONOPX.ini for the fixture tests: German, hints shown. Tests compare the
// file with whole strings of this shape, so the CRLF line ends, the order of the entries and the
// spelling of the values all count.
constexpr char kGermanSettings[] = "[GRUNDEINSTELLUNGEN]\r\nSprache=DEUTSCH\r\nHinweise=EIN\r\n";

// Opens a real window on a temporary folder, with recorded dialogs in place of shown ones. The
// order of the members matters: form_ is declared after folder_ and setting_, so it is destroyed
// first, while the session and the dialogs it was given still exist.
class LanguageWindowTest : public ::testing::Test {
  protected:
    // The settings are written before the window is made, because the tests expect it to come up
    // in the language of the file. A failed ASSERT here or in write_settings keeps the test body
    // from running, so no test works with a missing folder or file.
    void SetUp() override {
        ASSERT_TRUE(folder_.isValid());
        write_settings(kGermanSettings);
        form_ = std::make_unique<TForm1>(setting_.session, setting_.dialogs,
                                         program_paths_in(folder_.path().toStdString()));
    }
    void TearDown() override {
        // Takes back make_settings_read_only before folder_ removes its contents. This runs while
        // the window still exists, since the members are destroyed after TearDown.
        QFile(settings_path()).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        // Qt's texts are the application's: the next test starts with Qt's own English.
        QtTranslations::for_application().use(Language::English);
    }

    QString settings_path() const { return folder_.filePath(QStringLiteral("MONOPX.ini")); }
    // Opening with WriteOnly drops the old contents, and without the Text flag the bytes go out
    // unchanged, so "\r\n" stays two bytes on every platform. The file is closed when the local
    // QFile goes out of scope, before anyone reads it back.
    void write_settings(const QByteArray& bytes) {
        QFile file(settings_path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // Reads raw bytes, so line ends can be compared too. A file that can't be opened gives an
    // empty array, which then shows up as a failed comparison in the test.
    QByteArray settings() const {
        QFile file(settings_path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Leaves no write permission for anyone; TearDown gives it back to the owner.
    void make_settings_read_only() {
        QFile(settings_path()).setPermissions(QFile::ReadOwner | QFile::ReadGroup);
    }

    // Searches all levels below root, but not root itself, and gives nullptr when no child has
    // both this name and this type. With the default QObject any kind of child matches, which the
    // menu captions need, since they name menus as well as actions.
    template <typename T = QObject>
    T* object(QObject* root, const char* name) {
        return root->findChild<T*>(QString::fromLatin1(name));
    }
    // Like item and info below, this uses the found object without a check, so a name that is not
    // in the window crashes the test instead of failing it.
    // EveryTableEntryNamesAControlOfItsWindow checks the names of the tables.
    QString tip(const char* name) {
        return object<QWidget>(form_->centralWidget(), name)->toolTip();
    }
    QString item(const char* name) { return object<QAction>(form_->menuBar(), name)->text(); }
    QString info(const char* name) { return object<QLabel>(form_->ui().INFO, name)->text(); }
    // Lines count from 0, so texthint_line(1) is the second line. A number past the end gives an
    // empty string.
    QString texthint_line(int n) {
        return form_->ui().Texthint->document()->findBlockByNumber(n).text();
    }

    // Every text a language sets, and the state the switch keeps, by control.
    std::map<QString, QString> every_text() {
        // Texts are appended with += because several controls can share a key, for instance those
        // without a name. Two snapshots can still be compared, as long as the objects and their
        // order stay the same in between.
        std::map<QString, QString> texts;
        // Taken separately, as findChildren leaves out the window itself.
        texts[QStringLiteral("window")] = form_->windowTitle();
        for (QWidget* w : form_->findChildren<QWidget*>()) {
            // The name of the top-level window comes first, so that a label in INFO and a control
            // of the same name in the main window get different keys. The hint of Image1 is found
            // under "Form1/Image1/tip". A menu is a window of its own, so its name stands there
            // twice.
            const QString key = w->window()->objectName() + '/' + w->objectName() + '/';
            texts[key + "tip"] += w->toolTip();
            if (auto* label = qobject_cast<QLabel*>(w)) {
                texts[key + "text"] += label->text();
            } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
                texts[key + "text"] += button->text();
            } else if (auto* memo = qobject_cast<QPlainTextEdit*>(w)) {
                texts[key + "text"] += memo->toPlainText();
            } else if (auto* menu = qobject_cast<QMenu*>(w)) {
                texts[key + "title"] += menu->title();
            }
        }
        // The check mark goes into the text as "[x]" or "[ ]", so a language switch that loses the
        // state of the hints item shows up as a difference.
        for (QAction* a : form_->findChildren<QAction*>()) {
            texts[QStringLiteral("action/") + a->objectName()] +=
                a->text() + (a->isChecked() ? "[x]" : "[ ]");
        }
        const TextSlots& s = form_->text_slots();
        for (const std::string* slot :
             {&s.msg_save_question, &s.msg_hint_help, &s.txt_origin, &s.txt_position,
              &s.txt_hide_hints, &s.msg_clipboard_empty, &s.msg_mark_first, &s.txt_mark_size}) {
            // The '|' after each text keeps the borders visible: words that move from one slot to
            // its neighbour change the string.
            texts[QStringLiteral("slots")] += QString::fromStdString(*slot) + '|';
        }
        texts[QStringLiteral("help file")] = form_->help_file();
        // With the file in the snapshot, comparing two snapshots also proves that the settings on
        // disk are the same.
        texts[QStringLiteral("settings")] = QString::fromLatin1(settings());
        return texts;
    }

    QTemporaryDir folder_;
    testing_support::WindowSetting setting_;
    std::unique_ptr<TForm1> form_;
    // Bound to a part of setting_, so it has to stay declared after it.
    QStringList& errors_ = setting_.dialogs.warnings;
};

// Goes from the tables to the window: a misspelt name would have no control to receive its text.
// The search roots differ by list, and a name counts as found only below the root of its own list.
TEST_F(LanguageWindowTest, EveryTableEntryNamesAControlOfItsWindow) {
    for (Language language : {Language::German, Language::English}) {
        const LanguageTexts& texts = language_texts(language);
        for (const NamedText& t : texts.hints) {
            EXPECT_NE(object<QWidget>(form_->centralWidget(), t.name.c_str()), nullptr) << t.name;
        }
        for (const NamedText& t : texts.captions) {
            // Form1 is the window itself and so can't be found below its own central widget.
            EXPECT_TRUE(t.name == "Form1" ||
                        object<QWidget>(form_->centralWidget(), t.name.c_str()) != nullptr)
                << t.name;
        }
        for (const NamedText& t : texts.menu_captions) {
            // Looked up without a type, because an entry may belong to a QMenu or to a QAction.
            EXPECT_NE(object(form_->menuBar(), t.name.c_str()), nullptr) << t.name;
        }
        for (const NamedText& t : texts.info_labels) {
            EXPECT_NE(object<QLabel>(form_->ui().INFO, t.name.c_str()), nullptr) << t.name;
        }
        EXPECT_EQ(texts.texthint_lines.size(), 7u);
    }
    // Both languages name the same controls.
    const LanguageTexts& de = language_texts(Language::German);
    const LanguageTexts& en = language_texts(Language::English);
    // Keeps the order of the list. The comparisons below therefore demand the same names in the
    // same places, and SwitchingTwiceRestoresEveryTextAndTheFile relies on this when it pairs de
    // and en entries by index.
    auto names = [](const std::vector<NamedText>& list) {
        std::vector<std::string> result;
        for (const auto& t : list) result.push_back(t.name);
        return result;
    };
    EXPECT_EQ(names(de.hints), names(en.hints));
    EXPECT_EQ(names(de.captions), names(en.captions));
    EXPECT_EQ(names(de.menu_captions), names(en.menu_captions));
    EXPECT_EQ(names(de.info_labels), names(en.info_labels));
    EXPECT_EQ(de.hints.size(), 30u);  // Image1..Image4 share one text
    EXPECT_EQ(de.menu_captions.size(), 32u);
}

// Checks the window as it was made, with no switch before. The expected texts keep the spelling of
// the table, "weis" and "Zischenablage" included, so correcting a word there means changing it
// here as well.
TEST_F(LanguageWindowTest, GermanTextsAtStart) {
    EXPECT_EQ(form_->language(), Language::German);
    EXPECT_EQ(form_->windowTitle(), QStringLiteral("HP48-Grafikerstellung"));
    EXPECT_EQ(item("WhleSprache1"), QStringLiteral("Wähle Englische Sprache"));
    EXPECT_EQ(item("Drehenum_R"), QStringLiteral("Drehen um +90°\tStrg+Alt+R"));
    EXPECT_EQ(item("Dateischlieen1"), QStringLiteral("Datei sch&ließen"));
    EXPECT_EQ(item("Rueckgaengigplus"), QStringLiteral("&Rückgängig (+)\tAlt+Rück"));
    EXPECT_EQ(item("Rueckgaengigminus"), QStringLiteral("Rückgängig (&-)\tUmsch+Rück"));
    EXPECT_EQ(tip("loeschenbutton"),
              QStringLiteral("Löscht markierten Bereich (füllt Bereich mit weis) [ENTF]."));
    EXPECT_EQ(tip("KreisButton"),
              QStringLiteral("Zeichnet Kreis\nZeichnen mit linker Maustaste = schwarzer Stift\n"
                             "Zeichnen mit rechter Maustaste = weiser Stift"));
    EXPECT_EQ(tip("bmp_import_client_button"),
              QStringLiteral("Drücken Sie diesen Knopf, um das Bild auf den gesamten \n"
                             "Grafikbreich zu zeichnen!"));
    EXPECT_EQ(form_->ui().kopierenbutton->text(), QStringLiteral("Kopieren"));
    EXPECT_EQ(form_->ui().Texthint->document()->blockCount(), 7);
    EXPECT_EQ(texthint_line(1), QStringLiteral("     Maustaste auf  eine neue Anfangsposition "
                                               "verschieben. (nicht mit HPG-FONT!)"));
    EXPECT_EQ(form_->text_slots().msg_clipboard_empty,
              "Die Zwischenablage ist leer, bitte zuerst mit \"kopieren\" ein Bild in die "
              "Zischenablage legen.");
    // The slot holds "\r" between its lines, unlike the tooltips above, which use "\n". The
    // message shown by the online help is checked with "\n" in
    // OnlineHelpAndInfoComeUpInTheWindowsLanguage.
    EXPECT_EQ(form_->text_slots().msg_hint_help,
              "Wenn man mit der Maus auf einem Knopf oder Feld verweilt\rerscheint eine "
              "Kurzhilfe(Gelbes Textfeld)!\rMit \"F1\" erhalten Sie die ausführliche "
              "Beschreibung.");
    EXPECT_EQ(form_->text_slots().txt_mark_size, "Markierung [breite,höhe]:");
    EXPECT_EQ(info("Label2"), QStringLiteral("Überarbeitet am:"));
    EXPECT_EQ(info("iProduktname"), QStringLiteral("MONOPX Grafik für HP48x"));
    EXPECT_TRUE(form_->help_file().endsWith(QStringLiteral("/MONOPXD.HLP")));
}

// Calls the handler of the menu item directly and then samples each kind of text: menu items, menu
// titles, tooltips, captions, the memo, the slots and the INFO labels.
TEST_F(LanguageWindowTest, SwitchToEnglishChangesEveryTextAndTheFile) {
    form_->WhleSprache1Click();
    EXPECT_TRUE(errors_.isEmpty());
    EXPECT_EQ(form_->language(), Language::English);
    // The switch rewrites the language entry and leaves the hints entry and the line ends as they
    // were.
    EXPECT_EQ(settings(), "[GRUNDEINSTELLUNGEN]\r\nSprache=ENGLISH\r\nHinweise=EIN\r\n");
    EXPECT_EQ(form_->help_file(), folder_.filePath(QStringLiteral("MONOPXE.HLP")));
    EXPECT_EQ(form_->windowTitle(), QStringLiteral("HP48-Graphic"));
    // The item offers the other language, so its English caption speaks of German.
    EXPECT_EQ(item("WhleSprache1"), QStringLiteral("Choose german language"));
    EXPECT_EQ(item("SpeichernalsHPGrafik1"), QStringLiteral("Save as &MONOPX-file\tCtrl+H"));
    EXPECT_EQ(item("Cut1"), QStringLiteral("&Delete\tDel"));
    EXPECT_EQ(item("Drehenum_l"), QStringLiteral("Turn -90°\tCtrl+Alt+L"));
    EXPECT_EQ(item("GelbeHinweiseausblenden1"), QStringLiteral("Hide yellow hints"));
    EXPECT_EQ(item("Dateischlieen1"), QStringLiteral("C&lose file"));
    EXPECT_EQ(item("Paste1"), QStringLiteral("&Paste\tShift+Ins"));
    EXPECT_EQ(item("Rueckgaengigminus"), QStringLiteral("Undo (&-)\tShift+Backspace"));
    EXPECT_EQ(form_->ui().Hilfe1->title(), QStringLiteral("&Help"));
    EXPECT_EQ(form_->ui().Einstellungen1->title(), QStringLiteral("O&ptions"));
    // Setting the menu titles must not move the help menu from the end of the bar.
    EXPECT_EQ(form_->menuBar()->actions().last(), form_->ui().Hilfe1->menuAction());
    EXPECT_EQ(tip("RectangleButton"),
              QStringLiteral("Draws rectangles\nDrawing with the left mousbutton = black pen\n"
                             "Drawing with the right mousbutton = white pen"));
    // The picture fields share one hint, so the ending checked next on Image1 holds for Image3
    // too.
    EXPECT_EQ(tip("Image3"), tip("Image1"));
    EXPECT_TRUE(tip("Image1").endsWith(
        QStringLiteral("If you want to delete a galery picture than drag the picture\n"
                       "into the trash below.")));
    EXPECT_EQ(tip("Image"),
              QStringLiteral("If you want to move the marking only vertical or horizontal\nthen "
                             "press the button while moving:\nhorizontal: \"Strg-key\", "
                             "vertical: \"Shift-key\""));
    EXPECT_EQ(form_->ui().Panel7->text(), QStringLiteral("Galery"));
    EXPECT_EQ(form_->ui().ingallerybutton->text(), QStringLiteral("Put to Galery"));
    EXPECT_EQ(texthint_line(1), QStringLiteral("   by pressing the left mousebutton on the new "
                                               "position. (not available in HPG-Font-Mode!) "));
    EXPECT_EQ(texthint_line(5), QStringLiteral("    Dont forget, if the ASCII-Code is larger "
                                               "tahn 127 you must type a \"0\" before you type"));
    EXPECT_EQ(form_->text_slots().msg_clipboard_empty,
              "The Clipboard is empty, please insert a picture to the clipbaord with \"copy\".");
    EXPECT_EQ(form_->text_slots().txt_origin, "Origin [x,y]:");
    EXPECT_EQ(form_->text_slots().msg_save_question, "Do you want to save the grafic ?");
    EXPECT_EQ(info("Label1"), QStringLiteral("Productname:"));
    EXPECT_EQ(info("iProduktname"), QStringLiteral("MONOPX Graphic for HP48x"));
    EXPECT_EQ(info("iueberarbeitet"), QStringLiteral("23.02.1997"));
    EXPECT_EQ(info("iVersion"), QStringLiteral("4.30"));
}

TEST_F(LanguageWindowTest, SwitchingTwiceRestoresEveryTextAndTheFile) {
    // Both snapshots are kept: german to prove the way back, english to prove below that the first
    // switch really did something. Without the second, a switch that changes nothing would pass.
    const auto german = every_text();
    form_->WhleSprache1Click();
    const auto english = every_text();
    form_->WhleSprache1Click();
    EXPECT_EQ(every_text(), german);
    EXPECT_EQ(form_->menuBar()->actions().last(), form_->ui().Hilfe1->menuAction());

    // Each hint and menu item whose words differ between the languages did change.
    const LanguageTexts& de = language_texts(Language::German);
    const LanguageTexts& en = language_texts(Language::English);
    for (std::size_t i = 0; i < de.hints.size(); ++i) {
        const QString key = "Form1/" + QString::fromStdString(de.hints[i].name) + "/tip";
        // Compares two yes-or-no answers: a hint must have changed exactly when its table texts
        // differ. An entry with the same words in both languages must stay as it was. at() throws
        // on an unknown key, so a control outside Form1 fails the test.
        EXPECT_EQ(english.at(key) != german.at(key), de.hints[i].text != en.hints[i].text)
            << key.toStdString();
    }
    for (std::size_t i = 0; i < de.menu_captions.size(); ++i) {
        const QString key = "action/" + QString::fromStdString(de.menu_captions[i].name);
        // Captions that belong to a menu are stored under a "title" key and have no entry of their
        // own under "action/", so they are passed over here.
        if (german.count(key) != 0) {
            EXPECT_EQ(english.at(key) != german.at(key),
                      de.menu_captions[i].text != en.menu_captions[i].text)
                << key.toStdString();
        }
    }
}

// Both commands that write the settings must give up as a whole when the file can't be written:
// one message each, and neither the window nor the file changed.
TEST_F(LanguageWindowTest, ReadOnlySettingsStopTheSwitchWithAMessage) {
    make_settings_read_only();
    // Taken after the file became read-only and before the attempt, so the comparison below covers
    // texts, slots, help file, check marks and settings at once. A switch that stopped halfway
    // would show.
    const auto before = every_text();
    form_->WhleSprache1Click();
    // ASSERT, because the next lines read errors_[0].
    ASSERT_EQ(errors_.size(), 1);
    EXPECT_TRUE(errors_[0].contains(settings_path())) << errors_[0].toStdString();
    EXPECT_TRUE(errors_[0].contains(QStringLiteral("(die Datei ist schreibgeschützt)")))
        << errors_[0].toStdString();
    EXPECT_EQ(form_->language(), Language::German);
    EXPECT_EQ(every_text(), before);
    EXPECT_EQ(settings(), kGermanSettings);

    // The count goes from 1 to 2: the second failure gets a message of its own. The check mark
    // must stay off as well, or the menu would claim that the hints are hidden while they still
    // appear.
    form_->GelbeHinweiseausblenden1Click();
    EXPECT_EQ(errors_.size(), 2);
    EXPECT_TRUE(form_->ui().hint_switch->hints_shown());
    EXPECT_FALSE(form_->ui().GelbeHinweiseausblenden1->isChecked());
    EXPECT_EQ(settings(), kGermanSettings);
}

TEST_F(LanguageWindowTest, OnlineHelpAndInfoComeUpInTheWindowsLanguage) {
    form_->WhleSprache1Click();
    form_->OnlenHilfe1Click();
    ASSERT_EQ(setting_.dialogs.information.size(), 1);
    const QString message = setting_.dialogs.information[0];
    EXPECT_EQ(message, QStringLiteral("If your mousecursor stays for a little while over a button "
                                      "or\na field then a hint will appear (yellow text)!\nWith "
                                      "\"F1\" you`ll get the detailed help."));

    // INFO is the window's own dialog in the window's language; OK closes it.
    QString title;
    // Queued before the trigger, because the visit has to be waiting when the dialog comes up. The
    // lambda writes to the local title, which outlives the trigger. That the queue is empty
    // afterwards shows that the visit was used up.
    setting_.dialogs.info_visits.push_back([&](TINFO& info) {
        title = info.windowTitle();
        info.okbutton->click();
        EXPECT_FALSE(info.isVisible());
    });
    form_->ui().Info1->trigger();
    ASSERT_EQ(setting_.dialogs.infos_shown.size(), 1u);
    // Compares pointers: the dialog shown must be the window's INFO, whose labels the language
    // switch fills, and not a fresh one with German texts.
    EXPECT_EQ(setting_.dialogs.infos_shown[0], form_->ui().INFO);
    EXPECT_TRUE(setting_.dialogs.info_visits.empty());
    EXPECT_EQ(title, QStringLiteral("Program INFO"));
}

// Counts the tooltip requests that reach it.
class ToolTipProbe : public QWidget {
  public:
    // Never reset; ask_for_tooltip works with the difference between two readings.
    int requests = 0;

  protected:
    // Tooltip requests end here and show nothing. A filter on the application sees an event before
    // this method does, so a request swallowed there is not counted.
    bool event(QEvent* e) override {
        if (e->type() == QEvent::ToolTip) {
            ++requests;
            return true;
        }
        return QWidget::event(e);
    }
};

// Sends the request itself instead of waiting for the mouse to rest. sendEvent delivers at once
// and leaves the event with the caller, so it can live on the stack and the count is ready on
// return: 1 when the request got through, 0 when it was held back.
int ask_for_tooltip(ToolTipProbe& probe) {
    const int before = probe.requests;
    QHelpEvent help(QEvent::ToolTip, QPoint(1, 1), probe.mapToGlobal(QPoint(1, 1)));
    QApplication::sendEvent(&probe, &help);
    return probe.requests - before;
}

TEST_F(LanguageWindowTest, HintsGoOffAndOnForTheWholeApplication) {
    // The probe has no parent and does not belong to the window, so a request held back here shows
    // that the hints are off for the whole application and not just for the form.
    ToolTipProbe probe;
    EXPECT_EQ(ask_for_tooltip(probe), 1);
    EXPECT_FALSE(form_->ui().GelbeHinweiseausblenden1->isChecked());

    form_->GelbeHinweiseausblenden1Click();
    // Checked means hidden: the item is called "hide hints", so the mark goes with Hinweise=AUS
    // and a cleared mark with EIN.
    EXPECT_TRUE(form_->ui().GelbeHinweiseausblenden1->isChecked());
    EXPECT_EQ(item("GelbeHinweiseausblenden1"), QStringLiteral("Gelbe Hinweise ausblenden"));
    EXPECT_EQ(settings(), "[GRUNDEINSTELLUNGEN]\r\nSprache=DEUTSCH\r\nHinweise=AUS\r\n");
    EXPECT_EQ(ask_for_tooltip(probe), 0);

    // Switching the language while the hints are off changes the caption but must not bring the
    // hints back.
    form_->WhleSprache1Click();
    EXPECT_EQ(item("GelbeHinweiseausblenden1"), QStringLiteral("Hide yellow hints"));
    EXPECT_TRUE(form_->ui().GelbeHinweiseausblenden1->isChecked());

    // The menu item toggles through its own signal as well.
    form_->ui().GelbeHinweiseausblenden1->trigger();
    EXPECT_FALSE(form_->ui().GelbeHinweiseausblenden1->isChecked());
    // Both entries now differ from the last check: ENGLISH from the switch before and EIN from the
    // trigger just made. Writing one must not put the other back.
    EXPECT_EQ(settings(), "[GRUNDEINSTELLUNGEN]\r\nSprache=ENGLISH\r\nHinweise=EIN\r\n");
    EXPECT_EQ(ask_for_tooltip(probe), 1);
    EXPECT_TRUE(errors_.isEmpty());
}

TEST_F(LanguageWindowTest, HintsAreYellowAndWakeUpAfterHalfASecond) {
    EXPECT_EQ(QApplication::style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay), 500);
    EXPECT_EQ(QToolTip::palette().color(QPalette::Inactive, QPalette::ToolTipBase),
              QColor(0xFF, 0xFF, 0x00));
    // A second window keeps the one style.
    QStyle* style = QApplication::style();
    // Has its own session and dialogs but the same folder. It is declared before second, so it
    // outlives the window that uses it.
    testing_support::WindowSetting other;
    TForm1 second(other.session, other.dialogs, program_paths_in(folder_.path().toStdString()));
    // The same pointer as before: a further window must not install another style over the first
    // one.
    EXPECT_EQ(QApplication::style(), style);
}

TEST(LanguageDialog, ButtonsChooseAndClosingMeansEnglish) {
    TSprachauswahl dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Sprachauswahl"));
    EXPECT_EQ(dialog.size(), QSize(283, 104));
    // Without this flag the dialog doesn't ask for a close button in its title bar, which steers
    // the user to one of the two buttons.
    EXPECT_FALSE(dialog.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_EQ(dialog.Label1->pos(), QPoint(48, 16));
    EXPECT_EQ(dialog.Label1->text(), QStringLiteral("Please choose your language."));
    EXPECT_EQ(dialog.Label2->pos(), QPoint(32, 40));
    EXPECT_EQ(dialog.Label2->text(), QStringLiteral("Bitte wählen Sie Ihre Sprache aus."));
    EXPECT_EQ(dialog.Button1->geometry(), QRect(16, 72, 113, 25));
    EXPECT_EQ(dialog.Button1->text(), QStringLiteral("Deutsch"));
    EXPECT_EQ(dialog.Button2->geometry(), QRect(152, 72, 113, 25));
    EXPECT_EQ(dialog.Button2->text(), QStringLiteral("English"));
    // Read before any click, so this is the answer that remains when the dialog is left without a
    // choice.
    EXPECT_EQ(dialog.language(), Language::English);

    dialog.Button1->click();
    EXPECT_EQ(dialog.language(), Language::German);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // The dialog has already been accepted, yet a later click still replaces the choice: the last
    // button pressed counts.
    dialog.Button2->click();
    EXPECT_EQ(dialog.language(), Language::English);
}

TEST(LanguageDialog, TheHourglassLastsUntilTheDialogShows) {
    // Needs a clean start: a cursor left over from an earlier test would make the checks below
    // meaningless.
    ASSERT_EQ(QApplication::overrideCursor(), nullptr);
    {
        TSprachauswahl dialog;
        // The constructor alone puts up the hourglass; show() takes it away again.
        ASSERT_NE(QApplication::overrideCursor(), nullptr);
        EXPECT_TRUE(is_start_up_hourglass(QApplication::overrideCursor()));
        dialog.show();
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
    { TSprachauswahl never_shown; }
    // A dialog that is never shown has to remove the hourglass when it is destroyed. Override
    // cursors are stacked for the whole application, so one left behind would stay over every
    // window.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(InfoDialog, PictureButtonPanelAndOkAcrossTheWidth) {
    TINFO info;
    EXPECT_EQ(info.windowTitle(), QStringLiteral("Programm INFO"));
    // Made with the German texts, before any language is applied.
    EXPECT_EQ(info.Label2->text(), QStringLiteral("Überarbeitet am:"));
    EXPECT_EQ(info.iVersion->text(), QStringLiteral("4.30"));
    EXPECT_EQ(info.Label5->text(), QStringLiteral("Im Hauptfenster öffnet \"F1\" die Hilfe."));
    EXPECT_EQ(info.SpeedButton1->size(), QSize(97, 93));
    // Equal margins left and right: at x = 10 in a dialog 300 wide, the button has to be 280 wide.
    EXPECT_EQ(info.okbutton->width(), info.width() - 2 * info.okbutton->x());
    EXPECT_EQ(info.okbutton->text(), QStringLiteral("OK"));
    EXPECT_FALSE(info.SpeedButton1->geometry().intersects(info.Panel1->geometry()));
    for (QLabel* label : info.Panel1->findChildren<QLabel*>()) {
        // A label's geometry is given relative to its parent, so it is compared with the panel's
        // rect(), which starts at 0,0, and not with the panel's geometry().
        EXPECT_TRUE(info.Panel1->rect().contains(label->geometry()))
            << label->objectName().toStdString();
    }
    info.okbutton->click();
    EXPECT_EQ(info.result(), QDialog::Accepted);
}

// The texts of a message box's buttons, without their access-key marks.
QStringList button_texts(QMessageBox::StandardButtons buttons) {
    // The box is never shown; its buttons get their texts when they are made. A new box is needed
    // for each call, so that the texts reflect the catalogues loaded at that moment.
    QMessageBox box(QMessageBox::Question, QStringLiteral("MONOPX"), QStringLiteral("?"), buttons);
    QStringList texts;
    // The result follows this order, whatever order the platform gives the buttons on screen.
    for (QMessageBox::StandardButton b :
         {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel, QMessageBox::Ok}) {
        // button() gives nullptr for a button the box doesn't have, so asking for Yes and No
        // yields exactly two texts.
        if (QAbstractButton* button = box.button(b)) {
            texts << button->text().remove(QLatin1Char('&'));
        }
    }
    return texts;
}

TEST_F(LanguageWindowTest, QtsOwnButtonsAndDialogsSpeakTheWindowsLanguage) {
    EXPECT_EQ(button_texts(QMessageBox::Yes | QMessageBox::No),
              (QStringList{QStringLiteral("Ja"), QStringLiteral("Nein")}));
    EXPECT_EQ(button_texts(QMessageBox::Cancel | QMessageBox::Ok),
              (QStringList{QStringLiteral("Abbrechen"), QStringLiteral("OK")}));
    // Asks for the text directly by Qt's context and source text, with no dialog opened. If no
    // catalogue has the text, translate returns the source unchanged, which is what the English
    // check further down expects.
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:"), QStringLiteral("Suchen in:"));
    EXPECT_EQ(QCoreApplication::translate("QFontDialog", "Select Font"),
              QStringLiteral("Schriftart auswählen"));

    form_->WhleSprache1Click();
    ASSERT_EQ(form_->language(), Language::English);
    EXPECT_EQ(button_texts(QMessageBox::Yes | QMessageBox::No),
              (QStringList{QStringLiteral("Yes"), QStringLiteral("No")}));
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:"), QStringLiteral("Look in:"));

    // Going back must load the German catalogues again after English has switched them off.
    form_->WhleSprache1Click();
    EXPECT_EQ(button_texts(QMessageBox::Yes | QMessageBox::No),
              (QStringList{QStringLiteral("Ja"), QStringLiteral("Nein")}))
        << "switching back brings German back, once";
}

TEST(QtTranslations, AFolderWithoutCataloguesLeavesQtsTextsEnglish) {
    // Whatever window came before, the application's own catalogues are off here.
    QtTranslations::for_application().use(Language::English);
    QTemporaryDir empty;
    ASSERT_TRUE(empty.isValid());
    {
        QtTranslations translations(empty.path());
        // Returns false when German is wanted but the folder holds no catalogue; the buttons then
        // keep Qt's built-in English.
        EXPECT_FALSE(translations.use(Language::German));
        EXPECT_EQ(button_texts(QMessageBox::Yes | QMessageBox::No),
                  (QStringList{QStringLiteral("Yes"), QStringLiteral("No")}));
        // English needs no catalogue, as it is the language of Qt's own source texts, so it
        // succeeds even in an empty folder.
        EXPECT_TRUE(translations.use(Language::English));
    }
    {
        QtTranslations translations(QLibraryInfo::path(QLibraryInfo::TranslationsPath));
        ASSERT_TRUE(translations.use(Language::German)) << "qt6-translations-l10n installed?";
        // Asking again for the language already in use also counts as success.
        EXPECT_TRUE(translations.use(Language::German));
        EXPECT_EQ(button_texts(QMessageBox::No), QStringList{QStringLiteral("Nein")});
    }
    // Stands after the block on purpose: the object has been destroyed by now and must have taken
    // its catalogues out of the application, or German would leak into later tests.
    EXPECT_EQ(button_texts(QMessageBox::No), QStringList{QStringLiteral("No")})
        << "the catalogues go with the object";
}

TEST(InfoDialog, EveryLineIsWhollyShownInBothLanguages) {
    for (Language language : {Language::German, Language::English}) {
        TINFO info;
        for (const NamedText& label : language_texts(language).info_labels) {
            // A TINFO made on its own has German labels, so the texts of the language under test
            // are put in by hand. The name must exist in the dialog, as the result is used without
            // a check.
            info.findChild<QLabel*>(QString::fromStdString(label.name))
                ->setText(ui_text(label.text));
        }
        // Shown before measuring, so that layout and style are applied when sizes are read.
        info.show();
        // The panel's area without its frame, so a label that touches the frame fails too.
        const QRect inside = info.Panel1->contentsRect();
        for (QLabel* label : info.Panel1->findChildren<QLabel*>()) {
            const std::string what = label->objectName().toStdString() + " in " +
                                     std::string(language_setting(language));
            EXPECT_FALSE(label->text().isEmpty()) << what;
            EXPECT_TRUE(inside.contains(label->geometry())) << what;
            // A wrapped label has a fixed width and needs enough height for its lines at that
            // width. One that doesn't wrap must fit its text in both directions, or the end would
            // be cut off.
            if (label->wordWrap()) {
                EXPECT_LE(label->heightForWidth(label->width()), label->height()) << what;
            } else {
                EXPECT_LE(label->sizeHint().width(), label->width()) << what;
                EXPECT_LE(label->sizeHint().height(), label->height()) << what;
            }
            for (QLabel* other : info.Panel1->findChildren<QLabel*>()) {
                // A label always intersects itself and is therefore left out.
                EXPECT_TRUE(other == label || !other->geometry().intersects(label->geometry()))
                    << what << " overlaps " << other->objectName().toStdString();
            }
        }
        EXPECT_TRUE(info.rect().contains(info.Panel1->geometry()));
        EXPECT_TRUE(info.rect().contains(info.okbutton->geometry()));
        // bottom() is the last row inside the panel: with y = 10 and a height of 100 it is 109, so
        // the button may start at 110 at the earliest.
        EXPECT_GT(info.okbutton->y(), info.Panel1->geometry().bottom());
        EXPECT_EQ(info.okbutton->width(), info.width() - 2 * info.okbutton->x());
        // Closes the dialog before the next language opens its own.
        info.okbutton->click();
    }
}

}  // namespace
}  // namespace monopx
