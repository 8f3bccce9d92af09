#include "transfer/transfer_error.h"

namespace monopx {

std::string_view english_transfer_error(TransferErrorKind kind) {
    switch (kind) {
        case TransferErrorKind::PortNotOpened:
            return "the serial port cannot be opened";
        case TransferErrorKind::LineFailed:
            return "the serial line failed";
        case TransferErrorKind::TooManyRetries:
            return "the other side does not answer (too many retries)";
        case TransferErrorKind::RemoteError:
            return "the other side stopped the transfer";
        case TransferErrorKind::RemoteCancelled:
            return "the other side cancelled the transfer";
        case TransferErrorKind::Cancelled:
            return "the transfer was cancelled";
        case TransferErrorKind::NothingReceived:
            return "the other side sent no file";
    }
    return {};
}

TransferError make_transfer_error(TransferErrorKind kind, std::string detail, std::string reason) {
    TransferError error{kind, std::move(detail), std::move(reason), {}};
    error.message = std::string(english_transfer_error(kind));
    if (!error.detail.empty()) {
        error.message += ": \"" + error.detail + "\"";
    }
    if (!error.reason.empty()) {
        error.message += " (" + error.reason + ")";
    }
    return error;
}

}  // namespace monopx
