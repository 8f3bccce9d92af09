// The window texts in both languages; the German ones are the program's words as users know
// them.

#include "messages/window_texts.h"

#include <array>

namespace monopx {

// Supplies the captions, filters and messages of the windows as pairs of English and German words,
// and translates the names of key combinations. The switch is a plain lookup by code. key_name_in
// uses its five key rows in reverse: it searches the German column for a part of the combination
// and takes the word of the wanted language from the same row. Changing a German key name here
// therefore also changes which input is recognised.
Wording wording(WindowText text) {
    using T = WindowText;
    switch (text) {
        case T::OpenTitle:
            return {"Open", "Öffnen"};
        case T::SaveAsTitle:
            return {"Save as", "Speichern unter"};
        case T::SaveHpgTitle:
            return {"Save as HP graphic", "Speichern als HP-Grafik"};
        // Only the label is translated in the filters; the patterns in parentheses must stay the
        // same in both columns, or the languages would offer different files.
        case T::HpgFilter:
            return {"HP 48 graphic  (*.hpg *.HPG)", "HP 48 Grafik  (*.hpg *.HPG)"};
        case T::HpgSaveFilter:
            return {"HP 48 graphic  (*.HPG *.hpg)", "HP 48 Grafik  (*.HPG *.hpg)"};
        case T::BitmapFilter:
            return {"Bitmap files (*.bmp *.BMP)", "Bitmap Datei (*.bmp *.BMP)"};
        case T::GrobFilter:
            return {"HP 48 GROB  (*.gro *.GRO)", "HP 48 GROB  (*.gro *.GRO)"};
        case T::GrobBinaryFilter:
            return {"HP 48 GROB, binary (*.grb *.GRB)", "HP 48 GROB, binär (*.grb *.GRB)"};
        case T::GrobBinarySaveFilter:
            return {"HP 48 GROB, binary (*.grb)", "HP 48 GROB, binär (*.grb)"};
        case T::ImportPictureTitle:
            return {"Import picture with preview", "Bild importieren mit Vorschau"};
        case T::PicturesFilter:
            return {"Pictures (%1)", "Bilder (%1)"};
        case T::AllFilesFilter:
            return {"All files (*)", "Alle Dateien (*)"};
        // The '&' stands before the letter that serves as the shortcut. Here it is "l" in both
        // languages, but in the preview's buttons it differs, as with "&Print" and "&Drucken".
        case T::CloseFileItem:
            return {"C&lose file", "Datei sch&ließen"};
        case T::GalleryLabel:
            return {"Picture: %1", "Bild: %1"};
        case T::InfoTitle:
            return {"Program INFO", "Programm INFO"};
        case T::PreviewTitle:
            return {"Print preview", "Druckvorschau"};
        case T::PreviewWidth:
            return {"Width :", "Breite :"};
        case T::PreviewHeight:
            return {"Height :", "Höhe :"};
        case T::PreviewCancel:
            return {"&Cancel", "&Abbruch"};
        case T::PreviewPrint:
            return {"&Print", "&Drucken"};
        case T::PrinterSetUp:
            return {"Printer setup", "Drucker einrichten"};
        case T::PrintStillRunning:
            return {"Still printing. Please wait until the print is finished.",
                    "Es wird noch gedruckt. Bitte warten Sie, bis der Druck fertig ist."};
        // The message quotes the caption of PrinterSetUp in each language, as PrintCannotBegin
        // does, so a change to that caption has to be repeated in both.
        case T::PrintNoPrinter:
            return {
                "No printer is set up. Please choose a printer or an output file under "
                "\"Printer setup\".",
                "Es ist kein Drucker eingerichtet. Bitte wählen Sie unter \"Drucker "
                "einrichten\" einen Drucker oder eine Ausgabedatei."};
        case T::PrintCannotBegin:
            return {
                "The print could not be started. Please choose a printer under \"Printer "
                "setup\".",
                "Der Druck konnte nicht begonnen werden. Bitte wählen Sie unter \"Drucker "
                "einrichten\" einen Drucker."};
        case T::PrintCannotFinish:
            return {"The print could not be finished.",
                    "Der Druck konnte nicht abgeschlossen werden."};
        case T::HelpBack:
            return {"Back", "Zurück"};
        case T::HelpForward:
            return {"Forward", "Vorwärts"};
        case T::HelpContents:
            return {"Contents", "Inhalt"};
        case T::KeyCtrl:
            return {"Ctrl", "Strg"};
        case T::KeyDelete:
            return {"Del", "Entf"};
        case T::KeyInsert:
            return {"Ins", "Einfg"};
        case T::KeyShift:
            return {"Shift", "Umsch"};
        case T::KeyBackspace:
            return {"Backspace", "Rück"};
        case T::LanguageDialogTitle:
            return {"Sprachauswahl", "Sprachauswahl"};
        case T::LanguageQuestion:
            return {"Please choose your language.", "Bitte wählen Sie Ihre Sprache aus."};
        // Each column names its own language, so the word from the German column labels the choice
        // of German.
        case T::LanguageName:
            return {"English", "Deutsch"};
    }
    return {};
}

// Takes the combination apart at each '+', translates the parts it knows and joins them again:
// "Strg+Einfg" becomes "Ctrl+Ins" in English. The view is passed by value, so shortening it does
// not affect the caller's text.
std::string key_name_in(std::string_view german, Language language) {
    // Only the keys listed here are searched. A new key row in the switch has no effect on
    // combinations until its code is added to this list too.
    static constexpr std::array keys = {WindowText::KeyCtrl, WindowText::KeyDelete,
                                        WindowText::KeyInsert, WindowText::KeyShift,
                                        WindowText::KeyBackspace};
    std::string result;
    while (true) {
        const std::size_t plus = german.find('+');
        // Without a further '+', plus is npos and substr returns all that is left, which is the
        // last part.
        std::string_view part = german.substr(0, plus);
        for (WindowText key : keys) {
            // The part must match exactly, including capitals and umlauts; otherwise it stays as
            // it was. The break keeps a translated word from being compared with the remaining
            // keys.
            if (wording(key).german == part) {
                part = wording(key).in(language);
                break;
            }
        }
        result += part;
        // The test comes after the part is appended, so the last part is not lost and no '+'
        // follows it. Empty input passes through once and returns empty text.
        if (plus == std::string_view::npos) {
            return result;
        }
        result += '+';
        german.remove_prefix(plus + 1);
    }
}

}  // namespace monopx
