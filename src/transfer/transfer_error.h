#pragma once

#include <string>

#include "messages/language.h"
#include "messages/message_codes.h"

namespace monopx {

// Why a transfer did not complete: the kind with its arguments. The window words it in the
// user's language (transfer_error_text); `message` is the English sentence the command-line
// tool shows. The words of each kind stand in the message table.
struct TransferError {
    TransferErrorKind kind = TransferErrorKind::LineFailed;
    std::string detail{};   // the port (PortNotOpened), the other side's text (RemoteError)
    std::string reason{};   // what the system said (PortNotOpened, LineFailed)
    std::string message{};  // composed by make_transfer_error
};

// An error of that kind with its English message: the command line's words, then
// "\"<detail>\"" and "(<reason>)" when they are given.
TransferError make_transfer_error(TransferErrorKind kind, std::string detail = {},
                                  std::string reason = {});

// The transfer dialog's sentence for an error in `language`, UTF-8: the detail and the
// reason filled in, and an empty "()" left out with the space before it.
std::string transfer_error_text(const TransferError& error, Language language);

}  // namespace monopx
