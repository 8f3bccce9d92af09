/*
 * Turns the words of a command line into one command and its exit status. run_cli looks at the
 * first word alone and hands over to convert, show, send or receive; show is carried out here, the
 * others elsewhere. Results meant for the terminal go to `out` and messages to `err`, so a picture
 * piped from show is not mixed with errors. Wrong usage is answered with the message and the whole
 * usage text, a failed job with the message alone.
 */
#include "cli/cli.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <variant>

#include "cli/convert_command.h"
#include "cli/option_words.h"
#include "cli/transfer_commands.h"

namespace monopx {

namespace {

const std::string kUsage =
    std::string(kConvertUsage) +
    "       monopx-cli show [OPTIONS] INPUT\n"
    "       monopx-cli send --port DEVICE [--baud N] [--parity P] [--name NAME] [--finish]\n"
    "                       FILE\n"
    "       monopx-cli receive --port DEVICE [--baud N] [--parity P] [--timeout SECONDS]\n"
    "                          [--get NAME] [--finish] OUTPUT\n"
    "       monopx-cli --help | --version\n"
    "\n"
    "INPUT ending in HPG or GRO is read as HP 48 GROB text, a binary GROB (HPHP48-...) is\n"
    "recognised by its content; any other INPUT is an image\n"
    "(BMP, PNG, GIF, JPEG, PBM, PGM, PPM). An image is fitted to the 131 x 64 picture, each\n"
    "picture pixel the average grey of the image pixels on it, and made black and white:\n"
    "  --fit stretch|contain|cover  over the whole picture (default); whole image, keeping\n"
    "                               its shape, white around; filling the picture, cut off\n"
    "  --position X,Y               where contain places the image and which part cover\n"
    "                               keeps, percent from the left and top (default 50,50)\n"
    "  --brightness N, --contrast N percent, -100 .. 100 (default 0)\n"
    "  --gamma G                    0.1 .. 10 (default 1; above 1 lightens)\n"
    "  --invert                     black becomes white and white black\n"
    "  --line-art                   each picture pixel the darkest image pixel on it, so\n"
    "                               that thin lines stay whole\n"
    "  --linear-light               average and dither the light itself (true brightness)\n"
    "  --levels                     brightness and contrast from the 1st and 99th percentile\n"
    "  --method threshold|floyd-steinberg|atkinson|bayer4|bayer8|local-threshold\n"
    "                               (default threshold); local-threshold: black where darker\n"
    "                               than the 11 x 11 pixels around, for unevenly lit pages\n"
    "  --threshold PERCENT          black below this grey, 0 .. 100 (default 50); for\n"
    "                               local-threshold 58 minus the percent darker it must be\n"
    "  --dither                     the same as --method floyd-steinberg\n"
    "OUTPUT by its extension: .hpg HP 48 program, .gro GROB text, .grb binary GROB, .bmp the\n"
    "three times enlarged view as a 1-bit bitmap, .png the picture at real size. With\n"
    "--out-dir, every INPUT is written to DIR/<its name>.<--to> (DIR and its parents are made\n"
    "when missing); a file that fails is reported and the others converted.\n"
    "show prints the picture as 64 lines of 131 characters, '#' black and '.' white; it takes\n"
    "convert's options for an image.\n"
    "send sends FILE by Kermit over the serial port DEVICE (--baud 1200 ... 115200, 9600 if\n"
    "not given) to an HP 48 running RECV or its Kermit server: an .hpg file byte for byte, any\n"
    "other INPUT as its HPG program. The calculator stores it under NAME (letters and digits,\n"
    "starting with a letter), if not given FILE's name without extension, other characters\n"
    "left out. receive waits SECONDS (120 if not given) for the HP 48's SEND of a GROB and\n"
    "writes it as OUTPUT's extension says; with --get it fetches the variable NAME from the\n"
    "HP 48's Kermit server. --finish ends the server afterwards. --parity none|odd|even|mark|\n"
    "space is the parity of the HP 48's IOPAR (none if not given; receive then takes the\n"
    "parity the HP 48's first packet shows).\n"
    "\"--\" before INPUT ends the options, so that a file name may begin with \"-\".\n"
    "Exit status: 0 done, 1 a file could not be read or written or a transfer failed, 2 wrong\n"
    "usage.\n";

// Each pixel is one byte in its row, and whatever is not Black prints as '.'. The extra 1 per row
// in the reserved size is the newline: a picture of 131 x 64 takes 64 * 132 = 8448 characters, so
// the string grows without being moved.
std::string picture_lines(const MonoBitmap& picture) {
    std::string text;
    text.reserve(static_cast<std::size_t>(picture.height()) * (picture.width() + 1));
    for (int y = 0; y < picture.height(); ++y) {
        const std::uint8_t* row = picture.row(y);
        for (int x = 0; x < picture.width(); ++x) {
            text.push_back(row[x] == static_cast<std::uint8_t>(Colour::Black) ? '#' : '.');
        }
        text.push_back('\n');
    }
    return text;
}

int usage_error(std::ostream& err, const std::string& what) {
    err << "monopx-cli: " << what << "\n" << kUsage;
    return kCliUsage;
}

// Leaves the usage text out, since the command was well formed and only its work failed.
int failure(std::ostream& err, const std::string& what) {
    err << "monopx-cli: " << what << "\n";
    return kCliFailed;
}

// show [OPTIONS] INPUT: the options are convert's conversion options.
int show(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    ImportChoices choices;
    // Starts at index 1 because args[0] is the command word itself.
    OptionWords words(args, 1);
    while (words.next_option()) {
        std::string problem;
        // The value is passed as a function, so that the next word is taken as a value only when
        // the option asks for one. Both that function and the option's own check report through
        // `problem`, which is fresh for each option.
        const OptionTaken taken = take_conversion_option(
            words.option(), words.has_inline_value(), [&] { return words.value(problem); }, choices,
            problem);
        if (taken == OptionTaken::No) {
            return usage_error(err, "unknown option " + words.written());
        }
        if (taken == OptionTaken::Bad) {
            return usage_error(err, problem);
        }
    }
    // The names are counted after the loop, so a bad option is reported before a missing or
    // surplus INPUT.
    const std::vector<std::string>& names = words.names();
    if (names.size() != 1) {
        return usage_error(err, "show needs exactly one INPUT file");
    }
    auto picture = read_input(names[0], choices);
    // read_input gives either a picture or the text of an error; std::get below would throw if the
    // error were not dealt with first.
    if (auto* error = std::get_if<std::string>(&picture)) {
        return failure(err, *error);
    }
    out << picture_lines(std::get<MonoBitmap>(picture));
    // Flushed before the stream is tested: a write error, such as a full disk, may show only when
    // the buffer is emptied, and show would otherwise report success for a picture that was cut
    // short.
    out.flush();
    return out ? kCliOk : failure(err, "the picture cannot be written to standard output");
}

// What send and receive need to read and write picture files, passed in as functions. The reader
// takes a name only, so an image is converted here without any choices from the command line.
CliPictureFiles picture_files() {
    CliPictureFiles files;
    files.read = [](const std::string& name) { return read_input(name); };
    files.encode = output_bytes_for;
    return files;
}

}  // namespace

// The pointer leads into kUsage, so the caller must not free it.
const char* cli_usage() {
    return kUsage.c_str();
}

int run_cli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.empty()) {
        return usage_error(err, "no command given");
    }
    const std::string& command = args[0];
    // Taken only when it stands alone: "--help x" matches nothing below either and ends as an
    // unknown command.
    if (command == "--help" && args.size() == 1) {
        out << kUsage;
        return kCliOk;
    }
    if (command == "--version" && args.size() == 1) {
        out << "monopx-cli " << MONOPX_VERSION << "\n";
        return kCliOk;
    }
    if (command == "convert") {
        // run_convert gets the words after the command, whereas show, send and receive get the
        // whole list with the command still at index 0.
        const int status = run_convert({args.begin() + 1, args.end()}, err);
        // The usage text is added here, because run_convert only returns the status for wrong
        // usage; other results pass through unchanged.
        if (status == kCliUsage) {
            err << kUsage;
        }
        return status;
    }
    if (command == "show") {
        return show(args, out, err);
    }
    if (command == "send") {
        return send_command(args, err, picture_files());
    }
    if (command == "receive") {
        return receive_command(args, err, picture_files());
    }
    return usage_error(err, "unknown command " + command);
}

}  // namespace monopx
