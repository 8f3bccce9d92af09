/*
 * Supplies the dialog's wording in German and English and turns a transfer error into a sentence
 * in the same language. Each factory fills a fresh struct, which the dialog then reads for its
 * labels, hints and status lines. The language stored in the struct selects the error sentences,
 * so it has to agree with the texts beside it. A field that a factory does not set stays an empty
 * string, so a new text needs an entry in both.
 */
#include "transfer/qt/transfer_dialog_texts.h"

namespace monopx {

TransferDialogTexts TransferDialogTexts::german() {
    TransferDialogTexts t;
    t.language = Language::German;
    t.send_title = QStringLiteral("An HP 48 senden");
    t.receive_title = QStringLiteral("Von HP 48 empfangen");
    t.port = QStringLiteral("Schnittstelle:");
    t.speed = QStringLiteral("Geschwindigkeit (Baud):");
    t.parity = QStringLiteral("Parität:");
    // The index is the numeric value of the Parity enum, which parity_name() uses directly; the
    // order must therefore be the same in each language.
    t.parity_names[0] = QStringLiteral("keine");
    t.parity_names[1] = QStringLiteral("ungerade");
    t.parity_names[2] = QStringLiteral("gerade");
    t.parity_names[3] = QStringLiteral("Mark");
    t.parity_names[4] = QStringLiteral("Space");
    t.file_name = QStringLiteral("Name im HP 48:");
    t.server_name = QStringLiteral("Vom Kermit-Server holen (Variable):");
    t.finish_server = QStringLiteral("Den Kermit-Server danach beenden (FINISH)");
    t.send = QStringLiteral("Senden");
    t.receive = QStringLiteral("Empfangen");
    t.cancel = QStringLiteral("Abbrechen");
    t.close = QStringLiteral("Schließen");
    // Quotes the button's label, so it has to change together with t.send; receive_hint does the
    // same with t.receive.
    t.send_hint = QStringLiteral(
        "Starten Sie am HP 48 den Kermit-Server oder RECV und klicken Sie dann auf „Senden“.");
    t.receive_hint = QStringLiteral(
        "Klicken Sie auf „Empfangen“ und senden Sie dann die GROB am HP 48 mit SEND.");
    t.waiting = QStringLiteral("Warte auf den HP 48 ...");
    // The dialog fills %1 with the bytes done and %2 with the total. A translation may move the
    // placeholders, but their numbers must keep that meaning.
    t.sent = QStringLiteral("%1 von %2 Bytes gesendet");
    t.received = QStringLiteral("%1 Bytes empfangen");
    t.complete = QStringLiteral("Die Übertragung ist abgeschlossen.");
    // %1 receives a whole sentence from error_text(), so it stands at the end after the colon.
    t.not_finished =
        QStringLiteral("Das Bild ist angekommen, aber der Kermit-Server wurde nicht beendet: %1");
    t.no_port = QStringLiteral("Bitte wählen Sie eine Schnittstelle.");
    t.no_file_name = QStringLiteral("Bitte geben Sie einen Dateinamen an.");
    t.invalid_name = QStringLiteral(
        "Der HP 48 nimmt nur Namen aus Buchstaben und Ziffern an, die mit einem Buchstaben "
        "beginnen.");
    return t;
}

TransferDialogTexts TransferDialogTexts::english() {
    // language is not set here because its default in the struct is already English.
    TransferDialogTexts t;
    t.send_title = QStringLiteral("Send to HP 48");
    t.receive_title = QStringLiteral("Receive from HP 48");
    t.port = QStringLiteral("Serial port:");
    t.speed = QStringLiteral("Speed (baud):");
    t.parity = QStringLiteral("Parity:");
    t.parity_names[0] = QStringLiteral("none");
    t.parity_names[1] = QStringLiteral("odd");
    t.parity_names[2] = QStringLiteral("even");
    t.parity_names[3] = QStringLiteral("mark");
    t.parity_names[4] = QStringLiteral("space");
    t.file_name = QStringLiteral("Name on the HP 48:");
    t.server_name = QStringLiteral("Fetch from the Kermit server (variable):");
    t.finish_server = QStringLiteral("Finish the Kermit server afterwards (FINISH)");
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
    t.not_finished =
        QStringLiteral("The picture has arrived, but the Kermit server was not finished: %1");
    t.no_port = QStringLiteral("Please choose a serial port.");
    t.no_file_name = QStringLiteral("Please enter a file name.");
    // Shown when is_calculator_name() refuses the typed name, so the wording has to follow that
    // check.
    t.invalid_name = QStringLiteral(
        "The HP 48 takes only names of letters and digits that begin with a letter.");
    return t;
}

QString TransferDialogTexts::error_text(const TransferError& error) const {
    if (error.kind == TransferErrorKind::WrongParity) {
        // The detail holds a parity as a word. If it stands for Parity::Even, the German sentence
        // gets "gerade". A word that is not recognised falls through to the general case with its
        // detail unchanged.
        if (const std::optional<Parity> parity = parity_of_word(error.detail)) {
            // A copy is changed, as the caller's error is const and keeps its original word.
            TransferError named = error;
            named.detail = parity_name(*parity).toStdString();
            return QString::fromStdString(transfer_error_text(named, language));
        }
    }
    return QString::fromStdString(transfer_error_text(error, language));
}

}  // namespace monopx
