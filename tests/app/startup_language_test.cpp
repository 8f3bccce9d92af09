// The language at start-up: the settings file created on the first run, the language dialog
// on the first run only, the choice stored, and the hints setting.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <filesystem>
#include <memory>

#include "app/dialogs/sprachauswahl.h"
#include "app/form1.h"
#include "app/hint_style.h"
#include "app/language/start_language.h"
#include "app/settings/settings_file.h"
#include "app/splash/intro.h"
#include "platform/qt/busy_cursor.h"
#include "support/recording_dialogs.h"

namespace monopx {
namespace {

// Answers the language dialog when it comes up: clicks a button, or closes it when
// `button` is empty. Counts how often it came up.
class DialogAnswer {
  public:
    // The timer starts here and ticks every 5 ms inside whatever event loop is running, including
    // the dialog's own modal one. So the object has to exist before the form is built: TForm1's
    // constructor does not return until the dialog is answered. The lambda's connection ends with
    // timer_, a member, and so never outlives `this`.
    explicit DialogAnswer(const char* button) : button_(button) {
        QObject::connect(&timer_, &QTimer::timeout, [this] { answer(); });
        timer_.start(5);
    }
    int shown() const { return shown_; }
    // The application's cursor while the dialog waited for the answer.
    Qt::CursorShape cursor_while_shown() const { return cursor_while_shown_; }

  private:
    // A tick that finds no active TSprachauswahl does nothing, and the timer runs on. One object
    // therefore answers and counts every later dialog as well.
    void answer() {
        auto* dialog = qobject_cast<TSprachauswahl*>(QApplication::activeModalWidget());
        if (dialog == nullptr) {
            return;
        }
        ++shown_;
        // Read before the dialog is answered, since closing it may change the cursor. No override
        // cursor counts as the arrow.
        const QCursor* cursor = QApplication::overrideCursor();
        cursor_while_shown_ = cursor == nullptr ? Qt::ArrowCursor : cursor->shape();
        if (button_ == nullptr) {
            dialog->reject();
        } else {
            dialog->findChild<QPushButton*>(QString::fromLatin1(button_))->click();
        }
    }

    // The pointer is kept, not the text, so the string must outlive this object; the tests pass
    // literals. Null selects reject().
    const char* button_;
    QTimer timer_;
    int shown_ = 0;
    // Starts at a shape other than the arrow, so a test expecting the arrow fails if no dialog was
    // ever answered.
    Qt::CursorShape cursor_while_shown_ = Qt::BlankCursor;
};

// GoogleTest builds a new fixture for each test, so each one starts in its own empty folder,
// without a settings file unless it writes one. The folder is removed with the fixture.
class StartupLanguageTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(folder_.isValid()); }

    ProgramPaths paths() const { return program_paths_in(folder_.path().toStdString()); }
    QString path(const char* name = "MONOPX.ini") const {
        return folder_.filePath(QString::fromLatin1(name));
    }
    // WriteOnly truncates, so the bytes replace the whole file, and without the Text flag each
    // \r\n is stored as given. The file is closed on return, before the program reads it.
    void write_settings(const QByteArray& bytes, const char* name = "MONOPX.ini") {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // A missing file and an empty one both read as an empty array; a test about existence has to
    // use QFile::exists.
    QByteArray settings(const char* name = "MONOPX.ini") const {
        QFile file(path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir folder_;
};

TEST_F(StartupLanguageTest, FirstRunAsksOnceAndStoresTheChoice) {
    // Lives through both runs, so its count covers them together: 1 after the first and still 1
    // after the second.
    DialogAnswer answer("Button1");
    {
        testing_support::WindowSetting first_setting;
        TForm1 first(first_setting.session, first_setting.dialogs, paths());
        EXPECT_EQ(answer.shown(), 1);
        EXPECT_EQ(first.language(), Language::German);
        EXPECT_EQ(first.windowTitle(), QStringLiteral("HP48-Grafikerstellung"));
        EXPECT_EQ(first.help_file(), path("MONOPXD.HLP"));
        EXPECT_TRUE(first.ui().hint_switch->hints_shown());
    }
    EXPECT_EQ(settings(), "[GRUNDEINSTELLUNGEN]\r\nSprache=DEUTSCH\r\nHinweise=EIN\r\n");

    testing_support::WindowSetting second_setting;
    TForm1 second(second_setting.session, second_setting.dialogs, paths());
    // Gives a dialog that was merely queued the chance to come up and be counted before the check.
    QApplication::processEvents();
    EXPECT_EQ(answer.shown(), 1) << "the dialog came up on the second run";
    EXPECT_EQ(second.language(), Language::German);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(StartupLanguageTest, TheDialogWaitsWithTheArrowOverTheSplash) {
    auto splash = std::make_unique<TIntro>();
    splash->show_in_front();
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    DialogAnswer answer("Button2");
    testing_support::WindowSetting form_setting;
    TForm1 form(form_setting.session, form_setting.dialogs, paths());
    splash.reset();
    ASSERT_EQ(answer.shown(), 1);
    EXPECT_EQ(answer.cursor_while_shown(), Qt::ArrowCursor)
        << "neither the splash's nor the dialog's hourglass may stay while the user chooses";
    EXPECT_EQ(form.language(), Language::English);
    // The splash's activation behind a waiting dialog brings no hourglass back.
    splash = std::make_unique<TIntro>();
    splash->show_in_front();
    TSprachauswahl dialog;
    // The shot fires once exec() runs the event loop, so FormActivate is called while the dialog
    // is already waiting. Button1Click then lets exec() return.
    QTimer::singleShot(0, &dialog, [&] {
        splash->FormActivate();
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        dialog.Button1Click();
    });
    dialog.exec();
    splash.reset();
    // The hourglass outlives the splash, so it is cleared here to keep it out of the tests that
    // follow.
    restore_normal_cursor();
}

TEST_F(StartupLanguageTest, ClosingTheDialogWithoutAButtonMeansEnglish) {
    DialogAnswer answer(nullptr);
    testing_support::WindowSetting form_setting;
    TForm1 form(form_setting.session, form_setting.dialogs, paths());
    EXPECT_EQ(answer.shown(), 1);
    EXPECT_EQ(form.language(), Language::English);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("HP48-Graphic"));
    EXPECT_EQ(form.help_file(), path("MONOPXE.HLP"));
    // Closing the dialog is stored like a real choice: the file now says ENGLISH, and the next
    // start does not ask.
    EXPECT_EQ(settings(), "[GRUNDEINSTELLUNGEN]\r\nSprache=ENGLISH\r\nHinweise=EIN\r\n");
}

TEST_F(StartupLanguageTest, SettingsValuesDecideWhetherToAsk) {
    // The first line containing the key decides, even within a longer word: Sprachen=ENGLISH ahead
    // of Sprache=DEUTSCH gives English. Case matters in the value but not in the key, so
    // sprache=deutsch is asked about, yet the write still finds that line and keeps its lower-case
    // key.
    const struct {
        const char* contents;
        bool asked;
        Language language;
        const char* after;  // the file after the start-up
    } cases[] = {
        {"Sprache=DEUTSCH\r\n", false, Language::German, "Sprache=DEUTSCH\r\n"},
        {"Sprache=ENGLISH\r\n", false, Language::English, "Sprache=ENGLISH\r\n"},
        {"Sprache=KEINE\r\n", true, Language::German, "Sprache=DEUTSCH\r\n"},
        {"Sprache = DEUTSCH\r\n", false, Language::German, "Sprache = DEUTSCH\r\n"},
        {"Sprache DEUTSCH\r\n", false, Language::German, "Sprache DEUTSCH\r\n"},
        {"Sprachen=ENGLISH\r\nSprache=DEUTSCH\r\n", false, Language::English,
         "Sprachen=ENGLISH\r\nSprache=DEUTSCH\r\n"},
        // Lower case names no language: asked, and the correct value replaces it.
        {"sprache=deutsch\r\n", true, Language::German, "sprache=DEUTSCH\r\n"},
        // A bare key reads as itself; the write leaves the bare value, which no longer
        // holds the key, so the next start asks again.
        {"Sprache\r\n", true, Language::German, "DEUTSCH\r\n"},
        {"DEUTSCH\r\n", true, Language::German, "DEUTSCH\r\n"},
        // No key at all: asked, and nothing can be stored.
        {"Hinweise=AUS\r\n", true, Language::German, "Hinweise=AUS\r\n"},
        {"", true, Language::German, ""},
    };
    // Made before any case is written and shared by all of them, so each start has to read the
    // file afresh.
    const SettingsFile file(folder_.path().toStdString());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.contents);
        write_settings(c.contents);
        int asked = 0;
        // Takes the dialog's place and always answers German; an English result can therefore come
        // from the file alone.
        const LanguageStart start = start_language(file, [&] {
            ++asked;
            return Language::German;
        });
        EXPECT_EQ(start.asked, c.asked);
        // start.asked is what the function reports, while this counter is what it did; a second
        // question would show up here.
        EXPECT_EQ(asked, c.asked ? 1 : 0);
        EXPECT_EQ(start.language, c.language);
        // Holds even where no line has the key: the choice is dropped without an error and the
        // file stays as it was.
        EXPECT_FALSE(start.write_error.has_value());
        EXPECT_EQ(settings(), c.after);
    }
}

TEST_F(StartupLanguageTest, HintsSettingAtStart) {
    const struct {
        const char* hints_line;
        bool hidden;
    } cases[] = {
        {"Hinweise=AUS\r\n", true},
        {"Hinweise = AUS\r\n", true},
        {"Hinweise=EIN\r\n", false},
        {"Hinweise=aus\r\n", false},
        {"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hints_line);
        // The language line keeps the start from asking, as no DialogAnswer stands by in this
        // test.
        write_settings(QByteArray("Sprache=ENGLISH\r\n") + c.hints_line);
        testing_support::WindowSetting form_setting;
        TForm1 form(form_setting.session, form_setting.dialogs, paths());
        // The menu item says "hide", so its check mark is the inverse of hints_shown().
        // Hinweise=AUS gives checked and not shown; aus in lower case, or no line at all, leaves
        // the hints on.
        EXPECT_EQ(form.ui().GelbeHinweiseausblenden1->isChecked(), c.hidden);
        EXPECT_EQ(form.ui().hint_switch->hints_shown(), !c.hidden);
        EXPECT_EQ(form.ui().GelbeHinweiseausblenden1->text(), QStringLiteral("Hide yellow hints"));
    }
}

TEST_F(StartupLanguageTest, AFileUnderAnotherSpellingIsUsedAndNotCreatedAgain) {
    write_settings("[GRUNDEINSTELLUNGEN]\r\nSprache=ENGLISH\r\nHinweise=AUS\r\n", "monopx.INI");
    testing_support::WindowSetting form_setting;
    TForm1 form(form_setting.session, form_setting.dialogs, paths());
    EXPECT_EQ(form.language(), Language::English);
    EXPECT_TRUE(form.ui().GelbeHinweiseausblenden1->isChecked());
    EXPECT_FALSE(QFile::exists(path("MONOPX.ini")));

    // From English the click switches to German and stores it in the file found under the other
    // spelling, leaving the hints line alone.
    form.WhleSprache1Click();
    // Shows the text of any warning first, so a failed store explains the mismatch below.
    for (const QString& message : form_setting.dialogs.warnings) {
        ADD_FAILURE() << message.toStdString();
    }
    EXPECT_EQ(settings("monopx.INI"),
              "[GRUNDEINSTELLUNGEN]\r\nSprache=DEUTSCH\r\nHinweise=AUS\r\n");
}

TEST_F(StartupLanguageTest, AChoiceThatCannotBeStoredStillHoldsForTheRun) {
    write_settings("Sprache=ENGLISH\r\n");
    testing_support::WindowSetting form_setting;
    TForm1 form(form_setting.session, form_setting.dialogs, paths());
    // Replaced after the form has started with ENGLISH, so KEINE is first seen by the explicit
    // start_settings() below. The write has to come before the permission is taken away.
    write_settings("Sprache=KEINE\r\nHinweise=EIN\r\n");
    QFile(path()).setPermissions(QFile::ReadOwner);
    // A reference to the live list, so it also shows warnings added later.
    const QStringList& errors = form_setting.dialogs.warnings;
    // The answer to the coming question. The file holds KEINE, so German can come from nowhere
    // else.
    form_setting.dialogs.languages.push_back(Language::German);

    form.start_settings();
    // Brings the window's texts into line with the language start_settings() has just chosen; the
    // title check depends on it.
    form.apply_current_language();
    EXPECT_EQ(form.language(), Language::German);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("HP48-Grafikerstellung"));
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains(QStringLiteral("nicht gespeichert"))) << errors[0].toStdString();
    // Write permission returns before the fixture removes the folder, because some systems refuse
    // to delete a read-only file.
    QFile(path()).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_EQ(settings(), "Sprache=KEINE\r\nHinweise=EIN\r\n");
}

}  // namespace
}  // namespace monopx
