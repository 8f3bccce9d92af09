#pragma once

#include <QString>

#include "transfer/parity.h"
#include "transfer/transfer_error.h"

namespace monopx {

// Every text the transfer dialog shows, in one language. "%1" and "%2" are filled in.
struct TransferDialogTexts {
    QString send_title;
    QString receive_title;
    QString port;
    QString speed;
    QString parity;
    // The parities by name, in the order of kParities: none, odd, even, mark, space.
    QString parity_names[5];
    QString file_name;
    QString server_name;    // the variable to fetch from a Kermit server
    QString finish_server;  // the check box: FINISH afterwards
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
    QString not_finished;  // the file came, FINISH failed: %1 why
    QString no_port;
    QString no_file_name;
    QString invalid_name;  // the name is no variable name of the calculator
    // The language of the texts; the error sentences come from the message table in it.
    Language language = Language::English;

    static TransferDialogTexts german();
    static TransferDialogTexts english();
    static TransferDialogTexts in(bool german) {
        return german ? TransferDialogTexts::german() : english();
    }

    QString parity_name(Parity parity) const { return parity_names[static_cast<int>(parity)]; }

    // The sentence for an error in this language; the parity a WrongParity names is given by
    // its name in this language.
    QString error_text(const TransferError& error) const;
};

}  // namespace monopx
