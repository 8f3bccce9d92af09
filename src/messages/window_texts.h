#pragma once

#include "messages/message_table.h"

namespace monopx {

// The texts of the windows and dialogs beside the main window's captions and hints: the file
// dialogs' titles and filters, the gallery's labels, the INFO title, the print preview, the
// help viewer's buttons, the names of keys beside menu items and the language dialog. Each has its
// German and its English words.
enum class WindowText {
    // File dialogs.
    OpenTitle,             // "Öffnen"
    SaveAsTitle,           // "Speichern unter"
    SaveHpgTitle,          // "Speichern als HP-Grafik"
    HpgFilter,             // "HP 48 Grafik  (*.hpg *.HPG)"
    HpgSaveFilter,         // "HP 48 Grafik  (*.HPG *.hpg)"
    BitmapFilter,          // "Bitmap Datei (*.bmp *.BMP)", in Open, Import and Save as
    GrobFilter,            // "HP 48 GROB  (*.gro *.GRO)"
    GrobBinaryFilter,      // "HP 48 GROB, binär (*.grb *.GRB)"
    GrobBinarySaveFilter,  // "HP 48 GROB, binär (*.grb)"
    ImportPictureTitle,    // "Bild importieren mit Vorschau"
    PicturesFilter,        // "Bilder (%1)", the patterns of every picture kind
    AllFilesFilter,        // "Alle Dateien (*)"
    // The main window.
    CloseFileItem,  // "Datei sch&ließen"
    GalleryLabel,   // "Bild: %1", the picture's number
    InfoTitle,      // "Programm INFO"
    // The print preview.
    PreviewTitle,   // "Druckvorschau"
    PreviewWidth,   // "Breite :"
    PreviewHeight,  // "Höhe :"
    PreviewCancel,  // "&Abbruch"
    PreviewPrint,   // "&Drucken"
    PrinterSetUp,   // "Drucker einrichten", the button and the set-up dialog's title
    // Why a print did not start or end.
    PrintStillRunning,
    PrintNoPrinter,
    PrintCannotBegin,
    PrintCannotFinish,
    // The help viewer's buttons.
    HelpBack,      // "Zurück"
    HelpForward,   // "Vorwärts"
    HelpContents,  // "Inhalt"
    // Names of keys as menus show them beside an item.
    KeyCtrl,
    KeyDelete,
    KeyInsert,
    KeyShift,
    KeyBackspace,
    // The first run's language dialog, shown before any language is chosen: it shows both
    // columns of a row at once, and its title is German in both.
    LanguageDialogTitle,  // "Sprachauswahl"
    LanguageQuestion,     // "Bitte wählen Sie Ihre Sprache aus." under the English words
    LanguageName,         // "Deutsch", "English": the buttons
};

Wording wording(WindowText text);

// The German name of a key combination ("Strg+Einfg", "Umsch+Rück") in `language`: each
// part the table knows is put into that language, others ("Alt", "F4", "H") stay.
std::string key_name_in(std::string_view german, Language language);

}  // namespace monopx
