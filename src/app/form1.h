#pragma once

#include <QFont>
#include <QMainWindow>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>

#include "app/event_thread_pairing.h"
#include "app/form1_ui.h"
#include "app/language/language.h"
#include "app/language/language_texts.h"
#include "app/program_paths.h"
#include "gallery/gallery_panel.h"
#include "messages/window_texts.h"
#include "platform/geometry.h"
#include "platform/shift_state.h"
#include "session/editor_session.h"

class QKeyEvent;
class QWidget;

namespace monopx {

class CursorRegistry;
class SettingsWriteError;
class UserDialogs;
struct Controls;
struct TransferOutcome;
struct TransferRequest;
enum class TransferDirection;

// Thrown by TForm1's constructor when the window cannot be set up; the user has already been
// told why.
class StartupAborted : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The main window: it shows an EditorSession and routes the user's events to it. Its
// controls live in Form1Ui (ui()); each handler reads the controls it needs, calls the
// session and ends with show_session(), the one place where the session's state reaches the
// bars, hints, shortcuts and cursors. Each subsystem's handlers live in their own file
// form1_<subsystem>.cpp and are declared in the matching section below.
//
// All places and sizes are in pixels of the client area (583 x 434 below the menu bar).
class TForm1 : public QMainWindow {
    Q_OBJECT
    // Tests set a session up straight (tests/support/window_test_access.h).
    friend struct WindowTestAccess;

  public:
    // `session` and `dialogs` belong to the start-up code and outlive the window. `paths`
    // says where the settings file and the gallery live; `arguments` are the command-line
    // parameters without the program name (one names a file to open at the first showing).
    // Throws StartupAborted, after telling the user, when the settings file cannot be created.
    TForm1(EditorSession& session, UserDialogs& dialogs, ProgramPaths paths,
           QStringList arguments = {}, QWidget* parent = nullptr);
    ~TForm1() override;

    // The controls, for the handlers' helpers and for tests.
    Form1Ui& ui() { return ui_; }
    const Form1Ui& ui() const { return ui_; }
    // The window only reads the session; it changes it through the session's operations.
    const EditorSession& session() const { return session_; }

    // --- core ---
    // The document as the session holds it; the window changes it through the session's
    // operations only.
    const Picture& picture() const { return session_.picture(); }
    const UndoRing& undo() const { return session_.document().undo_ring(); }
    const ProgramPaths& program_paths() const { return paths_; }
    const QStringList& command_line_parameters() const { return arguments_; }
    // The file the file commands work on.
    QString current_file_name() const {
        return QString::fromStdString(session_.document().file_name());
    }
    void set_current_file_name(const QString& name) { session_.set_file_name(name.toStdString()); }
    // Shows the view bitmap again after a change of its pixels.
    void refresh_canvas();
    // Paints what changed on the canvas and its marking layer now, during a drag, so that the
    // pixels reach the screen before the status texts of the same move are shaped and painted
    // (those cost about as much as the canvas itself); they follow with the next paint.
    void show_canvas_now();
    // Ends a stroke that a command interrupts before its release: what remains of it (a pen's
    // pixels, no shape's preview) is on the screen at once.
    void abandon_stroke();
    // Shows the session's state in every control (controls_for); the picture is shown again
    // by refresh_canvas() where its pixels changed.
    void show_session();
    // Sets a menu item's caption with the name of its key after it, in the window's language
    // ("Strg+H", "Ctrl+H").
    void set_menu_caption(QAction* item, const QString& caption);
    // A window text in the window's language.
    QString window_text(WindowText text) const;
    // The label of a gallery slot showing picture `number` ("Bild: 3").
    QString gallery_label(int number) const;
    // The custom cursors 90 (text) and 91..95 (pen of width 1..5), registered at activation.
    const CursorRegistry& cursors() const { return *cursors_; }
    // The marked area, in view pixels, when a marking exists; the work area of the transforms
    // and of the clipboard commands.
    std::optional<Rect> marked_area() const { return session_.marked_area(); }

    // 1 while the first showing opens the file named on the command line.
    int open_from_command_line() const { return open_from_command_line_; }

    void FormCreate();
    void FormActivate();
    // Asks for the file named on the command line to be opened once the window is exposed.
    void FormShow();
    // Opens the file named on the command line as the Open command does, without its dialog.
    void open_command_line_file();
    // The window is on the screen for the first time (its frame is known).
    void first_exposure();
    // Key preview: `key` is the typed character; setting it to 0 swallows it.
    void FormKeyPress(QChar& key);
    void FormKeyDown(int key);

    // --- status panels ---
    // The pointer's picture pixel in the calculator's terms, nothing when `at` (view pixels)
    // lies off the picture.
    void show_calculator_position(Point at);
    // The byte count of the HPG file the picture would give now.
    void show_hpg_size();

    // --- drawing ---
    void zeichnenButtonClick(QObject* sender);
    // Mouse handlers of the canvas; `at` is in view pixels and may lie outside the canvas
    // while a button is held.
    void FormMouseDown(MouseButton button, ShiftState shift, Point at);
    void FormMouseMove(ShiftState shift, Point at);
    void FormMouseUp(MouseButton button, ShiftState shift, Point at);
    void ImageClick();
    void StiftbreiteChange();
    void StiftbreiteEnter();
    void CB_stifttypChange();
    void brushClick();
    void hintergrundfarbeClick(QObject* sender);
    // The drawing bar's options as the session holds them (its controls set them).
    const DrawingOptions& drawing_options() const { return session_.drawing_options(); }
    StrokeContext stroke_context() const { return session_.stroke_context(); }
    // The pen cursor for the current width (90 + W), the cross until cursors are registered.
    QCursor pen_cursor() const;

    // --- files ---
    void Open1Click(QObject* sender);
    void Save1Click();
    void Saveas1Click();
    // The bitmap save dialog, starting with `offered` (empty for no name), then the save
    // with a backup under the chosen name, which must end in BMP.
    void save_bitmap_as(QString offered);
    void SpeichernalsHPGrafik1Click();
    void Dateischlieen1Click();
    void Exit1Click();
    // The save question before the window closes by any way: false when the user cancelled
    // or a save was cancelled or failed, so the window stays open.
    bool ask_to_save_before_closing();
    // Whether a changed picture may be dropped: the save question (Yes, No, Cancel) when it
    // is changed; Yes writes the HPG file first. False for Cancel (Escape, the box's close
    // button) and for a save dialog cancelled or a write that failed: the program, the file
    // and the picture then stay as they were.
    bool may_drop_picture();
    // How a write of the HPG file ended; a failure has been shown to the user.
    enum class SaveOutcome { Written, Cancelled, Failed };
    SaveOutcome write_hpg_file();
    // Reads the GROB (text or binary) of the file `name` into the picture, which then is the
    // current file; false (after a message) when the file cannot be read, and the picture,
    // the current file name and the caption are then unchanged.
    bool read_grob_file(const QString& name);
    // Replaces the picture by the GROB text or binary GROB in `bytes` (recognised by content),
    // as Open does for a file; `name` names it in a message and becomes the caption. False
    // (after a message) when the bytes hold no GROB, and the picture is then unchanged.
    bool open_grob(std::string_view bytes, const QString& name);
    // Write the view as a bitmap with a backup, or the picture as a binary GROB, under
    // `name`, atomically; false after a message. Neither changes the current file name.
    bool write_bitmap_file(const QString& name);
    bool write_grb_file(const QString& name);
    // A file now holds the picture: it is the current file, named in the caption.
    void became_current_file(const QString& name);
    // Loads the file `name` as an image and lets the marking tool take it over
    // (receive_imported_picture), leaving the system clipboard alone. It becomes the current
    // file only when its picture is placed (adopt_opened_image). A file that cannot be read
    // gives a message and changes neither the current file name nor the caption.
    void import_image(const QString& name);
    // The image opened last has been placed on the canvas: it is the current file now.
    void adopt_opened_image();

    // --- transfer ---
    // Sends the picture as HPG text to the calculator by Kermit (the transfer dialog).
    void AnHP48senden1Click();
    // Waits for a GROB from the calculator; it replaces the picture as Open replaces it, after
    // the save question.
    void VonHP48empfangen1Click();

    // --- import with preview ---
    // "Bild importieren mit Vorschau...": an image file chosen, then import_with_preview.
    void ImportierenVorschau1Click();
    // The preview dialog on `file` (also a file dropped on the window), sized to the marked
    // area or the whole picture and starting from the choices kept in the settings file. OK
    // puts its picture there with one undo step (into a marking as the moving cut-out) and
    // keeps the choices; Cancel changes nothing; a file that cannot be read is reported.
    void import_with_preview(const QString& file);

    // --- transforms ---
    void Invertieren1Click();
    void SpiegelnClick(QObject* sender);
    void Drehenum90Click(QObject* sender);
    void RueckaengigClick(QObject* sender);

    // --- language ---
    // The language of every text; the help file of that language, the program folder plus
    // "MONOPXD.HLP" (German) or "MONOPXE.HLP" (English); the message texts and status
    // prefixes that other parts read (German until the start-up sets the language).
    Language language() const { return language_; }
    const QString& help_file() const { return help_file_; }
    const TextSlots& text_slots() const { return text_slots_; }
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
    // Stores one setting; false, after telling the user, when the file cannot be written.
    bool store_setting(std::string_view key, std::string_view value);
    void report_settings_error(const SettingsWriteError& error);
    // Puts the status panels' prefixes of `old_texts` into those of `new_texts`.
    void relabel_status_line(const TextSlots& old_texts, const TextSlots& new_texts);

    // --- help ---
    void Inhalt1Click();
    void SinnundZweck1Click();
    void WiekommtdieGrafikindenHP1Click();
    // F1 anywhere in the main window.
    void show_help_contents();

    // --- marking ---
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
    // marking drawn (or the whole-area button) receives `picture`.
    void receive_imported_picture(MonoBitmap picture);

    // --- clipboard ---
    // Shows a warning with one OK button.
    void warn(const QString& text);
    void Cut1Click();
    void Copy1Click();
    void Paste1Click();
    void verschiebenbuttonClick();
    void bmp_import_client_buttonClick();
    // One step of moving the cut-out, after each mouse-up on PaintBox1 and each key-down in
    // mark_edit while verschiebenbutton is down.
    void move_step(QObject* sender);
    // The message that goes with how a paste ended.
    void show_paste_result(PasteResult result);

    // --- printing ---
    void create_print_preview();

    // The built-in pictures the window shows or holds as soon as it is made (the cursors come
    // later, at its activation), for decoding them ahead; a window test checks that it takes
    // each.
    static QStringList pictures_at_start();
    // Copies the view into the preview and shows the dialog modally.
    void Print1Click();

    // --- text ---
    void SchreibeClick();
    void schriftwahlpopupChange();
    void schriftwahlpopupDropDown();
    void SchriftartClick();
    // The text parts of FormMouseDown (`at` the press in view pixels) and of ImageClick.
    void place_text_caret(Point at);
    void open_text_field();
    void SchreibfeldChange();
    // A key pressed in Schreibfeld; true when it was ENTER (a line break or the end).
    bool SchreibfeldKeyDown(int key, ShiftState shift);
    // The TrueType font of the font dialog, given to the canvases and to tt_voransicht.
    const QFont& truetype_font() const { return truetype_font_; }
    // The character palette's button: the palette opens or closes.
    void ZeichentabelleClick();
    // Types the character of `code` at the edit field's cursor, as ALT and the code on the
    // numeric keypad or a click in the palette do; nothing while the field is closed.
    void type_hp48_code(std::uint8_t code);
    // The palette's button and window as `controls` say (part of apply()).
    void show_character_palette(const Controls& controls);
    // The palette's words in the language of `texts` (part of apply_language()).
    void set_palette_texts(const LanguageTexts& texts);

    // --- gallery ---
    // The panel's state (gal_count, gal_top, gal_bitmap, the slots and the scroll range)
    // over the store on program_paths().gallery_path.
    const GalleryPanel& gallery() const { return *gallery_; }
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

  protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    // The window's controls, built once in the places of the client area (form1_layout.cpp).
    void build_tool_bars(QWidget* client);
    void build_line_style_chooser(QWidget* tool_bar);
    void build_calculator(QWidget* client);
    void build_hidden_helpers();
    void build_status_panels(QWidget* client);
    void build_gallery_panel(QWidget* client);
    void build_menu();
    // Ctrl+C, Ctrl+V, Ctrl+X, Ctrl+Z, Ctrl+Y, Ctrl+Shift+Z, Ctrl+O, Ctrl+S and Ctrl+P beside
    // the menu's own keys.
    void add_desktop_keys();
    // Each subsystem's signals to its handlers.
    void connect_drawing();
    void connect_files();
    void connect_transfer();
    void connect_import_preview();
    void connect_transforms();
    void connect_language();
    void connect_help();
    void connect_marking();
    void connect_clipboard();
    void connect_text();
    void connect_printing();
    void connect_gallery();
    // The transfer dialog's request with the port and speed kept last; the name proposed for
    // sending (the current file's stem plus ".HPG"); the port and speed chosen, kept when they
    // changed (a failed write is reported).
    TransferRequest transfer_request(TransferDirection direction) const;
    QString send_file_name() const;
    void keep_serial_setting(const TransferOutcome& outcome);
    // The one place where controls_for(session) reaches the widgets.
    void apply(const Controls& controls);

    EditorSession& session_;
    UserDialogs& dialogs_;
    Form1Ui ui_;
    ProgramPaths paths_;
    QStringList arguments_;
    std::unique_ptr<CursorRegistry> cursors_;
    EventThreadPairing stroke_pairing_;  // while a stroke is drawn on the canvas
    bool shown_once_ = false;
    // The first showing has happened and the command line names a file: it opens at the
    // window's first exposure.
    bool open_when_exposed_ = false;
    // The frame has been centred with its real size.
    bool framed_ = false;
    // 1 while the first showing opens the file named on the command line.
    int open_from_command_line_ = 0;
    // An image opened but not yet placed on the canvas; empty when none waits.
    QString opened_image_;
    // Set while Exit1Click closes the window, whose question has then been asked already.
    bool exit_question_asked_ = false;
    Language language_ = Language::English;
    QString help_file_;
    TextSlots text_slots_ = language_texts(Language::German).text_slots;
    QFont truetype_font_;
    // False while the font list is dropped down: its hint stays away then.
    bool schriftwahlpopup_hint_ = true;
    std::unique_ptr<GalleryPanel> gallery_;
    QString last_activation_message_;
};

}  // namespace monopx
