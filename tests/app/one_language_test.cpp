// One language at a time: every text the English window shows (its controls, hints, menus,
// dialog titles, file dialogs' titles and filters, INFO, the print preview and its errors, the
// help viewer) holds no word that only the German texts use, and the German window none that
// only the English texts use.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPoint>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <memory>

#include "app/dialogs/info_dialog.h"
#include "app/form1.h"
#include "app/help/help_viewer.h"
#include "app/language/language_texts.h"
#include "app/language/qt_translations.h"
#include "app/language/ui_text.h"
#include "imaging/qt/import_preview_texts.h"
#include "messages/window_texts.h"
#include "printing/qt/druckvorschau.h"
#include "support/recording_dialogs.h"

namespace monopx {
namespace {

// Words both windows show on purpose: the program's name and the name of the calculator's
// font. File names never stand in the tables, so they need no entry.
const QSet<QString> kInBothLanguages = {QStringLiteral("monopx"), QStringLiteral("hp48"),
                                        QStringLiteral("font")};

// German words the English window once showed, looked for also when a table row would carry
// them in its English column.
const QSet<QString> kOnceInTheEnglishWindow = {
    QStringLiteral("datei"),     QStringLiteral("schließen"),     QStringLiteral("öffnen"),
    QStringLiteral("speichern"), QStringLiteral("unter"),         QStringLiteral("grafik"),
    QStringLiteral("binär"),     QStringLiteral("druckvorschau"), QStringLiteral("breite"),
    QStringLiteral("höhe"),      QStringLiteral("abbruch"),       QStringLiteral("drucken"),
    QStringLiteral("drucker"),   QStringLiteral("einrichten"),    QStringLiteral("bild"),
    QStringLiteral("programm"),  QStringLiteral("müssen"),        QStringLiteral("größer"),
    QStringLiteral("fläche"),    QStringLiteral("zurück"),        QStringLiteral("vorwärts")};

// The German key names; the English hints keep their own words ("Strg-key"), the menus name
// the keys in English.
const QSet<QString> kGermanKeyNames = {QStringLiteral("strg"), QStringLiteral("entf"),
                                       QStringLiteral("einfg"), QStringLiteral("umsch"),
                                       QStringLiteral("rück")};

QStringList words_of(const QString& text) {
    static const QRegularExpression word(QStringLiteral("[\\p{L}][\\p{L}0-9]*"));
    QStringList words;
    auto it = word.globalMatch(QString(text).remove(QLatin1Char('&')));
    while (it.hasNext()) {
        words << it.next().captured().toLower();
    }
    return words;
}

// The words the window in `shown` must not show.
QSet<QString> foreign_words(Language shown);

// Every word of the texts of one language: the window's table, the window texts and the
// import preview's texts.
QSet<QString> vocabulary(Language language) {
    QStringList texts;
    const LanguageTexts& t = language_texts(language);
    const TextSlots& s = t.text_slots;
    for (const std::string* slot :
         {&s.msg_save_question, &s.msg_hint_help, &s.txt_origin, &s.txt_position, &s.txt_hide_hints,
          &s.msg_clipboard_empty, &s.msg_mark_first, &s.txt_mark_size, &t.palette_title,
          &t.palette_cell_hint, &t.palette_empty_hint, &t.msg_setting_not_stored}) {
        texts << ui_text(*slot);
    }
    for (const auto* list : {&t.hints, &t.captions, &t.menu_captions, &t.info_labels}) {
        for (const NamedText& named : *list) {
            texts << ui_text(named.text);
        }
    }
    for (const std::string& line : t.texthint_lines) {
        texts << ui_text(line);
    }
    // The rows after the key names belong to the language dialog, which shows both
    // languages at once: they are no words of one language.
    for (int k = 0; k <= static_cast<int>(WindowText::KeyBackspace); ++k) {
        texts << ui_text(words(static_cast<WindowText>(k), language));
    }
    for (const PrintLayoutProblem problem :
         {PrintLayoutProblem::EmptySize, PrintLayoutProblem::NoPrintableArea}) {
        texts << ui_text(words(problem, language));
    }
    const ImportPreviewTexts p = import_preview_texts(language == Language::English);
    texts << p.title << p.method << p.threshold << p.fit << p.horizontal << p.vertical
          << p.brightness << p.contrast << p.gamma << p.invert << p.levels << p.keep_lines
          << p.linear_light << p.reset << p.ok << p.cancel;
    for (const QString& m : p.methods) {
        texts << m;
    }
    for (const QString& f : p.fits) {
        texts << f;
    }
    QSet<QString> all;
    for (const QString& text : texts) {
        for (const QString& w : words_of(text)) {
            all.insert(w);
        }
    }
    return all;
}

QSet<QString> foreign_words(Language shown) {
    const Language other = shown == Language::German ? Language::English : Language::German;
    QSet<QString> foreign = vocabulary(other) - vocabulary(shown);
    if (shown == Language::English) {
        foreign += kOnceInTheEnglishWindow;
    }
    return foreign - kInBothLanguages;
}

class OneLanguageTest : public ::testing::TestWithParam<Language> {
  protected:
    void SetUp() override {
        ASSERT_TRUE(folder_.isValid());
        QFile file(folder_.filePath(QStringLiteral("MONOPX.ini")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(GetParam() == Language::German
                       ? "[GRUNDEINSTELLUNGEN]\r\nSprache=DEUTSCH\r\nHinweise=EIN\r\n"
                       : "[GRUNDEINSTELLUNGEN]\r\nSprache=ENGLISH\r\nHinweise=EIN\r\n");
        file.close();
        form_ = std::make_unique<TForm1>(setting_.session, setting_.dialogs,
                                         program_paths_in(folder_.path().toStdString()));
        form_->create_print_preview();
    }
    void TearDown() override { QtTranslations::for_application().use(Language::English); }

    // Each text the window shows, with where it stands.
    std::vector<std::pair<QString, QString>> shown_texts() {
        std::vector<std::pair<QString, QString>> texts;
        // The window's own dialogs come up first, so that what they show stands among the
        // window's children: INFO, the print preview with the two prints it refuses, and the
        // help viewer.
        form_->ui().Info1->trigger();
        EXPECT_EQ(setting_.dialogs.infos_shown.size(), 1u);
        setting_.dialogs.print_preview_visits.push_back([](TForm_Druckvorschau& preview) {
            preview.printer().setOutputFormat(QPrinter::PdfFormat);
            preview.printer().setOutputFileName(QString());
            preview.BitBtn3->click();  // no printer
            const QString width = preview.breite->text();
            preview.breite->setText(QStringLiteral("0 mm"));
            preview.BitBtn3->click();  // nothing to lay out
            preview.breite->setText(width);
        });
        form_->ui().Print1->trigger();
        const std::vector<QString>& refused = setting_.dialogs.printing.print_errors;
        EXPECT_EQ(refused.size(), 2u);
        for (const QString& error : refused) {
            texts.emplace_back(QStringLiteral("print error"), error);
        }
        form_->show_help_contents();
        EXPECT_NE(form_->findChild<HelpViewer*>(), nullptr);
        texts.emplace_back(QStringLiteral("caption"), form_->windowTitle());
        for (QWidget* w : form_->findChildren<QWidget*>()) {
            const QString where = w->window()->objectName() + '/' + w->objectName();
            texts.emplace_back(where + "/tip", w->toolTip());
            if (w->isWindow()) {
                texts.emplace_back(where + "/title", w->windowTitle());
            }
            if (auto* label = qobject_cast<QLabel*>(w)) {
                texts.emplace_back(where, label->text());
            } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
                texts.emplace_back(where, button->text());
            } else if (auto* memo = qobject_cast<QPlainTextEdit*>(w)) {
                texts.emplace_back(where, memo->toPlainText());
            } else if (auto* menu = qobject_cast<QMenu*>(w)) {
                texts.emplace_back(where, menu->title());
            }
        }
        for (QAction* a : form_->findChildren<QAction*>()) {
            texts.emplace_back(QStringLiteral("menu/") + a->objectName(), a->text());
        }
        // The file dialogs, each cancelled.
        for (int k = 0; k < 5; ++k) {
            setting_.dialogs.names.push_back(std::nullopt);
        }
        form_->Open1Click(form_->ui().Open1);
        form_->Open1Click(form_->ui().ImportierenBMP1);
        form_->Saveas1Click();
        form_->SpeichernalsHPGrafik1Click();
        form_->ImportierenVorschau1Click();
        EXPECT_EQ(setting_.dialogs.dialogs.size(), 5u);
        for (const FileDialogOptions& dialog : setting_.dialogs.dialogs) {
            texts.emplace_back(QStringLiteral("file dialog"), dialog.title);
            for (const QString& filter : dialog.filters) {
                texts.emplace_back(dialog.title + " filter", filter);
            }
        }
        return texts;
    }

    QTemporaryDir folder_;
    testing_support::WindowSetting setting_;
    // Every text the window shows has no word that only the other language uses (and, in the
    // English menus, no German key name).
    void expect_no_foreign_word() {
        const QSet<QString> foreign = foreign_words(GetParam());
        ASSERT_FALSE(foreign.isEmpty());
        for (const auto& [where, text] : shown_texts()) {
            const bool english_menu =
                GetParam() == Language::English && where.startsWith(QStringLiteral("menu/"));
            for (const QString& word : words_of(text)) {
                EXPECT_FALSE(foreign.contains(word) ||
                             (english_menu && kGermanKeyNames.contains(word)))
                    << where.toStdString() << ": \"" << text.toStdString() << "\" has \""
                    << word.toStdString() << "\"";
            }
        }
    }

    std::unique_ptr<TForm1> form_;
};

TEST_P(OneLanguageTest, NoWordOfTheOtherLanguageAnywhere) {
    ASSERT_EQ(form_->language(), GetParam());
    expect_no_foreign_word();
}

TEST_P(OneLanguageTest, TheSwitchLeavesNoWordOfTheOldLanguage) {
    // Switched twice: the window is back in its language, everything set anew.
    form_->WhleSprache1Click();
    form_->WhleSprache1Click();
    ASSERT_EQ(form_->language(), GetParam());
    expect_no_foreign_word();
}

// Within each menu, every item's access key is its own, in both languages.
TEST_P(OneLanguageTest, EveryMenuItemHasItsOwnAccessKey) {
    for (QMenu* menu : form_->menuBar()->findChildren<QMenu*>()) {
        QSet<QChar> keys;
        for (QAction* item : menu->actions()) {
            const QString caption = item->text().section(QLatin1Char('\t'), 0, 0);
            const qsizetype amp = caption.indexOf(QLatin1Char('&'));
            if (amp < 0 || amp + 1 >= caption.size()) {
                continue;
            }
            const QChar key = caption.at(amp + 1).toLower();
            EXPECT_FALSE(keys.contains(key))
                << menu->objectName().toStdString() << ": " << caption.toStdString();
            keys.insert(key);
        }
    }
}

// With MONOPX_SCREENSHOT_DIR set, pictures of the window, its print preview and its file
// dialog in the language (for the documentation); without it nothing is written.
TEST_P(OneLanguageTest, ScreenshotsForTheDocumentation) {
    const QString dir = qEnvironmentVariable("MONOPX_SCREENSHOT_DIR");
    if (dir.isEmpty()) {
        GTEST_SKIP() << "MONOPX_SCREENSHOT_DIR is not set: no pictures are written";
    }
    QDir().mkpath(dir);
    const QString suffix =
        GetParam() == Language::German ? QStringLiteral("german") : QStringLiteral("english");
    const auto keep = [&](QWidget* window, const QString& name) {
        window->show();
        QApplication::processEvents();
        const QString file = QStringLiteral("%1/%2_%3.png").arg(dir, name, suffix);
        EXPECT_TRUE(window->grab().save(file)) << file.toStdString();
        window->hide();
    };
    keep(form_.get(), QStringLiteral("main_window"));
    keep(form_->ui().Panel6, QStringLiteral("gallery"));
    keep(form_->ui().Form_Druckvorschau, QStringLiteral("print_preview"));
    form_->ui().Edit1->popup(form_->mapToGlobal(QPoint(0, 0)));
    QApplication::processEvents();
    keep(form_->ui().Edit1, QStringLiteral("edit_menu"));
    // Qt's own file dialog with the window's title and filters.
    setting_.dialogs.names.push_back(std::nullopt);
    form_->Open1Click(form_->ui().Open1);
    ASSERT_EQ(setting_.dialogs.dialogs.size(), 1u);
    const FileDialogOptions& options = setting_.dialogs.dialogs[0];
    QFileDialog dialog(nullptr, options.title, folder_.path());
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setNameFilters(options.filters);
    dialog.resize(600, 400);
    keep(&dialog, QStringLiteral("open_dialog"));
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, OneLanguageTest,
                         ::testing::Values(Language::German, Language::English),
                         [](const auto& info) {
                             return info.param == Language::German ? "German" : "English";
                         });

}  // namespace
}  // namespace monopx
