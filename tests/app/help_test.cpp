// The built-in help: which page a help command opens in which language, the pages themselves
// (present in both languages, links that lead somewhere, every menu command and key covered),
// the viewer window and the main window's help commands.

#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPointer>
#include <QRegularExpression>
#include <QScreen>
#include <QSet>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTextDocument>
#include <QToolButton>
#include <memory>
#include <ostream>

#include "app/form1.h"
#include "app/help/help_topics.h"
#include "app/help/help_viewer.h"
#include "app/language/language.h"
#include "app/language/language_texts.h"
#include "app/language/ui_text.h"
#include "app/resources.h"
#include "messages/window_texts.h"
#include "support/recording_dialogs.h"

namespace monopx {

// Tests the built-in help from the inside out: first the mapping from help file name and command
// to language and page, then the page files themselves, then the viewer window, and last the main
// window that drives it. The page tests share a chain of small helpers: one lists a language's
// folder in the Qt resources, one loads a page, one pulls out its links, and one reduces it to
// visible text. The suite with a language parameter runs once for German and once for English. The
// viewer tests give show_help an owner widget and then look for the viewer among that owner's
// children.
void PrintTo(HelpLanguage language, std::ostream* os) {
    *os << (language == HelpLanguage::German ? "German" : "English");
}

namespace {

// The base name starts after the last slash, backslash or drive colon, and it must match as a
// whole, in upper or lower case. A near match such as "MONOPXD.HLP.bak" or "XMONOPXE.HLP"
// therefore gives no language instead of a default one.
TEST(HelpTopics, HelpFileNameChoosesTheLanguageByItsBaseName) {
    struct Case {
        const char* name;
        std::optional<HelpLanguage> language;
    };
    // In "/opt/MONOPXE.HLP/MONOPXD.HLP" the folder carries the English name and the file the
    // German one, and the file decides. A trailing slash, as in "/help/MONOPXD.HLP/", leaves an
    // empty base name and so no language.
    const Case cases[] = {
        {"MONOPXD.HLP", HelpLanguage::German},
        {"MONOPXE.HLP", HelpLanguage::English},
        {"/home/user/.local/share/monopx/MONOPXD.HLP", HelpLanguage::German},
        {"C:\\MONOPX\\MONOPXE.HLP", HelpLanguage::English},
        {"C:MONOPXD.HLP", HelpLanguage::German},
        {"monopxe.hlp", HelpLanguage::English},
        {"/opt/MONOPXE.HLP/MONOPXD.HLP", HelpLanguage::German},
        {"", std::nullopt},
        {"MONOPX.HLP", std::nullopt},
        {"MONOPXD.HLP.bak", std::nullopt},
        {"/help/MONOPXD.HLP/", std::nullopt},
        {"XMONOPXE.HLP", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(help_language(c.name), c.language) << c.name;
    }
    // The names the language switch keeps.
    EXPECT_EQ(help_language(help_file_name(Language::German)), HelpLanguage::German);
    // Ties the two tables together: if the names kept by the language switch changed without
    // help_language following, help would stop opening after a switch.
    EXPECT_EQ(help_language(help_file_name(Language::English)), HelpLanguage::English);
}

// Two outcomes must stay apart. A known command with unknown data, such as 2 or -7, still opens
// the contents, while an unknown command gives no topic at all, so that show_help can refuse it.
TEST(HelpTopics, CommandsOpenTheirPages) {
    struct Case {
        int command;
        int data;
        std::optional<HelpTopic> topic;
    };
    const Case cases[] = {
        {kHelpContents, 1, HelpTopic::Contents},     // F1
        {kHelpContents, 0, HelpTopic::Contents},     // the contents whatever the data
        {kHelpShowContext, 1, HelpTopic::Contents},  // Inhalt1
        {kHelpShowContext, 4, HelpTopic::Purpose},   // SinnundZweck1
        {kHelpShowContext, 5, HelpTopic::Transfer},  // WiekommtdieGrafikindenHP1
        {kHelpShowContext, 2, HelpTopic::Contents},  // no such topic: the contents
        {kHelpShowContext, -7, HelpTopic::Contents}, {2, 0, std::nullopt}, {0, 1, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(help_topic(c.command, c.data), c.topic) << c.command << " " << c.data;
    }
    EXPECT_EQ(help_page(HelpTopic::Contents), "index.html");
    // The page name is the same in both languages and only the folder, de or en, differs. That is
    // why help_page takes no language.
    EXPECT_EQ(help_page_url(HelpLanguage::German, help_page(HelpTopic::Transfer)),
              "qrc:/help/de/transfer.html");
    EXPECT_EQ(help_page_url(HelpLanguage::English, help_page(HelpTopic::Purpose)),
              "qrc:/help/en/purpose.html");
}

// --- the pages ---

QString folder_of(HelpLanguage language) {
    // The ":/" form is what QFile and QDir accept for Qt resources; the viewer names the same
    // pages with "qrc:/" URLs.
    return language == HelpLanguage::German ? QStringLiteral(":/help/de/")
                                            : QStringLiteral(":/help/en/");
}

// Expects a bare page name without an anchor. A page that cannot be opened comes back as an empty
// string, so callers that need the page to exist check for emptiness or for text in it.
QString read_page(HelpLanguage language, const QString& page) {
    QFile file(folder_of(language) + page);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return QString::fromUtf8(file.readAll());
}

// The list is sorted by name, so the German and English lists can be compared directly.
QStringList pages_of(HelpLanguage language) {
    // Has to come before the listing, because the folder is read from the Qt resources and not
    // from the disk.
    init_resources();
    return QDir(folder_of(language)).entryList({QStringLiteral("*.html")}, QDir::Files, QDir::Name);
}

// Internal link targets of a page: (page, anchor), the page empty for a link into itself.
QList<QPair<QString, QString>> links_of(const QString& html) {
    QList<QPair<QString, QString>> links;
    // Sees only href values in double quotes, so a page that quotes its links in another way would
    // slip past the link tests. Being static, the expression is compiled once and reused for each
    // page.
    static const QRegularExpression href(QStringLiteral("href=\"([^\"]*)\""));
    for (auto it = href.globalMatch(html); it.hasNext();) {
        const QString target = it.next().captured(1);
        // A colon marks a target with a scheme, such as a web address. Page links are written
        // relative to their folder and contain none.
        if (target.contains(QLatin1Char(':'))) {
            continue;  // an outside address, opened by the desktop
        }
        // Splits at the first hash: "drawing.html#pen" becomes ("drawing.html", "pen"), "#pen"
        // becomes ("", "pen"), and "keys.html" becomes ("keys.html", "").
        const qsizetype hash = target.indexOf(QLatin1Char('#'));
        links.append(hash < 0 ? qMakePair(target, QString())
                              : qMakePair(target.left(hash), target.mid(hash + 1)));
    }
    return links;
}

// Goes through QTextDocument so that tags vanish and entities are resolved. The tests then search
// for what a reader sees, not for the way the page spells it in HTML.
QString plain_text(const QString& html) {
    QTextDocument document;
    document.setHtml(html);
    return document.toPlainText();
}

// Holds no state; it only carries the language parameter to the TEST_P cases.
class HelpPages : public ::testing::TestWithParam<HelpLanguage> {};

// Equal lists alone would also hold for two empty folders, so the pages that commands open are
// looked up by name too. Checking them in the German list is enough, since the English list has to
// equal it.
TEST(HelpPagesBothLanguages, EveryPageExistsInGermanAndInEnglish) {
    const QStringList german = pages_of(HelpLanguage::German);
    const QStringList english = pages_of(HelpLanguage::English);
    EXPECT_EQ(german, english);
    for (const HelpTopic topic : {HelpTopic::Contents, HelpTopic::Purpose, HelpTopic::Transfer}) {
        EXPECT_TRUE(german.contains(QString::fromLatin1(help_page(topic))));
    }
}

TEST_P(HelpPages, EachPageHasATitleAndItsLinksLeadToPagesAndAnchorsThatExist) {
    const HelpLanguage language = GetParam();
    const QStringList pages = pages_of(language);
    // Without this an empty folder would let the loop below pass with nothing checked.
    ASSERT_FALSE(pages.isEmpty());
    for (const QString& page : pages) {
        const QString html = read_page(language, page);
        ASSERT_FALSE(html.isEmpty()) << page.toStdString();
        QTextDocument document;
        document.setHtml(html);
        // The title is read the way Qt parses it, from the document's meta information, so a title
        // element that Qt does not recognise fails here.
        EXPECT_TRUE(document.metaInformation(QTextDocument::DocumentTitle).startsWith("MONOPX"))
            << page.toStdString();
        // QString::fromUtf8 puts the replacement character where bytes are not valid UTF-8, so
        // finding one means that the page was saved in another encoding.
        EXPECT_FALSE(html.contains(QChar::ReplacementCharacter)) << page.toStdString();
        for (const auto& [target_page, anchor] : links_of(html)) {
            // An empty page part is a link within the page, so the anchor is looked up in the page
            // itself.
            const QString target = target_page.isEmpty() ? page : target_page;
            SCOPED_TRACE((page + " -> " + target + "#" + anchor).toStdString());
            // Stops the test here, as looking for an anchor in a page that does not exist would
            // only add a second, misleading failure.
            ASSERT_TRUE(pages.contains(target));
            if (!anchor.isEmpty()) {
                // Anchors must be written with a name attribute in double quotes; an id attribute
                // alone does not satisfy this check.
                EXPECT_TRUE(read_page(language, target)
                                .contains(QStringLiteral("name=\"%1\"").arg(anchor)));
            }
        }
    }
}

// Walks the links breadth first from index.html and then compares the pages found with the folder,
// so a page that no other page links to is reported by name.
TEST_P(HelpPages, EveryPageCanBeReachedFromTheContents) {
    const HelpLanguage language = GetParam();
    QSet<QString> reached{QStringLiteral("index.html")};
    QStringList queue{QStringLiteral("index.html")};
    while (!queue.isEmpty()) {
        const QString page = queue.takeFirst();
        for (const auto& link : links_of(read_page(language, page))) {
            // A page is marked as reached when it is queued, not when it is read. Each page is
            // thus queued once, and pages that link to each other cannot keep the loop running.
            if (!link.first.isEmpty() && !reached.contains(link.first)) {
                reached.insert(link.first);
                queue.append(link.first);
            }
        }
    }
    for (const QString& page : pages_of(language)) {
        EXPECT_TRUE(reached.contains(page)) << page.toStdString();
    }
}

// Compares the contents page with the caption table the program itself uses, so adding or renaming
// a menu command without updating the help fails in that language.
TEST_P(HelpPages, ContentsNamesEveryMenuCommandAsTheMenuShowsIt) {
    const HelpLanguage language = GetParam();
    // The help and the program have separate language types, so the parameter has to be translated
    // before the caption table is asked.
    const Language program_language =
        language == HelpLanguage::German ? Language::German : Language::English;
    const QString contents = plain_text(read_page(language, QStringLiteral("index.html")));
    int checked = 0;
    for (const NamedText& item : language_texts(program_language).menu_captions) {
        // The ampersand marks the shortcut letter and is not displayed: "Bild importieren mit
        // &Vorschau..." is searched for as "Bild importieren mit Vorschau...".
        const QString caption = QString::fromStdString(item.text).remove(QLatin1Char('&'));
        EXPECT_TRUE(contents.contains(caption)) << item.name << ": " << caption.toStdString();
        ++checked;
    }
    // Guards against a caption table that is empty or cut short, for which the loop would pass
    // without proving anything.
    EXPECT_GE(checked, 25);
    // The one item whose caption stands among the window texts.
    EXPECT_TRUE(contents.contains(
        ui_text(words(WindowText::CloseFileItem, program_language)).remove(QLatin1Char('&'))));
}

// The contents page gives keys in its own language, while the key page lists both names in either
// language. In the English run, for example, the contents must show "Ctrl+H" and the key page both
// "Strg+H" and "Ctrl+H".
TEST_P(HelpPages, KeysAreGivenWithTheirGermanAndEnglishNames) {
    const HelpLanguage language = GetParam();
    struct Key {
        const char* german;
        const char* english;
    };
    const Key keys[] = {
        {"Alt+O", "Alt+O"},
        {"Alt+S", "Alt+S"},
        {"Alt+U", "Alt+U"},
        {"Alt+I", "Alt+I"},
        {"Strg+H", "Ctrl+H"},
        {"Strg+D", "Ctrl+D"},
        {"Alt+F4", "Alt+F4"},
        {"Entf", "Del"},
        {"Strg+Einfg", "Ctrl+Ins"},
        {"Umsch+Einfg", "Shift+Ins"},
        {"Alt+Rück", "Alt+Backspace"},
        {"Umsch+Rück", "Shift+Backspace"},
        {"Strg+Alt+I", "Ctrl+Alt+I"},
        {"Strg+Alt+H", "Ctrl+Alt+H"},
        {"Strg+Alt+V", "Ctrl+Alt+V"},
        {"Strg+Alt+R", "Ctrl+Alt+R"},
        {"Strg+Alt+L", "Ctrl+Alt+L"},
        {"F1", "F1"},
    };
    const QString contents = plain_text(read_page(language, QStringLiteral("index.html")));
    const QString key_page = plain_text(read_page(language, QStringLiteral("keys.html")));
    for (const Key& key : keys) {
        // Converted from UTF-8 because names such as "Alt+Rück" contain an umlaut that a Latin-1
        // conversion would garble.
        const QString own =
            QString::fromUtf8(language == HelpLanguage::German ? key.german : key.english);
        EXPECT_TRUE(contents.contains(own)) << key.german;
        EXPECT_TRUE(key_page.contains(QString::fromUtf8(key.german))) << key.german;
        EXPECT_TRUE(key_page.contains(QString::fromUtf8(key.english))) << key.english;
    }
}

TEST_P(HelpPages, TransferPageExplainsTheWholeWayToTheCalculator) {
    const QString page = plain_text(read_page(GetParam(), QStringLiteral("transfer.html")));
    // The same strings are expected in both languages, since they are calculator commands,
    // settings and sample lines that must not be translated. In the longer ones the doubled
    // backslash stands for a single one on the page.
    for (const char* needle :
         {"HPG", "3 TRANSIO", "Kermit", "9600", "ASCII", "GROB", "REPL", "PVIEW", "VAR",
          "%%HP: T(3)A(D)F(.);\\<< # 131d # 64d PDIM ERASE PICT { # 00000101b # 00000011b }",
          "IOPAR", "Checksum", "RECV", "SERVER", "/dev/pts/3",
          "GROB 1 1 10 REPL { } PVIEW 1 WAIT \\>>"}) {
        EXPECT_TRUE(page.contains(QString::fromLatin1(needle))) << needle;
    }
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, HelpPages,
                         ::testing::Values(HelpLanguage::German, HelpLanguage::English),
                         [](const auto& info) {
                             // Becomes the last part of each test's name, which Google Test limits
                             // to letters, digits and underscores.
                             return info.param == HelpLanguage::German ? "German" : "English";
                         });

// --- the viewer ---

QString shown(const HelpViewer& viewer) {
    // The source URL keeps the anchor, so a jump to a place within a page can be told from the
    // plain page.
    return viewer.browser()->source().toString();
}

// One owner serves all the cases, so each call after the first meets a viewer that is already
// open. The cases change from the German to the English help file partway, which covers switching
// language in an open window as well.
TEST(HelpViewerWindow, CommandsOpenTheirPageInTheLanguageOfTheHelpFile) {
    struct Case {
        const char* file;
        int command;
        int data;
        const char* url;
        const char* title;
    };
    const Case cases[] = {
        {"/x/MONOPXD.HLP", 3, 1, "qrc:/help/de/index.html", "MONOPX Hilfe – Inhalt"},
        {"/x/MONOPXD.HLP", 1, 1, "qrc:/help/de/index.html", "MONOPX Hilfe – Inhalt"},
        {"/x/MONOPXD.HLP", 1, 4, "qrc:/help/de/purpose.html", "MONOPX Hilfe – Sinn und Zweck"},
        {"/x/MONOPXD.HLP", 1, 5, "qrc:/help/de/transfer.html",
         "MONOPX Hilfe – Wie kommt die Grafik in den HP?"},
        {"/x/MONOPXE.HLP", 3, 1, "qrc:/help/en/index.html", "MONOPX Help – Contents"},
        {"/x/MONOPXE.HLP", 1, 4, "qrc:/help/en/purpose.html",
         "MONOPX Help – What the program is for"},
        {"/x/MONOPXE.HLP", 1, 5, "qrc:/help/en/transfer.html",
         "MONOPX Help – How the picture gets into the HP 48"},
    };
    // Declared outside the loop on purpose: with a new owner for each case the check for a single
    // viewer would prove nothing.
    QWidget owner;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        ASSERT_TRUE(show_help(QString::fromUtf8(c.file), c.command, c.data, &owner));
        const QList<HelpViewer*> viewers = owner.findChildren<HelpViewer*>();
        ASSERT_EQ(viewers.size(), 1);  // one viewer, used again
        EXPECT_TRUE(viewers[0]->isVisible());
        // The viewer is a child of its owner and yet a window of its own, not a widget drawn
        // inside the owner.
        EXPECT_TRUE(viewers[0]->isWindow());
        EXPECT_EQ(shown(*viewers[0]), QString::fromLatin1(c.url));
        // The titles contain a long dash, so they are converted from UTF-8; the URLs above are
        // plain ASCII.
        EXPECT_EQ(viewers[0]->windowTitle(), QString::fromUtf8(c.title));
        // A correct URL alone does not show that the page was loaded, so some text must have
        // arrived too.
        EXPECT_FALSE(viewers[0]->browser()->toPlainText().isEmpty());
    }
}

TEST(HelpViewerWindow, BackForwardAndContentsMoveThroughThePages) {
    HelpViewer viewer;
    viewer.show_page(HelpLanguage::German, QStringLiteral("index.html"));
    // The first page is where the history starts, so neither direction has anywhere to go yet.
    EXPECT_FALSE(viewer.back_button()->isEnabled());
    EXPECT_FALSE(viewer.forward_button()->isEnabled());
    EXPECT_EQ(viewer.back_button()->text(), QStringLiteral("Zurück"));
    EXPECT_EQ(viewer.forward_button()->text(), QStringLiteral("Vorwärts"));
    EXPECT_EQ(viewer.contents_button()->text(), QStringLiteral("Inhalt"));

    // The second page is given with an anchor, to show that Back and Forward restore the exact
    // place and not just the page.
    viewer.show_page(HelpLanguage::German, QStringLiteral("drawing.html#pen"));
    EXPECT_TRUE(viewer.back_button()->isEnabled());
    viewer.back_button()->click();
    EXPECT_EQ(shown(viewer), QStringLiteral("qrc:/help/de/index.html"));
    EXPECT_TRUE(viewer.forward_button()->isEnabled());
    viewer.forward_button()->click();
    EXPECT_EQ(shown(viewer), QStringLiteral("qrc:/help/de/drawing.html#pen"));
    EXPECT_FALSE(viewer.forward_button()->isEnabled());
    // The contents button takes its language from the page shown last, here German, and the window
    // title has to follow the move.
    viewer.contents_button()->click();
    EXPECT_EQ(shown(viewer), QStringLiteral("qrc:/help/de/index.html"));
    EXPECT_EQ(viewer.windowTitle(), QStringLiteral("MONOPX Hilfe – Inhalt"));
}

// Opens two German pages first, so that there is a history to drop, and then asks for the second
// topic again in English.
TEST(HelpViewerWindow, ChangingTheLanguageRelabelsTheWindowAndStartsAFreshHistory) {
    QWidget owner;
    ASSERT_TRUE(show_help(QStringLiteral("MONOPXD.HLP"), 1, 4, &owner));
    ASSERT_TRUE(show_help(QStringLiteral("MONOPXD.HLP"), 1, 5, &owner));
    ASSERT_TRUE(show_help(QStringLiteral("MONOPXE.HLP"), 1, 5, &owner));
    HelpViewer* viewer = owner.findChild<HelpViewer*>();
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->language(), HelpLanguage::English);
    EXPECT_EQ(shown(*viewer), QStringLiteral("qrc:/help/en/transfer.html"));
    EXPECT_EQ(viewer->back_button()->text(), QStringLiteral("Back"));
    EXPECT_EQ(viewer->contents_button()->text(), QStringLiteral("Contents"));
    EXPECT_FALSE(viewer->back_button()->isEnabled());  // no way back into German pages
    // The button must lead to the contents in the new language, not to the page it led to before
    // the change.
    viewer->contents_button()->click();
    EXPECT_EQ(shown(*viewer), QStringLiteral("qrc:/help/en/index.html"));
}

// Covers the three ways to be refused: no file name, a name of neither language, and a command
// without a topic. The refusal has to come before a viewer is created, so the owner must still
// have no such child.
TEST(HelpViewerWindow, UnknownHelpFileOrCommandShowsNothing) {
    QWidget owner;
    EXPECT_FALSE(show_help(QString(), 3, 1, &owner));
    EXPECT_FALSE(show_help(QStringLiteral("/x/OTHER.HLP"), 3, 1, &owner));
    EXPECT_FALSE(show_help(QStringLiteral("/x/MONOPXD.HLP"), 2, 0, &owner));
    EXPECT_EQ(owner.findChild<HelpViewer*>(), nullptr);
}

TEST(HelpViewerWindow, OpensCentredOnItsOwnersWindowAndOnTheScreen) {
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget owner;
    // A rectangle of 591 x 480 at the origin has its centre at (295, 239). Moving it by the
    // screen's centre minus (295, 240) puts the owner in the middle of the screen, one pixel high.
    owner.setGeometry(
        QRect(QPoint(0, 0), QSize(591, 480)).translated(area.center() - QPoint(295, 240)));
    owner.show();
    ASSERT_TRUE(show_help(QStringLiteral("MONOPXE.HLP"), 3, 1, &owner));
    HelpViewer* viewer = owner.findChild<HelpViewer*>();
    ASSERT_NE(viewer, nullptr);
    // The checks that follow can only hold when the viewer fits on the screen, so a smaller test
    // screen is reported as such.
    ASSERT_TRUE(area.width() >= viewer->width() && area.height() >= viewer->height())
        << "the test screen holds the viewer";
    // The Manhattan length adds the horizontal and vertical distances; 2 leaves room for rounding
    // when odd sizes are halved.
    EXPECT_LE((viewer->frameGeometry().center() - owner.frameGeometry().center()).manhattanLength(),
              2);
    EXPECT_TRUE(area.contains(viewer->frameGeometry()));

    // Opened again with the owner in the screen's bottom-right corner: still on the screen.
    viewer->close();
    // Most of the 591 x 480 owner now lies beyond the right and bottom edges, so a viewer simply
    // centred on it would leave the screen.
    owner.move(area.right() - 100, area.bottom() - 80);
    ASSERT_TRUE(show_help(QStringLiteral("MONOPXE.HLP"), 3, 1, &owner));
    EXPECT_LE(viewer->frameGeometry().right(), area.right());
    EXPECT_LE(viewer->frameGeometry().bottom(), area.bottom());
    EXPECT_GE(viewer->x(), area.left());
    EXPECT_GE(viewer->y(), area.top());
    EXPECT_GT(viewer->x(), area.left()) << "moved toward the owner, not left at the corner";
}

TEST(HelpViewerWindow, ViewerGoesWithItsOwner) {
    auto owner = std::make_unique<QWidget>();
    ASSERT_TRUE(show_help(QStringLiteral("MONOPXE.HLP"), 3, 1, owner.get()));
    // QPointer turns null when its object is deleted. A plain pointer would be left dangling and
    // could not be checked after the owner is gone.
    QPointer<HelpViewer> viewer = owner->findChild<HelpViewer*>();
    ASSERT_FALSE(viewer.isNull());
    // Deleting a QWidget deletes its children, so the viewer must go at this very moment.
    owner.reset();
    EXPECT_TRUE(viewer.isNull());
}

// --- the main window's commands ---

class MainWindowHelp : public ::testing::Test {
  protected:
    // Writes the settings file first and builds the window afterwards, so that the window starts
    // in the given language. The ASSERT macros leave only this helper when they fail, not the test
    // that called it.
    void start_in(const char* language) {
        ASSERT_TRUE(folder_.isValid());
        QFile settings(folder_.filePath(QStringLiteral("MONOPX.ini")));
        ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
        settings.write(QByteArray("[GRUNDEINSTELLUNGEN]\r\nSprache=") + language +
                       "\r\nHinweise=EIN\r\n");
        // Closing flushes the text to disk before the window is built.
        settings.close();
        form_ = std::make_unique<TForm1>(setting_.session, setting_.dialogs,
                                         program_paths_in(folder_.path().toStdString()));
    }
    // Returns an empty string both when no viewer exists and when it is hidden, so comparing with
    // a URL also proves that the viewer is visible.
    QString shown_page() {
        HelpViewer* viewer = form_->findChild<HelpViewer*>();
        return viewer == nullptr || !viewer->isVisible() ? QString() : shown(*viewer);
    }

    QTemporaryDir folder_;
    testing_support::WindowSetting setting_;
    // Declared last so that it is destroyed first: the window was built with the session and
    // dialogs of setting_ and with paths inside folder_.
    std::unique_ptr<TForm1> form_;
};

TEST_F(MainWindowHelp, MenuItemsAndF1OpenTheirPagesInTheCurrentLanguage) {
    start_in("DEUTSCH");
    // The viewer is created on first use, not together with the main window.
    EXPECT_EQ(form_->findChild<HelpViewer*>(), nullptr);
    form_->FormKeyDown(Qt::Key_F1);
    EXPECT_EQ(shown_page(), QStringLiteral("qrc:/help/de/index.html"));
    form_->ui().SinnundZweck1->trigger();
    EXPECT_EQ(shown_page(), QStringLiteral("qrc:/help/de/purpose.html"));
    form_->ui().WiekommtdieGrafikindenHP1->trigger();
    EXPECT_EQ(shown_page(), QStringLiteral("qrc:/help/de/transfer.html"));
    form_->ui().Inhalt1->trigger();
    EXPECT_EQ(shown_page(), QStringLiteral("qrc:/help/de/index.html"));

    // Changing the language is followed by a new help command, which must open the English page in
    // the viewer that is already there.
    form_->WhleSprache1Click();  // to English
    form_->ui().WiekommtdieGrafikindenHP1->trigger();
    EXPECT_EQ(shown_page(), QStringLiteral("qrc:/help/en/transfer.html"));
    form_->show_help_contents();
    EXPECT_EQ(shown_page(), QStringLiteral("qrc:/help/en/index.html"));
    // After all these commands there must still be one viewer, reused across pages and languages.
    EXPECT_EQ(form_->findChildren<HelpViewer*>().size(), 1);
}

// The language comes from the settings file at start-up here, with no switch during the run.
TEST_F(MainWindowHelp, EnglishSettingsOpenTheEnglishHelp) {
    start_in("ENGLISH");
    form_->ui().Inhalt1->trigger();
    EXPECT_EQ(shown_page(), QStringLiteral("qrc:/help/en/index.html"));
}

}  // namespace
}  // namespace monopx
