#pragma once

#include <QString>
#include <QWidget>

#include "app/help/help_topics.h"

class QTextBrowser;
class QToolButton;

namespace monopx {

// The program's own help window: the built-in pages of one language in a browser with Back,
// Forward and Contents. It is a window of its own, owned by the widget given as parent, so it
// closes with the main window.
class HelpViewer : public QWidget {
    Q_OBJECT

  public:
    explicit HelpViewer(QWidget* parent = nullptr);

    // Shows `page` ("index.html", "transfer.html#cable", ...) of the help in `language`. A change
    // of language starts a fresh history and relabels the window's buttons.
    void show_page(HelpLanguage language, const QString& page);
    // Back to the contents page of the current language.
    void show_contents();

    HelpLanguage language() const { return language_; }
    QTextBrowser* browser() const { return browser_; }
    QToolButton* back_button() const { return back_; }
    QToolButton* forward_button() const { return forward_; }
    QToolButton* contents_button() const { return contents_; }

  private:
    void label_buttons();

    HelpLanguage language_ = HelpLanguage::English;
    bool has_page_ = false;
    QTextBrowser* browser_ = nullptr;
    QToolButton* back_ = nullptr;
    QToolButton* forward_ = nullptr;
    QToolButton* contents_ = nullptr;
};

// Carries out a help command for the help file `help_file_name` ("MONOPXD.HLP" German,
// "MONOPXE.HLP" English, in any folder): command 3 shows the contents, command 1 the topic with
// the context number `data` (1 contents, 4 what the program is for, 5 how the picture gets into
// the calculator). The one viewer of `owner` is created on first use and brought to the front;
// each time it opens it is centred on the owner's window, within the screen's available area.
// Returns false, showing nothing, for a file name of no known language or an unknown command.
bool show_help(const QString& help_file_name, int command, int data, QWidget* owner = nullptr);

}  // namespace monopx
