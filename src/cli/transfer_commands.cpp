/*
 * Carries out the send and receive commands, which move a picture over a serial line by Kermit.
 * Both parse their words with line_arguments, install an InterruptGuard, and hand a sender or
 * receiver to run_serial_transfer together with the address of the shared interrupted flag.
 * Sending prepares its bytes before the transfer starts; receiving checks the output name first,
 * then decodes, encodes and writes what arrived. Wrong arguments return kCliUsage with the usage
 * text, while failures in reading, transfer or writing return kCliFailed with a message.
 */
#include "cli/transfer_commands.h"

#include <QString>
#include <atomic>
#include <csignal>
#include <filesystem>

#include "cli/cli.h"
#include "files/file_kind.h"
#include "files/file_store.h"
#include "files/grob_binary.h"
#include "files/hpg_writer.h"
#include "transfer/kermit_receiver.h"
#include "transfer/kermit_sender.h"
#include "transfer/qt/serial_transfer.h"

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
    std::string file;
};

// Parses "--port DEVICE [--baud N] FILE"; the message when it is wrong.
std::variant<LineArguments, std::string> line_arguments(const std::vector<std::string>& args) {
    // The command word itself is args[0], so args must not be empty; options and the name start at
    // index 1.
    const std::string& command = args[0];
    LineArguments parsed;
    std::vector<std::string> names;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--port" || a == "--baud") {
            if (i + 1 >= args.size()) {
                return a + " needs a value";
            }
            // Advancing i here consumes the value, so one that starts with '-' is not taken for an
            // option. A repeated option keeps its last value.
            const std::string& value = args[++i];
            if (a == "--port") {
                parsed.port = value;
                continue;
            }
            std::size_t used = 0;
            int baud = 0;
            try {
                baud = std::stoi(value, &used);
            } catch (const std::exception&) {
                used = 0;
            }
            // stoi stops at the first character that does not fit: "9600x" gives 9600 with used 4,
            // and 4 != 5 rejects it. Text without a number throws and leaves baud at 0.
            if (used != value.size() || !is_serial_speed(baud)) {
                return "--baud must be 2400, 4800, 9600, 19200, 38400, 57600 or 115200: " + value;
            }
            parsed.baud = baud;
        } else if (a.size() > 1 && a[0] == '-') {
            return "unknown option " + a;
        } else {
            // A lone "-" also lands here, as a name.
            names.push_back(a);
        }
    }
    if (parsed.port.empty()) {
        return command + " needs --port DEVICE";
    }
    if (names.size() != 1) {
        return command == "send" ? "send needs exactly one FILE"
                                 : "receive needs exactly one OUTPUT";
    }
    parsed.file = names[0];
    return parsed;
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
    std::string name;
    if (names_hpg_file(line.file)) {
        auto content = read_file(path);
        if (auto* error = std::get_if<FileError>(&content)) {
            return failure(err, error->message);
        }
        bytes = std::get<std::string>(std::move(content));
        name = path.filename().string();
    } else {
        auto picture = files.read(line.file);
        if (auto* error = std::get_if<std::string>(&picture)) {
            return failure(err, *error);
        }
        bytes = hpg_text(std::get<MonoBitmap>(picture));
        // The sent name drops the directory and the old extension: "pics/cat.png" goes out as
        // "cat.HPG".
        name = path.stem().string() + ".HPG";
    }

    // Installed after the file has been read, so until here Ctrl-C keeps its previous effect.
    InterruptGuard guard;
    kermit::KermitSender sender(name, bytes);
    if (auto error = run_serial_transfer(sender, QString::fromStdString(line.port), line.baud,
                                         &interrupted)) {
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
    if (!files.encode(line.file, MonoBitmap(1, 1))) {
        // encode gives no value only for an unknown extension, so a 1 x 1 picture is enough to
        // test the name.
        return usage(err, "OUTPUT must end in .hpg, .gro, .grb, .bmp or .png: " + line.file);
    }

    // Lives until the function returns, so a Ctrl-C while the picture is decoded and written only
    // sets the flag and does not end the program halfway.
    InterruptGuard guard;
    kermit::KermitReceiver receiver;
    if (auto error = run_serial_transfer(receiver, QString::fromStdString(line.port), line.baud,
                                         &interrupted)) {
        return failure(err, "nothing was received: " + error->message);
    }
    // Only the first received file is used.
    const kermit::ReceivedFile& file = receiver.files().front();
    auto picture = read_grob_any(file.bytes);
    if (auto* error = std::get_if<GrobAnyError>(&picture)) {
        return failure(err, "\"" + file.name + "\" as received: " + message_of(*error));
    }
    const std::optional<std::string> bytes = files.encode(line.file, std::get<MonoBitmap>(picture));
    if (!bytes || bytes->empty()) {
        return failure(err, "\"" + line.file + "\": the picture cannot be encoded");
    }
    // Reached only once the picture has been decoded and encoded, so a bad transfer leaves an
    // existing OUTPUT as it was.
    if (auto error = write_file_atomically(line.file, *bytes)) {
        return failure(err, error->message);
    }
    return kCliOk;
}

}  // namespace monopx
