#include "transfer/qt/transfer_dialog_texts.h"

namespace monopx {

TransferDialogTexts TransferDialogTexts::german() {
    TransferDialogTexts t;
    t.send_title = QStringLiteral("An HP 48 senden");
    t.receive_title = QStringLiteral("Von HP 48 empfangen");
    t.port = QStringLiteral("Schnittstelle:");
    t.speed = QStringLiteral("Geschwindigkeit (Baud):");
    t.file_name = QStringLiteral("Dateiname:");
    t.send = QStringLiteral("Senden");
    t.receive = QStringLiteral("Empfangen");
    t.cancel = QStringLiteral("Abbrechen");
    t.close = QStringLiteral("Schließen");
    t.send_hint = QStringLiteral(
        "Starten Sie am HP 48 den Kermit-Server oder RECV und klicken Sie dann auf „Senden“.");
    t.receive_hint = QStringLiteral(
        "Klicken Sie auf „Empfangen“ und senden Sie dann die GROB am HP 48 mit SEND.");
    t.waiting = QStringLiteral("Warte auf den HP 48 ...");
    t.sent = QStringLiteral("%1 von %2 Bytes gesendet");
    t.received = QStringLiteral("%1 Bytes empfangen");
    t.complete = QStringLiteral("Die Übertragung ist abgeschlossen.");
    t.no_port = QStringLiteral("Bitte wählen Sie eine Schnittstelle.");
    t.no_file_name = QStringLiteral("Bitte geben Sie einen Dateinamen an.");
    t.port_not_opened = QStringLiteral("Die Schnittstelle %1 lässt sich nicht öffnen (%2).");
    t.line_failed = QStringLiteral("Die serielle Verbindung ist gestört (%2).");
    t.too_many_retries = QStringLiteral("Der HP 48 antwortet nicht (zu viele Wiederholungen).");
    t.remote_error = QStringLiteral("Der HP 48 hat die Übertragung beendet: %1");
    t.remote_cancelled = QStringLiteral("Der HP 48 hat die Übertragung abgebrochen.");
    t.cancelled = QStringLiteral("Die Übertragung wurde abgebrochen.");
    t.nothing_received = QStringLiteral("Der HP 48 hat keine Datei gesendet.");
    return t;
}

TransferDialogTexts TransferDialogTexts::english() {
    TransferDialogTexts t;
    t.send_title = QStringLiteral("Send to HP 48");
    t.receive_title = QStringLiteral("Receive from HP 48");
    t.port = QStringLiteral("Serial port:");
    t.speed = QStringLiteral("Speed (baud):");
    t.file_name = QStringLiteral("File name:");
    t.send = QStringLiteral("Send");
    t.receive = QStringLiteral("Receive");
    t.cancel = QStringLiteral("Cancel");
    t.close = QStringLiteral("Close");
    t.send_hint =
        QStringLiteral("Start the Kermit server or RECV on the HP 48, then click \"Send\".");
    t.receive_hint =
        QStringLiteral("Click \"Receive\", then send the GROB with SEND on the HP 48.");
    t.waiting = QStringLiteral("Waiting for the HP 48 ...");
    t.sent = QStringLiteral("%1 of %2 bytes sent");
    t.received = QStringLiteral("%1 bytes received");
    t.complete = QStringLiteral("The transfer is complete.");
    t.no_port = QStringLiteral("Please choose a serial port.");
    t.no_file_name = QStringLiteral("Please enter a file name.");
    t.port_not_opened = QStringLiteral("The serial port %1 cannot be opened (%2).");
    t.line_failed = QStringLiteral("The serial line failed (%2).");
    t.too_many_retries = QStringLiteral("The HP 48 does not answer (too many retries).");
    t.remote_error = QStringLiteral("The HP 48 stopped the transfer: %1");
    t.remote_cancelled = QStringLiteral("The HP 48 cancelled the transfer.");
    t.cancelled = QStringLiteral("The transfer was cancelled.");
    t.nothing_received = QStringLiteral("The HP 48 sent no file.");
    return t;
}

QString TransferDialogTexts::error_text(const TransferError& error) const {
    const QString* words = &line_failed;
    switch (error.kind) {
        case TransferErrorKind::PortNotOpened:
            words = &port_not_opened;
            break;
        case TransferErrorKind::LineFailed:
            words = &line_failed;
            break;
        case TransferErrorKind::TooManyRetries:
            words = &too_many_retries;
            break;
        case TransferErrorKind::RemoteError:
            words = &remote_error;
            break;
        case TransferErrorKind::RemoteCancelled:
            words = &remote_cancelled;
            break;
        case TransferErrorKind::Cancelled:
            words = &cancelled;
            break;
        case TransferErrorKind::NothingReceived:
            words = &nothing_received;
            break;
    }
    // Placeholders the sentence lacks are left out rather than shown as "%2".
    QString text = *words;
    text.replace(QStringLiteral("%1"), QString::fromStdString(error.detail));
    text.replace(QStringLiteral("%2"), QString::fromStdString(error.reason));
    return text.replace(QStringLiteral(" ()"), QString());
}

}  // namespace monopx
