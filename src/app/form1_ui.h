#pragma once

#include "controls/qt/bmp_combo_box.h"
#include "edit/qt/marking_layer.h"

class QAction;
class QButtonGroup;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QScrollBar;
class QToolButton;

namespace monopx {

class CanvasWidget;
class CharacterPalette;
class HintSwitch;
class TForm_Druckvorschau;
class TINFO;

// The main window's controls under the object names the rest of the program knows them by.
// The window builds them once (form1_layout.cpp) and Qt owns them as its children; the
// window's handlers and the tests reach them through TForm1::ui(). They show the session's
// state, they never hold it.
struct Form1Ui {
    // Drawing tool bar.
    QFrame* Panel2 = nullptr;
    QToolButton* markierenbutton = nullptr;
    QComboBox* Stiftbreite = nullptr;
    TBmpComboBox* CB_stifttyp = nullptr;
    QToolButton* Stiftbutton = nullptr;
    QToolButton* LineButton = nullptr;
    QToolButton* RectangleButton = nullptr;
    QToolButton* RoundRectButton = nullptr;
    QToolButton* EllipseButton = nullptr;
    QToolButton* KreisButton = nullptr;
    QToolButton* Schreibe = nullptr;
    QButtonGroup* tool_group = nullptr;  // group 1: one tool down at a time
    // Fill mode and fill colour.
    QFrame* Panel3 = nullptr;
    QToolButton* ClearBrush = nullptr;
    QToolButton* SolidBrush = nullptr;
    QButtonGroup* brush_group = nullptr;
    QFrame* Panel4 = nullptr;
    QToolButton* hweis = nullptr;
    QToolButton* hschwarz = nullptr;
    // The calculator with the canvas.
    QFrame* ScrollBox1 = nullptr;
    QLabel* hp_bildoben = nullptr;
    QLabel* hp_bildlinks = nullptr;
    QLabel* hp_bildrechts = nullptr;
    QLabel* hp_bildunten = nullptr;
    CanvasWidget* Image = nullptr;
    MarkingLayer* PaintBox1 = nullptr;  // the marking layer over Image; lets the mouse through
                                        // until the marking tool is on
    // Marking command bar.
    QFrame* Panel1 = nullptr;
    QPushButton* kopierenbutton = nullptr;
    QPushButton* verschiebenbutton = nullptr;
    QPushButton* loeschenbutton = nullptr;
    QPushButton* Einfuegenbutton = nullptr;
    QPushButton* ingallerybutton = nullptr;
    // Text tool.
    QFrame* Panel5 = nullptr;
    QComboBox* schriftwahlpopup = nullptr;
    QToolButton* Schriftart = nullptr;
    QToolButton* Zeichentabelle = nullptr;          // opens and closes the character palette
    CharacterPalette* character_palette = nullptr;  // its own small window over this one
    QLineEdit* Schreibfeld = nullptr;
    QPlainTextEdit* Texthint = nullptr;
    QPushButton* bmp_import_client_button = nullptr;
    QProgressBar* Prozentanzeige = nullptr;
    // Hidden helpers of the text tool and the marking.
    QLabel* caretimage = nullptr;
    QLabel* tt_voransicht = nullptr;
    QLineEdit* mark_edit = nullptr;
    // Status panels.
    QLabel* zielpoint = nullptr;
    QLabel* Startpoint = nullptr;
    // At the right end of Startpoint: the pointer's picture pixel as the calculator names it
    // ({ #x #y }). Over the canvas's frame: the size of the picture's HPG file.
    QLabel* hp48_position = nullptr;
    QLabel* hpg_size = nullptr;
    // Gallery panel.
    QFrame* Panel6 = nullptr;
    QLabel* Panel7 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QFrame* Panel8 = nullptr;
    QFrame* Panel9 = nullptr;
    QFrame* Panel10 = nullptr;
    QFrame* Panel11 = nullptr;
    QLabel* Image1 = nullptr;
    QLabel* Image2 = nullptr;
    QLabel* Image3 = nullptr;
    QLabel* Image4 = nullptr;
    QScrollBar* ScrollBar1 = nullptr;
    QToolButton* papierkorp = nullptr;

    // Menu MainMenu1.
    QMenu* Datei = nullptr;
    QAction* Open1 = nullptr;
    QAction* Save1 = nullptr;
    QAction* Saveas1 = nullptr;
    QAction* Dateischlieen1 = nullptr;
    QAction* ImportierenBMP1 = nullptr;
    QAction* ImportierenVorschau1 = nullptr;
    QAction* SpeichernalsHPGrafik1 = nullptr;
    QAction* AnHP48senden1 = nullptr;
    QAction* VonHP48empfangen1 = nullptr;
    QAction* Print1 = nullptr;
    QAction* Exit1 = nullptr;
    QMenu* Edit1 = nullptr;
    QAction* Cut1 = nullptr;
    QAction* Copy1 = nullptr;
    QAction* Paste1 = nullptr;
    QAction* Rueckgaengigplus = nullptr;
    QAction* Rueckgaengigminus = nullptr;
    QMenu* Grafik = nullptr;
    QAction* Invertieren1 = nullptr;
    QAction* Horizontalspiegel = nullptr;
    QAction* Vertikalspiegeln = nullptr;
    QAction* Drehenum_R = nullptr;
    QAction* Drehenum_l = nullptr;
    QMenu* Einstellungen1 = nullptr;
    QAction* GelbeHinweiseausblenden1 = nullptr;
    QAction* WhleSprache1 = nullptr;
    QMenu* Hilfe1 = nullptr;
    QAction* Inhalt1 = nullptr;
    QAction* OnlenHilfe1 = nullptr;
    QAction* SinnundZweck1 = nullptr;
    QAction* WiekommtdieGrafikindenHP1 = nullptr;
    QAction* Info1 = nullptr;
    // Ctrl+X, the desktop's cut (copy, then delete): a key of the window, in no menu.
    QAction* desktop_cut = nullptr;

    // Dialogs and helpers owned by the window as their Qt parent.
    TINFO* INFO = nullptr;              // the information dialog, shown by Info1
    HintSwitch* hint_switch = nullptr;  // shows or hides every hint of the application
    // The print preview, made once (at start-up, or by the first Print1Click); it keeps its
    // field texts from one opening to the next.
    TForm_Druckvorschau* Form_Druckvorschau = nullptr;
};

}  // namespace monopx
