// The transfer commands of the main window: the picture to the calculator as HPG text, and a
// GROB from the calculator into the picture, by Kermit over a serial port. The port, speed and
// parity chosen last are kept in the settings file.

#include <QAction>
#include <QFileInfo>

#include "app/form1.h"
#include "app/language/ui_text.h"
#include "app/settings/settings_access.h"
#include "app/settings/settings_file.h"
#include "app/user_dialogs.h"
#include "files/hpg_writer.h"
#include "transfer/parity.h"
#include "transfer/serial_setting.h"

namespace monopx {

namespace {

// The settings key of the last port and speed, "<port>,<baud>".
constexpr std::string_view kSerialKey = "Schnittstelle";
// The variable last fetched from the calculator's Kermit server, and whether the server is
// finished afterwards ("EIN", "AUS").
constexpr std::string_view kServerNameKey = "Servervariable";
// The parity of the calculator's IOPAR chosen last: "none", "odd", "even", "mark", "space"; a
// file without the key, or with another word, reads as none.
constexpr std::string_view kParityKey = "Paritaet";
constexpr std::string_view kFinishServerKey = "ServerBeenden";

// The name the calculator stores a picture under when the window has no file yet.
const QString kDefaultSendName = QStringLiteral("MONOPX.HPG");

}  // namespace

void TForm1::connect_transfer() {
    connect(ui_.AnHP48senden1, &QAction::triggered, this, [this] { AnHP48senden1Click(); });
    connect(ui_.VonHP48empfangen1, &QAction::triggered, this, [this] { VonHP48empfangen1Click(); });
}

TransferRequest TForm1::transfer_request(TransferDirection direction) const {
    const SerialSetting last =
        parse_serial_setting(SettingsFile(paths_.program_dir).read(kSerialKey));
    TransferRequest request;
    request.direction = direction;
    request.port = QString::fromStdString(last.port);
    request.baud = last.baud;
    const SettingsFile settings(paths_.program_dir);
    request.parity = parity_of_word(settings.read(kParityKey)).value_or(Parity::None);
    request.server_name = QString::fromStdString(settings.read(kServerNameKey));
    request.finish_server = settings.read(kFinishServerKey) == "EIN";
    request.texts = TransferDialogTexts::in(language_ == Language::German);
    return request;
}

void TForm1::keep_serial_setting(const TransferOutcome& outcome) {
    const SettingsFile settings(paths_.program_dir);
    // A key new to the file gets its line the first time it is stored; one error is enough.
    auto keep = [&](std::string_view key, const std::string& value) {
        if (settings.read(key) == value) {
            return true;
        }
        const auto written = settings.write_adding(key, value);
        if (const auto* error = std::get_if<SettingsWriteError>(&written)) {
            report_settings_error(*error);
            return false;
        }
        return true;
    };
    const SerialSetting chosen{outcome.port.trimmed().toStdString(), outcome.baud};
    if (!chosen.port.empty() && parse_serial_setting(settings.read(kSerialKey)) != chosen &&
        !keep(kSerialKey, format_serial_setting(chosen))) {
        return;
    }
    // A file without the parity reads as none: the key is written once another was chosen.
    const std::string parity(parity_word(outcome.parity));
    const bool parity_kept =
        parity_of_word(settings.read(kParityKey)).value_or(Parity::None) == outcome.parity;
    if (!parity_kept && !keep(kParityKey, parity)) {
        return;
    }
    // A file without the key reads as "AUS": it is written only once the box is ticked.
    if (keep(kServerNameKey, outcome.server_name.toStdString()) &&
        (settings.read(kFinishServerKey) == "EIN") != outcome.finish_server) {
        keep(kFinishServerKey, outcome.finish_server ? "EIN" : "AUS");
    }
}

QString TForm1::send_file_name() const {
    if (current_file_name().isEmpty()) {
        return kDefaultSendName;
    }
    return QFileInfo(current_file_name()).completeBaseName() + QStringLiteral(".HPG");
}

void TForm1::AnHP48senden1Click() {
    abandon_stroke();
    TransferRequest request = transfer_request(TransferDirection::Send);
    // The same text "Speichern als HP-Grafik" writes.
    const std::string text = hpg_text(scan_view(picture().Image()));
    request.bytes = QByteArray(text.data(), static_cast<qsizetype>(text.size()));
    request.file_name = send_file_name();
    keep_serial_setting(dialogs_.transfer(this, std::move(request)));
    show_session();
}

void TForm1::VonHP48empfangen1Click() {
    abandon_stroke();
    // As before the picture is dropped by closing: Cancel, or a save cancelled or failed,
    // keeps everything as it is.
    if (!may_drop_picture()) {
        return;
    }
    const TransferOutcome outcome =
        dialogs_.transfer(this, transfer_request(TransferDirection::Receive));
    keep_serial_setting(outcome);
    // A transfer that did not complete has told the user why in its dialog.
    if (outcome.completed) {
        session_.take_undo_snapshot();
        const QString name =
            outcome.file_name.isEmpty() ? QStringLiteral("HP 48") : outcome.file_name;
        const std::string bytes(outcome.received.constData(),
                                static_cast<std::size_t>(outcome.received.size()));
        if (open_grob(bytes, name)) {
            // The picture belongs to no file on disk: Save asks for a name.
            set_current_file_name(QString());
        }
    }
    show_session();
}

}  // namespace monopx
