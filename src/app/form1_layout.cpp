// The main window's controls at their fixed places. The window keeps the layout of the
// calculator picture exactly, so every control has an absolute place in its parent.

#include <QButtonGroup>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>
#include <utility>

#include "app/canvas_widget.h"
#include "app/form1.h"
#include "app/language/ui_text.h"
#include "app/resource_pictures.h"
#include "controls/qt/terminal_font.h"
#include "messages/window_texts.h"

namespace monopx {

namespace {

// Side in pixels of the square buttons. The tool row steps by 28, so neighbouring buttons keep a
// gap of 3 pixels.
constexpr int kSpeedButtonSize = 25;
// Dynamic property that build_menu writes and set_menu_caption reads. It keeps the German key name
// even while another language is shown, because each new caption is worked out from that German
// name.
constexpr const char* kKeyNameProperty = "german_key_name";

// Returns the widget in its own type, so that creating, naming, placing and storing it fit in one
// expression. The coordinates count from the parent's corner. The parent passed to the constructor
// owns the widget, and siblings created later lie above earlier ones, so the order of the calls in
// the build methods matters.
template <typename W>
W* place(W* widget, const char* name, int x, int y, int w, int h) {
    widget->setObjectName(QString::fromLatin1(name));
    widget->setGeometry(x, y, w, h);
    return widget;
}

// A panel with a lowered inner bevel.
QFrame* make_panel(QWidget* parent, const char* name, int x, int y, int w, int h) {
    auto* panel = place(new QFrame(parent), name, x, y, w, h);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setLineWidth(1);
    return panel;
}

// A lowered label for one line of status text; the indent keeps the text 4 pixels off the bevel.
QLabel* make_status_panel(QWidget* parent, const char* name, int x, int y, int w, int h) {
    auto* panel = place(new QLabel(parent), name, x, y, w, h);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setIndent(4);
    // The panels lie over the bottom of the calculator picture.
    panel->setAutoFillBackground(true);
    return panel;
}

// The bare name becomes a resource path: "glyph_line" gives ":/images/glyph_line.png".
QIcon glyph(const char* name) {
    return resource_icon(QStringLiteral(":/images/%1.png").arg(QString::fromLatin1(name)));
}

// The buttons take no focus, so a click on a tool leaves the keyboard where it was, for example in
// mark_edit. Pass false for checkable where a button only triggers something and must not stay
// down.
QToolButton* make_speed_button(QWidget* parent, const char* name, int x, int y,
                               const char* glyph_name, bool checkable = true) {
    auto* button = place(new QToolButton(parent), name, x, y, kSpeedButtonSize, kSpeedButtonSize);
    button->setIcon(glyph(glyph_name));
    button->setIconSize(QSize(21, 21));
    button->setCheckable(checkable);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

QLabel* make_hidden_picture(QWidget* parent, const char* name, int w, int h) {
    auto* picture = place(new QLabel(parent), name, 0, 0, w, h);
    // An explicit hide is needed: a child that was never hidden would appear together with its
    // parent.
    picture->hide();
    return picture;
}

// The text stays empty here, because set_menu_caption fills it once the key's name is known. An
// item without a key keeps an empty shortcut list.
QAction* make_item(QMenu* menu, const char* name, const QKeySequence& key = {}) {
    auto* item = menu->addAction(QString());
    item->setObjectName(QString::fromLatin1(name));
    if (!key.isEmpty()) {
        item->setShortcut(key);
        item->setShortcutContext(Qt::WindowShortcut);
    }
    return item;
}

// A small right-aligned text over another control that lets the mouse through to it.
QLabel* make_side_note(QWidget* parent, const char* name, int x, int y, int w, int h,
                       int pixel_size, const QColor& colour) {
    auto* note = place(new QLabel(parent), name, x, y, w, h);
    note->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    note->setAttribute(Qt::WA_TransparentForMouseEvents);
    QFont font = note->font();
    font.setPixelSize(pixel_size);
    // The font and the palette are changed as copies, so nothing takes effect until each is set
    // back on the label.
    note->setFont(font);
    QPalette palette = note->palette();
    // WindowText is the role in which a label draws its text.
    palette.setColor(QPalette::WindowText, colour);
    note->setPalette(palette);
    return note;
}

// Gives a widget its style sheet when it is first shown. Setting a style sheet starts Qt's
// style sheet engine at once (its code and the parsed rules, some 0.2 MB resident); the
// progress bar that has one is hidden until a long job runs.
class StyleSheetOnFirstShow : public QObject {
  public:
    // The watched widget is the parent, so the filter dies with it if the widget is never shown.
    StyleSheetOnFirstShow(QWidget* widget, QString sheet)
        : QObject(widget), sheet_(std::move(sheet)) {
        widget->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Sent before the widget's first paint.
        if (event->type() == QEvent::Show) {
            // The filter comes off first, so a later Show can't set the sheet a second time.
            watched->removeEventFilter(this);
            static_cast<QWidget*>(watched)->setStyleSheet(sheet_);
            // This object is still running its own event filter, so it may only be deleted once
            // control is back in the event loop.
            deleteLater();
        }
        // False passes every event on, the Show included, so the widget still handles it itself.
        return false;
    }

  private:
    QString sheet_;
};

}  // namespace

// Builds three panels side by side over the calculator's width of 481. Panel2 ends at 387 and
// Panel3 starts at 385, Panel3 ends at 449 and Panel4 starts at 448, so the bevels overlap instead
// of leaving gaps. Moving one panel means moving its neighbours.
void TForm1::build_tool_bars(QWidget* client) {
    ui_.Panel2 = make_panel(client, "Panel2", 0, 0, 387, 34);
    ui_.markierenbutton = make_speed_button(ui_.Panel2, "markierenbutton", 4, 4, "glyph_markieren");

    ui_.Stiftbreite = place(new QComboBox(ui_.Panel2), "Stiftbreite", 34, 7, 49, 19);
    ui_.Stiftbreite->addItems({"1", "2", "3", "4", "5"});
    // As many rows as there are widths, so the list opens without scrolling.
    ui_.Stiftbreite->setMaxVisibleItems(5);
    use_terminal_font(ui_.Stiftbreite, 12);
    // The box takes the focus by a click but is left out of the Tab order.
    ui_.Stiftbreite->setFocusPolicy(Qt::ClickFocus);

    build_line_style_chooser(ui_.Panel2);

    // One row for each drawing tool. The row holds the address of the ui_ field, so the loop can
    // both create the button and store it there.
    struct ToolButton {
        QToolButton** member;
        const char* name;
        int x;
        const char* glyph;
    };
    // The x values rise by 28, from 188 to 356; the last button ends at 356 + 25 = 381, inside the
    // panel's width of 387. A further tool would need a wider panel.
    const ToolButton tools[] = {
        {&ui_.Stiftbutton, "Stiftbutton", 188, "glyph_stift"},
        {&ui_.LineButton, "LineButton", 216, "glyph_line"},
        {&ui_.RectangleButton, "RectangleButton", 244, "glyph_rectangle"},
        {&ui_.RoundRectButton, "RoundRectButton", 272, "glyph_roundrect"},
        {&ui_.EllipseButton, "EllipseButton", 300, "glyph_ellipse"},
        {&ui_.KreisButton, "KreisButton", 328, "glyph_kreis"},
        {&ui_.Schreibe, "Schreibe", 356, "glyph_schreibe"},
    };
    // The marking button joins the drawing tools in one exclusive group, although it stands apart
    // at the left, so choosing any of them releases the one before.
    ui_.tool_group = new QButtonGroup(this);
    ui_.tool_group->setExclusive(true);
    ui_.tool_group->addButton(ui_.markierenbutton);
    for (const auto& t : tools) {
        *t.member = make_speed_button(ui_.Panel2, t.name, t.x, 4, t.glyph);
        ui_.tool_group->addButton(*t.member);
    }
    // An exclusive group starts with nothing checked, and a click can't release its checked
    // button. Checking one here means that a tool is down from the start.
    ui_.LineButton->setChecked(true);

    ui_.Panel3 = make_panel(client, "Panel3", 385, 0, 64, 34);
    ui_.ClearBrush = make_speed_button(ui_.Panel3, "ClearBrush", 4, 4, "glyph_clearbrush");
    ui_.SolidBrush = make_speed_button(ui_.Panel3, "SolidBrush", 32, 4, "glyph_solidbrush");
    // The fill choice has a group of its own, so changing it leaves the chosen tool alone.
    ui_.brush_group = new QButtonGroup(this);
    ui_.brush_group->setExclusive(true);
    ui_.brush_group->addButton(ui_.ClearBrush);
    ui_.brush_group->addButton(ui_.SolidBrush);
    ui_.ClearBrush->setChecked(true);

    ui_.Panel4 = make_panel(client, "Panel4", 448, 0, 33, 34);
    ui_.hweis = make_speed_button(ui_.Panel4, "hweis", 4, 4, "glyph_hweis", false);
    // Both buttons share one place in Panel4, so only one may be visible at a time; hweis is the
    // one shown at the start. They aren't checkable, since which of them is visible already tells
    // the state.
    ui_.hschwarz = make_speed_button(ui_.Panel4, "hschwarz", 4, 4, "glyph_hschwarz", false);
    ui_.hschwarz->hide();
}

// The children of ScrollBox1 overlap on purpose, and the order of creation is their stacking
// order: the case pictures, then the canvas, the marking layer, the panels and the hints. Creating
// one earlier or later changes what covers what.
void TForm1::build_calculator(QWidget* client) {
    ui_.ScrollBox1 = place(new QFrame(client), "ScrollBox1", 0, 34, 481, 399);
    // A plain frame doesn't paint its background by itself; without this the grey set in the
    // palette would not be seen.
    ui_.ScrollBox1->setAutoFillBackground(true);
    QPalette grey = ui_.ScrollBox1->palette();
    grey.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    ui_.ScrollBox1->setPalette(grey);
    // ScrollBox1 can take the focus by Tab or by a click, unlike the buttons around it.
    ui_.ScrollBox1->setFocusPolicy(Qt::StrongFocus);

    struct CasePart {
        QLabel** member;
        const char* name;
        int x, y, w, h;
        const char* picture;
    };
    // The four parts form a ring around a hole of 393 by 192 pixels at (44, 56): the left part
    // ends at 44, the right one starts at 437, the top ends at 56 and the bottom starts at 248.
    // The bottom ends at 248 + 151 = 399, the frame's height. The canvas goes into the hole, so
    // its corner must follow any change here.
    const CasePart parts[] = {
        {&ui_.hp_bildoben, "hp_bildoben", 0, 0, 481, 56, "case_top"},
        {&ui_.hp_bildlinks, "hp_bildlinks", 0, 56, 44, 192, "case_left"},
        {&ui_.hp_bildrechts, "hp_bildrechts", 437, 56, 44, 192, "case_right"},
        {&ui_.hp_bildunten, "hp_bildunten", 0, 248, 481, 151, "case_bottom"},
    };
    for (const auto& p : parts) {
        *p.member = place(new QLabel(ui_.ScrollBox1), p.name, p.x, p.y, p.w, p.h);
        (*p.member)->setPixmap(
            resource_pixmap(QStringLiteral(":/images/%1.png").arg(QString::fromLatin1(p.picture))));
        (*p.member)->setScaledContents(true);
    }

    // The canvas is given the address of the picture's bitmap, not a copy, so that object must
    // stay in place for as long as the widget uses it.
    ui_.Image = place(new CanvasWidget(&picture().Image(), ui_.ScrollBox1), "Image", 44, 56,
                      Picture::kViewWidth, Picture::kViewHeight);
    // The marking layer covers exactly the canvas and is created after it, so it lies on top. It
    // is given the same bitmap together with the marking's overlay.
    ui_.PaintBox1 =
        place(new MarkingLayer(&picture().Image(), &session_.marking().overlay(), ui_.ScrollBox1),
              "PaintBox1", 44, 56, Picture::kViewWidth, Picture::kViewHeight);
    // While disabled, the layer doesn't act on the mouse.
    ui_.PaintBox1->setEnabled(false);
    // The HPG file's size on the dark line of the display's frame above the canvas, where the
    // calculator shows its annunciators; no bar covers it.
    ui_.hpg_size =
        make_side_note(ui_.ScrollBox1, "hpg_size", 232, 40, 200, 10, 9, QColor(0x8E, 0x92, 0x99));

    // Panel1 and Panel5 both start in the top left corner over the case picture. Where they
    // overlap, the first 198 pixels, Panel5 lies on top because it is created later.
    ui_.Panel1 = make_panel(ui_.ScrollBox1, "Panel1", 0, 0, 481, 34);
    ui_.kopierenbutton = place(new QPushButton(ui_.Panel1), "kopierenbutton", 8, 4, 65, 25);
    ui_.verschiebenbutton = place(new QPushButton(ui_.Panel1), "verschiebenbutton", 80, 4, 97, 25);
    // This button stays down after a click until the next one, while its neighbours in the panel
    // only trigger.
    ui_.verschiebenbutton->setCheckable(true);
    QFont bold = ui_.verschiebenbutton->font();
    bold.setBold(true);
    ui_.verschiebenbutton->setFont(bold);
    ui_.loeschenbutton = place(new QPushButton(ui_.Panel1), "loeschenbutton", 184, 4, 65, 25);
    ui_.Einfuegenbutton = place(new QPushButton(ui_.Panel1), "Einfuegenbutton", 256, 4, 73, 25);
    ui_.ingallerybutton = place(new QPushButton(ui_.Panel1), "ingallerybutton", 336, 4, 137, 25);
    // The letter after the ampersand becomes the button's Alt key, so "&Kopieren" answers to Alt+K
    // where the platform has such keys.
    ui_.kopierenbutton->setText(QStringLiteral("&Kopieren"));
    ui_.verschiebenbutton->setText(QStringLiteral("&Verschieben"));
    ui_.loeschenbutton->setText(QStringLiteral("&Löschen"));
    ui_.Einfuegenbutton->setText(QStringLiteral("&Einfügen"));
    ui_.ingallerybutton->setText(QStringLiteral("In Galerie ablegen"));
    // A click on these buttons must not take the focus from mark_edit, which receives the
    // marking's keys.
    for (QPushButton* b : {ui_.kopierenbutton, ui_.verschiebenbutton, ui_.loeschenbutton,
                           ui_.Einfuegenbutton, ui_.ingallerybutton}) {
        b->setFocusPolicy(Qt::NoFocus);
    }

    ui_.Panel5 = make_panel(ui_.ScrollBox1, "Panel5", 0, 0, 198, 34);
    ui_.schriftwahlpopup = place(new QComboBox(ui_.Panel5), "schriftwahlpopup", 8, 5, 121, 24);
    ui_.schriftwahlpopup->addItems({"True Type", "HP48-FONT 1", "HP48-FONT 2", "HP48-FONT 3"});
    ui_.schriftwahlpopup->setMaxVisibleItems(4);
    // Schriftart only triggers; Zeichentabelle takes the default and stays down, so its state can
    // be read from the button.
    ui_.Schriftart = make_speed_button(ui_.Panel5, "Schriftart", 136, 4, "glyph_schriftart", false);
    ui_.Zeichentabelle =
        make_speed_button(ui_.Panel5, "Zeichentabelle", 165, 4, "glyph_zeichentabelle");

    // The hint lies over the bottom part of the case, from y = 265 to 377. Being read-only and
    // disabled, it can neither be edited nor take the focus.
    ui_.Texthint = place(new QPlainTextEdit(ui_.ScrollBox1), "Texthint", 24, 265, 425, 112);
    ui_.Texthint->setReadOnly(true);
    ui_.Texthint->setEnabled(false);
    ui_.Texthint->setFrameStyle(QFrame::NoFrame);
    QPalette yellow = ui_.Texthint->palette();
    // The colours go into each state's group. The hint is disabled, so it draws from the Disabled
    // group and would look greyed if only the active colours were set.
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        yellow.setColor(group, QPalette::Base, QColor(0xFF, 0xFF, 0x00));
        yellow.setColor(group, QPalette::Text, Qt::black);
    }
    ui_.Texthint->setPalette(yellow);

    // Lies inside the hint's rectangle and above it, being created later. It gets no caption here.
    ui_.bmp_import_client_button =
        place(new QPushButton(ui_.ScrollBox1), "bmp_import_client_button", 80, 295, 321, 50);

    // Lies above both the hint and the import button, within the button's area: 96 to 369 across
    // and 306 to 323 down, against 80 to 401 and 295 to 345.
    ui_.Prozentanzeige =
        place(new QProgressBar(ui_.ScrollBox1), "Prozentanzeige", 96, 306, 273, 17);
    // The range makes the value a percentage.
    ui_.Prozentanzeige->setRange(0, 100);
    ui_.Prozentanzeige->setValue(0);
    ui_.Prozentanzeige->setTextVisible(false);
    // The pointer isn't kept: the bar owns the object, which deletes itself after the first show.
    new StyleSheetOnFirstShow(
        ui_.Prozentanzeige,
        QStringLiteral("QProgressBar { background: black; border: 1px solid black; }"
                       "QProgressBar::chunk { background: red; }"));
}

// Returns resource paths in the same form that glyph() and the case pictures use. The list is kept
// by hand, apart from the calls that use the pictures, so a picture added to or renamed in a build
// method has to be changed here as well.
QStringList TForm1::pictures_at_start() {
    QStringList paths;
    for (const char* name : {"monopx_icon",
                             "glyph_markieren",
                             "glyph_stift",
                             "glyph_line",
                             "glyph_rectangle",
                             "glyph_roundrect",
                             "glyph_ellipse",
                             "glyph_kreis",
                             "glyph_schreibe",
                             "glyph_clearbrush",
                             "glyph_solidbrush",
                             "glyph_hweis",
                             "glyph_hschwarz",
                             "case_top",
                             "case_left",
                             "case_right",
                             "case_bottom",
                             "glyph_schriftart",
                             "glyph_zeichentabelle",
                             "caret",
                             "glyph_papierkorb",
                             "info_picture"}) {
        paths << QStringLiteral(":/images/%1.png").arg(QString::fromLatin1(name));
    }
    return paths;
}

// Puts its widgets into ScrollBox1, so build_calculator must have run before.
void TForm1::build_hidden_helpers() {
    ui_.caretimage = make_hidden_picture(ui_.ScrollBox1, "caretimage", 10, 17);
    ui_.caretimage->setPixmap(resource_pixmap(QStringLiteral(":/images/caret.png")));
    ui_.tt_voransicht = make_hidden_picture(ui_.ScrollBox1, "tt_voransicht", 65, 17);
    // Placeholders: hidden labels that keep these names at their places in the layout. They
    // show and hold nothing; the font pictures, the text shadow, the transforms' scratch
    // bitmaps, the clipboard's picture and the real-size picture live in the session.
    struct Placeholder {
        const char* name;
        int w;
        int h;
    };
    // The sizes matter only as part of the layout. An entry may be empty, as bildzwischenablage is
    // with 0 by 0; leer has the size of the whole picture.
    const Placeholder placeholders[] = {
        {"Textfeld", 393, 193},       {"hpgfont1_image", 185, 33},
        {"hpgfont2_image", 185, 33},  {"hpgfont3_image", 185, 33},
        {"von_image", 89, 17},        {"zu_image", 89, 17},
        {"bildzwischenablage", 0, 0}, {"leer", Picture::kWidth, Picture::kHeight},
    };
    for (const Placeholder& p : placeholders) {
        // The returned pointer is dropped: ScrollBox1 owns the label, which can be reached only by
        // its object name.
        make_hidden_picture(ui_.ScrollBox1, p.name, p.w, p.h);
    }

    // Receives the marking's keys; it must be able to take the focus, so it is shown, but
    // beyond the right edge of the visible area.
    ui_.mark_edit = place(new QLineEdit(ui_.ScrollBox1), "mark_edit", 600, 0, 20, 20);
}

// The panels and Schreibfeld are siblings of ScrollBox1 and lie over its area, so this must run
// after build_calculator, or the calculator would cover them. ScrollBox1 reaches from 34 to 433,
// the panels from 414 to 434.
void TForm1::build_status_panels(QWidget* client) {
    ui_.zielpoint = make_status_panel(client, "zielpoint", 0, 414, 241, 20);
    // Starts one pixel before zielpoint ends, at 240 against 241, so the two bevels touch without
    // a gap.
    ui_.Startpoint = make_status_panel(client, "Startpoint", 240, 414, 241, 20);
    // The pointer's picture pixel in the calculator's terms, at the right end of Startpoint,
    // in a smaller font: the longest origin text and "{ #130 #63 }" fit side by side.
    ui_.hp48_position =
        make_side_note(ui_.Startpoint, "hp48_position", 1, 1, ui_.Startpoint->width() - 2,
                       ui_.Startpoint->height() - 2, 10, QColor(0x40, 0x40, 0x40));
    // The note is right-aligned, so this indent counts from the right edge and matches the panel's
    // own 4 pixels at the left.
    ui_.hp48_position->setIndent(4);
    // The place counts from the client, not from ScrollBox1: y = 68 is 34 within ScrollBox1, just
    // below Panel1 and Panel5. The field stays hidden until text is to be entered.
    ui_.Schreibfeld = place(new QLineEdit(client), "Schreibfeld", 88, 68, 281, 24);
    ui_.Schreibfeld->hide();
}

// Stands to the right of the calculator, which ends at 481. The labels are worded through
// gallery_label, so language_ must be set before this runs.
void TForm1::build_gallery_panel(QWidget* client) {
    ui_.Panel6 = make_panel(client, "Panel6", 482, 0, 101, 434);
    ui_.Panel7 = place(new QLabel(QStringLiteral("Galerie"), ui_.Panel6), "Panel7", 2, 2, 97, 22);
    ui_.Panel7->setFrameStyle(QFrame::Panel | QFrame::Raised);
    ui_.Panel7->setAlignment(Qt::AlignCenter);

    // These six arrays run in parallel: index i takes the field and the object name of the same
    // gallery place, so their order must stay the same.
    QLabel** labels[] = {&ui_.Label1, &ui_.Label2, &ui_.Label3, &ui_.Label4};
    QFrame** frames[] = {&ui_.Panel8, &ui_.Panel9, &ui_.Panel10, &ui_.Panel11};
    QLabel** thumbnails[] = {&ui_.Image1, &ui_.Image2, &ui_.Image3, &ui_.Image4};
    const char* label_names[] = {"Label1", "Label2", "Label3", "Label4"};
    const char* frame_names[] = {"Panel8", "Panel9", "Panel10", "Panel11"};
    const char* thumbnail_names[] = {"Image1", "Image2", "Image3", "Image4"};
    // Each frame carries its place, 1 to 4, as the property "tag", which tells the otherwise equal
    // frames apart. The thumbnail of 60 pixels leaves a border of 2 on each side of the 64 pixel
    // frame, and its picture is stretched to fill it.
    for (int i = 0; i < 4; ++i) {
        // Each place takes 88 pixels: label, frame and a gap. For i = 3 the label starts at 28 +
        // 264 = 292 and the frame at 310, which ends at 374, just above the scroll bar's end at
        // 376.
        const int top = 28 + i * 88;
        // The label reaches to the scroll bar: "Picture: 123" needs its 72 pixels.
        *labels[i] =
            place(new QLabel(gallery_label(i + 1), ui_.Panel6), label_names[i], 6, top, 72, 16);
        *frames[i] = make_panel(ui_.Panel6, frame_names[i], 6, top + 18, 64, 64);
        (*frames[i])->setProperty("tag", i + 1);
        *thumbnails[i] = place(new QLabel(*frames[i]), thumbnail_names[i], 2, 2, 60, 60);
        (*thumbnails[i])->setScaledContents(true);
    }
    ui_.ScrollBar1 = place(new QScrollBar(Qt::Vertical, ui_.Panel6), "ScrollBar1", 78, 28, 17, 348);
    // Minimum and maximum are both 1, so there is nothing to scroll until the maximum is raised.
    // Counting from 1 matches the numbers in the labels.
    ui_.ScrollBar1->setMinimum(1);
    ui_.ScrollBar1->setMaximum(1);
    ui_.ScrollBar1->setValue(1);
    // A page is the four places visible at once.
    ui_.ScrollBar1->setPageStep(4);
    ui_.papierkorp = place(new QToolButton(ui_.Panel6), "papierkorp", 26, 384, 46, 44);
    ui_.papierkorp->setIcon(glyph("glyph_papierkorb"));
    ui_.papierkorp->setIconSize(QSize(36, 36));
    ui_.papierkorp->setFocusPolicy(Qt::NoFocus);
}

// Menus and items appear in the order in which they are added here. The captions start in German;
// the key names beside them already follow language_.
void TForm1::build_menu() {
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));
    auto menu = [bar](const char* name, const QString& caption) {
        QMenu* m = bar->addMenu(caption);
        m->setObjectName(QString::fromLatin1(name));
        return m;
    };
    // Each item: object name, German caption, key, and the German name of the key that the
    // menu shows beside the caption.
    auto item = [this](QMenu* m, const char* name, const QString& caption,
                       const QKeySequence& key = {}, const char* key_name = "") {
        QAction* a = make_item(m, name, key);
        // The property must be set before the caption, since set_menu_caption reads it. The name
        // is decoded as UTF-8 because of names such as "Alt+Rück".
        a->setProperty(kKeyNameProperty, QString::fromUtf8(key_name));
        set_menu_caption(a, caption);
        return a;
    };
    const auto ctrl = Qt::CTRL;
    const auto alt = Qt::ALT;
    const auto shift = Qt::SHIFT;

    ui_.Datei = menu("Datei", QStringLiteral("&Datei"));
    ui_.Open1 = item(ui_.Datei, "Open1", QStringLiteral("Datei &Öffnen"), alt | Qt::Key_O, "Alt+O");
    ui_.Save1 =
        item(ui_.Datei, "Save1", QStringLiteral("Datei &Speichern"), alt | Qt::Key_S, "Alt+S");
    ui_.Saveas1 = item(ui_.Datei, "Saveas1", QStringLiteral("Datei Speichern &unter"),
                       alt | Qt::Key_U, "Alt+U");
    // Without a key the property is an empty text, and the menu shows the caption alone.
    ui_.Dateischlieen1 = item(ui_.Datei, "Dateischlieen1", QStringLiteral("Datei sch&ließen"));
    ui_.ImportierenBMP1 = item(ui_.Datei, "ImportierenBMP1", QStringLiteral("&Importieren [*.BMP]"),
                               alt | Qt::Key_I, "Alt+I");
    ui_.ImportierenVorschau1 = item(ui_.Datei, "ImportierenVorschau1",
                                    QStringLiteral("Bild importieren mit &Vorschau..."));
    ui_.SpeichernalsHPGrafik1 =
        item(ui_.Datei, "SpeichernalsHPGrafik1", QStringLiteral("Speichern als &HP-Grafik"),
             ctrl | Qt::Key_H, "Strg+H");
    ui_.AnHP48senden1 = item(ui_.Datei, "AnHP48senden1", QStringLiteral("An HP 48 senden..."));
    ui_.VonHP48empfangen1 =
        item(ui_.Datei, "VonHP48empfangen1", QStringLiteral("Von HP 48 empfangen..."));
    ui_.Print1 = item(ui_.Datei, "Print1", QStringLiteral("&Drucken"), ctrl | Qt::Key_D, "Strg+D");
    ui_.Exit1 = item(ui_.Datei, "Exit1", QStringLiteral("&Beenden"), alt | Qt::Key_F4, "Alt+F4");

    ui_.Edit1 = menu("Edit1", QStringLiteral("&Bearbeiten"));
    // This item only deletes; cutting with a copy is the separate action desktop_cut.
    ui_.Cut1 =
        item(ui_.Edit1, "Cut1", QStringLiteral("&Löschen"), QKeySequence(Qt::Key_Delete), "Entf");
    ui_.Copy1 =
        item(ui_.Edit1, "Copy1", QStringLiteral("&Kopieren"), ctrl | Qt::Key_Insert, "Strg+Einfg");
    ui_.Paste1 = item(ui_.Edit1, "Paste1", QStringLiteral("&Einfügen"), shift | Qt::Key_Insert,
                      "Umsch+Einfg");
    ui_.Rueckgaengigplus = item(ui_.Edit1, "Rueckgaengigplus", QStringLiteral("&Rückgängig (+)"),
                                alt | Qt::Key_Backspace, "Alt+Rück");
    ui_.Rueckgaengigminus = item(ui_.Edit1, "Rueckgaengigminus", QStringLiteral("Rückgängig (&-)"),
                                 shift | Qt::Key_Backspace, "Umsch+Rück");

    ui_.Grafik = menu("Grafik", QStringLiteral("&Grafik"));
    ui_.Invertieren1 = item(ui_.Grafik, "Invertieren1", QStringLiteral("&Invertieren"),
                            ctrl | alt | Qt::Key_I, "Strg+Alt+I");
    ui_.Horizontalspiegel =
        item(ui_.Grafik, "Horizontalspiegel", QStringLiteral("&Horizontal spiegel"),
             ctrl | alt | Qt::Key_H, "Strg+Alt+H");
    ui_.Vertikalspiegeln =
        item(ui_.Grafik, "Vertikalspiegeln", QStringLiteral("&Vertikal spiegeln"),
             ctrl | alt | Qt::Key_V, "Strg+Alt+V");
    ui_.Drehenum_R = item(ui_.Grafik, "Drehenum_R", QStringLiteral("Drehen um +90°"),
                          ctrl | alt | Qt::Key_R, "Strg+Alt+R");
    ui_.Drehenum_l = item(ui_.Grafik, "Drehenum_l", QStringLiteral("Drehen um -90°"),
                          ctrl | alt | Qt::Key_L, "Strg+Alt+L");

    ui_.Einstellungen1 = menu("Einstellungen1", QStringLiteral("&Einstellungen"));
    ui_.GelbeHinweiseausblenden1 = item(ui_.Einstellungen1, "GelbeHinweiseausblenden1",
                                        QStringLiteral("Gelbe Hinweise ausblenden"));
    // The check mark itself shows whether the hints are switched off.
    ui_.GelbeHinweiseausblenden1->setCheckable(true);
    ui_.WhleSprache1 =
        item(ui_.Einstellungen1, "WhleSprache1", QStringLiteral("Wähle Englische Sprache"));

    // The Help menu is added last, behind a separator: the application's style (HintStyle)
    // puts every menu after a menu bar separator flush right, so Help stands at the right end
    // of the menu bar whatever the captions' widths.
    bar->addSeparator();
    ui_.Hilfe1 = menu("Hilfe1", QStringLiteral("&Hilfe"));
    ui_.Inhalt1 = item(ui_.Hilfe1, "Inhalt1", QStringLiteral("Inhalt"));
    ui_.OnlenHilfe1 = item(ui_.Hilfe1, "OnlenHilfe1", QStringLiteral("Online Hilfe"));
    ui_.SinnundZweck1 = item(ui_.Hilfe1, "SinnundZweck1", QStringLiteral("&Sinn und Zweck"));
    ui_.WiekommtdieGrafikindenHP1 = item(ui_.Hilfe1, "WiekommtdieGrafikindenHP1",
                                         QStringLiteral("&Wie kommt die Grafik in den HP?"));
    ui_.Info1 = item(ui_.Hilfe1, "Info1", QStringLiteral("&Info"));

    // Must come after the items are made, because it extends the shortcut lists they already have.
    add_desktop_keys();
}

void TForm1::add_desktop_keys() {
    // The desktop's usual keys work beside the table's, where they take nothing from it; the
    // menu shows the table's key, the first of each item's list.
    const auto also = [](QAction* item, std::initializer_list<QKeySequence> keys) {
        // setShortcuts replaces the whole list, so the present keys are read first and the new
        // ones go behind them: Open1 goes from Alt+O to Alt+O, Ctrl+O.
        QList<QKeySequence> all = item->shortcuts();
        all.append(QList<QKeySequence>(keys));
        item->setShortcuts(all);
    };
    also(ui_.Open1, {QKeySequence(Qt::CTRL | Qt::Key_O)});
    also(ui_.Save1, {QKeySequence(Qt::CTRL | Qt::Key_S)});
    also(ui_.Print1, {QKeySequence(Qt::CTRL | Qt::Key_P)});
    also(ui_.Copy1, {QKeySequence(Qt::CTRL | Qt::Key_C)});
    also(ui_.Paste1, {QKeySequence(Qt::CTRL | Qt::Key_V)});
    also(ui_.Rueckgaengigplus, {QKeySequence(Qt::CTRL | Qt::Key_Z)});
    // Going back the other way has two usual desktop keys, so both are added behind
    // Shift+Backspace.
    also(ui_.Rueckgaengigminus,
         {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    // Ctrl+X cuts as on the desktop: copy, then delete. It is no menu item of its own (the
    // Delete item only deletes), so it lives on the window.
    ui_.desktop_cut = new QAction(this);
    ui_.desktop_cut->setObjectName(QStringLiteral("desktop_cut"));
    ui_.desktop_cut->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_X));
    ui_.desktop_cut->setShortcutContext(Qt::WindowShortcut);
    // Being the action's parent isn't enough: a shortcut works only once its action has been added
    // to a widget.
    addAction(ui_.desktop_cut);
}

// Looks the text up in the current language at each call, so a result that was kept doesn't follow
// a later change of language.
QString TForm1::window_text(WindowText text) const {
    return ui_text(words(text, language_));
}

// The number replaces the place marker in the translated text, so the text of each language must
// contain one.
QString TForm1::gallery_label(int number) const {
    return window_text(WindowText::GalleryLabel).arg(number);
}

// Can be called again after a change of language: the stored German key name is translated anew
// each time and never overwritten. Qt shows what follows the tab in the menu's key column, so
// "Datei &Öffnen" with "Alt+O" gives the caption at the left and the key at the right.
void TForm1::set_menu_caption(QAction* item, const QString& caption) {
    const QString key_name = QString::fromStdString(
        key_name_in(item->property(kKeyNameProperty).toString().toStdString(), language_));
    // With no key name the tab is left out too.
    item->setText(key_name.isEmpty() ? caption : caption + QLatin1Char('\t') + key_name);
}

}  // namespace monopx
