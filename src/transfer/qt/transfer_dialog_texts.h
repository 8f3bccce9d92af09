#pragma once

#include <QString>

#include "transfer/transfer_error.h"

namespace monopx {

// Every text the transfer dialog shows, in one language. "%1" and "%2" are filled in.
struct TransferDialogTexts {
    QString send_title;
    QString receive_title;
    QString port;
    QString speed;
    QString file_name;
    QString send;
    QString receive;
    QString cancel;
    QString close;
    QString send_hint;
    QString receive_hint;
    QString waiting;
    QString sent;      // %1 of %2 bytes
    QString received;  // %1 bytes
    QString complete;
    QString no_port;
    QString no_file_name;
    // The words for each TransferErrorKind; %1 is the detail (port, the other side's text) and
    // %2 the system's reason.
    QString port_not_opened;
    QString line_failed;
    QString too_many_retries;
    QString remote_error;
    QString remote_cancelled;
    QString cancelled;
    QString nothing_received;

    static TransferDialogTexts german();
    static TransferDialogTexts english();
    static TransferDialogTexts in(bool german) {
        return german ? TransferDialogTexts::german() : english();
    }

    // The sentence for an error in this language.
    QString error_text(const TransferError& error) const;
};

}  // namespace monopx
