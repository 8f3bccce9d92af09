// Settings, language and the INFO dialog of the main window.

#include <QAbstractButton>
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QStringList>
#include <variant>

#include "app/dialogs/info_dialog.h"
#include "app/dialogs/sprachauswahl.h"
#include "app/form1.h"
#include "app/hint_style.h"
#include "app/language/file_messages.h"
#include "app/language/qt_translations.h"
#include "app/language/start_language.h"
#include "app/language/ui_text.h"
#include "app/settings/settings_access.h"
#include "app/settings/settings_file.h"
#include "app/user_dialogs.h"
#include "printing/qt/druckvorschau.h"

namespace monopx {

namespace {

QString help_file_in(const std::filesystem::path& program_dir, Language language) {
    return QString::fromStdString((program_dir / std::string(help_file_name(language))).string());
}

QObject* named(QObject* root, const std::string& name) {
    return root->findChild<QObject*>(QString::fromStdString(name));
}

// Sets a caption on whatever kind of control carries it.
void set_caption(QObject* control, const QString& text) {
    if (auto* label = qobject_cast<QLabel*>(control)) {
        label->setText(text);
    } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        button->setText(text);
    }
}

}  // namespace

void TForm1::connect_language() {
    ui_.hint_switch = new HintSwitch(this);
    ui_.INFO = new TINFO(this);
    connect(ui_.GelbeHinweiseausblenden1, &QAction::triggered, this,
            [this] { GelbeHinweiseausblenden1Click(); });
    connect(ui_.WhleSprache1, &QAction::triggered, this, [this] { WhleSprache1Click(); });
    connect(ui_.OnlenHilfe1, &QAction::triggered, this, [this] { OnlenHilfe1Click(); });
    connect(ui_.Info1, &QAction::triggered, this, [this] { Info1Click(); });
}

void TForm1::start_settings() {
    const SettingsFile settings(paths_.program_dir);
    const auto created = settings.create_if_missing();
    if (const auto* error = std::get_if<SettingsWriteError>(&created)) {
        // Without its settings file the window cannot be set up (no language, nothing
        // remembered): say why, then give up the start.
        report_settings_error(*error);
        throw StartupAborted(error->message());
    }
    const LanguageStart start =
        start_language(settings, [this] { return dialogs_.choose_language(); });
    language_ = start.language;
    if (start.write_error) {
        report_settings_error(*start.write_error);
    }
    help_file_ = help_file_in(paths_.program_dir, language_);
    const bool hidden = hints_hidden_setting(settings);
    ui_.hint_switch->set_hints_shown(!hidden);
    ui_.GelbeHinweiseausblenden1->setChecked(hidden);
}

void TForm1::apply_current_language() {
    apply_language(language_);
}

void TForm1::apply_language(Language new_language) {
    QtTranslations::for_application().use(new_language);
    const LanguageTexts& texts = language_texts(new_language);
    relabel_status_line(text_slots_, texts.text_slots);
    text_slots_ = texts.text_slots;
    // The texts below are read in language_, which is the new language from here on.
    language_ = new_language;
    QWidget* client = centralWidget();
    for (const NamedText& hint : texts.hints) {
        if (auto* control = qobject_cast<QWidget*>(named(client, hint.name))) {
            control->setToolTip(ui_text(hint.text));
        }
    }
    QStringList lines;
    for (const std::string& line : texts.texthint_lines) {
        lines << ui_text(line);
    }
    ui_.Texthint->setPlainText(lines.join(QLatin1Char('\n')));
    set_palette_texts(texts);
    for (const NamedText& caption : texts.captions) {
        if (caption.name == "Form1") {
            // The caption names the file the picture is in; the program's name stands there
            // only while there is none.
            setWindowTitle(current_file_name().isEmpty() ? ui_text(caption.text)
                                                         : current_file_name());
        } else {
            set_caption(named(client, caption.name), ui_text(caption.text));
        }
    }
    for (const NamedText& caption : texts.menu_captions) {
        QObject* item = named(menuBar(), caption.name);
        if (auto* action = qobject_cast<QAction*>(item)) {
            set_menu_caption(action, ui_text(caption.text));
        } else if (auto* menu = qobject_cast<QMenu*>(item)) {
            menu->setTitle(ui_text(caption.text));
        }
    }
    set_menu_caption(ui_.Dateischlieen1, window_text(WindowText::CloseFileItem));
    for (const NamedText& label : texts.info_labels) {
        set_caption(named(ui_.INFO, label.name), ui_text(label.text));
    }
    ui_.INFO->setWindowTitle(window_text(WindowText::InfoTitle));
    for (QLabel* label : {ui_.Label1, ui_.Label2, ui_.Label3, ui_.Label4}) {
        // The number after the label's words stays.
        const QString number = label->text().section(QLatin1Char(' '), -1);
        label->setText(gallery_label(number.toInt()));
    }
    if (ui_.Form_Druckvorschau != nullptr) {
        ui_.Form_Druckvorschau->set_language(new_language);
    }
    // The Help menu needs no marker to stay at the right end: it stands behind the menu bar's
    // separator, which the application's style aligns to the right (build_menu).
}

void TForm1::relabel_status_line(const TextSlots& old_texts, const TextSlots& new_texts) {
    // A status panel that shows a position or a marking keeps its numbers and gets the
    // prefix of the new language at once, not only at its next update.
    const std::pair<const std::string*, const std::string*> prefixes[] = {
        {&old_texts.txt_origin, &new_texts.txt_origin},
        {&old_texts.txt_position, &new_texts.txt_position},
        {&old_texts.txt_mark_size, &new_texts.txt_mark_size},
    };
    for (QLabel* panel : {ui_.Startpoint, ui_.zielpoint}) {
        const QString shown = panel->text();
        for (const auto& [old_prefix, new_prefix] : prefixes) {
            const QString old_words = ui_text(*old_prefix);
            if (!old_words.isEmpty() && shown.startsWith(old_words)) {
                panel->setText(ui_text(*new_prefix) + shown.mid(old_words.size()));
                break;
            }
        }
    }
}

void TForm1::GelbeHinweiseausblenden1Click() {
    const bool hide = ui_.hint_switch->hints_shown();
    set_menu_caption(ui_.GelbeHinweiseausblenden1, ui_text(text_slots_.txt_hide_hints));
    if (store_setting("Hinweise", hide ? "AUS" : "EIN")) {
        ui_.hint_switch->set_hints_shown(!hide);
    }
    // The check mark always tells the hints' real state, also after a failed write.
    ui_.GelbeHinweiseausblenden1->setChecked(!ui_.hint_switch->hints_shown());
}

void TForm1::WhleSprache1Click() {
    const Language next = other_language(language_);
    if (!store_setting("sprache", language_setting(next))) {
        return;
    }
    language_ = next;
    help_file_ = help_file_in(paths_.program_dir, language_);
    apply_language(language_);
    // The table gave every control its hint again; those the session keeps away stay away.
    show_session();
}

void TForm1::OnlenHilfe1Click() {
    dialogs_.inform(this, QStringLiteral("MONOPX"), ui_text(text_slots_.msg_hint_help));
}

void TForm1::Info1Click() {
    dialogs_.show_info(*ui_.INFO);
}

bool TForm1::store_setting(std::string_view key, std::string_view value) {
    // A missing file or key stores nothing and the command goes on.
    const auto stored = SettingsFile(paths_.program_dir).write(key, value);
    if (const auto* error = std::get_if<SettingsWriteError>(&stored)) {
        report_settings_error(*error);
        return false;
    }
    return true;
}

void TForm1::report_settings_error(const SettingsWriteError& error) {
    const QString reason = error.read_only() ? ui_text(settings_read_only_words(language_))
                                             : QString::fromStdString(error.reason());
    const QString message = ui_text(language_texts(language_).msg_setting_not_stored)
                                .arg(QString::fromStdString(error.file().string()), reason);
    dialogs_.warn(this, QStringLiteral("MONOPX"), message);
}

}  // namespace monopx
