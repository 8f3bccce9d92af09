#include "transfer/transfer_error.h"

#include "messages/message_table.h"

namespace monopx {

namespace {

// Every occurrence of `from` replaced by `to`, left to right; the text put in is not searched
// again.
void replace_all(std::string& text, std::string_view from, std::string_view to) {
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

}  // namespace

TransferError make_transfer_error(TransferErrorKind kind, std::string detail, std::string reason) {
    TransferError error{kind, std::move(detail), std::move(reason), {}};
    error.message = std::string(wording(kind).command_line);
    if (!error.detail.empty()) {
        error.message += ": \"" + error.detail + "\"";
    }
    if (!error.reason.empty()) {
        error.message += " (" + error.reason + ")";
    }
    return error;
}

std::string transfer_error_text(const TransferError& error, Language language) {
    // An argument the error lacks is left out with its brackets rather than shown as "()".
    std::string text(wording(error.kind).sentence.in(language));
    replace_all(text, "%1", error.detail);
    replace_all(text, "%2", error.reason);
    replace_all(text, " ()", "");
    return text;
}

}  // namespace monopx
