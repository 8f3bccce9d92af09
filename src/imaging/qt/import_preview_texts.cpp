/*
 * Supplies the import preview dialog's wording as one completely filled struct, in English or
 * German. Both lists are positional: each string lands in the ImportPreviewTexts member at the
 * same place, so a new member needs its text at that place in both. Two swapped neighbours of type
 * QString still compile, and the mistake shows only in the dialog.
 */
#include "imaging/qt/import_preview_texts.h"

namespace monopx {

ImportPreviewTexts import_preview_texts(bool english) {
    if (english) {
        return ImportPreviewTexts{
            QStringLiteral("Import picture with preview"),
            QStringLiteral("&Method:"),
            {QStringLiteral("Threshold"), QStringLiteral("Floyd-Steinberg"),
             QStringLiteral("Atkinson"), QStringLiteral("Ordered 4 x 4 (Bayer)"),
             QStringLiteral("Ordered 8 x 8 (Bayer)"),
             QStringLiteral("Local threshold (unevenly lit pages)")},
            QStringLiteral("&Threshold:"),
            QStringLiteral("&Fit:"),
            {QStringLiteral("Stretch over the whole area"),
             QStringLiteral("Fit inside (white around)"), QStringLiteral("Fill (cropped)")},
            QStringLiteral("&Horizontal position:"),
            QStringLiteral("&Vertical position:"),
            QStringLiteral("&Brightness:"),
            QStringLiteral("&Contrast:"),
            QStringLiteral("&Gamma:"),
            QStringLiteral("&Invert"),
            QStringLiteral("&Automatic levels"),
            QStringLiteral("Keep thin li&nes (line art)"),
            QStringLiteral("Lin&ear light (true brightness)"),
            QStringLiteral("&Reset"),
            QStringLiteral("OK"),
            QStringLiteral("Cancel"),
        };
    }
    // German has its own set of shortcut letters, so a letter free in English may be taken here.
    // The umlauts and ß stand unescaped, so the compiler must read this file in the encoding it is
    // saved in.
    return ImportPreviewTexts{
        QStringLiteral("Bild importieren mit Vorschau"),
        QStringLiteral("&Verfahren:"),
        {QStringLiteral("Schwelle"), QStringLiteral("Floyd-Steinberg"), QStringLiteral("Atkinson"),
         QStringLiteral("Geordnet 4 x 4 (Bayer)"), QStringLiteral("Geordnet 8 x 8 (Bayer)"),
         QStringLiteral("Örtliche Schwelle (ungleich beleuchtete Seiten)")},
        QStringLiteral("&Schwelle:"),
        QStringLiteral("&Einpassen:"),
        {QStringLiteral("Auf ganze Fläche strecken"), QStringLiteral("Ganz zeigen (weißer Rand)"),
         QStringLiteral("Ausfüllen (beschnitten)")},
        QStringLiteral("Lage &waagrecht:"),
        QStringLiteral("Lage se&nkrecht:"),
        QStringLiteral("&Helligkeit:"),
        QStringLiteral("&Kontrast:"),
        QStringLiteral("&Gamma:"),
        QStringLiteral("&Invertieren"),
        QStringLiteral("&Automatische Tonwerte"),
        QStringLiteral("Dünne &Linien erhalten (Strichzeichnung)"),
        QStringLiteral("Lineares Li&cht (wahre Helligkeit)"),
        QStringLiteral("&Zurücksetzen"),
        QStringLiteral("OK"),
        QStringLiteral("Abbrechen"),
    };
}

}  // namespace monopx
