#pragma once

#include <QFont>
#include <QMainWindow>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

#include "app/language/language.h"
#include "app/language/language_texts.h"
#include "app/program_paths.h"
#include "controls/qt/bmp_combo_box.h"
#include "edit/clipboard_commands.h"
#include "edit/mark_engine.h"
#include "edit/qt/marking_layer.h"
#include "edit/text_tool.h"
#include "gallery/gallery_panel.h"
#include "picture/drawing_tools.h"
#include "picture/picture.h"
#include "picture/undo_ring.h"
#include "platform/geometry.h"
#include "platform/shift_state.h"

class QAction;
class QButtonGroup;
class QComboBox;
class QFrame;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QScrollBar;
class QToolButton;
class QWidget;

namespace monopx {

class CanvasWidget;
class CursorRegistry;
class HintSwitch;
class SettingsWriteError;
class TINFO;
class TForm_Druckvorschau;
class FileChooser;

// The main window. It holds every control under the object name the rest of the program
// knows it by, the one Picture and its undo ring, and one handler per user action. Handlers
// stay short: they read the controls, call one subsystem and update the controls. Each
// subsystem's handlers live in their own file form1_<subsystem>.cpp and are declared in the
// matching section below.
//
// All places and sizes are in pixels of the client area (583 x 434 below the menu bar).
// Thrown by TForm1's constructor when the window cannot be set up; the user has already been
// told why.
class StartupAborted : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class TForm1 : public QMainWindow {
    Q_OBJECT

public:
    // `paths` says where the settings file and the gallery live; `arguments` are the
    // command-line parameters without the program name (one names a file to open at the
    // first showing).
    // Throws StartupAborted, after telling the user, when the settings file cannot be created.
    explicit TForm1(ProgramPaths paths, QStringList arguments = {}, QWidget* parent = nullptr);
    ~TForm1() override;

    // --- controls ---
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
    QLineEdit* Schreibfeld = nullptr;
    QPlainTextEdit* Texthint = nullptr;
    QPushButton* bmp_import_client_button = nullptr;
    QProgressBar* Prozentanzeige = nullptr;
    // Hidden helpers of the text tool, the transforms and the clipboard.
    QLabel* caretimage = nullptr;
    QLabel* Textfeld = nullptr;
    QLabel* hpgfont1_image = nullptr;
    QLabel* hpgfont2_image = nullptr;
    QLabel* hpgfont3_image = nullptr;
    QLabel* tt_voransicht = nullptr;
    QLabel* von_image = nullptr;
    QLabel* zu_image = nullptr;
    QLabel* bildzwischenablage = nullptr;
    QLabel* leer = nullptr;
    QLineEdit* mark_edit = nullptr;
    // Status panels.
    QLabel* zielpoint = nullptr;
    QLabel* Startpoint = nullptr;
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
    QAction* SpeichernalsHPGrafik1 = nullptr;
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

    // --- core ---
    Picture& picture() { return picture_; }
    UndoRing& undo() { return undo_; }
    const ProgramPaths& program_paths() const { return paths_; }
    const QStringList& command_line_parameters() const { return arguments_; }
    // 0 off, 1 TrueType, 2..4 HP 48 font 1..3 (the text tool).
    int text_mode = 0;
    // 1 while the first showing opens the file named on the command line.
    int open_from_command_line = 0;
    QString current_file_name;
    // Shows the view bitmap again after a change of its pixels.
    void refresh_canvas();
    // Sets a menu item's caption and keeps the German key name after it ("Strg+H"), which the
    // menu shows in both languages.
    void set_menu_caption(QAction* item, const QString& caption);
    // The custom cursors 90 (text) and 91..95 (pen of width 1..5), registered at activation.
    const CursorRegistry& cursors() const { return *cursors_; }
    // The marked area, in view pixels, when a marking exists; the work area of the transforms
    // and of the clipboard commands.
    std::optional<Rect> marked_area() const;

    void FormCreate();
    void FormActivate();
    void FormShow();
    // Key preview: `key` is the typed character; setting it to 0 swallows it.
    void FormKeyPress(QChar& key);
    void FormKeyDown(int key);

    // --- drawing ---
    // The drawing tools' state: draw_tool, stroke_active, stroke_start, stroke_end, text_x,
    // text_y and the options of the stroke under way.
    DrawingTools drawing;
    void zeichnenButtonClick(QObject* sender);
    // Mouse handlers of the canvas; `at` is in view pixels and may lie outside the canvas
    // while a button is held.
    void FormMouseDown(MouseButton button, ShiftState shift, Point at);
    void FormMouseMove(ShiftState shift, Point at);
    void FormMouseUp(MouseButton button, ShiftState shift, Point at);
    void ImageClick();
    void StiftbreiteChange();
    void StiftbreiteEnter();
    void hintergrundfarbeClick(QObject* sender);
    void connect_drawing();
    // CB_stifttyp, the line-style chooser, at its place in the drawing tool bar.
    void build_line_style_chooser(QWidget* tool_bar);
    // The options as the drawing tool bar's controls hold them now.
    DrawingOptions drawing_options() const;
    StrokeContext stroke_context() const;
    // The pen cursor for the current width (90 + W), the cross until cursors are registered.
    QCursor pen_cursor() const;

    // --- files ---
    void Open1Click(QObject* sender);
    void Save1Click();
    void Saveas1Click();
    void SpeichernalsHPGrafik1Click();
    void Dateischlieen1Click();
    void Exit1Click();
    // The save question before the picture is dropped (closing the window by any way):
    // false when the user cancelled or a save failed, so the window stays open.
    bool ask_to_save_before_closing();
    void connect_files();
    // The file dialogs and message boxes of these commands (QFileDialog and QMessageBox until
    // a test puts its own here).
    void set_file_chooser(std::shared_ptr<FileChooser> chooser) {
        file_chooser_ = std::move(chooser);
    }
    // How a write of the HPG file ended; a failure has been shown to the user.
    enum class SaveOutcome { Written, Cancelled, Failed };
    SaveOutcome write_hpg_file();
    // Reads the GROB text of current_file_name into the picture; false (after a message)
    // when the file cannot be read, and the picture is then unchanged.
    bool read_grob_file();
    // Loads current_file_name as an image, puts it on the clipboard and lets the marking
    // tool take it over (receive_imported_picture).
    void import_image();
    std::shared_ptr<FileChooser> file_chooser_;
    // Set while Exit1Click closes the window, whose question has then been asked already.
    bool exit_question_asked_ = false;

    // --- transforms ---
    void Invertieren1Click();
    void SpiegelnClick(QObject* sender);
    void Drehenum90Click(QObject* sender);
    void RueckaengigClick(QObject* sender);
    void connect_transforms();

    // --- language ---
    // The language of every text; the help file of that language, the program folder plus
    // "MONOPXD.HLP" (German) or "MONOPXE.HLP" (English); the message texts and status
    // prefixes that other parts read (German until the start-up sets the language).
    Language language = Language::English;
    QString help_file;
    TextSlots text_slots = language_texts(Language::German).text_slots;
    // The information dialog, shown by Info1; its labels follow the language.
    TINFO* INFO = nullptr;
    // Shows or hides every hint of the application at once.
    HintSwitch* hint_switch = nullptr;
    // Shows the language dialog on a first run and returns the choice; empty means the
    // dialog Sprachauswahl. Tests put their own here and run start_settings() again.
    std::function<Language()> ask_language_dialog;
    // Shows that a setting could not be stored; empty means a message box.
    std::function<void(const QString&)> show_settings_error;
    // Start-up: the settings file (created on the first run), the language (the language
    // dialog on the first run), the help file and the hints setting.
    void start_settings();
    // Every caption, hint and message in the current language.
    void apply_current_language();
    void apply_language(Language new_language);
    void GelbeHinweiseausblenden1Click();
    void WhleSprache1Click();
    void OnlenHilfe1Click();
    void Info1Click();
    // Creates INFO and the hints switch and connects the menu items.
    void connect_language();
    // Stores one setting; false, after telling the user, when the file cannot be written.
    bool store_setting(std::string_view key, std::string_view value);
    void report_settings_error(const SettingsWriteError& error);

    // --- help ---
    void Inhalt1Click();
    void SinnundZweck1Click();
    void WiekommtdieGrafikindenHP1Click();
    // F1 anywhere in the main window.
    void show_help_contents();
    void connect_help();

    // --- marking ---
    // The marking's state and its drawing on PaintBox1 (view pixels throughout).
    MarkEngine marking;
    // The marking bar is shown: the marking tool is on.
    bool marking_tool_on() const;
    void markierenbuttonClick();
    // Mouse handlers of PaintBox1, which takes the mouse only while the marking tool is on;
    // `at` is in view pixels and may lie outside the canvas while a button is held.
    void PaintBox1MouseDown(MouseButton button, ShiftState shift, Point at);
    void PaintBox1MouseMove(ShiftState shift, Point at);
    void PaintBox1MouseUp(MouseButton button, ShiftState shift, Point at);
    // Draws outline and handles once over the freshly painted picture.
    void PaintBox1Paint();
    // Keys of the hidden mark_edit: a virtual-key code and the key_shift bits.
    void mark_editKeyDown(std::uint16_t key, std::uint8_t shift);
    void mark_editKeyUp();
    // Origin and size of the marking in picture pixels in Startpoint and zielpoint.
    void show_marking_status();
    // The marking tool takes a picture over (a turned block, a gallery drop): the tool on,
    // moving switched on and `block` marked.
    void select_moving(Rect block);
    // The end of a picture import: the marking tool on with keyboard step 1; the next
    // marking drawn (or the whole-area button) receives the picture on the clipboard.
    void receive_imported_picture();
    void connect_marking();

    // --- clipboard ---
    // Delete, Copy, Paste and moving, on the system clipboard; `bildzwischenablage` and
    // `move_done` live here. Made by connect_clipboard().
    std::unique_ptr<ClipboardPort> system_clipboard;
    std::unique_ptr<ClipboardCommands> clipboard;
    // Shows a warning with one OK button; empty means a message box (tests put their own).
    std::function<void(const QString&)> show_warning;
    // Shows `text` through show_warning.
    void warn(const QString& text);
    void Cut1Click();
    void Copy1Click();
    void Paste1Click();
    void verschiebenbuttonClick();
    void bmp_import_client_buttonClick();
    // One step of moving the cut-out, after each mouse-up on PaintBox1 and each key-down in
    // mark_edit while verschiebenbutton is down.
    void move_step(QObject* sender);
    // The message or the controls that go with how a paste ended.
    void show_paste_result(PasteResult result);
    // verschiebenbutton down or up, its caption red while down.
    void set_moving(bool down);
    void connect_clipboard();

    // --- printing ---
    // The print preview, made once (at start-up, or by the first Print1Click) and owned by
    // this window as its Qt parent; it keeps its field texts from one opening to the next.
    TForm_Druckvorschau* Form_Druckvorschau = nullptr;
    void create_print_preview();
    // Copies the view into the preview and shows the dialog modally.
    void Print1Click();
    void connect_printing();

    // --- text ---
    // The HP 48 fonts' line state and the shadow Textfeld (view pixels); text_mode above and
    // drawing.text_x / text_y say which font and where the text starts.
    TextTool text_tool;
    // The TrueType font of FontDialog1, given to the canvases and to tt_voransicht.
    QFont FontDialog1;
    // Runs the font dialog from `initial` and returns its font (the initial one when the
    // user cancelled); empty means QFontDialog. Tests put their own here.
    std::function<QFont(const QFont&)> run_font_dialog;
    // False while the font list is dropped down: its hint stays away then.
    bool schriftwahlpopup_hint = true;
    void SchreibeClick();
    // Caret, text bar, edit field and TrueType preview hidden: another tool takes over.
    void hide_text_tool();
    void schriftwahlpopupChange();
    void schriftwahlpopupDropDown();
    void SchriftartClick();
    // The text parts of FormMouseDown (`at` the press in view pixels) and of ImageClick.
    void place_text_caret(Point at);
    void open_text_field();
    void SchreibfeldChange();
    // A key pressed in Schreibfeld; true when it was ENTER (a line break or the end).
    bool SchreibfeldKeyDown(int key, ShiftState shift);
    void connect_text();

    // --- gallery ---
    // The panel's state (gal_count, gal_top, gal_bitmap, the slots and the scroll range)
    // over the store on program_paths().gallery_path. Made by connect_gallery().
    std::unique_ptr<GalleryPanel> gallery;
    // Shows an information box with one OK button (the store's messages); empty means a
    // message box. Tests put their own here.
    std::function<void(const QString&)> show_information;
    // Each activation of the window: the panel read afresh at the scroll bar's position. A
    // message it gives is shown once, not again at the next activation.
    void gallery_start_up_load();
    void ScrollBar1Change();
    void ingallerybuttonClick();
    // Drops on the canvas (Image or PaintBox1); `at` is the drop point in view pixels.
    bool PaintBox1DragOver(QObject* source) const;
    void PaintBox1DragDrop(QObject* source, Point at);
    bool papierkorpDragOver(QObject* source) const;
    void papierkorpDragDrop(QObject* source);
    bool Gallerie_ImageDragOver(QObject* source);
    void Image1MouseUp();
    // The slot (0 .. 3) a dragged thumbnail stands for; -1 for anything else.
    int gallery_slot_of(const QObject* source) const;
    // The panel's widgets from its state.
    void show_gallery();
    void show_gallery_message(const std::optional<GalleryOutcome>& message);
    void connect_gallery();
    QString last_activation_message_;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // The window's controls, built once in the places of the client area (form1_layout.cpp).
    void build_tool_bars(QWidget* client);
    void build_calculator(QWidget* client);
    void build_hidden_helpers();
    void build_status_panels(QWidget* client);
    void build_gallery_panel(QWidget* client);
    void build_menu();

    ProgramPaths paths_;
    QStringList arguments_;
    Picture picture_;
    UndoRing undo_;
    std::unique_ptr<CursorRegistry> cursors_;
    bool shown_once_ = false;
};

}  // namespace monopx
