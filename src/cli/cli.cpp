#include "cli/cli.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <variant>

#include "files/bmp_writer.h"
#include "files/file_kind.h"
#include "files/file_store.h"
#include "files/grob_reader.h"
#include "files/hpg_writer.h"
#include "files/qt/image_bytes.h"
#include "files/qt/image_import.h"
#include "picture/picture.h"

namespace monopx {

namespace {

constexpr const char* kUsage =
    "Usage: monopx-cli convert [--dither] INPUT OUTPUT\n"
    "       monopx-cli show INPUT\n"
    "       monopx-cli --help | --version\n"
    "\n"
    "INPUT ending in HPG or GRO is read as HP 48 GROB text; any other INPUT is an image\n"
    "(BMP, PNG, GIF, JPEG, PBM, ...) stretched over the whole 131 x 64 picture, black where it\n"
    "is darker than 50 %. --dither diffuses the grey levels instead (Floyd-Steinberg).\n"
    "OUTPUT by its extension: .hpg HP 48 program, .gro GROB text, .bmp the three times enlarged\n"
    "view as a 1-bit bitmap, .png the picture at real size.\n"
    "show prints the picture as 64 lines of 131 characters, '#' black and '.' white.\n"
    "\"--\" before INPUT ends the options, so that a file name may begin with \"-\".\n"
    "Exit status: 0 done, 1 a file could not be read or written, 2 wrong usage.\n";

enum class OutputKind { Hpg, Gro, Bmp, Png };

std::string lower_extension(const std::string& name) {
    std::string ext = std::filesystem::path(name).extension().string();
    for (char& c : ext) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return ext;
}

std::optional<OutputKind> output_kind(const std::string& name) {
    const std::string ext = lower_extension(name);
    if (ext == ".hpg")
        return OutputKind::Hpg;
    if (ext == ".gro")
        return OutputKind::Gro;
    if (ext == ".bmp")
        return OutputKind::Bmp;
    if (ext == ".png")
        return OutputKind::Png;
    return std::nullopt;
}

std::variant<MonoBitmap, std::string> read_input(const std::string& name, bool dither) {
    auto bytes = read_file(name);
    if (auto* error = std::get_if<FileError>(&bytes)) {
        return error->message;
    }
    const std::string& content = std::get<std::string>(bytes);
    if (file_kind(name) == FileKind::Grob) {
        auto result = read_grob(content);
        if (auto* error = std::get_if<GrobReadError>(&result)) {
            return "\"" + name + "\": " + error->message;
        }
        return std::get<MonoBitmap>(std::move(result));
    }
    auto image = image_from_bytes(content, name);
    if (auto* error = std::get_if<FileError>(&image)) {
        return error->message;
    }
    return picture_from_image(std::get<QImage>(image), dither);
}

std::string output_bytes(const MonoBitmap& picture, OutputKind kind) {
    switch (kind) {
        case OutputKind::Hpg:
            return hpg_text(picture);
        case OutputKind::Gro:
            return grob_text(picture);
        case OutputKind::Bmp: {
            auto view = std::make_unique<Picture>();
            view->leer() = picture;
            view->view_from_leer();
            return bmp_bytes(view->Image());
        }
        case OutputKind::Png:
            return png_bytes(picture);
    }
    return {};
}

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

int failure(std::ostream& err, const std::string& what) {
    err << "monopx-cli: " << what << "\n";
    return kCliFailed;
}

int convert(const std::vector<std::string>& args, std::ostream& err) {
    std::vector<std::string> names;
    bool dither = false;
    bool options = true;
    for (std::size_t i = 1; i < args.size(); ++i) {
        if (!options) {
            names.push_back(args[i]);
        } else if (args[i] == "--") {
            options = false;
        } else if (args[i] == "--dither") {
            dither = true;
        } else if (args[i].size() > 1 && args[i][0] == '-') {
            return usage_error(err, "unknown option " + args[i]);
        } else {
            names.push_back(args[i]);
        }
    }
    if (names.size() != 2) {
        return usage_error(err, "convert needs an INPUT and an OUTPUT file");
    }
    const auto kind = output_kind(names[1]);
    if (!kind) {
        return usage_error(err, "OUTPUT must end in .hpg, .gro, .bmp or .png: " + names[1]);
    }
    auto picture = read_input(names[0], dither);
    if (auto* error = std::get_if<std::string>(&picture)) {
        return failure(err, *error);
    }
    const std::string bytes = output_bytes(std::get<MonoBitmap>(picture), *kind);
    if (bytes.empty()) {
        return failure(err, "\"" + names[1] + "\": the picture cannot be encoded");
    }
    if (auto error = write_file_atomically(names[1], bytes)) {
        return failure(err, error->message);
    }
    return kCliOk;
}

int show(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    const bool ended = args.size() == 3 && args[1] == "--";
    const std::size_t input = ended ? 2 : 1;
    if (args.size() != input + 1 || (!ended && args[1].size() > 1 && args[1][0] == '-')) {
        return usage_error(err, "show needs exactly one INPUT file");
    }
    auto picture = read_input(args[input], false);
    if (auto* error = std::get_if<std::string>(&picture)) {
        return failure(err, *error);
    }
    out << picture_lines(std::get<MonoBitmap>(picture));
    out.flush();
    return out ? kCliOk : failure(err, "the picture cannot be written to standard output");
}

}  // namespace

int run_cli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.empty()) {
        return usage_error(err, "no command given");
    }
    const std::string& command = args[0];
    if (command == "--help" && args.size() == 1) {
        out << kUsage;
        return kCliOk;
    }
    if (command == "--version" && args.size() == 1) {
        out << "monopx-cli " << MONOPX_VERSION << "\n";
        return kCliOk;
    }
    if (command == "convert") {
        return convert(args, err);
    }
    if (command == "show") {
        return show(args, out, err);
    }
    return usage_error(err, "unknown command " + command);
}

}  // namespace monopx
