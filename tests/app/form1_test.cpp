// The main window after start: every control at its place, in its state, and the menu with
// its keys.

#include "app/form1.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

#include "app/canvas_widget.h"
#include "app/resource_pictures.h"
#include "support/recording_dialogs.h"
#include "support/window_start.h"
#include "support/window_test_access.h"

namespace monopx {
namespace {

// A program folder whose settings already name a language, so no dialog comes up.
class MainWindowTest : public ::testing::Test {
  protected:
    // Starts a fresh window for each test; when none comes back, the failure here keeps the test
    // body from running on a null pointer.
    void SetUp() override {
        form_ = testing_support::start_window(folder_, setting_);
        ASSERT_NE(form_, nullptr);
    }

    // Searches all descendants by object name, not only direct children. The result is null when
    // there is no widget of that name.
    QWidget* child(const char* name) {
        return form_->findChild<QWidget*>(QString::fromLatin1(name));
    }

    // The window is declared last and so destroyed first, while the folder and the setting it was
    // started with still exist.
    QTemporaryDir folder_;
    testing_support::WindowSetting setting_;
    std::unique_ptr<TForm1> form_;
};

struct Placement {
    const char* name;
    // Relative to the parent widget, as geometry() reports it, so controls on different panels can
    // have the same numbers.
    int x, y, w, h;
};

TEST_F(MainWindowTest, ControlsSitAtTheirPlaces) {
    // Some entries share a place on purpose of the layout: hweis and hschwarz lie on each other
    // and only one shows at start, and PaintBox1 covers Image exactly. Image is 393 by 192, three
    // times the 131 by 64 of leer, and the four hp_bild parts frame it: 44 + 393 + 44 = 481 and 56
    // + 192 + 151 = 399.
    const Placement places[] = {
        {"Panel2", 0, 0, 387, 34},
        {"markierenbutton", 4, 4, 25, 25},
        {"Stiftbreite", 34, 7, 49, 19},
        {"CB_stifttyp", 88, 5, 97, 22},
        {"Stiftbutton", 188, 4, 25, 25},
        {"LineButton", 216, 4, 25, 25},
        {"RectangleButton", 244, 4, 25, 25},
        {"RoundRectButton", 272, 4, 25, 25},
        {"EllipseButton", 300, 4, 25, 25},
        {"KreisButton", 328, 4, 25, 25},
        {"Schreibe", 356, 4, 25, 25},
        {"Panel3", 385, 0, 64, 34},
        {"ClearBrush", 4, 4, 25, 25},
        {"SolidBrush", 32, 4, 25, 25},
        {"Panel4", 448, 0, 33, 34},
        {"hweis", 4, 4, 25, 25},
        {"hschwarz", 4, 4, 25, 25},
        {"ScrollBox1", 0, 34, 481, 399},
        {"hp_bildoben", 0, 0, 481, 56},
        {"hp_bildlinks", 0, 56, 44, 192},
        {"hp_bildrechts", 437, 56, 44, 192},
        {"hp_bildunten", 0, 248, 481, 151},
        {"Image", 44, 56, 393, 192},
        {"PaintBox1", 44, 56, 393, 192},
        {"Panel1", 0, 0, 481, 34},
        {"kopierenbutton", 8, 4, 65, 25},
        {"verschiebenbutton", 80, 4, 97, 25},
        {"loeschenbutton", 184, 4, 65, 25},
        {"Einfuegenbutton", 256, 4, 73, 25},
        {"ingallerybutton", 336, 4, 137, 25},
        {"Panel5", 0, 0, 198, 34},
        {"schriftwahlpopup", 8, 5, 121, 24},
        {"Schriftart", 136, 4, 25, 25},
        {"Zeichentabelle", 165, 4, 25, 25},
        {"Schreibfeld", 88, 68, 281, 24},
        {"Texthint", 24, 265, 425, 112},
        {"bmp_import_client_button", 80, 295, 321, 50},
        {"Prozentanzeige", 96, 306, 273, 17},
        {"zielpoint", 0, 414, 241, 20},
        {"Startpoint", 240, 414, 241, 20},
        {"Panel6", 482, 0, 101, 434},
        {"caretimage", 0, 0, 10, 17},
        {"Textfeld", 0, 0, 393, 193},
        {"hpgfont1_image", 0, 0, 185, 33},
        {"von_image", 0, 0, 89, 17},
        {"zu_image", 0, 0, 89, 17},
        {"leer", 0, 0, 131, 64},
    };
    for (const auto& p : places) {
        SCOPED_TRACE(p.name);
        QWidget* w = child(p.name);
        // A missing control ends the test here, before its geometry is read; the trace above names
        // it.
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->geometry(), QRect(p.x, p.y, p.w, p.h));
    }
    // The width is that of the drawing area and Panel6 together: Panel6 begins at 482 and is 101
    // wide, which gives 583.
    EXPECT_EQ(form_->centralWidget()->size(), QSize(583, 434));
}

TEST_F(MainWindowTest, StateAfterStart) {
    // Before the window is shown no child counts as visible, and the checks for hidden controls
    // would pass without proving anything.
    form_->show();
    EXPECT_TRUE(form_->ui().LineButton->isChecked());
    EXPECT_TRUE(form_->ui().ClearBrush->isChecked());
    EXPECT_TRUE(form_->ui().hweis->isVisible());
    EXPECT_FALSE(form_->ui().hschwarz->isVisible());
    EXPECT_EQ(form_->ui().Stiftbreite->currentText(), "1");
    EXPECT_EQ(form_->ui().Stiftbreite->count(), 5);
    EXPECT_EQ(form_->ui().Stiftbreite->view()->sizeHintForRow(0), 12) << "item height 12";
    EXPECT_EQ(form_->ui().CB_stifttyp->currentIndex(), 0);
    EXPECT_EQ(form_->ui().CB_stifttyp->count(), 4);
    // The font is preselected in the list although the text mode is still 0, as checked further
    // down.
    EXPECT_EQ(form_->ui().schriftwahlpopup->currentText(), "HP48-FONT 2");
    for (const char* hidden : {"Panel1", "Texthint", "bmp_import_client_button", "Prozentanzeige",
                               "Panel5", "Schreibfeld", "leer"}) {
        SCOPED_TRACE(hidden);
        EXPECT_FALSE(child(hidden)->isVisible());
    }
    EXPECT_EQ(form_->ui().Prozentanzeige->value(), 0);
    EXPECT_FALSE(form_->ui().PaintBox1->isEnabled());
    EXPECT_TRUE(form_->ui().zielpoint->text().isEmpty());
    EXPECT_TRUE(form_->ui().Startpoint->text().isEmpty());
    EXPECT_EQ(form_->picture().Image().count(Colour::Black), 0);
    EXPECT_FALSE(form_->session().document().changed());
    EXPECT_TRUE(form_->current_file_name().isEmpty());
    EXPECT_EQ(form_->session().text_mode_number(), 0);
    // The first of the five undo positions.
    EXPECT_EQ(form_->undo().undo_cursor(), 1);
}

// Hidden at start, the progress bar starts no style sheet engine; shown, it is black with
// a red bar, as a bar that had its sheet from the beginning.
TEST_F(MainWindowTest, ProgressBarTakesItsBlackAndRedLookWhenFirstShown) {
    form_->show();
    QProgressBar* bar = form_->ui().Prozentanzeige;
    // The window is already on the screen here, so the style sheet must not be set before the bar
    // itself is shown.
    EXPECT_TRUE(bar->styleSheet().isEmpty());
    // Built with its style sheet from the start; the window's bar must match it pixel for pixel.
    QProgressBar reference;
    reference.setStyleSheet(
        QStringLiteral("QProgressBar { background: black; border: 1px solid black; }"
                       "QProgressBar::chunk { background: red; }"));
    reference.setRange(0, 100);
    reference.setTextVisible(false);
    // The filled part depends on the width, so the pictures can only be equal at the same size.
    reference.resize(bar->size());
    for (const int percent : {0, 37, 100}) {
        SCOPED_TRACE(percent);
        bar->setValue(percent);
        bar->show();
        reference.setValue(percent);
        // Both pictures are brought to one format without transparency, so that only colours are
        // compared.
        const QImage shown = bar->grab().toImage().convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(shown, reference.grab().toImage().convertToFormat(QImage::Format_RGB32));
        EXPECT_EQ(shown.pixelColor(0, 0), QColor(Qt::black));
        // At 0 percent there is no filled part to look at.
        if (percent > 0) {
            // The middle of the filled part: at 37 percent of a bar 273 wide this is x = 50, and
            // the red reaches to about 101.
            EXPECT_EQ(shown.pixelColor(bar->width() * percent / 200, bar->height() / 2),
                      QColor(Qt::red));
        }
        // Hidden again, so that each value goes through a new showing.
        bar->hide();
    }
}

TEST_F(MainWindowTest, MenuItemsCarryTheirKeys) {
    struct Item {
        QAction* action;
        QKeySequence key;
        // The German name of the key as it stands in the menu text after a tab; empty for an entry
        // without a key.
        const char* key_name;
    };
    const Item items[] = {
        {form_->ui().Open1, Qt::ALT | Qt::Key_O, "Alt+O"},
        {form_->ui().Save1, Qt::ALT | Qt::Key_S, "Alt+S"},
        {form_->ui().Saveas1, Qt::ALT | Qt::Key_U, "Alt+U"},
        {form_->ui().Dateischlieen1, {}, ""},
        {form_->ui().ImportierenBMP1, Qt::ALT | Qt::Key_I, "Alt+I"},
        {form_->ui().SpeichernalsHPGrafik1, Qt::CTRL | Qt::Key_H, "Strg+H"},
        {form_->ui().Print1, Qt::CTRL | Qt::Key_D, "Strg+D"},
        {form_->ui().Exit1, Qt::ALT | Qt::Key_F4, "Alt+F4"},
        {form_->ui().Cut1, QKeySequence(Qt::Key_Delete), "Entf"},
        {form_->ui().Copy1, Qt::CTRL | Qt::Key_Insert, "Strg+Einfg"},
        {form_->ui().Paste1, Qt::SHIFT | Qt::Key_Insert, "Umsch+Einfg"},
        {form_->ui().Rueckgaengigplus, Qt::ALT | Qt::Key_Backspace, "Alt+Rück"},
        {form_->ui().Rueckgaengigminus, Qt::SHIFT | Qt::Key_Backspace, "Umsch+Rück"},
        {form_->ui().Invertieren1, Qt::CTRL | Qt::ALT | Qt::Key_I, "Strg+Alt+I"},
        {form_->ui().Horizontalspiegel, Qt::CTRL | Qt::ALT | Qt::Key_H, "Strg+Alt+H"},
        {form_->ui().Vertikalspiegeln, Qt::CTRL | Qt::ALT | Qt::Key_V, "Strg+Alt+V"},
        {form_->ui().Drehenum_R, Qt::CTRL | Qt::ALT | Qt::Key_R, "Strg+Alt+R"},
        {form_->ui().Drehenum_l, Qt::CTRL | Qt::ALT | Qt::Key_L, "Strg+Alt+L"},
    };
    for (const auto& item : items) {
        SCOPED_TRACE(item.action->objectName().toStdString());
        // The shortcut that works and the key shown in the caption are checked separately, because
        // the caption is plain text and could name another key.
        EXPECT_EQ(item.action->shortcut(), item.key);
        const QString text = item.action->text();
        if (*item.key_name == '\0') {
            EXPECT_FALSE(text.contains('\t'));
        } else {
            EXPECT_TRUE(text.endsWith(QLatin1Char('\t') + QString::fromUtf8(item.key_name)))
                << text.toStdString();
        }
    }
    // The Help menu is the last one of the menu bar.
    QList<QAction*> menus = form_->menuBar()->actions();
    // Separators are also actions of the menu bar and would otherwise be counted as menus.
    menus.removeIf([](const QAction* a) { return a->isSeparator(); });
    ASSERT_EQ(menus.size(), 5);
    EXPECT_EQ(menus.last()->menu(), form_->ui().Hilfe1);
    EXPECT_TRUE(form_->ui().GelbeHinweiseausblenden1->isCheckable());
}

TEST_F(MainWindowTest, HelpMenuStandsAtTheRightEndOfTheMenuBar) {
    form_->show();
    QMenuBar* bar = form_->menuBar();
    // A menu has its place in the bar through its menuAction; both rectangles are in the bar's own
    // coordinates and can be compared directly.
    const QRect help = bar->actionGeometry(form_->ui().Hilfe1->menuAction());
    const QRect options = bar->actionGeometry(form_->ui().Einstellungen1->menuAction());
    // Flush right, with the gap between the other menus and Help.
    EXPECT_GE(help.right(), bar->width() - 12) << help.right() << " of " << bar->width();
    EXPECT_GT(help.left(), options.right() + 100);
    // One line of menus above the client area, with no room left over below it.
    EXPECT_EQ(form_->height(), bar->height() + 434);
    // QRect::bottom() is the last row inside the rectangle, hence the 1 taken off the height.
    EXPECT_EQ(form_->centralWidget()->geometry().bottom(), form_->height() - 1);
    EXPECT_EQ(help.top(), options.top());
    // It stays there when the language changes the captions' widths.
    form_->WhleSprache1Click();
    // Lets pending layout events run, so that the geometry read next belongs to the new captions.
    QApplication::processEvents();
    const QRect english_help = bar->actionGeometry(form_->ui().Hilfe1->menuAction());
    EXPECT_GE(english_help.right(), bar->width() - 12);
    // A second call switches back to the language of the start.
    form_->WhleSprache1Click();
}

TEST_F(MainWindowTest, ToolButtonsAreOneGroup) {
    form_->show();
    form_->ui().RectangleButton->click();
    EXPECT_TRUE(form_->ui().RectangleButton->isChecked());
    EXPECT_FALSE(form_->ui().LineButton->isChecked());
    form_->ui().SolidBrush->click();
    EXPECT_TRUE(form_->ui().SolidBrush->isChecked());
    EXPECT_FALSE(form_->ui().ClearBrush->isChecked());
    // The brushes form a group of their own: choosing one must not release the drawing tool.
    EXPECT_TRUE(form_->ui().RectangleButton->isChecked());
}

// Records the keys that reach a control after the window's key preview.
class KeyRecorder : public QObject {
  public:
    std::vector<int> keys;

  protected:
    // Returning false lets the event go on to the control, so recording changes nothing in what
    // the key does.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            keys.push_back(static_cast<QKeyEvent*>(event)->key());
        }
        return false;
    }
};

TEST_F(MainWindowTest, AnHp48FontSwallowsControlCharactersExceptBackspace) {
    form_->show();
    form_->ui().Schreibfeld->show();
    // Without an active window Qt reports no focus widget, and the check below would fail.
    QApplication::setActiveWindow(form_.get());
    form_->ui().Schreibfeld->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), form_->ui().Schreibfeld);
    struct Case {
        // Modes 2, 3 and 4 are used here as HP 48 fonts and swallow control characters; 0 and 1
        // let them through.
        int text_mode;
        int key;
        QString text;
        bool reaches_the_field;
    };
    const Case cases[] = {
        {2, Qt::Key_Return, "\r", false},   {3, Qt::Key_Tab, "\t", false},
        {4, Qt::Key_Escape, "\x1b", false}, {2, Qt::Key_Backspace, "\b", true},
        {2, Qt::Key_A, "a", true},          {1, Qt::Key_Return, "\r", true},
        {0, Qt::Key_Tab, "\t", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        WindowTestAccess::session(*form_).set_text_mode_number(c.text_mode);
        // ENTER ends the text and hides the field; each key starts with the field in use.
        form_->ui().Schreibfeld->show();
        form_->ui().Schreibfeld->setFocus();
        // A new recorder for each case starts with an empty list, so any entry comes from the one
        // key sent.
        KeyRecorder recorder;
        form_->ui().Schreibfeld->installEventFilter(&recorder);
        QKeyEvent press(QEvent::KeyPress, c.key, Qt::NoModifier, c.text);
        // sendEvent delivers the key before it returns, so the list can be read at once.
        QApplication::sendEvent(form_->ui().Schreibfeld, &press);
        form_->ui().Schreibfeld->removeEventFilter(&recorder);
        EXPECT_EQ(!recorder.keys.empty(), c.reaches_the_field);
    }
}

// The list of pictures decoded ahead at start-up is the window's own: each one decoded is
// taken by the new window, none is left over in memory.
TEST(MainWindowStart, TakesEveryPictureDecodedAheadForIt) {
    const QStringList pictures = TForm1::pictures_at_start();
    // An empty list would make the last check pass without testing anything.
    ASSERT_FALSE(pictures.isEmpty());
    // Must come before the window is made, since the window takes the decoded pictures while it
    // starts.
    prefetch_resource_images(pictures);
    QTemporaryDir folder;
    testing_support::WindowSetting setting;
    const std::unique_ptr<TForm1> form = testing_support::start_window(folder, setting);
    ASSERT_NE(form, nullptr);
    // A picture in the list that the window does not use would still be waiting here.
    EXPECT_EQ(prefetched_images_waiting(), 0);
}

TEST(MainWindowStart, ASettingsFileThatCannotBeCreatedEndsTheStartWithAMessage) {
    bool message_shown = false;
    // The message box runs its own event loop inside the constructor, so the test cannot go on to
    // close it. The timer fires within that loop and does it instead.
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        // Until the box is up there is no modal widget, or one of another type; the cast then
        // gives null and the next tick tries again.
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            message_shown = true;
            box->accept();
        }
    });
    // Has to run before the window is constructed, or nothing would ever close the box.
    closer.start(5);
    testing_support::WindowSetting setting;
    // Real dialogs in place of the recording ones, because the message has to appear as a box the
    // timer can find.
    const std::unique_ptr<UserDialogs> dialogs = make_qt_user_dialogs();
    // The folder does not exist, so the settings file cannot be created. The constructor itself
    // throws, after the message has been accepted, and no window comes into being.
    EXPECT_THROW(
        TForm1(setting.session, *dialogs, program_paths_in("/nonexistent/monopx-test-folder")),
        StartupAborted);
    EXPECT_TRUE(message_shown);
}

}  // namespace
}  // namespace monopx
