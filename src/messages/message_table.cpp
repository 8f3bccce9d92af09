// Every message of the files, the gallery, the settings, the transfers and the print layout,
// English and German side by side.
// A new message is one code and one row here.

#include "messages/message_table.h"

namespace monopx {

// Turns codes into words through one overload of wording per code type, each a switch over string
// literals that returns English and German together. A caller picks a column with Wording::in or
// words(), then passes text that holds %1 through filled_in. Many rows are fragments to be joined
// with a name, a reason or another row, so their first letter, spaces and punctuation matter. The
// returned views point at literals, which live as long as the program, so a caller may keep them.
// The functions share no state and can be called in any order.
Wording wording(FileErrorKind kind) {
    using K = FileErrorKind;
    // There is no default branch, so a compiler that warns about unhandled enumerators can report
    // a new code that has no row. These words have no subject: they start with a verb in both
    // languages, so that the name of the file can stand in front of them.
    switch (kind) {
        // Both columns are empty here, so a caller has to take the words from the error itself for
        // this code.
        case K::Other:
            return {};
        case K::IsFolder:
            return {"is a folder, not a file", "ist ein Ordner und keine Datei"};
        case K::CannotOpen:
            return {"cannot be opened for reading", "kann nicht zum Lesen geöffnet werden"};
        case K::CannotRead:
            return {"cannot be read", "kann nicht gelesen werden"};
        case K::TooLarge:
            return {"is too large for a picture file", "ist zu groß für eine Bilddatei"};
        case K::NoFileName:
            return {"is no file name", "ist kein Dateiname"};
        case K::CannotCreate:
            return {"cannot be created", "kann nicht angelegt werden"};
        case K::CannotWrite:
            return {"cannot be written", "kann nicht geschrieben werden"};
        case K::CannotFlush:
            return {"cannot be written to the disk",
                    "kann nicht vollständig auf den Datenträger geschrieben werden"};
        case K::CannotReplace:
            return {"cannot be replaced", "kann nicht ersetzt werden"};
        case K::CannotRenameToBackup:
            return {"cannot be renamed to its backup",
                    "kann nicht in die Sicherungskopie umbenannt werden"};
        case K::NotAnImage:
            return {"is not an image that can be read", "ist kein Bild, das gelesen werden kann"};
        case K::WriteProtected:
            return {"is write-protected", "ist schreibgeschützt"};
        case K::NotRegularFile:
            return {"is not a regular file", "ist keine gewöhnliche Datei"};
    }
    // Reached only if kind holds a value that is no enumerator, as a cast can produce. Without
    // this line control would run off the end of a function that must return a value, which is
    // undefined behaviour. The result is a pair of empty views; the other overloads end in the
    // same way.
    return {};
}

// Unlike the file errors, these rows are whole clauses with their own subject, in lower case and
// without a full stop, so they read correctly as the reason after other words.
Wording wording(GrobErrorKind kind) {
    using K = GrobErrorKind;
    switch (kind) {
        case K::NoKeyword:
            return {"the file ends before the GROB keyword",
                    "die Datei endet vor dem Schlüsselwort GROB"};
        case K::NoSize:
            return {"the file ends before the width and height of the GROB",
                    "die Datei endet vor der Breite und Höhe des GROB"};
        case K::DigitsMissing:
            return {"the file ends before all digits of the GROB were read",
                    "die Datei endet, bevor alle Ziffern des GROB gelesen wurden"};
        case K::NotGrobText:
            return {"the file is not GROB text", "die Datei ist kein GROB-Text"};
    }
    return {};
}

// The object is called GROB in both languages; only the words around it are translated.
Wording wording(GrobBinaryErrorKind kind) {
    using K = GrobBinaryErrorKind;
    switch (kind) {
        case K::HeaderOnly:
            return {"the file ends before the GROB object", "die Datei endet vor dem GROB-Objekt"};
        case K::NotGrob:
            return {"the object is not a GROB", "das Objekt ist kein GROB"};
        case K::SizesMissing:
            return {"the file ends before the length, height and width of the GROB",
                    "die Datei endet vor der Länge, Höhe und Breite des GROB"};
        case K::LengthMismatch:
            return {"the length of the GROB does not match its width and height",
                    "die Länge des GROB passt nicht zu seiner Breite und Höhe"};
        case K::RowsMissing:
            return {"the file ends before all rows of the GROB were read",
                    "die Datei endet, bevor alle Zeilen des GROB gelesen wurden"};
    }
    return {};
}

// Several rows say "it" or "its", so they need words before them that name the picture or file,
// such as the Picture row of GalleryFailure.
Wording wording(BmpProblem kind) {
    using K = BmpProblem;
    switch (kind) {
        case K::NotBitmap:
            return {"it is no bitmap file", "es ist keine Bitmap-Datei"};
        case K::UnknownHeader:
            return {"its bitmap header is of an unknown kind",
                    "sein Bitmap-Kopf ist von unbekannter Art"};
        case K::CutShort:
            return {"the bitmap file is cut short", "die Bitmap-Datei ist unvollständig"};
        case K::EndsEarly:
            // Adjacent literals are joined with nothing between them. The space after "Kopf" is
            // therefore part of the text; without it the German would read "Kopfangibt".
            return {"the bitmap file ends early: its pixels are fewer than its header says",
                    "die Bitmap-Datei endet zu früh: sie hat weniger Bildpunkte, als ihr Kopf "
                    "angibt"};
        case K::UnsupportedSize:
            return {"its picture size is not supported", "seine Bildgröße wird nicht unterstützt"};
        case K::Compressed:
            return {"it is a compressed bitmap", "es ist eine komprimierte Bitmap"};
        case K::UnsupportedDepth:
            return {"its colour depth is not supported", "seine Farbtiefe wird nicht unterstützt"};
    }
    return {};
}

Wording wording(GalleryIndexProblem kind) {
    using K = GalleryIndexProblem;
    switch (kind) {
        case K::ShorterThanDirectory:
            return {"the gallery file is damaged: it is shorter than its directory",
                    "die Galeriedatei ist beschädigt: sie ist kürzer als ihr Verzeichnis"};
        case K::TooLarge:
            return {"the gallery file is too large", "die Galeriedatei ist zu groß"};
        // The number of the picture stands as %1 in both columns, so one call of filled_in works
        // for either language. With the value "12" the English text says "the directory entry of
        // picture 12 points outside its pictures".
        case K::EntryOutside:
            return {
                "the gallery file is damaged: the directory entry of picture %1 points "
                "outside its pictures",
                "die Galeriedatei ist beschädigt: der Verzeichniseintrag von Bild %1 zeigt "
                "außerhalb ihrer Bilder"};
        case K::NoFreeEntry:
            return {"the gallery file is damaged: its directory has no free entry",
                    "die Galeriedatei ist beschädigt: ihr Verzeichnis hat keinen freien Eintrag"};
    }
    return {};
}

Wording wording(GalleryFailure kind) {
    using K = GalleryFailure;
    switch (kind) {
        // None has nothing to report. For File and Damaged the words come from the nested error,
        // through the overloads for FileErrorKind and GalleryIndexProblem, so a caller must look
        // there instead of showing this empty result.
        case K::None:
        case K::File:
        case K::Damaged:
            return {};
        // The text ends in a colon and a space because the words of the BmpProblem follow
        // directly. Picture 3 with Compressed gives "picture 3 of the gallery cannot be read: it
        // is a compressed bitmap".
        case K::Picture:
            return {"picture %1 of the gallery cannot be read: ",
                    "Bild %1 der Galerie kann nicht gelesen werden: "};
        case K::EmptyPicture:
            return {"an empty picture cannot be put into the gallery",
                    "ein leeres Bild kann nicht in die Galerie aufgenommen werden"};
        case K::WouldGrowLarge:
            return {"the gallery file would grow too large",
                    "die Galeriedatei würde zu groß werden"};
        case K::UnknownAction:
            return {"the gallery knows no action \"%1\"", "die Galerie kennt keine Aktion \"%1\""};
        // This row consists of complete sentences with capitals and full stops, while the other
        // rows here are clauses. It is meant to stand alone and would read wrongly after a colon.
        case K::SlotChanged:
            return {
                "The gallery was changed meanwhile, perhaps by another window: the picture "
                "you dragged is no longer where you saw it. Nothing was deleted; the gallery "
                "now shows what it holds.",
                "Die Galerie wurde inzwischen geändert, vielleicht von einem anderen Fenster: "
                "das gezogene Bild steht nicht mehr dort, wo Sie es gesehen haben. Es wurde "
                "nichts gelöscht; die Galerie zeigt jetzt, was sie enthält."};
    }
    return {};
}

Wording wording(SettingsProblem kind) {
    switch (kind) {
        case SettingsProblem::ReadOnly:
            return {"the file is read-only", "die Datei ist schreibgeschützt"};
    }
    return {};
}

// The rows do not all join in the same way. The first four start with a verb and need the folder's
// name before them, while the two for creation bring their own subject.
Wording wording(FolderProblem kind) {
    using K = FolderProblem;
    switch (kind) {
        case K::NoFolderName:
            return {"is no folder name", "ist kein Ordnername"};
        case K::BadName:
            return {"is not a usable folder name", "ist kein brauchbarer Ordnername"};
        case K::IsFile:
            return {"is a file, not a folder", "ist eine Datei und kein Ordner"};
        // Here %1 is the part of the path that turned out to be a file, not the folder that was
        // asked for, which belongs before these words.
        case K::FileInTheWay:
            return {"cannot be made: \"%1\" is a file, not a folder",
                    "kann nicht angelegt werden: \"%1\" ist eine Datei und kein Ordner"};
        case K::CannotCreate:
            return {"the folder cannot be created", "der Ordner kann nicht angelegt werden"};
        case K::ParentCannotCreate:
            return {"its parent folder \"%1\" cannot be created",
                    "sein übergeordneter Ordner \"%1\" kann nicht angelegt werden"};
    }
    return {};
}

// Both rows are finished sentences that can be shown as they stand, with nothing to fill in or
// add.
Wording wording(PrintLayoutProblem kind) {
    using K = PrintLayoutProblem;
    switch (kind) {
        case K::EmptySize:
            return {"Width and height must be greater than 0 mm.",
                    "Breite und Höhe müssen größer als 0 mm sein."};
        case K::NoPrintableArea:
            return {"The printer reports no printable area.",
                    "Der Drucker meldet keine bedruckbare Fläche."};
    }
    return {};
}

// The outer braces hold the command line's English words first, and the inner braces the dialog's
// sentence in English and German. The first part contains no placeholders because its details are
// added after it. A placeholder belongs in both columns of the sentence, or one language loses the
// detail.
TransferWording wording(TransferErrorKind kind) {
    using K = TransferErrorKind;
    switch (kind) {
        case K::PortNotOpened:
            return {"the serial port cannot be opened",
                    {"The serial port %1 cannot be opened (%2).",
                     "Die Schnittstelle %1 lässt sich nicht öffnen (%2)."}};
        // Only %2 appears, although there is no %1: the numbers tell which argument is meant, not
        // its position. filled_in replaces %1 alone and would leave this %2 in the text.
        case K::LineFailed:
            return {"the serial line failed",
                    {"The serial line failed (%2).", "Die serielle Verbindung ist gestört (%2)."}};
        case K::TooManyRetries:
            return {"the other side does not answer (too many retries)",
                    {"The HP 48 does not answer (too many retries).",
                     "Der HP 48 antwortet nicht (zu viele Wiederholungen)."}};
        // The other side's own text ends the sentence, so no full stop follows %1.
        case K::RemoteError:
            return {"the other side stopped the transfer",
                    {"The HP 48 stopped the transfer: %1",
                     "Der HP 48 hat die Übertragung beendet: %1"}};
        case K::RemoteCancelled:
            return {"the other side cancelled the transfer",
                    {"The HP 48 cancelled the transfer.",
                     "Der HP 48 hat die Übertragung abgebrochen."}};
        case K::Cancelled:
            return {"the transfer was cancelled",
                    {"The transfer was cancelled.", "Die Übertragung wurde abgebrochen."}};
        case K::NothingReceived:
            return {"the other side sent no file",
                    {"The HP 48 sent no file.", "Der HP 48 hat keine Datei gesendet."}};
        case K::NoisyLine:
            return {"the line is too noisy (too many damaged packets)",
                    {"The line is too noisy: too many packets arrived damaged. Check the cable, "
                     "the speed and the parity.",
                     "Die Verbindung ist zu gestört: zu viele Pakete kamen beschädigt an. Prüfen "
                     "Sie das Kabel, die Geschwindigkeit und die Parität."}};
        case K::Unsupported:
            return {"the other side uses a kind of packet this program cannot handle",
                    {"The HP 48 sent a Kermit packet of type %1, which MONOPX cannot handle.",
                     "Der HP 48 hat ein Kermit-Paket vom Typ %1 gesendet, das MONOPX nicht "
                     "verarbeiten kann."}};
        case K::TooLarge:
            return {"the file is larger than 1 MiB",
                    {"The file is larger than 1 MiB; the transfer was stopped.",
                     "Die Datei ist größer als 1 MiB; die Übertragung wurde abgebrochen."}};
        // %1 occurs twice in each column, and filled_in replaces both with the same value. The
        // German quotation marks are not the ASCII ones and so need no backslash.
        case K::WrongParity:
            return {"the other side uses another parity",
                    {"The HP 48 uses the parity \"%1\", not the one chosen here. Choose \"%1\" "
                     "(as in its IOPAR) and try again.",
                     "Der HP 48 arbeitet mit der Parität „%1“, nicht mit der hier gewählten. "
                     "Wählen Sie „%1“ (wie in seinem IOPAR) und versuchen Sie es noch einmal."}};
        case K::EightBitRefused:
            return {"the other side refuses the 8th-bit prefixing a line with parity needs",
                    {"The file holds 8-bit bytes, which a line with parity carries only with "
                     "8th-bit prefixing, and the other side refuses it.",
                     "Die Datei enthält 8-Bit-Bytes, die eine Verbindung mit Parität nur mit "
                     "Präfixen für das 8. Bit überträgt, und die Gegenseite lehnt sie ab."}};
    }
    return {};
}

// Builds the result in one pass from left to right. The inserted value is not searched again, so a
// file name or remote text that contains "%1" appears unchanged and cannot cause a loop. An empty
// value simply removes the placeholder. Copying byte by byte keeps UTF-8 intact, because neither
// '%' nor '1' can occur inside a multi-byte character.
std::string filled_in(std::string_view words, std::string_view value) {
    std::string text;
    for (std::size_t i = 0; i < words.size(); ++i) {
        // compare shortens its range at the end of the text, so a single '%' in last place is
        // compared as one character, does not match and is copied as it is. "%10" does match and
        // becomes the value followed by "0".
        if (words.compare(i, 2, "%1") == 0) {
            text += value;
            // Skips the '1'; the loop's own step then moves past the placeholder. In "Bild: %1"
            // the match is at index 6, i becomes 7 here and 8 in the loop, which ends it.
            ++i;
        } else {
            text += words[i];
        }
    }
    return text;
}

// Each note starts with a semicolon and a space so that it can be appended directly to the words
// of the error. Unsaid gives empty text, so appending it changes nothing and a caller needs no
// special case.
Wording wording(KeptFiles kept) {
    switch (kept) {
        case KeptFiles::Unsaid:
            return {};
        case KeptFiles::FileAndOldBackup:
            return {"; the file and its old backup are kept as they were",
                    "; die Datei und ihre alte Sicherungskopie bleiben, wie sie waren"};
        case KeptFiles::FileAndCopyAsBackup:
            return {"; the file is kept as it was and its backup holds the same picture",
                    "; die Datei bleibt, wie sie war, und ihre Sicherungskopie enthält dasselbe "
                    "Bild"};
    }
    return {};
}

}  // namespace monopx
