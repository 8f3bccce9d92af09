// The program's texts in German and in English, exactly as the program has always shown them
// (spelling included: users and their documentation know these words).

#include "app/language/language_texts.h"

namespace monopx {

namespace {

// The second part of the hints of the six drawing tool buttons.
constexpr const char* german_tool_hint_tail =
    "\rZeichnen mit linker Maustaste = schwarzer Stift"
    "\rZeichnen mit rechter Maustaste = weiser Stift";
// Starts with the line break, so it can follow a one-line description directly: "Draws circles"
// and this tail make a hint of three lines. A description that ended in a break of its own would
// leave an empty line between them.
constexpr const char* english_tool_hint_tail =
    "\rDrawing with the left mousbutton = black pen"
    "\rDrawing with the right mousbutton = white pen";

// German.
TextSlots german_slots() {
    // The same eight slots are filled here and in the English function. A slot forgotten in one of
    // them still compiles, so a new slot has to be added to both by hand.
    TextSlots t;
    t.msg_save_question = "Soll die Grafik gespeichert werden ?";
    // The line breaks of the shown text are the \r characters, not the places where the literal is
    // split in the source. In "verweilt\rerscheint" the escape ends after the r, and the next line
    // starts with "erscheint"; the whole message has three lines.
    t.msg_hint_help =
        "Wenn man mit der Maus auf einem Knopf oder Feld verweilt\rerscheint eine Kurzhilfe(Gelbes "
        "Textfeld)!\rMit \"F1\" erhalten Sie die ausführliche Beschreibung.";
    // The bracket tells the reader the order of the two numbers, x before y. Whatever appends the
    // values has to keep that order, here and in the position label below.
    t.txt_origin = "Ursprung [x,y]:";
    t.txt_position = "Aktuelle Position [x,y]:";
    // The same words stand in the menu table under GelbeHinweiseausblenden1. Nothing ties the two
    // together, so a change of wording has to be made in both places.
    t.txt_hide_hints = "Gelbe Hinweise ausblenden";
    // The two literals are joined into one sentence without a break. The blank at the end of the
    // first is what separates the words across the split.
    t.msg_clipboard_empty =
        "Die Zwischenablage ist leer, bitte zuerst mit \"kopieren\" ein Bild in die Zischenablage "
        "legen.";
    t.msg_mark_first =
        "Bitte zuerst einen Bereich markieren, der in die Galerie aufgenommen werden soll.";
    // Width comes before height, and the English label names them in the same order, so one way of
    // filling in the numbers suits both languages.
    t.txt_mark_size = "Markierung [breite,höhe]:";
    return t;
}

// Pairs of a name and its hint. The name is the key and is the same in both languages; only the
// text is translated, so a key renamed here has to be renamed in the English table too. Both
// tables hold the same 30 keys in the same order, which makes them easy to compare side by side.
// Entries such as Image1 to Image4 repeat one text because each name needs an entry of its own.
std::vector<NamedText> german_hints() {
    // The drawing tools build their hint from a description and the shared tail. The std::string
    // around the description is needed there: two plain character pointers cannot be added with +,
    // while a string and a pointer or another string can.
    return {
        {"hschwarz", std::string("Mit diesem Schalter wählt man\rdie Füllfarbe für Zeichenkörper")},
        {"hweis", std::string("Mit diesem Schalter wählt man\rdie Füllfarbe für Zeichenkörper")},
        {"Schriftart",
         std::string("Mit diesem Schalter wählt man\rdie Schriftart für den TrueType-Text aus.")},
        {"Zeichentabelle",
         std::string("Zeichentabelle: alle Zeichen der gewählten HP48-Schrift.\rEin Klick auf "
                     "ein Zeichen schreibt es an der Schreibmarke.")},
        {"Schreibe", std::string("Mit diesem Schalter aktiviert\rman den Schreibmodus")},
        {"SolidBrush",
         std::string("Dieser Schalter bewirkt, daß Zeichen-\rkörper mit Füllfarbe gefüllt werden")},
        {"ClearBrush",
         std::string(
             "Dieser Schalter bewirkt, daß Zeichen-\rkörper nur als Umriß gezeichnet werden")},
        {"RoundRectButton", std::string("Zeichnet Rechteck mit abgerundeten Ecken") +
                                std::string(german_tool_hint_tail)},
        {"RectangleButton", std::string("Zeichnet Rechteck") + std::string(german_tool_hint_tail)},
        {"KreisButton", std::string("Zeichnet Kreis") + std::string(german_tool_hint_tail)},
        {"EllipseButton", std::string("Zeichnet Ellipse") + std::string(german_tool_hint_tail)},
        {"LineButton", std::string("Zeichnet Linie von letzter zu aktuellen Position") +
                           std::string(german_tool_hint_tail)},
        {"Stiftbutton", std::string("Freihandstriche ziehen") + std::string(german_tool_hint_tail)},
        {"markierenbutton",
         std::string("Markieren: Markieren Sie mit der Maus ein Bildausschnitt,\rum diesen zu "
                     "kopieren,verschieben oder löschen zu können.\rAuswahlbox für Kopieren oder "
                     "Verschieben erscheint automatisch")},
        {"Stiftbreite", std::string("Stiftbreite")},
        {"CB_stifttyp", std::string("Linienart")},
        {"schriftwahlpopup",
         std::string("Hier kann man zwischen TrueType-Schriftart und\rHP48-FONT wählen. HP48-FONT "
                     "ist auf die Auflösung\rdes Grafikbildschirms vom HP48 angepasst!")},
        {"Image",
         std::string("Möchten Sie den markierten Bildausschnitt nur horizontal bzw\rvertikale "
                     "verschieben, dann halten Sie während des Verschiebens:\rhorizontal: "
                     "\"Strg-taste\", vertikal: \"Shift-taste\"")},
        {"Image1",
         std::string(
             "Klicken Sie mit linker Maustaste auf das Galeriebild und ziehen\rSie das Bild bei "
             "gedrückter Maustaste auf die Zeichenfläche.\rLassen Sie dann die Maustaste wieder "
             "los (Drag and Drop).\rLöschen: mit Drag and Drop auf den Papierkorp.")},
        {"Image2",
         std::string(
             "Klicken Sie mit linker Maustaste auf das Galeriebild und ziehen\rSie das Bild bei "
             "gedrückter Maustaste auf die Zeichenfläche.\rLassen Sie dann die Maustaste wieder "
             "los (Drag and Drop).\rLöschen: mit Drag and Drop auf den Papierkorp.")},
        {"Image3",
         std::string(
             "Klicken Sie mit linker Maustaste auf das Galeriebild und ziehen\rSie das Bild bei "
             "gedrückter Maustaste auf die Zeichenfläche.\rLassen Sie dann die Maustaste wieder "
             "los (Drag and Drop).\rLöschen: mit Drag and Drop auf den Papierkorp.")},
        {"Image4",
         std::string(
             "Klicken Sie mit linker Maustaste auf das Galeriebild und ziehen\rSie das Bild bei "
             "gedrückter Maustaste auf die Zeichenfläche.\rLassen Sie dann die Maustaste wieder "
             "los (Drag and Drop).\rLöschen: mit Drag and Drop auf den Papierkorp.")},
        {"PaintBox1",
         std::string(
             "Mit den Cursortasten kann man die Markierung auch verschieben.\rMit der \"+\" und "
             "der \"-\" Taste kann man die Verschiebungsweite\rpixelweise erhöhen bzw. "
             "verringern.\rMit Klick auf \"rechte Maustaste\" Markierungsrahmen löschen.")},
        {"papierkorp",
         std::string(
             "Mit Drag and Drop können Sie hier im Papierkorp Bilder der Galerie löschen.")},
        {"kopierenbutton",
         std::string("kopiere markierten Bereich in die Zwischenablage. [STRG+EINFG]")},
        {"verschiebenbutton",
         std::string("Ist dieser Knopf gedrückt können Sie den markierten Bereich\rverschieben. Um "
                     "das Verschieben zu deaktivieren nochmals\rdiesen Knopf drücken.")},
        {"loeschenbutton",
         std::string("Löscht markierten Bereich (füllt Bereich mit weis) [ENTF].")},
        {"Einfuegenbutton",
         std::string("Fügt Bild aus Zwischenablage in den markierten Bereich ein. Das Bild "
                     "wird,\rwenn nötig, eingepaßt. Ist keine Markierung gesetzt wird das Bild in "
                     "der\rlinken oberen Ecke eingefügt!\rTastenkürzel :[SHIFT+EINFG]")},
        {"ingallerybutton",
         std::string("Fügt der Galerie markierten Bereich als neues Bild hinzu.")},
        {"bmp_import_client_button",
         std::string(
             "Drücken Sie diesen Knopf, um das Bild auf den gesamten \rGrafikbreich zu zeichnen!")},
    };
}

// One element for each displayed line, seven in both languages. A numbered point that runs on
// continues in the next element, which begins with blanks to stand under the text and not under
// the number. Point 4, for instance, takes up the last three elements.
std::vector<std::string> german_texthint_lines() {
    // The commas decide where a line ends. Leaving one out still compiles, but joins two
    // neighbouring literals into a single long line and makes the list one element shorter.
    return {
        "1. Bevor mit \"ENTER\" der Text fixiert wurde kann man den Text einfach mit Klick der",
        "     Maustaste auf  eine neue Anfangsposition verschieben. (nicht mit HPG-FONT!)",
        "2. Für Zeilenumbruch \"ALT+ENTER\" drücken.",
        "3. Ist der Text fertiggeschrieben mit \"ENTER\" Schreibfunktion beenden.",
        "4. Sonderzeichen erhalten Sie indem Sie die \"ALT\"-Taste gedrückt halten und den ASCII-",
        "    Code mit dem Nummernblock eingeben. Bei Sonderzeichen größer 127 muß vor dem",
        "    ASCII-Code eine \"0\" eingegeben werden. Codes Siehe Taschenrechner Handbuch.",
    };
}

// Captions are kept apart from hints although six of the eight names, such as kopierenbutton,
// occur in both tables: there the name leads to the explanation, here to the short label. Renaming
// such a name therefore concerns both tables in both languages.
std::vector<NamedText> german_captions() {
    return {
        {"kopierenbutton", "Kopieren"},
        {"verschiebenbutton", "Verschieben"},
        {"loeschenbutton", "Löschen"},
        {"Einfuegenbutton", "Einfügen"},
        {"ingallerybutton", "In Galerie ablegen"},
        {"Form1", "HP48-Grafikerstellung"},
        {"Panel7", "Galerie"},
        {"bmp_import_client_button", "Bild auf gesamte Zeichenfläche einfügen!"},
    };
}

// The & stands before the letter that serves as the access key: "Datei &Öffnen" takes the Ö, and
// "Rückgängig (&-)" takes the minus sign. Entries without it, such as "Inhalt", name no key.
// Letters are not unique over the table, since &Bearbeiten and &Beenden both take B, so a new
// caption has to be compared with the entries it is shown beside.
std::vector<NamedText> german_menu_captions() {
    // The entry WhleSprache1 names the language to switch to, not the one in use, but words it in
    // the current language. The German table therefore offers English and the English table offers
    // German; translating the entry literally would offer the language already chosen.
    return {
        {"GelbeHinweiseausblenden1", "Gelbe Hinweise ausblenden"},
        {"WhleSprache1", "Wähle Englische Sprache"},
        {"Einstellungen1", "&Einstellungen"},
        {"Hilfe1", "&Hilfe"},
        {"Datei", "&Datei"},
        {"Open1", "Datei &Öffnen"},
        {"Save1", "Datei &Speichern"},
        {"Saveas1", "Datei Speichern &unter"},
        {"SpeichernalsHPGrafik1", "Speichern als &HP-Grafik"},
        {"AnHP48senden1", "An HP 48 senden..."},
        {"VonHP48empfangen1", "Von HP 48 empfangen..."},
        {"Print1", "&Drucken"},
        {"Exit1", "&Beenden"},
        {"Edit1", "&Bearbeiten"},
        {"Cut1", "&Löschen"},
        {"ImportierenBMP1", "&Importieren [*.BMP]"},
        {"ImportierenVorschau1", "Bild importieren mit &Vorschau..."},
        {"Copy1", "&Kopieren"},
        {"Paste1", "&Einfügen"},
        {"Rueckgaengigplus", "&Rückgängig (+)"},
        {"Rueckgaengigminus", "Rückgängig (&-)"},
        {"SinnundZweck1", "&Sinn und Zweck"},
        {"Inhalt1", "Inhalt"},
        {"OnlenHilfe1", "Online Hilfe"},
        {"WiekommtdieGrafikindenHP1", "&Wie kommt die Grafik in den HP?"},
        {"Info1", "&Info"},
        {"Grafik", "&Grafik"},
        {"Invertieren1", "&Invertieren"},
        {"Horizontalspiegel", "&Horizontal spiegel"},
        {"Vertikalspiegeln", "&Vertikal spiegeln"},
        {"Drehenum_R", "Drehen um +90°"},
        {"Drehenum_l", "Drehen um -90°"},
    };
}

// Two kinds of entry share this list: Label1 to Label3 are the descriptions, and the names
// beginning with i are the values that belong to them. The values iueberarbeitet and iVersion are
// written out again in the English list, so an update has to change both or the dialog will differ
// between languages.
std::vector<NamedText> german_info_labels() {
    return {
        {"Label1", "Produktname:"},       {"Label2", "Überarbeitet am:"},
        {"Label3", "Versionsnummer"},     {"iProduktname", "MONOPX Grafik für HP48x"},
        {"iueberarbeitet", "23.02.1997"}, {"iVersion", "4.30"},
    };
}

// English.
TextSlots english_slots() {
    // Assigns the same eight slots as german_slots, in the same order, so that a missing one shows
    // when the two are compared.
    TextSlots t;
    t.msg_save_question = "Do you want to save the grafic ?";
    // Also three lines, like the German text, with the breaks at the \r characters. In "\ra field"
    // the escape is only \r, and the new line begins with "a field".
    t.msg_hint_help =
        "If your mousecursor stays for a little while over a button or\ra field then a hint will "
        "appear (yellow text)!\rWith \"F1\" you`ll get the detailed help.";
    t.txt_origin = "Origin [x,y]:";
    t.txt_position = "Actual position [x,y]:";
    // Has to match the English menu caption of GelbeHinweiseausblenden1, which repeats these
    // words.
    t.txt_hide_hints = "Hide yellow hints";
    t.msg_clipboard_empty =
        "The Clipboard is empty, please insert a picture to the clipbaord with \"copy\".";
    t.msg_mark_first = "Please mark an area at first, which should be taken to the galery.";
    t.txt_mark_size = "Mark [width,height]:";
    return t;
}

// The keys stay as they are in the German table, German words included, because they identify the
// entry and are not shown as text. An entry added to only one table would leave the other language
// without a hint for that name.
std::vector<NamedText> english_hints() {
    return {
        {"hschwarz", std::string("With this button you choose\rthe fill-color for drawings")},
        {"hweis", std::string("With this button you choose\rthe fill-color for drawings")},
        {"Schriftart", std::string("With this button you choose\rthe fontstyle for writing")},
        {"Zeichentabelle",
         std::string("Character palette: every character of the chosen HP48 font.\rA click on "
                     "a character writes it at the caret.")},
        {"Schreibe", std::string("With this button you activate\rthe writing mode")},
        {"SolidBrush", std::string("With this button you activate that the\rdrawings will get "
                                   "filled with the fill-color")},
        {"ClearBrush",
         std::string("With this button you activate that\rthe drawing just get a border")},
        {"RoundRectButton",
         std::string("Draws rectangle with rounded corners") + std::string(english_tool_hint_tail)},
        {"RectangleButton", std::string("Draws rectangles") + std::string(english_tool_hint_tail)},
        {"KreisButton", std::string("Draws circles") + std::string(english_tool_hint_tail)},
        {"EllipseButton", std::string("Draws ellipse") + std::string(english_tool_hint_tail)},
        {"LineButton", std::string("Draws line from last to the actual mouse-position") +
                           std::string(english_tool_hint_tail)},
        {"Stiftbutton", std::string("Draws freestyle-line") + std::string(english_tool_hint_tail)},
        {"markierenbutton",
         std::string("Mark: marks a part of the picture with the mouse\rfor to move,copy or delete "
                     "it.\rDialogbox for copy or move will automaticly displayed")},
        {"Stiftbreite", std::string("Penwidth")},
        {"CB_stifttyp", std::string("Linestyle")},
        {"schriftwahlpopup",
         std::string(
             "Here you can choose between True Type and\rHP48-FONT. HP48-FONT is configured for "
             "especially\rthe HP48 grafic resolution! Result is best fitting.")},
        {"Image",
         std::string("If you want to move the marking only vertical or horizontal\rthen press the "
                     "button while moving:\rhorizontal: \"Strg-key\", vertical: \"Shift-key\"")},
        {"Image1", std::string("Click with the left mousebutton on a galery picture and drag\rthe "
                               "Picture while the mousebutton is pressed onto the workplace.\rThan "
                               "release the button (Drag and Drop).\rIf you want to delete a "
                               "galery picture than drag the picture\rinto the trash below.")},
        {"Image2", std::string("Click with the left mousebutton on a galery picture and drag\rthe "
                               "Picture while the mousebutton is pressed onto the workplace.\rThan "
                               "release the button (Drag and Drop).\rIf you want to delete a "
                               "galery picture than drag the picture\rinto the trash below.")},
        {"Image3", std::string("Click with the left mousebutton on a galery picture and drag\rthe "
                               "Picture while the mousebutton is pressed onto the workplace.\rThan "
                               "release the button (Drag and Drop).\rIf you want to delete a "
                               "galery picture than drag the picture\rinto the trash below.")},
        {"Image4", std::string("Click with the left mousebutton on a galery picture and drag\rthe "
                               "Picture while the mousebutton is pressed onto the workplace.\rThan "
                               "release the button (Drag and Drop).\rIf you want to delete a "
                               "galery picture than drag the picture\rinto the trash below.")},
        {"PaintBox1",
         std::string("With the cursor buttons you can move the marking.\rWith the \"+\" or \"-\" "
                     "button you can increase or\rminimize the step width for moving.\rClick the "
                     "\"right mousebutton\" to remove the marking.")},
        {"papierkorp", std::string("With Drag and Drop you can delete galery-pictures.")},
        {"kopierenbutton", std::string("Copies marked area into the clipboard. [STRG+INS]")},
        {"verschiebenbutton", std::string("If this button is down you can move the marked "
                                          "area.\rTo disable moving, push this button again.")},
        {"loeschenbutton", std::string("Deletes marked area (fills area with white) [DEL].")},
        {"Einfuegenbutton",
         std::string("Inserts picture form clipboard into the marked area. If it needs,\rthe "
                     "picture will be automaticly stretched. If there is no marked\rarea the "
                     "picture will be inserted at the left upper edge!\rShortkey : [SHIFT+INS]")},
        {"ingallerybutton", std::string("Adds the marked area to the galery.")},
        {"bmp_import_client_button",
         std::string(
             "Click this button if you want to stretch the image to the \rwhole graphic-screen!")},
    };
}

// Seven elements again, although more literals are written: the second line consists of two that
// are joined, as no comma stands between them, and so does the sixth. When a line is split in the
// source for length, the comma may follow only the last piece.
std::vector<std::string> english_texthint_lines() {
    return {
        "1. Before you fixed the text with \"ENTER\" you can change the position of the text",
        "   by pressing the left mousebutton on the new position. (not available in "
        "HPG-Font-Mode!) ",
        "2. For new line press \"ALT+ENTER\".",
        "3. If your text is done then finish the writefunction with \"ENTER\".",
        "4. Special Characters you get by pressing ALT+ASCII-Code.",
        "    Dont forget, if the ASCII-Code is larger tahn 127 you must type a \"0\" before you "
        "type",
        "    the ASCII-Code! For ASCII-Codes look in the book for your HP48 Calculator.",
    };
}

// The same eight names as the German captions. The lengths differ a good deal, "In Galerie
// ablegen" against "Put to Galery", so a control that shows a caption needs room for the longer of
// the two.
std::vector<NamedText> english_captions() {
    return {
        {"kopierenbutton", "Copy"},
        {"verschiebenbutton", "Move"},
        {"loeschenbutton", "Delete"},
        {"Einfuegenbutton", "Insert"},
        {"ingallerybutton", "Put to Galery"},
        {"Form1", "HP48-Graphic"},
        {"Panel7", "Galery"},
        {"bmp_import_client_button", "Insert image to the whole graphic-screen!"},
    };
}

// The same 32 names as in the German table, but the access keys are chosen anew for the English
// words: Exit1 takes C here and B in German. A key that is free in one language can thus be taken
// in the other, and has to be checked in each table separately.
std::vector<NamedText> english_menu_captions() {
    return {
        {"GelbeHinweiseausblenden1", "Hide yellow hints"},
        {"WhleSprache1", "Choose german language"},
        // Alt+O is the key of Open1: the title takes the P.
        {"Einstellungen1", "O&ptions"},
        {"Hilfe1", "&Help"},
        {"Datei", "&File"},
        {"Open1", "&Open file"},
        {"Save1", "&Save file"},
        {"Saveas1", "File Save &as"},
        {"SpeichernalsHPGrafik1", "Save as &MONOPX-file"},
        {"AnHP48senden1", "Send to HP 48..."},
        {"VonHP48empfangen1", "Receive from HP 48..."},
        {"Print1", "&Print"},
        {"Exit1", "&Close"},
        {"Edit1", "&Edit"},
        {"Cut1", "&Delete"},
        {"ImportierenBMP1", "&Import [*.BMP]"},
        {"ImportierenVorschau1", "Import picture with pre&view..."},
        {"Copy1", "&Copy"},
        {"Paste1", "&Paste"},
        {"Rueckgaengigplus", "&Undo (+)"},
        {"Rueckgaengigminus", "Undo (&-)"},
        {"SinnundZweck1", "&MONOPX for what is it for"},
        {"Inhalt1", "Contents"},
        {"OnlenHilfe1", "Online help"},
        {"WiekommtdieGrafikindenHP1", "&How get the grafic into the HP48"},
        {"Info1", "&Info"},
        {"Grafik", "&Graphic"},
        {"Invertieren1", "&Invert grafic"},
        {"Horizontalspiegel", "&Horizontal reflect"},
        {"Vertikalspiegeln", "&Vertikal reflect"},
        {"Drehenum_R", "Turn +90°"},
        {"Drehenum_l", "Turn -90°"},
    };
}

// Label1 to Label3 and the product name are translated, while the values of iueberarbeitet and
// iVersion are the same text as in the German list and have to be kept equal by hand.
std::vector<NamedText> english_info_labels() {
    return {
        {"Label1", "Productname:"},       {"Label2", "Last update from:"},
        {"Label3", "Version number"},     {"iProduktname", "MONOPX Graphic for HP48x"},
        {"iueberarbeitet", "23.02.1997"}, {"iVersion", "4.30"},
    };
}

// The two lines of the information dialog below the version.
std::vector<NamedText> german_info_extra() {
    // Kept as a list of its own and appended to the six labels above when the texts are put
    // together. The names must not repeat one of those, because the joining does not look for
    // duplicates.
    return {
        {"Label4", "Grafiken für den Bildschirm des HP48 (131 x 64 Punkte)"},
        {"Label5", "Im Hauptfenster öffnet \"F1\" die Hilfe."},
    };
}

// Uses the names Label4 and Label5 as the German list does, so the dialog can look up the same
// names in either language.
std::vector<NamedText> english_info_extra() {
    return {
        {"Label4", "Pictures for the screen of the HP48 (131 x 64 pixels)"},
        {"Label5", "In the main window \"F1\" opens the help."},
    };
}

// Returns the elements of the first list followed by copies of those of the second, with both
// orders kept and nothing removed. An empty second list gives back the first unchanged.
template <typename T>
std::vector<T> joined(std::vector<T> a, const std::vector<T>& b) {
    // The first list is a parameter by value, so it can be extended here without changing a list
    // the caller still holds; a temporary is moved in and not copied.
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Gathers the German tables into one object. The language is fixed by the functions called here,
// so each line has to name a german_ function; an english_ one has the same type and would compile
// just as well.
LanguageTexts german_texts() {
    LanguageTexts t;
    t.text_slots = german_slots();
    t.hints = german_hints();
    t.texthint_lines = german_texthint_lines();
    t.captions = german_captions();
    t.menu_captions = german_menu_captions();
    // Six labels and two extra lines give a list of eight, with the extra lines last.
    t.info_labels = joined(german_info_labels(), german_info_extra());
    t.palette_title = "Zeichentabelle";
    // The numbered places are filled in later and have to survive a translation. With A for %1 and
    // 65 for %2 the hint reads "A: ALT+65 auf dem Nummernblock". As the places are numbered, a
    // translation may change their order, but not their meaning.
    t.palette_cell_hint = "%1: ALT+%2 auf dem Nummernblock";
    // Has only one place to fill in, %1, unlike the hint above, so the two cannot be given the
    // same set of values.
    t.palette_empty_hint = "%1: kein Zeichen in den HP48-Schriften";
    // %1 is the file and %2, in parentheses, the reason. The \r puts the sentence about the file
    // on a second line.
    t.msg_setting_not_stored =
        "Die Einstellung wurde nicht gespeichert:\rdie Datei %1 kann nicht geschrieben werden "
        "(%2).";
    return t;
}

// Sets the same ten members as german_texts. A member added to LanguageTexts has to be set in both
// functions, or one language shows it without a text.
LanguageTexts english_texts() {
    LanguageTexts t;
    t.text_slots = english_slots();
    t.hints = english_hints();
    t.texthint_lines = english_texthint_lines();
    t.captions = english_captions();
    t.menu_captions = english_menu_captions();
    t.info_labels = joined(english_info_labels(), english_info_extra());
    t.palette_title = "Character palette";
    t.palette_cell_hint = "%1: ALT+%2 on the numeric keypad";
    t.palette_empty_hint = "%1: no character in the HP48 fonts";
    // Takes %1 and %2 in the same sense as the German message, so the code that fills them in need
    // not know the language.
    t.msg_setting_not_stored = "The setting was not saved:\rthe file %1 cannot be written (%2).";
    return t;
}

}  // namespace

const LanguageTexts& language_texts(Language language) {
    // Both languages are built on the first call and kept until the program ends. A reference
    // handed out earlier therefore stays valid after a change of language, but still shows the old
    // one; callers have to ask again to get the new texts. Initialisation of local statics is
    // thread-safe, so simultaneous first calls build each object once.
    static const LanguageTexts german = german_texts();
    static const LanguageTexts english = english_texts();
    // Tests for German alone, so a language added to the enumeration would get the English texts
    // until it has a case of its own.
    return language == Language::German ? german : english;
}

}  // namespace monopx
