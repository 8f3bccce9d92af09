// The main window as a user meets it: the save question's flag after every kind of change,
// menu keys that reach their items in both languages, F1 from a dropped-down list, the
// canvas hint after a language switch, where the keys go after a tool button, the status
// panels' calculator coordinates and HPG size, and the boxes about a file named at start.

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QWindow>
#include <functional>
#include <memory>
#include <set>

#include "app/canvas_widget.h"
#include "app/form1.h"
#include "app/help/help_viewer.h"
#include "app/window_placement.h"
#include "edit/qt/qt_clipboard.h"
#include "files/hpg_writer.h"
#include "support/patience.h"
#include "support/program_folder.h"
#include "support/recording_dialogs.h"
#include "support/session_test_access.h"
#include "support/window_test_access.h"

namespace monopx {
namespace {

// Works the main window through its handlers, menu actions and simulated keys, then checks the
// changed flag, labels, focus and recorded dialogs. The fixture builds a TForm1 over a session, a
// clipboard and WatchingDialogs; make_form() replaces form and session together for a fresh start
// or for command-line arguments. Tests that send keys call show_active() first, because shortcuts
// and focus need an active window. Mouse positions are canvas pixels, three to a calculator pixel,
// so the 131 x 64 picture covers 393 x 192. The placement test needs no window and calls
// centred_top_left() directly.
constexpr ShiftState kLeftHeld{.left = true};

// Records, besides what RecordingDialogs keeps, the title of each warning and whether the
// window stood on the screen when an error box came up.
class WatchingDialogs : public testing_support::RecordingDialogs {
  public:
    QStringList warning_titles;
    // One entry per show_error() call, in call order, so entry 0 belongs to the first error box.
    std::vector<bool> error_over_shown_window;

    // Notes the title and passes the call on, so that what RecordingDialogs keeps is still
    // recorded.
    void warn(QWidget* parent, const QString& title, const QString& text) override {
        warning_titles << title;
        RecordingDialogs::warn(parent, title, text);
    }
    void show_error(QWidget* parent, const QString& text) override {
        // windowHandle() is null as long as the top-level window has no native window, hence the
        // null check; isExposed() tells whether it is showing on the screen. Both are read before
        // the call is passed on, at the moment the box would come up.
        const QWindow* window = parent->window()->windowHandle();
        error_over_shown_window.push_back(window != nullptr && window->isExposed());
        RecordingDialogs::show_error(parent, text);
    }
};

// clipboard_, session_ and dialogs_ are declared before form_, which is built on them, so form_ is
// destroyed first. TearDown() keeps the same order by hand.
class WindowUseTest : public ::testing::Test {
  protected:
    void SetUp() override { make_form({}); }
    void TearDown() override {
        form_.reset();
        session_.reset();
    }

    void make_form(const QStringList& arguments) {
        // Written anew for each window, so that a language switch in an earlier one does not
        // decide the language of this one.
        ASSERT_TRUE(testing_support::write_german_settings(folder_));
        // The old form has to go before session_ is assigned, because the assignment destroys the
        // session that form was built on.
        form_.reset();
        session_ = std::make_unique<EditorSession>(clipboard_);
        form_ = std::make_unique<TForm1>(*session_, dialogs_,
                                         program_paths_in(folder_.path().toStdString()), arguments);
        // The window is not shown here, so its activation step is run by hand.
        form_->FormActivate();
    }
    // Showing a window does not by itself promise that it is active, so it is made active
    // explicitly. The wait gives it time to appear before a test sends keys.
    void show_active() {
        form_->show();
        QApplication::setActiveWindow(form_.get());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form_.get()));
    }
    QString path(const char* name) const { return folder_.filePath(QString::fromUtf8(name)); }
    bool modified() const { return form_->session().document().changed(); }

    // A few black picture pixels, as a finished drawing leaves them.
    void some_black() {
        // Sets 37 pixels, x from 3 to 39, on a slope: x / 4 is an integer division, so y runs from
        // 5 at x = 3 to 14 at x = 39. The view is brought into line after the loop.
        for (int x = 3; x < 40; ++x) {
            SessionTestAccess::picture(WindowTestAccess::session(*form_))
                .leer()
                .set_pixel(x, 5 + x / 4, Colour::Black);
        }
        SessionTestAccess::picture(WindowTestAccess::session(*form_)).view_from_leer();
    }
    // Calls the mouse handlers in the order of a real drag, in canvas pixels, but without
    // ImageClick(). The text tool needs that click, so the tests that use it call the handlers
    // themselves.
    void stroke(Point from, Point to) {
        form_->FormMouseDown(MouseButton::Left, kLeftHeld, from);
        form_->FormMouseMove(kLeftHeld, to);
        form_->FormMouseUp(MouseButton::Left, kLeftHeld, to);
    }

    QTemporaryDir folder_;
    QtClipboard clipboard_;
    std::unique_ptr<EditorSession> session_;
    WatchingDialogs dialogs_;
    std::unique_ptr<TForm1> form_;
};

// --- the changed flag ---

TEST_F(WindowUseTest, EveryCompletedChangeOfThePixelsSetsTheChangedFlag) {
    struct Case {
        const char* name;
        // Takes the form as an argument because make_form() replaces it in each round; a reference
        // captured beforehand would point to a destroyed window.
        std::function<void(TForm1&)> change;
        bool changes;
    };
    const Case cases[] = {
        // No click follows a release outside the canvas.
        {"a line released outside the canvas",
         [this](TForm1&) {
             // The last canvas pixel is (392, 191), so the release at (520, 300) lies outside, and
             // the line still has to count as finished.
             stroke({100, 60}, {520, 300});
         },
         true},
        {"Invert", [](TForm1& f) { f.Invertieren1Click(); }, true},
        {"Mirror", [](TForm1& f) { f.SpiegelnClick(f.ui().Horizontalspiegel); }, true},
        {"Rotate", [](TForm1& f) { f.Drehenum90Click(f.ui().Drehenum_R); }, true},
        {"Delete", [](TForm1& f) { f.Cut1Click(); }, true},
        {"Paste",
         [](TForm1& f) {
             // Goes through the system clipboard, so Paste finds 20 x 10 black pixels as if
             // another program had copied them.
             QImage black(20, 10, QImage::Format_RGB32);
             black.fill(Qt::black);
             QGuiApplication::clipboard()->setImage(black);
             f.Paste1Click();
         },
         true},
        {"Undo", [](TForm1& f) { f.RueckaengigClick(f.ui().Rueckgaengigplus); }, true},
        {"TrueType text written with ENTER",
         [](TForm1& f) {
             // The order matters: font and tool first, then press, release and click to place the
             // text, then the contents, and ENTER to write them into the picture.
             f.ui().schriftwahlpopup->setCurrentIndex(0);
             f.SchreibeClick();
             f.FormMouseDown(MouseButton::Left, kLeftHeld, {60, 60});
             f.FormMouseUp(MouseButton::Left, kLeftHeld, {60, 60});
             f.ImageClick();
             WindowTestAccess::session(f).clear_modified();  // the click itself counts as a change
             f.ui().Schreibfeld->setText(QStringLiteral("HP"));
             f.SchreibfeldKeyDown(Qt::Key_Return, {});
         },
         true},
        // What leaves every pixel as it was does not ask to be saved.
        {"Copy", [](TForm1& f) { f.Copy1Click(); }, false},
        {"a tool chosen", [](TForm1& f) { f.zeichnenButtonClick(f.ui().KreisButton); }, false},
        {"a marking drawn",
         [](TForm1& f) {
             // With the marking tool on, the mouse is handled by the PaintBox1 handlers instead of
             // the FormMouse ones.
             f.markierenbuttonClick();
             f.PaintBox1MouseDown(MouseButton::Left, kLeftHeld, {30, 30});
             f.PaintBox1MouseMove(kLeftHeld, {90, 60});
             f.PaintBox1MouseUp(MouseButton::Left, {}, {90, 60});
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh window for each case, so that no tool, marking or undo step carries over from
        // the one before.
        make_form({});
        form_->show();
        stroke({10, 10}, {200, 100});  // something to step back from
        some_black();
        form_->refresh_canvas();
        // The stroke above has set the flag; without this the cases that expect no change would
        // fail.
        WindowTestAccess::session(*form_).clear_modified();
        // Taken after the preparing strokes, as the text that a case without a pixel change has to
        // leave alone.
        const QString size_text = form_->ui().hpg_size->text();
        c.change(*form_);
        EXPECT_EQ(modified(), c.changes);
        if (c.changes) {
            // The HPG size follows every change.
            const std::string hpg = hpg_text(scan_view(form_->picture().Image()));
            // The expected size comes from the displayed view, scanned back to calculator size and
            // written as HPG text, so a label that was not brought up to date shows.
            EXPECT_EQ(form_->ui().hpg_size->text(),
                      QStringLiteral("HPG: %1 Bytes").arg(hpg.size()));
        } else {
            EXPECT_EQ(form_->ui().hpg_size->text(), size_text);
        }
    }
}

TEST_F(WindowUseTest, OpeningSavingAndClosingClearTheChangedFlag) {
    form_->show();
    int lines = 0;
    const auto changed = [&] {
        ++lines;
        stroke({30, 10 * lines}, {150, 10 * lines + 40});
        ASSERT_TRUE(modified());
    };
    changed();
    dialogs_.names.push_back(path("bild.bmp"));
    form_->Saveas1Click();
    EXPECT_FALSE(modified()) << "Save as";

    changed();
    // No name is queued: after Save as the current file is a bitmap, and Save writes onto it
    // without asking.
    form_->Save1Click();
    EXPECT_FALSE(modified()) << "Save";

    changed();
    dialogs_.names.push_back(path("bild.hpg"));
    form_->SpeichernalsHPGrafik1Click();
    EXPECT_FALSE(modified()) << "HPG save";

    changed();
    // Opens the file the HPG save has just written. The line drawn since then is lost, but the
    // file holds the earlier ones, so black pixels are found below.
    dialogs_.names.push_back(path("bild.hpg"));
    form_->Open1Click(form_->ui().Open1);
    EXPECT_FALSE(modified()) << "Open";
    EXPECT_EQ(form_->picture().Image().count(Colour::Black) > 0, true);

    // A save that fails keeps the flag, so the question still comes.
    changed();
    dialogs_.names.push_back(path("no/folder/x.bmp"));
    form_->Saveas1Click();
    EXPECT_TRUE(modified()) << "failed Save as";

    // Closing asks, the answer No drops the picture.
    dialogs_.answers.push_back(SaveAnswer::No);
    form_->Dateischlieen1Click();
    EXPECT_FALSE(modified()) << "Close";
    // The single question is the one from Close: Open replaced a changed picture above without
    // asking.
    EXPECT_EQ(dialogs_.questions.size(), 1u);
}

// --- keys ---

// The key of the access character of a menu title: Alt and the letter after "&".
QKeySequence title_key(const QString& title) {
    return QKeySequence::mnemonic(title);
}

TEST_F(WindowUseTest, NoMenuKeyIsTheAccessKeyOfAMenuTitleInEitherLanguage) {
    // Round 0 is German; the switch at its end makes round 1 English.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "German" : "English");
        std::set<QString> title_keys;
        for (QAction* menu : form_->menuBar()->actions()) {
            if (!menu->isSeparator()) {
                // A title without an access character gives an empty key, which is caught here
                // before it gets into the set.
                const QKeySequence key = title_key(menu->menu()->title());
                ASSERT_FALSE(key.isEmpty()) << menu->menu()->title().toStdString();
                title_keys.insert(key.toString());
            }
        }
        // The set drops duplicates, so two of the five titles sharing a letter would leave 4
        // entries.
        EXPECT_EQ(title_keys.size(), 5u) << "each title its own access key";
        for (QAction* item : form_->findChildren<QAction*>()) {
            // shortcuts() also lists the additional keys of an item, not just the first. A key
            // equal to a title's Alt and letter would make the press ambiguous.
            for (const QKeySequence& key : item->shortcuts()) {
                EXPECT_EQ(title_keys.count(key.toString()), 0u)
                    << item->objectName().toStdString() << " " << key.toString().toStdString();
            }
        }
        form_->WhleSprache1Click();
    }
}

TEST_F(WindowUseTest, MenuKeysAndTheDesktopsKeysReachTheirItems) {
    show_active();
    form_->WhleSprache1Click();  // English, where Alt+O met the Options title
    struct Case {
        QAction* item;
        QKeySequence key;
    };
    const Form1Ui& ui = form_->ui();
    // Open1, Copy1 and Rueckgaengigminus stand here twice because they answer to two keys, and
    // both have to reach the same item.
    const Case cases[] = {
        {ui.Open1, QKeySequence(Qt::ALT | Qt::Key_O)},
        {ui.Open1, QKeySequence(Qt::CTRL | Qt::Key_O)},
        {ui.Save1, QKeySequence(Qt::CTRL | Qt::Key_S)},
        {ui.Print1, QKeySequence(Qt::CTRL | Qt::Key_P)},
        {ui.Copy1, QKeySequence(Qt::CTRL | Qt::Key_C)},
        {ui.Copy1, QKeySequence(Qt::CTRL | Qt::Key_Insert)},
        {ui.Paste1, QKeySequence(Qt::CTRL | Qt::Key_V)},
        {ui.Rueckgaengigplus, QKeySequence(Qt::CTRL | Qt::Key_Z)},
        {ui.Rueckgaengigminus, QKeySequence(Qt::CTRL | Qt::Key_Y)},
        {ui.Rueckgaengigminus, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)},
        {ui.desktop_cut, QKeySequence(Qt::CTRL | Qt::Key_X)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key.toString().toStdString());
        int triggered = 0;
        // The item's own handler does not run: only the key's arrival is measured.
        c.item->disconnect(form_.get());
        const auto connection =
            QObject::connect(c.item, &QAction::triggered, [&triggered] { ++triggered; });
        QTest::keySequence(form_.get(), c.key);
        // An ambiguous key does not emit triggered(), so a clash with another item or a menu title
        // would leave the count at 0.
        EXPECT_EQ(triggered, 1);
        // The lambda refers to this round's counter, which is gone after the round. As the same
        // item can come up again, the connection must not outlive it.
        QObject::disconnect(connection);
    }
    // The menu shows the table's key only.
    EXPECT_TRUE(ui.Copy1->text().endsWith(QStringLiteral("\tCtrl+Ins")));
    // shortcut() returns the first key of the list, so Ctrl+Ins has to stay ahead of Ctrl+C where
    // the keys are set.
    EXPECT_EQ(ui.Copy1->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Insert));
}

TEST_F(WindowUseTest, CtrlXCopiesTheMarkingThenDeletesIt) {
    form_->show();
    some_black();
    form_->refresh_canvas();
    // Taken before the trigger, which empties the picture. No marking is drawn in this test, so
    // the whole picture is expected on the clipboard and gone from the canvas.
    const MonoBitmap before = form_->picture().Image();
    form_->ui().desktop_cut->trigger();
    EXPECT_EQ(form_->picture().Image().count(Colour::Black), 0);
    // Ends the test before the next line could read an empty optional.
    ASSERT_TRUE(clipboard_.bitmap().has_value());
    EXPECT_EQ(*clipboard_.bitmap(), before);
}

TEST_F(WindowUseTest, F1OpensTheHelpFromADroppedDownList) {
    show_active();
    for (QComboBox* list : {static_cast<QComboBox*>(form_->ui().Stiftbreite),
                            static_cast<QComboBox*>(form_->ui().CB_stifttyp)}) {
        SCOPED_TRACE(list->objectName().toStdString());
        // A viewer left open by the list before would still be visible and could pass for the
        // answer to this F1.
        if (HelpViewer* viewer = form_->findChild<HelpViewer*>()) {
            viewer->close();
        }
        list->showPopup();
        QWidget* popup = QApplication::activePopupWidget();
        ASSERT_NE(popup, nullptr);
        // The key goes where a real press would: to the focused widget if it is inside the popup,
        // otherwise to the popup itself. Sent to the combo box, it would not test the open list.
        QWidget* receiver =
            QApplication::focusWidget() != nullptr && QApplication::focusWidget()->window() == popup
                ? QApplication::focusWidget()
                : popup;
        QTest::keyClick(receiver, Qt::Key_F1);
        HelpViewer* viewer = form_->findChild<HelpViewer*>();
        ASSERT_NE(viewer, nullptr);
        EXPECT_TRUE(viewer->isVisible());
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "the list has closed";
        EXPECT_EQ(list->currentIndex(), 0) << "F1 chose nothing";
    }
}

// --- hints and focus ---

TEST_F(WindowUseTest, TheCanvasHintStaysAwayAfterALanguageSwitchOnceAPressHidIt) {
    const QString german = form_->ui().Image->toolTip();
    ASSERT_FALSE(german.isEmpty());
    form_->WhleSprache1Click();
    const QString english = form_->ui().Image->toolTip();
    EXPECT_FALSE(english.isEmpty());
    EXPECT_NE(english, german) << "before a press the hint follows the language";

    // The press takes the hint away for good. The two switches that follow go to German and back
    // to English, so neither language may bring it back.
    form_->FormMouseDown(MouseButton::Left, kLeftHeld, {50, 50});
    form_->FormMouseUp(MouseButton::Left, kLeftHeld, {50, 50});
    EXPECT_TRUE(form_->ui().Image->toolTip().isEmpty());
    form_->WhleSprache1Click();
    EXPECT_TRUE(form_->ui().Image->toolTip().isEmpty());
    form_->WhleSprache1Click();
    EXPECT_TRUE(form_->ui().Image->toolTip().isEmpty());
}

TEST_F(WindowUseTest, AToolButtonAfterTheTextToolGivesTheKeysBackToTheWindow) {
    show_active();
    const Form1Ui& ui = form_->ui();
    // Schreibe itself is among the tools: pressing the text tool again also has to take the focus
    // out of the field.
    for (QToolButton* tool : {ui.LineButton, ui.Stiftbutton, ui.RectangleButton, ui.Schreibe}) {
        SCOPED_TRACE(tool->objectName().toStdString());
        ui.Schreibe->click();
        form_->FormMouseDown(MouseButton::Left, kLeftHeld, {60, 60});
        form_->FormMouseUp(MouseButton::Left, kLeftHeld, {60, 60});
        form_->ImageClick();
        // Makes sure that the text field has the keys to begin with; otherwise the focus check
        // after tool->click() could pass without anything having moved.
        ASSERT_EQ(QApplication::focusWidget(), ui.Schreibfeld);
        tool->click();
        EXPECT_EQ(QApplication::focusWidget(), ui.ScrollBox1);
        // One Down key leaves the next line solid.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        // Index 0 is the solid line. With the focus on this list, the Down key would have moved it
        // to index 1.
        EXPECT_EQ(ui.CB_stifttyp->currentIndex(), 0);
    }
}

// --- status panels ---

TEST_F(WindowUseTest, StatusPanelsShowTheCalculatorsCoordinatesAndTheHpgSize) {
    form_->show();
    // The writer supplies the size for a blank picture, so no byte count is fixed in the test.
    const std::string empty_hpg = hpg_text(MonoBitmap(131, 64));
    EXPECT_EQ(form_->ui().hpg_size->text(), QStringLiteral("HPG: %1 Bytes").arg(empty_hpg.size()));
    struct Case {
        Point at;
        const char* shown;
    };
    // Each coordinate is divided by three and counted from 0: (35, 14) gives 11 and 4, and (392,
    // 191) gives 130 and 63, the last calculator pixel. 393 and 192 are the first values outside
    // the canvas and -3 lies to its left; there the panel is empty.
    const Case cases[] = {
        {{0, 0}, "{ #0 #0 }"}, {{35, 14}, "{ #11 #4 }"}, {{392, 191}, "{ #130 #63 }"},
        {{-3, 10}, ""},        {{393, 10}, ""},          {{10, 192}, ""},
    };
    for (const Case& c : cases) {
        form_->FormMouseMove({}, c.at);
        EXPECT_EQ(form_->ui().hp48_position->text(), QString::fromLatin1(c.shown))
            << c.at.x << "," << c.at.y;
    }
    // The old text of the panel stays as it was.
    form_->FormMouseMove({}, {35, 14});
    // This panel counts the same point from 1: 35 / 3 + 1 = 12 and 14 / 3 + 1 = 5.
    EXPECT_EQ(form_->ui().zielpoint->text(), QStringLiteral("Aktuelle Position [x,y]: (12, 5)"));
    // Over the marking layer too.
    form_->markierenbuttonClick();
    form_->PaintBox1MouseMove({}, {392, 0});
    EXPECT_EQ(form_->ui().hp48_position->text(), QStringLiteral("{ #130 #0 }"));
}

// --- boxes ---

TEST_F(WindowUseTest, TheEmptyClipboardWarningIsTitledMonopx) {
    form_->show();
    QImage black(8, 8, QImage::Format_RGB32);
    black.fill(Qt::black);
    ASSERT_TRUE(black.save(path("foto.png")));
    dialogs_.names.push_back(path("foto.png"));
    // Open1Click() is used for both opening and importing, and the item passed to it makes the
    // difference. With ImportierenBMP1 the picture stays pending in the session, which is checked
    // before the clipboard is emptied.
    form_->Open1Click(form_->ui().ImportierenBMP1);
    ASSERT_TRUE(form_->session().import_pending());
    QGuiApplication::clipboard()->clear();
    form_->Paste1Click();
    ASSERT_EQ(dialogs_.warning_titles.size(), 1);
    EXPECT_EQ(dialogs_.warning_titles.at(0), QStringLiteral("MONOPX"));
}

TEST_F(WindowUseTest, AnErrorAboutTheFileOnTheCommandLineComesOverTheShownWindow) {
    QFile bad(path("kaputt.hpg"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("%%HP: T(3)A(D)F(.);\r\n");  // ends before the GROB
    bad.close();
    // The file name reaches the window through the constructor's arguments, so the form from
    // SetUp() is replaced, after the file has been written and closed.
    make_form({path("kaputt.hpg")});
    form_->show();
    EXPECT_TRUE(dialogs_.errors.empty()) << "not before the window is on the screen";
    // show() returns without the error having come up. qWaitFor() runs the event loop until it
    // does, or until the patience ends.
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return !dialogs_.errors.empty(); }, testing_support::kPatience));
    ASSERT_EQ(dialogs_.errors.size(), 1u);
    EXPECT_TRUE(dialogs_.error_over_shown_window.at(0));
    EXPECT_EQ(form_->open_from_command_line(), 0);
}

// --- placement ---

TEST(WindowPlacement, TheWholeFrameIsCentredAndKeptOnTheAvailableArea) {
    struct Case {
        const char* name;
        QRect area;
        QSize frame;
        QPoint top_left;
    };
    // The numbers follow QRect::center(), which rounds down between inclusive edges. For 640 x 480
    // the centre is (319, 239); less half the frame, 292 and 237, this gives (27, 2). With a
    // height of 400, 199 - 237 = -38 is raised to 0. In the narrow area 349 - 292 = 57 lies left
    // of the edge and becomes 100.
    const Case cases[] = {
        // 585 x 474 is the main window's frame under a window manager with a 20-pixel title.
        {"640 x 480: title bar and status panels on the screen",
         {0, 0, 640, 480},
         {585, 474},
         {27, 2}},
        {"1920 x 1080", {0, 0, 1920, 1080}, {585, 474}, {667, 302}},
        {"a panel above the area", {0, 30, 1920, 1050}, {585, 474}, {667, 317}},
        {"a frame taller than the area keeps its title bar on it",
         {0, 0, 640, 400},
         {585, 474},
         {27, 0}},
        {"a frame wider than the area", {100, 0, 500, 480}, {585, 474}, {100, 2}},
    };
    for (const Case& c : cases) {
        // The area is passed twice, as the rectangle to centre on and as the limits to stay
        // within. In the check after the loop the two differ: the centre (1699, 249) less half of
        // 600 x 400 gives (1399, 49), and x is drawn back to 1920 - 600 = 1320.
        EXPECT_EQ(centred_top_left(c.area, c.frame, c.area), c.top_left) << c.name;
    }
    // Centred on another window, moved as little as needed to stay on the area.
    EXPECT_EQ(centred_top_left({1500, 100, 400, 300}, {600, 400}, {0, 0, 1920, 1080}),
              QPoint(1320, 49));
}

}  // namespace
}  // namespace monopx
