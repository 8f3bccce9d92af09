#pragma once

#include <string>
#include <string_view>

namespace monopx {

// Why a transfer did not complete. The window words it in the user's language from the kind and
// `detail`; `message` is the English sentence (the command-line tool shows it).
enum class TransferErrorKind {
    PortNotOpened,    // "the serial port cannot be opened" (`detail` is the port, `reason` why)
    LineFailed,       // "the serial line failed" (`reason` is what the system said)
    TooManyRetries,   // "the other side does not answer (too many retries)"
    RemoteError,      // "the other side stopped the transfer" (`detail` is its text)
    RemoteCancelled,  // "the other side cancelled the transfer"
    Cancelled,        // "the transfer was cancelled"
    NothingReceived,  // "the other side sent no file"
};

struct TransferError {
    TransferErrorKind kind = TransferErrorKind::LineFailed;
    std::string detail{};
    std::string reason{};
    std::string message{};  // composed by make_transfer_error
};

// The English words for a kind.
std::string_view english_transfer_error(TransferErrorKind kind);

// An error of that kind with its English message: the words, then "\"<detail>\"" and "(<reason>)"
// when they are given.
TransferError make_transfer_error(TransferErrorKind kind, std::string detail = {},
                                  std::string reason = {});

}  // namespace monopx
