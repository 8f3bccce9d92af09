#include "cli/transfer_commands.h"

#include <algorithm>
#include <atomic>
#include <csignal>
#include <filesystem>

#include "cli/cli.h"
#include "files/file_kind.h"
#include "files/file_store.h"
#include "files/grob_binary.h"
#include "files/hpg_writer.h"
#include "picture/picture.h"
#include "transfer/calculator_name.h"
#include "transfer/kermit_command.h"
#include "transfer/kermit_receiver.h"
#include "transfer/kermit_sender.h"
#include "transfer/parity.h"
#include "transfer/peer_text.h"
#include "transfer/serial_line.h"
#include "transfer/serial_setting.h"

namespace monopx {

namespace {

// Ctrl-C during a transfer: the E packet goes out before the program ends.
std::atomic<bool> interrupted{false};
// A signal handler may touch an atomic only if it is lock-free, so a platform where that does not
// hold must fail to compile.
static_assert(std::atomic<bool>::is_always_lock_free);

extern "C" void on_interrupt(int) {
    interrupted = true;
}

// Holds the Ctrl-C handler for one scope and puts the previous one back on every return, early
// error returns included. It cannot be copied, since a copy would restore the handler a second
// time.
class InterruptGuard {
  public:
    InterruptGuard() {
        // Cleared before the handler goes in, or a Ctrl-C left over from an earlier transfer in
        // this process would count against the new one.
        interrupted = false;
        previous_ = std::signal(SIGINT, on_interrupt);
    }
    ~InterruptGuard() { std::signal(SIGINT, previous_); }
    InterruptGuard(const InterruptGuard&) = delete;
    InterruptGuard& operator=(const InterruptGuard&) = delete;

  private:
    void (*previous_)(int) = SIG_DFL;
};

struct LineArguments {
    std::string port;
    int baud = kDefaultSerialSpeed;
    Parity parity = Parity::None;
    std::string file;
    std::string name;            // send: the name on the calculator; empty: made of FILE
    int first_wait_seconds = 0;  // receive: how long to wait for the sender; 0: the default
    std::string get;             // receive: the name to ask a Kermit server for
    bool finish = false;         // FINISH to the server afterwards
};

// The longest wait for the calculator's SEND that --timeout takes: one hour.
constexpr int kLongestWait = 3600;

// A whole number in 1 .. most, the whole value; none otherwise.
std::optional<int> whole_number(const std::string& value, int most) {
    std::size_t used = 0;
    int number = 0;
    try {
        number = std::stoi(value, &used);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    if (used != value.size() || number < 1 || number > most) {
        return std::nullopt;
    }
    return number;
}

std::string speeds_text() {
    std::string text;
    const std::size_t count = std::size(kSerialSpeeds);
    for (std::size_t i = 0; i < count; ++i) {
        text += i == 0 ? "" : (i + 1 == count ? " or " : ", ");
        text += std::to_string(kSerialSpeeds[i]);
    }
    return text;
}

// Parses "--port DEVICE [--baud N] [--parity P] [--name NAME] [--finish] FILE" for send and
// "--port DEVICE [--baud N] [--parity P] [--timeout SECONDS] [--get NAME] [--finish] OUTPUT"
// for receive;
// the message when it is wrong.
std::variant<LineArguments, std::string> line_arguments(const std::vector<std::string>& args) {
    const std::string& command = args[0];
    const bool sending = command == "send";
    LineArguments parsed;
    std::vector<std::string> names;
    bool options_ended = false;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        const bool takes_value = a == "--port" || a == "--baud" || a == "--parity" ||
                                 (sending && a == "--name") ||
                                 (!sending && (a == "--timeout" || a == "--get"));
        if (!options_ended && a == "--finish") {
            parsed.finish = true;
            continue;
        }
        if (!options_ended && takes_value) {
            if (i + 1 >= args.size()) {
                return a + " needs a value";
            }
            const std::string& value = args[++i];
            if (a == "--port") {
                parsed.port = value;
            } else if (a == "--parity") {
                const std::optional<Parity> parity = parity_of_word(value);
                if (!parity) {
                    return "--parity must be none, odd, even, mark or space: " + value;
                }
                parsed.parity = *parity;
            } else if (a == "--name") {
                if (!is_calculator_name(value)) {
                    return "--name must be letters and digits, starting with a letter: " + value;
                }
                parsed.name = value;
            } else if (a == "--get") {
                if (value.empty()) {
                    return "--get needs a name";
                }
                parsed.get = value;
            } else if (a == "--timeout") {
                const auto seconds = whole_number(value, kLongestWait);
                if (!seconds) {
                    return "--timeout must be a number of seconds, 1 .. " +
                           std::to_string(kLongestWait) + ": " + value;
                }
                parsed.first_wait_seconds = *seconds;
            } else {
                const auto baud = whole_number(value, 1 << 30);
                if (!baud || !is_serial_speed(*baud)) {
                    return "--baud must be " + speeds_text() + ": " + value;
                }
                parsed.baud = *baud;
            }
        } else if (!options_ended && a == "--") {
            options_ended = true;
        } else if (!options_ended && a.size() > 1 && a[0] == '-') {
            return "unknown option " + a;
        } else {
            names.push_back(a);
        }
    }
    if (parsed.port.empty()) {
        return command + " needs --port DEVICE";
    }
    if (names.size() != 1) {
        return sending ? "send needs exactly one FILE" : "receive needs exactly one OUTPUT";
    }
    parsed.file = names[0];
    return parsed;
}

// The transfer, and FINISH to the server afterwards when asked, on the port opened once.
std::optional<TransferError> run_line(kermit::KermitEngine& engine, const LineArguments& line,
                                      std::ostream& err) {
    kermit::KermitCommand finish = kermit::KermitCommand::finish_server();
    std::vector<kermit::KermitEngine*> engines{&engine};
    if (line.finish) {
        engines.push_back(&finish);
    }
    // A receiver with "none" takes the parity the calculator's first packet shows.
    const auto adopted = [&](Parity seen) {
        err << "monopx-cli: the HP 48 uses " << parity_word(seen) << " parity\n";
    };
    return run_serial_line_transfers(engines, {line.port, line.baud, line.parity}, &interrupted,
                                     adopted);
}

int failure(std::ostream& err, const std::string& what) {
    err << "monopx-cli: " << what << "\n";
    return kCliFailed;
}

int usage(std::ostream& err, const std::string& what) {
    err << "monopx-cli: " << what << "\n" << cli_usage();
    return kCliUsage;
}

}  // namespace

int send_command(const std::vector<std::string>& arguments, std::ostream& err,
                 const CliPictureFiles& files) {
    auto parsed = line_arguments(arguments);
    if (auto* message = std::get_if<std::string>(&parsed)) {
        return usage(err, *message);
    }
    const LineArguments& line = std::get<LineArguments>(parsed);

    // An HPG file goes as it is; any other picture as the HPG text of what convert reads.
    const std::filesystem::path path(line.file);
    std::string bytes;
    if (names_hpg_file(line.file)) {
        auto content = read_file(path);
        if (auto* error = std::get_if<FileError>(&content)) {
            return failure(err, error->message);
        }
        bytes = std::get<std::string>(std::move(content));
    } else {
        auto picture = files.read(line.file);
        if (auto* error = std::get_if<std::string>(&picture)) {
            return failure(err, *error);
        }
        bytes = hpg_text(std::get<MonoBitmap>(picture));
    }
    // The calculator refuses a name that is no variable name.
    const std::string name =
        line.name.empty() ? calculator_name(path.filename().string()) : line.name;
    err << "monopx-cli: \"" << line.file << "\" goes to the HP 48 as " << name << "\n";

    InterruptGuard guard;
    kermit::KermitSender sender(name, bytes);
    if (auto error = run_line(sender, line, err)) {
        return failure(err, "\"" + line.file + "\" was not sent: " + error->message);
    }
    return kCliOk;
}

int receive_command(const std::vector<std::string>& arguments, std::ostream& err,
                    const CliPictureFiles& files) {
    auto parsed = line_arguments(arguments);
    if (auto* message = std::get_if<std::string>(&parsed)) {
        return usage(err, *message);
    }
    const LineArguments& line = std::get<LineArguments>(parsed);
    // The OUTPUT's kind is checked before anything is waited for.
    if (!files.encode(line.file, MonoBitmap(Picture::kWidth, Picture::kHeight))) {
        return usage(err, "OUTPUT must end in .hpg, .gro, .grb, .bmp or .png: " + line.file);
    }

    InterruptGuard guard;
    kermit::TransferOptions options;
    if (line.first_wait_seconds > 0) {
        // The receiver gives up at the time-out after the last of these retries.
        options.timeout_seconds = std::min(options.timeout_seconds, line.first_wait_seconds);
        options.first_packet_retries =
            (line.first_wait_seconds + options.timeout_seconds - 1) / options.timeout_seconds - 1;
    }
    kermit::KermitReceiver receiver(line.get, options);
    const std::optional<TransferError> error = run_line(receiver, line, err);
    if (!receiver.complete() || receiver.files().empty()) {
        return failure(
            err, "nothing was received: " + (error ? error->message : std::string("no file came")));
    }
    const kermit::ReceivedFile& file = receiver.files().front();
    auto picture = read_grob_any(file.bytes);
    if (auto* error = std::get_if<GrobAnyError>(&picture)) {
        // The name is the other side's text: written out, never sent to the terminal raw.
        std::string what = "\"";
        what += printable_text(file.name);
        what += "\" as received: ";
        what += message_of(*error);
        return failure(err, what);
    }
    const std::optional<std::string> bytes = files.encode(line.file, std::get<MonoBitmap>(picture));
    if (!bytes || bytes->empty()) {
        return failure(err, "\"" + line.file + "\": the picture cannot be encoded");
    }
    if (auto write_error = write_file_atomically(line.file, *bytes)) {
        return failure(err, write_error->message);
    }
    // The file came and is kept; only FINISH failed.
    if (error) {
        return failure(err, "the server was not finished: " + error->message);
    }
    return kCliOk;
}

}  // namespace monopx
