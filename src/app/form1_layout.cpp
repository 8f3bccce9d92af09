// The main window's controls at their fixed places. The window keeps the layout of the
// calculator picture exactly, so every control has an absolute place in its parent.

#include <QButtonGroup>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>

#include "app/canvas_widget.h"
#include "app/form1.h"
#include "controls/qt/terminal_font.h"

namespace monopx {

namespace {

constexpr int kSpeedButtonSize = 25;
constexpr const char* kKeyNameProperty = "german_key_name";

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

QLabel* make_status_panel(QWidget* parent, const char* name, int x, int y, int w, int h) {
    auto* panel = place(new QLabel(parent), name, x, y, w, h);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setIndent(4);
    // The panels lie over the bottom of the calculator picture.
    panel->setAutoFillBackground(true);
    return panel;
}

QIcon glyph(const char* name) {
    return QIcon(QStringLiteral(":/images/%1.png").arg(QString::fromLatin1(name)));
}

QToolButton* make_speed_button(QWidget* parent, const char* name, int x, int y,
                               const char* glyph_name, bool checkable = true) {
    auto* button =
        place(new QToolButton(parent), name, x, y, kSpeedButtonSize, kSpeedButtonSize);
    button->setIcon(glyph(glyph_name));
    button->setIconSize(QSize(21, 21));
    button->setCheckable(checkable);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

QLabel* make_hidden_picture(QWidget* parent, const char* name, int w, int h) {
    auto* picture = place(new QLabel(parent), name, 0, 0, w, h);
    picture->hide();
    return picture;
}

QAction* make_item(QMenu* menu, const char* name, const QKeySequence& key = {}) {
    auto* item = menu->addAction(QString());
    item->setObjectName(QString::fromLatin1(name));
    if (!key.isEmpty()) {
        item->setShortcut(key);
        item->setShortcutContext(Qt::WindowShortcut);
    }
    return item;
}

}  // namespace

void TForm1::build_tool_bars(QWidget* client) {
    Panel2 = make_panel(client, "Panel2", 0, 0, 387, 34);
    markierenbutton = make_speed_button(Panel2, "markierenbutton", 4, 4, "glyph_markieren");

    Stiftbreite = place(new QComboBox(Panel2), "Stiftbreite", 34, 7, 49, 19);
    Stiftbreite->addItems({"1", "2", "3", "4", "5"});
    Stiftbreite->setMaxVisibleItems(5);
    use_terminal_font(Stiftbreite, 12);
    Stiftbreite->setFocusPolicy(Qt::ClickFocus);

    build_line_style_chooser(Panel2);

    struct ToolButton {
        QToolButton** member;
        const char* name;
        int x;
        const char* glyph;
    };
    const ToolButton tools[] = {
        {&Stiftbutton, "Stiftbutton", 188, "glyph_stift"},
        {&LineButton, "LineButton", 216, "glyph_line"},
        {&RectangleButton, "RectangleButton", 244, "glyph_rectangle"},
        {&RoundRectButton, "RoundRectButton", 272, "glyph_roundrect"},
        {&EllipseButton, "EllipseButton", 300, "glyph_ellipse"},
        {&KreisButton, "KreisButton", 328, "glyph_kreis"},
        {&Schreibe, "Schreibe", 356, "glyph_schreibe"},
    };
    tool_group = new QButtonGroup(this);
    tool_group->setExclusive(true);
    tool_group->addButton(markierenbutton);
    for (const auto& t : tools) {
        *t.member = make_speed_button(Panel2, t.name, t.x, 4, t.glyph);
        tool_group->addButton(*t.member);
    }
    LineButton->setChecked(true);

    Panel3 = make_panel(client, "Panel3", 385, 0, 64, 34);
    ClearBrush = make_speed_button(Panel3, "ClearBrush", 4, 4, "glyph_clearbrush");
    SolidBrush = make_speed_button(Panel3, "SolidBrush", 32, 4, "glyph_solidbrush");
    brush_group = new QButtonGroup(this);
    brush_group->setExclusive(true);
    brush_group->addButton(ClearBrush);
    brush_group->addButton(SolidBrush);
    ClearBrush->setChecked(true);

    Panel4 = make_panel(client, "Panel4", 448, 0, 33, 34);
    hweis = make_speed_button(Panel4, "hweis", 4, 4, "glyph_hweis", false);
    hschwarz = make_speed_button(Panel4, "hschwarz", 4, 4, "glyph_hschwarz", false);
    hschwarz->hide();
}

void TForm1::build_calculator(QWidget* client) {
    ScrollBox1 = place(new QFrame(client), "ScrollBox1", 0, 34, 481, 399);
    ScrollBox1->setAutoFillBackground(true);
    QPalette grey = ScrollBox1->palette();
    grey.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    ScrollBox1->setPalette(grey);
    ScrollBox1->setFocusPolicy(Qt::StrongFocus);

    struct CasePart {
        QLabel** member;
        const char* name;
        int x, y, w, h;
        const char* picture;
    };
    const CasePart parts[] = {
        {&hp_bildoben, "hp_bildoben", 0, 0, 481, 56, "case_top"},
        {&hp_bildlinks, "hp_bildlinks", 0, 56, 44, 192, "case_left"},
        {&hp_bildrechts, "hp_bildrechts", 437, 56, 44, 192, "case_right"},
        {&hp_bildunten, "hp_bildunten", 0, 248, 481, 151, "case_bottom"},
    };
    for (const auto& p : parts) {
        *p.member = place(new QLabel(ScrollBox1), p.name, p.x, p.y, p.w, p.h);
        (*p.member)->setPixmap(
            QPixmap(QStringLiteral(":/images/%1.png").arg(QString::fromLatin1(p.picture))));
        (*p.member)->setScaledContents(true);
    }

    Image = place(new CanvasWidget(&picture_.Image(), ScrollBox1), "Image", 44, 56,
                  Picture::kViewWidth, Picture::kViewHeight);
    PaintBox1 = place(new MarkingLayer(&picture_.Image(), &marking.overlay(), ScrollBox1),
                      "PaintBox1", 44, 56, Picture::kViewWidth, Picture::kViewHeight);
    PaintBox1->setEnabled(false);

    Panel1 = make_panel(ScrollBox1, "Panel1", 0, 0, 481, 34);
    kopierenbutton = place(new QPushButton(Panel1), "kopierenbutton", 8, 4, 65, 25);
    verschiebenbutton = place(new QPushButton(Panel1), "verschiebenbutton", 80, 4, 97, 25);
    verschiebenbutton->setCheckable(true);
    QFont bold = verschiebenbutton->font();
    bold.setBold(true);
    verschiebenbutton->setFont(bold);
    loeschenbutton = place(new QPushButton(Panel1), "loeschenbutton", 184, 4, 65, 25);
    Einfuegenbutton = place(new QPushButton(Panel1), "Einfuegenbutton", 256, 4, 73, 25);
    ingallerybutton = place(new QPushButton(Panel1), "ingallerybutton", 336, 4, 137, 25);
    kopierenbutton->setText(QStringLiteral("&Kopieren"));
    verschiebenbutton->setText(QStringLiteral("&Verschieben"));
    loeschenbutton->setText(QStringLiteral("&Löschen"));
    Einfuegenbutton->setText(QStringLiteral("&Einfügen"));
    ingallerybutton->setText(QStringLiteral("In Galerie ablegen"));
    for (QPushButton* b :
         {kopierenbutton, verschiebenbutton, loeschenbutton, Einfuegenbutton, ingallerybutton}) {
        b->setFocusPolicy(Qt::NoFocus);
    }

    Panel5 = make_panel(ScrollBox1, "Panel5", 0, 0, 169, 34);
    schriftwahlpopup = place(new QComboBox(Panel5), "schriftwahlpopup", 8, 5, 121, 24);
    schriftwahlpopup->addItems(
        {"True Type", "HP48-FONT 1", "HP48-FONT 2", "HP48-FONT 3"});
    schriftwahlpopup->setMaxVisibleItems(4);
    Schriftart = make_speed_button(Panel5, "Schriftart", 136, 4, "glyph_schriftart", false);

    Texthint = place(new QPlainTextEdit(ScrollBox1), "Texthint", 24, 265, 425, 112);
    Texthint->setReadOnly(true);
    Texthint->setEnabled(false);
    Texthint->setFrameStyle(QFrame::NoFrame);
    QFont arial(QStringLiteral("Arial"));
    arial.setPixelSize(11);
    Texthint->setFont(arial);
    QPalette yellow = Texthint->palette();
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        yellow.setColor(group, QPalette::Base, QColor(0xFF, 0xFF, 0x00));
        yellow.setColor(group, QPalette::Text, Qt::black);
    }
    Texthint->setPalette(yellow);

    bmp_import_client_button =
        place(new QPushButton(ScrollBox1), "bmp_import_client_button", 80, 295, 321, 50);

    Prozentanzeige = place(new QProgressBar(ScrollBox1), "Prozentanzeige", 96, 306, 273, 17);
    Prozentanzeige->setRange(0, 100);
    Prozentanzeige->setValue(0);
    Prozentanzeige->setTextVisible(false);
    Prozentanzeige->setStyleSheet(QStringLiteral(
        "QProgressBar { background: black; border: 1px solid black; }"
        "QProgressBar::chunk { background: red; }"));
}

void TForm1::build_hidden_helpers() {
    caretimage = make_hidden_picture(ScrollBox1, "caretimage", 10, 17);
    caretimage->setPixmap(QPixmap(QStringLiteral(":/images/caret.png")));
    Textfeld = make_hidden_picture(ScrollBox1, "Textfeld", 393, 193);
    hpgfont1_image = make_hidden_picture(ScrollBox1, "hpgfont1_image", 185, 33);
    hpgfont2_image = make_hidden_picture(ScrollBox1, "hpgfont2_image", 185, 33);
    hpgfont3_image = make_hidden_picture(ScrollBox1, "hpgfont3_image", 185, 33);
    tt_voransicht = make_hidden_picture(ScrollBox1, "tt_voransicht", 65, 17);
    von_image = make_hidden_picture(ScrollBox1, "von_image", 89, 17);
    zu_image = make_hidden_picture(ScrollBox1, "zu_image", 89, 17);
    bildzwischenablage = make_hidden_picture(ScrollBox1, "bildzwischenablage", 0, 0);
    leer = make_hidden_picture(ScrollBox1, "leer", Picture::kWidth, Picture::kHeight);

    // Receives the marking's keys; it must be able to take the focus, so it is shown, but
    // beyond the right edge of the visible area.
    mark_edit = place(new QLineEdit(ScrollBox1), "mark_edit", 600, 0, 20, 20);
}

void TForm1::build_status_panels(QWidget* client) {
    zielpoint = make_status_panel(client, "zielpoint", 0, 414, 241, 20);
    Startpoint = make_status_panel(client, "Startpoint", 240, 414, 241, 20);
    Schreibfeld = place(new QLineEdit(client), "Schreibfeld", 88, 68, 281, 24);
    Schreibfeld->hide();
}

void TForm1::build_gallery_panel(QWidget* client) {
    Panel6 = make_panel(client, "Panel6", 482, 0, 101, 434);
    Panel7 = place(new QLabel(QStringLiteral("Galerie"), Panel6), "Panel7", 2, 2, 97, 22);
    Panel7->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel7->setAlignment(Qt::AlignCenter);

    QLabel** labels[] = {&Label1, &Label2, &Label3, &Label4};
    QFrame** frames[] = {&Panel8, &Panel9, &Panel10, &Panel11};
    QLabel** thumbnails[] = {&Image1, &Image2, &Image3, &Image4};
    const char* label_names[] = {"Label1", "Label2", "Label3", "Label4"};
    const char* frame_names[] = {"Panel8", "Panel9", "Panel10", "Panel11"};
    const char* thumbnail_names[] = {"Image1", "Image2", "Image3", "Image4"};
    for (int i = 0; i < 4; ++i) {
        const int top = 28 + i * 88;
        *labels[i] = place(new QLabel(QStringLiteral("Bild: %1").arg(i + 1), Panel6),
                           label_names[i], 6, top, 64, 16);
        *frames[i] = make_panel(Panel6, frame_names[i], 6, top + 18, 64, 64);
        (*frames[i])->setProperty("tag", i + 1);
        *thumbnails[i] = place(new QLabel(*frames[i]), thumbnail_names[i], 2, 2, 60, 60);
        (*thumbnails[i])->setScaledContents(true);
    }
    ScrollBar1 = place(new QScrollBar(Qt::Vertical, Panel6), "ScrollBar1", 78, 28, 17, 348);
    ScrollBar1->setMinimum(1);
    ScrollBar1->setMaximum(1);
    ScrollBar1->setValue(1);
    ScrollBar1->setPageStep(4);
    papierkorp = place(new QToolButton(Panel6), "papierkorp", 26, 384, 46, 44);
    papierkorp->setIcon(glyph("glyph_papierkorb"));
    papierkorp->setIconSize(QSize(36, 36));
    papierkorp->setFocusPolicy(Qt::NoFocus);
}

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
        a->setProperty(kKeyNameProperty, QString::fromUtf8(key_name));
        set_menu_caption(a, caption);
        return a;
    };
    const auto ctrl = Qt::CTRL;
    const auto alt = Qt::ALT;
    const auto shift = Qt::SHIFT;

    Datei = menu("Datei", QStringLiteral("&Datei"));
    Open1 = item(Datei, "Open1", QStringLiteral("Datei &Öffnen"), alt | Qt::Key_O, "Alt+O");
    Save1 = item(Datei, "Save1", QStringLiteral("Datei &Speichern"), alt | Qt::Key_S, "Alt+S");
    Saveas1 =
        item(Datei, "Saveas1", QStringLiteral("Datei Speichern &unter"), alt | Qt::Key_U, "Alt+U");
    Dateischlieen1 = item(Datei, "Dateischlieen1", QStringLiteral("Datei sch&ließen"));
    ImportierenBMP1 = item(Datei, "ImportierenBMP1", QStringLiteral("&Importieren [*.BMP]"),
                           alt | Qt::Key_I, "Alt+I");
    SpeichernalsHPGrafik1 = item(Datei, "SpeichernalsHPGrafik1",
                                 QStringLiteral("Speichern als &HP-Grafik"), ctrl | Qt::Key_H,
                                 "Strg+H");
    Print1 = item(Datei, "Print1", QStringLiteral("&Drucken"), ctrl | Qt::Key_D, "Strg+D");
    Exit1 = item(Datei, "Exit1", QStringLiteral("&Beenden"), alt | Qt::Key_F4, "Alt+F4");

    Edit1 = menu("Edit1", QStringLiteral("&Bearbeiten"));
    Cut1 = item(Edit1, "Cut1", QStringLiteral("&Löschen"), QKeySequence(Qt::Key_Delete), "Entf");
    Copy1 = item(Edit1, "Copy1", QStringLiteral("&Kopieren"), ctrl | Qt::Key_Insert, "Strg+Einfg");
    Paste1 =
        item(Edit1, "Paste1", QStringLiteral("&Einfügen"), shift | Qt::Key_Insert, "Umsch+Einfg");
    Rueckgaengigplus = item(Edit1, "Rueckgaengigplus", QStringLiteral("&Rückgängig (+)"),
                            alt | Qt::Key_Backspace, "Alt+Rück");
    Rueckgaengigminus = item(Edit1, "Rueckgaengigminus", QStringLiteral("&Rückgängig (-)"),
                             shift | Qt::Key_Backspace, "Umsch+Rück");

    Grafik = menu("Grafik", QStringLiteral("&Grafik"));
    Invertieren1 = item(Grafik, "Invertieren1", QStringLiteral("&Invertieren"),
                        ctrl | alt | Qt::Key_I, "Strg+Alt+I");
    Horizontalspiegel = item(Grafik, "Horizontalspiegel", QStringLiteral("&Horizontal spiegel"),
                             ctrl | alt | Qt::Key_H, "Strg+Alt+H");
    Vertikalspiegeln = item(Grafik, "Vertikalspiegeln", QStringLiteral("&Vertikal spiegeln"),
                            ctrl | alt | Qt::Key_V, "Strg+Alt+V");
    Drehenum_R = item(Grafik, "Drehenum_R", QStringLiteral("Drehen um +90°"),
                      ctrl | alt | Qt::Key_R, "Strg+Alt+R");
    Drehenum_l = item(Grafik, "Drehenum_l", QStringLiteral("Drehen um -90°"),
                      ctrl | alt | Qt::Key_L, "Strg+Alt+L");

    Einstellungen1 = menu("Einstellungen1", QStringLiteral("&Einstellungen"));
    GelbeHinweiseausblenden1 = item(Einstellungen1, "GelbeHinweiseausblenden1",
                                    QStringLiteral("Gelbe Hinweise ausblenden"));
    GelbeHinweiseausblenden1->setCheckable(true);
    WhleSprache1 =
        item(Einstellungen1, "WhleSprache1", QStringLiteral("Wähle Englische Sprache"));

    // The Help menu is added last, behind a separator: the application's style (HintStyle)
    // puts every menu after a menu bar separator flush right, so Help stands at the right end
    // of the menu bar whatever the captions' widths.
    bar->addSeparator();
    Hilfe1 = menu("Hilfe1", QStringLiteral("&Hilfe"));
    Inhalt1 = item(Hilfe1, "Inhalt1", QStringLiteral("Inhalt"));
    OnlenHilfe1 = item(Hilfe1, "OnlenHilfe1", QStringLiteral("Online Hilfe"));
    SinnundZweck1 = item(Hilfe1, "SinnundZweck1", QStringLiteral("&Sinn und Zweck"));
    WiekommtdieGrafikindenHP1 = item(Hilfe1, "WiekommtdieGrafikindenHP1",
                                     QStringLiteral("&Wie kommt die Grafik in den HP?"));
    Info1 = item(Hilfe1, "Info1", QStringLiteral("&Info"));
}

void TForm1::set_menu_caption(QAction* item, const QString& caption) {
    const QString key_name = item->property(kKeyNameProperty).toString();
    item->setText(key_name.isEmpty() ? caption : caption + QLatin1Char('\t') + key_name);
}

}  // namespace monopx
