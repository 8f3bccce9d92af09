// On a screen of 640 x 480 every window of the program stands inside the available area with
// every button on the screen: the main window, INFO, the language dialog, the print preview,
// the help viewer and the import preview.
//
// The offscreen platform's screen is chosen when the application starts, so on any other
// screen the test runs itself again in a process whose screen is 640 x 480.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <memory>

#include "app/dialogs/info_dialog.h"
#include "app/dialogs/sprachauswahl.h"
#include "app/form1.h"
#include "app/help/help_viewer.h"
#include "imaging/qt/import_preview_dialog.h"
#include "imaging/qt/import_preview_texts.h"
#include "printing/qt/druckvorschau.h"
#include "support/recording_dialogs.h"

namespace monopx {
namespace {

// Shows the program's windows one by one and measures them against the available area of a small
// screen. The test first compares the primary screen with these two numbers: on a match it checks
// the windows in this process, otherwise it writes the numbers into a screen description and
// starts its own executable with it. That second run is judged by its exit code and output.
// expect_on_screen leaves each window hidden again, so keep_screenshot has to show it once more
// for its picture.
constexpr int kWidth = 640;
constexpr int kHeight = 480;

// With MONOPX_SCREENSHOT_DIR set, the picture of `window` as `name` there (for the
// documentation).
void keep_screenshot(QWidget* window, const char* name) {
    const QString dir = qEnvironmentVariable("MONOPX_SCREENSHOT_DIR");
    if (!dir.isEmpty()) {
        QDir().mkpath(dir);
        window->show();
        QApplication::processEvents();
        EXPECT_TRUE(window->grab().save(dir + '/' + QString::fromLatin1(name)));
        window->hide();
    }
}

// Shows `window`, then checks that it and each of its buttons stand inside `room`.
void expect_on_screen(QWidget* window, const QRect& room, const char* what) {
    window->show();
    QApplication::processEvents();
    // The frame counts too, so a title bar above the area fails even when the contents fit.
    const QRect frame = window->frameGeometry();
    EXPECT_TRUE(room.contains(frame)) << what << " at " << frame.x() << "," << frame.y() << " "
                                      << frame.width() << " x " << frame.height();
    // A window squeezed below what its contents need could still pass the check above; this
    // catches it for the width.
    EXPECT_LE(window->minimumSizeHint().width(), room.width()) << what;
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        if (!button->isVisibleTo(window)) {
            continue;
        }
        // Button positions are relative to their parent, while `room` is in screen coordinates. On
        // an area starting at 0 and 640 wide, a button 80 wide fits at x = 560, covering 560 to
        // 639, but not at 561.
        const QRect place(button->mapToGlobal(QPoint(0, 0)), button->size());
        EXPECT_TRUE(room.contains(place))
            << what << ": button \"" << button->text().toStdString() << "\" at " << place.x() << ","
            << place.y() << " " << place.width() << " x " << place.height();
    }
    std::printf("%s: %d x %d at %d,%d\n", what, frame.width(), frame.height(), frame.x(),
                frame.y());
    window->hide();
}

void check_every_window(const QRect& room) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QFile settings(folder.filePath(QStringLiteral("MONOPX.ini")));
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
    settings.write("[GRUNDEINSTELLUNGEN]\r\nSprache=DEUTSCH\r\nHinweise=EIN\r\n");
    // Closing writes out what is still buffered, so the file is complete before the window is
    // made.
    settings.close();
    testing_support::WindowSetting setting;
    // Declared after `setting`, so the window is destroyed before the session and dialogs it was
    // given.
    auto form = std::make_unique<TForm1>(setting.session, setting.dialogs,
                                         program_paths_in(folder.path().toStdString()));
    expect_on_screen(form.get(), room, "main window");
    expect_on_screen(form->ui().INFO, room, "INFO");
    form->create_print_preview();
    expect_on_screen(form->ui().Form_Druckvorschau, room, "print preview");
    TSprachauswahl language;
    expect_on_screen(&language, room, "language dialog");

    HelpViewer help;
    help.show_page(HelpLanguage::German, QStringLiteral("index.html"));
    expect_on_screen(&help, room, "help");
    keep_screenshot(&help, "help_at_640x480.png");

    for (const bool english : {false, true}) {
        ImportPreviewDialog preview(import_preview_texts(english), PixelSize{131, 64},
                                    ImportChoices{});
        expect_on_screen(&preview, room, english ? "import preview (English)" : "import preview");
        keep_screenshot(&preview, english ? "import_preview_at_640x480_english.png"
                                          : "import_preview_at_640x480.png");
    }
}

TEST(SmallScreen, EveryWindowFitsOnAScreenOf640By480) {
    const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
    // This ends the chain: the process started below has the small screen and takes this branch
    // instead of starting another.
    if (room.size() == QSize(kWidth, kHeight)) {
        check_every_window(room);
        return;
    }
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString config = folder.filePath(QStringLiteral("screen.json"));
    QFile file(config);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QStringLiteral("{\"screens\": [{\"name\": \"small\", \"x\": 0, \"y\": 0, "
                              "\"width\": %1, \"height\": %2, \"logicalDpi\": 96, "
                              "\"logicalBaseDpi\": 96, \"dpr\": 1}]}")
                   .arg(kWidth)
                   .arg(kHeight)
                   .toUtf8());
    file.close();
    QProcess run;
    // Copied from this process so that settings such as MONOPX_SCREENSHOT_DIR reach the second
    // run; only the platform is replaced.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"),
                       QStringLiteral("offscreen:configfile=") + config);
    run.setProcessEnvironment(environment);
    run.setProcessChannelMode(QProcess::MergedChannels);
    // The filter repeats this test's suite and name, so a renamed test needs the new name here
    // too.
    run.start(QCoreApplication::applicationFilePath(),
              {QStringLiteral("--gtest_filter=SmallScreen.EveryWindowFitsOnAScreenOf640By480")});
    ASSERT_TRUE(run.waitForFinished(120000));
    const QString output = QString::fromLocal8Bit(run.readAll());
    EXPECT_EQ(run.exitCode(), 0) << output.toStdString();
    // A filter that matches no test can also end with exit code 0, so the output must show that
    // one test ran and passed.
    EXPECT_TRUE(output.contains(QStringLiteral("[  PASSED  ] 1 test"))) << output.toStdString();
    std::printf("%s", output.toLocal8Bit().constData());
}

}  // namespace
}  // namespace monopx
