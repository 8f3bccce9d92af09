#pragma once

#include <string>
#include <vector>

#include "app/language/language.h"

namespace monopx {

// The texts other parts of the program read from the window: message texts and the
// prefixes of the status panels. UTF-8; a carriage return ("\r") is a line break.
struct TextSlots {
    std::string msg_save_question;    // asked before a changed picture is dropped
    std::string msg_hint_help;        // the "Online Hilfe" message
    std::string txt_origin;           // prefix of Startpoint
    std::string txt_position;         // prefix of zielpoint
    std::string txt_hide_hints;       // caption of GelbeHinweiseausblenden1
    std::string msg_clipboard_empty;  // paste without a picture on the clipboard
    std::string msg_mark_first;       // adding to the gallery without a marking
    std::string txt_mark_size;        // prefix of the marking size in zielpoint
};

// A text for the control (widget, menu or menu item) of that object name.
struct NamedText {
    std::string name;
    std::string text;
};

// Every text the language switch changes, for one language. UTF-8, "\r" for a line break,
// "&" before a caption's access key.
struct LanguageTexts {
    TextSlots text_slots;
    std::vector<NamedText> hints;             // tooltips of the main window's controls
    std::vector<std::string> texthint_lines;  // the seven lines of the memo Texthint
    std::vector<NamedText> captions;          // buttons, panels and the window (Form1)
    std::vector<NamedText> menu_captions;     // menus and menu items
    std::vector<NamedText> info_labels;       // labels of the information dialog INFO
    // The character palette: its window title, the hint of a cell ("%1" the code, "%2" the
    // digits typed with ALT on the numeric keypad) and of a cell without a character ("%1").
    std::string palette_title;
    std::string palette_cell_hint;
    std::string palette_empty_hint;
    // A setting could not be stored; "%1" is the file, "%2" the reason.
    std::string msg_setting_not_stored;
};

// The texts of a language; the same object on every call.
const LanguageTexts& language_texts(Language language);

}  // namespace monopx
