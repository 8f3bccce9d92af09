/*
 * Turns the words of a `convert` command into one conversion or a batch of them, reading each
 * input into a MonoBitmap and writing it in the format that the output's extension or --to
 * selects. run_convert first has parse check the words, before any file is touched; convert_one
 * then chains read_input, output_bytes and write_file_atomically for each file. Failures travel
 * back as optional or variant strings and run_convert alone prints them, so the threads of a batch
 * do not share the error stream.
 */
#include "cli/convert_command.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <thread>
#include <vector>

#include "cli/cli.h"
#include "cli/option_words.h"
#include "files/bmp_writer.h"
#include "files/file_kind.h"
#include "files/file_store.h"
#include "files/grob_binary.h"
#include "files/grob_reader.h"
#include "files/hpg_writer.h"
#include "files/png_writer.h"
#include "imaging/image_reduction.h"
#include "messages/message_table.h"
#include "picture/picture.h"
#include "platform/ascii_case.h"

namespace monopx {

const char* const kConvertUsage =
    "Usage: monopx-cli convert [OPTIONS] INPUT OUTPUT\n"
    "       monopx-cli convert [OPTIONS] --out-dir DIR --to hpg|gro|grb|bmp|png INPUT...\n";

namespace {

namespace fs = std::filesystem;

// run_convert uses the numeric value as an index into kEndings, so both lists must keep the same
// order.
enum class OutputKind { Hpg, Gro, Grb, Bmp, Png };

// "\"<name>\": <what>", built by appending (GCC 12 warns wrongly about "..." + std::string).
std::string about(const std::string& name, const std::string& what) {
    std::string message;
    message += '"';
    message += name;
    message += "\": ";
    message += what;
    return message;
}

// Takes the ending without its dot and in either case: "PNG" gives Png, ".png" gives nullopt. Both
// the value of --to and, through output_kind, a file's extension end up here.
std::optional<OutputKind> kind_from_name(const std::string& ending) {
    const std::string e = ascii_lower(ending);
    if (e == "hpg")
        return OutputKind::Hpg;
    if (e == "gro")
        return OutputKind::Gro;
    if (e == "grb")
        return OutputKind::Grb;
    if (e == "bmp")
        return OutputKind::Bmp;
    if (e == "png")
        return OutputKind::Png;
    return std::nullopt;
}

std::optional<OutputKind> output_kind(const std::string& name) {
    // extension() keeps the dot, which substr(1) drops: "a.b.PNG" gives "PNG". A name like ".png"
    // has no extension for std::filesystem and so yields nullopt.
    const std::string ext = fs::path(name).extension().string();
    return ext.empty() ? std::nullopt : kind_from_name(ext.substr(1));
}

std::string output_bytes(const MonoBitmap& picture, OutputKind kind) {
    switch (kind) {
        case OutputKind::Hpg:
            return hpg_text(picture);
        case OutputKind::Gro:
            return grob_text(picture);
        case OutputKind::Grb:
            return grob_binary_bytes(picture);
        // bmp_bytes takes the image of a Picture, not a MonoBitmap, so the bitmap goes through a
        // temporary one; leer() must be filled before view_from_leer() is called.
        case OutputKind::Bmp: {
            auto view = std::make_unique<Picture>();
            view->leer() = picture;
            view->view_from_leer();
            return bmp_bytes(view->Image());
        }
        case OutputKind::Png:
            return png_bytes(picture);
    }
    // Reached only for a value outside the enumeration; convert_one reports empty bytes as a
    // picture that cannot be encoded.
    return {};
}

// What the command line asked for.
struct ConvertRequest {
    ImportChoices choices;
    std::vector<std::string> names;
    // After parse, out_dir and to are either both set or both empty. When set, all names are
    // inputs; otherwise names holds exactly INPUT and OUTPUT.
    std::optional<std::string> out_dir;
    std::optional<OutputKind> to;
};

// The bounds and `out` must have one type, since T is deduced from all three. On failure `out`
// keeps its value.
template <typename T>
bool number_in(const std::string& text, T low, T high, T& out) {
    T value{};
    const char* end = text.data() + text.size();
    const auto [rest, error] = std::from_chars(text.data(), end, value);
    // The whole text must be used up, so "50%" fails at the "%" with rest before end, and an empty
    // text fails with an error code. Both bounds are themselves allowed.
    if (error != std::errc() || rest != end || value < low || value > high) {
        return false;
    }
    out = value;
    return true;
}

// "X,Y" in percent, each 0 .. 100.
bool position_in(const std::string& text, FitPosition& out) {
    const auto comma = text.find(',');
    // Filled in a local copy so that a bad second half changes nothing: "30,200" sets p.x to 30,
    // fails on 200 and leaves `out` alone. "30,40,50" fails too, because "40,50" is not one
    // number.
    FitPosition p;
    if (comma == std::string::npos || !number_in(text.substr(0, comma), 0, 100, p.x) ||
        !number_in(text.substr(comma + 1), 0, 100, p.y)) {
        return false;
    }
    out = p;
    return true;
}

}  // namespace

OptionTaken take_conversion_option(const std::string& word, bool has_inline_value,
                                   const std::function<std::optional<std::string>()>& value,
                                   ImportChoices& choices, std::string& problem) {
    // --dither sets the same field as --method, so whichever comes later on the command line wins.
    static const std::map<std::string, std::function<void(ImportChoices&)>> kFlags = {
        {"--dither", [](ImportChoices& c) { c.method = Method::FloydSteinberg; }},
        {"--invert", [](ImportChoices& c) { c.tone.invert = true; }},
        {"--line-art", [](ImportChoices& c) { c.keep_lines = true; }},
        {"--linear-light", [](ImportChoices& c) { c.linear_light = true; }},
        {"--levels", [](ImportChoices& c) { c.levels = true; }},
    };
    // A flag written with a value, such as --invert=1, is not taken here; it falls through to No,
    // and parse then calls it an unknown option.
    if (const auto flag = kFlags.find(word); flag != kFlags.end() && !has_inline_value) {
        flag->second(choices);
        return OptionTaken::Yes;
    }
    static const std::set<std::string> kWithValue = {
        "--method", "--threshold", "--fit", "--position", "--brightness", "--contrast", "--gamma"};
    // This test comes before value() because value() may use up the next word; after No the caller
    // must still find that word in place for its own options.
    if (kWithValue.count(word) == 0) {
        return OptionTaken::No;
    }
    const auto v = value();
    if (!v) {
        // `problem` is left to value(), which sets it when there is no value.
        return OptionTaken::Bad;
    }
    bool good = true;
    if (word == "--method") {
        const auto m = method_from_name(*v);
        good = m.has_value();
        // An unknown name keeps the earlier method; `good` alone carries the failure.
        choices.method = m.value_or(choices.method);
    } else if (word == "--fit") {
        const auto f = fit_from_name(*v);
        good = f.has_value();
        choices.fit = f.value_or(choices.fit);
    } else if (word == "--position") {
        good = position_in(*v, choices.position);
    } else if (word == "--threshold") {
        good = number_in(*v, 0, 100, choices.threshold);
    } else if (word == "--brightness") {
        good = number_in(*v, -100, 100, choices.tone.brightness);
    } else if (word == "--contrast") {
        good = number_in(*v, -100, 100, choices.tone.contrast);
    } else {
        // Only --gamma gets here, as the set above has let no other name through. A name added to
        // kWithValue needs its own branch, or its value would be read as gamma.
        good = number_in(*v, 0.1, 10.0, choices.tone.gamma);
    }
    if (!good) {
        problem = "invalid value for " + word + ": " + *v;
        return OptionTaken::Bad;
    }
    return OptionTaken::Yes;
}

namespace {

// nullopt and a usage error in `problem` when the words make no valid request.
std::optional<ConvertRequest> parse(const std::vector<std::string>& args, std::string& problem) {
    ConvertRequest r;
    OptionWords words(args, 0);
    while (words.next_option()) {
        const std::string& option = words.option();
        // The callback moves the same cursor that next_option() uses: in "--fit cover in.png" it
        // takes "cover", and reading goes on at "in.png".
        const OptionTaken taken = take_conversion_option(
            option, words.has_inline_value(), [&] { return words.value(problem); }, r.choices,
            problem);
        if (taken == OptionTaken::Bad) {
            return std::nullopt;
        }
        if (taken == OptionTaken::Yes) {
            continue;
        }
        // Checked before the value is asked for, so an unknown last word is reported as unknown
        // and not as lacking a value.
        if (option != "--out-dir" && option != "--to") {
            problem = "unknown option " + words.written();
            return std::nullopt;
        }
        const auto v = words.value(problem);
        if (!v) {
            return std::nullopt;
        }
        if (option == "--out-dir") {
            // A repeated option replaces the earlier value. An empty value still counts as given
            // and selects the batch form; make_folder then refuses it.
            r.out_dir = *v;
        } else {
            r.to = kind_from_name(*v);
            if (!r.to) {
                problem = "invalid value for " + option + ": " + *v;
                return std::nullopt;
            }
        }
    }
    // The names are complete only once next_option() has returned false, because that last call
    // collects the names after the final option.
    r.names = words.names();
    const bool batch = r.out_dir || r.to;
    if (batch && !(r.out_dir && r.to)) {
        problem = "--out-dir and --to go together";
        return std::nullopt;
    }
    if (batch && r.names.empty()) {
        problem = "convert --out-dir needs at least one INPUT file";
        return std::nullopt;
    }
    if (!batch && r.names.size() != 2) {
        problem = "convert needs an INPUT and an OUTPUT file";
        return std::nullopt;
    }
    // run_convert relies on this check when it dereferences output_kind() of the same name.
    if (!batch && !output_kind(r.names[1])) {
        problem = "OUTPUT must end in .hpg, .gro, .grb, .bmp or .png: " + r.names[1];
        return std::nullopt;
    }
    return r;
}

// A binary GROB is known by its first bytes whatever the file is called; only those are read
// here, so an image is still read once, by its decoder.
bool starts_as_binary_grob(const std::string& name) {
    std::error_code ec;
    // The error_code form returns false for a missing file instead of throwing. Pipes and devices
    // are left unopened, since reading their first bytes here would take them from the later
    // reader.
    if (!fs::is_regular_file(name, ec)) {
        return false;
    }
    std::ifstream in(name, std::ios::binary);
    char head[8] = {};
    in.read(head, sizeof head);
    // A file shorter than eight bytes sets the stream's fail state, but gcount() still tells how
    // many arrived, and only those are passed on.
    return has_binary_grob_header(std::string_view(head, static_cast<std::size_t>(in.gcount())));
}

// Runs `convert(i)` for every i below `count` on a few threads: the files of a batch are
// independent and decoding them is nearly all the work. At most four at a time, so that the
// memory of a batch of large images stays a small multiple of one conversion's.
void convert_batch(std::size_t count, const std::function<void(std::size_t)>& convert) {
    // hardware_concurrency() may return 0 when the number is unknown, hence the max with 1. Ten
    // files on eight cores give 4 threads, two files give 2.
    const std::size_t threads =
        std::min<std::size_t>({count, std::max(1u, std::thread::hardware_concurrency()), 4});
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        // The atomic increment hands each index to one thread; a thread stops when it draws a
        // number at or past count.
        for (std::size_t i = next++; i < count; i = next++) {
            convert(i);
        }
    };
    // Declared after `next` and `work`, which the threads use, so the joins in the jthread
    // destructors happen before those two go away. The caller works as well, which is why the loop
    // starts at 1. An exception that leaves `convert` in a helper would end the program.
    std::vector<std::jthread> helpers;
    for (std::size_t t = 1; t < threads; ++t) {
        helpers.emplace_back(work);
    }
    work();
}

// Converts one file; the error message when that fails.
std::optional<std::string> convert_one(const std::string& input, const fs::path& output,
                                       OutputKind kind, const ImportChoices& choices,
                                       LeftoverSweep sweep = LeftoverSweep::Folder) {
    auto picture = read_input(input, choices);
    if (auto* error = std::get_if<std::string>(&picture)) {
        return *error;
    }
    const std::string bytes = output_bytes(std::get<MonoBitmap>(picture), kind);
    // Reading and encoding are finished before anything is written, so a failure in either leaves
    // an existing output file as it was.
    if (bytes.empty()) {
        return about(output.string(), "the picture cannot be encoded");
    }
    if (auto error = write_file_atomically(output, bytes, sweep)) {
        return error->message;
    }
    return std::nullopt;
}

// "\"<folder>\": <words of problem> (<reason>)", `part` in place of "%1".
std::string folder_message(const fs::path& folder, FolderProblem problem,
                           const std::string& part = {}, const std::error_code& reason = {}) {
    // The qualification is needed because the new variable `words` already hides the function of
    // that name within its own initializer.
    std::string words = filled_in(monopx::words(problem, Language::English), part);
    if (reason) {
        words += " (";
        words += reason.message();
        words += ')';
    }
    return about(folder.string(), words);
}

// These errors concern the path as written, not one folder on it, so make_folder reports them for
// the whole path whichever part met them.
bool names_a_bad_path(const std::error_code& ec) {
    return ec == std::errc::filename_too_long || ec == std::errc::too_many_symbolic_link_levels ||
           ec == std::errc::invalid_argument;
}

// Makes the folder `dir` with every missing parent, as `mkdir -p` does; a folder that is there
// already is fine. The message when that cannot be done says which part of the path is in the
// way and why. The parts are looked at from the first one on, so a file in the way is named as
// such and not reported as a failed creation.
std::optional<std::string> make_folder(const fs::path& dir) {
    if (dir.empty()) {
        return folder_message(dir, FolderProblem::NoFolderName);
    }
    // Holds the growing prefixes of the path: "a/b/c" gives "a", "a/b" and "a/b/c".
    std::vector<fs::path> parts;
    fs::path part;
    for (const fs::path& name : dir) {
        if (!name.empty()) {  // the empty name after a trailing slash
            part /= name;
            parts.push_back(part);
        }
    }
    for (const fs::path& p : parts) {
        // Comparing addresses works because `p` refers to the element inside `parts`, not to a
        // copy.
        const bool last = &p == &parts.back();
        const auto failed = [&](const std::error_code& ec) {
            if (names_a_bad_path(ec)) {
                return folder_message(dir, FolderProblem::BadName, {}, ec);
            }
            return last ? folder_message(dir, FolderProblem::CannotCreate, {}, ec)
                        : folder_message(dir, FolderProblem::ParentCannotCreate, p.string(), ec);
        };
        std::error_code ec;
        fs::file_status status = fs::status(p, ec);
        if (!fs::exists(status)) {
            // exists() is also false when the part could not be examined, for example for lack of
            // permission; only a part that is really missing goes on to be created.
            if (ec && ec != std::errc::no_such_file_or_directory) {
                return failed(ec);
            }
            if (fs::create_directory(p, ec)) {
                continue;
            }
            // Made by another process in the meantime, or something else is there now.
            const std::error_code made_error = ec;
            // This call overwrites `ec`, so the creation error was saved first; it is the one
            // preferred in the message.
            status = fs::status(p, ec);
            if (!fs::exists(status)) {
                return failed(made_error ? made_error : ec);
            }
        }
        // status() follows symbolic links, so a link to a folder passes as a folder.
        if (!fs::is_directory(status)) {
            return last ? folder_message(dir, FolderProblem::IsFile)
                        : folder_message(dir, FolderProblem::FileInTheWay, p.string());
        }
    }
    return std::nullopt;
}

}  // namespace

std::variant<MonoBitmap, std::string> read_input(const std::string& name,
                                                 const ImportChoices& choices) {
    // The name decides first, and then the content is not looked at. A file with a GROB name is
    // thus never tried as an image, even when it holds one.
    if (file_kind(name) == FileKind::Grob || starts_as_binary_grob(name)) {
        auto bytes = read_file(name);
        if (auto* error = std::get_if<FileError>(&bytes)) {
            return error->message;
        }
        auto result = read_grob_any(std::get<std::string>(bytes));
        if (auto* error = std::get_if<GrobAnyError>(&result)) {
            // GrobAnyError is turned into words without the file's name, so the name is added
            // here; the FileError messages are passed on unchanged.
            return about(name, message_of(*error));
        }
        return std::get<MonoBitmap>(std::move(result));
    }
    auto picture = convert_image_file(name, PixelSize{Picture::kWidth, Picture::kHeight}, choices);
    if (auto* error = std::get_if<FileError>(&picture)) {
        return error->message;
    }
    return std::get<MonoBitmap>(std::move(picture));
}

std::optional<std::string> output_bytes_for(const std::string& output, const MonoBitmap& picture) {
    const auto kind = output_kind(output);
    return kind ? std::optional<std::string>(output_bytes(picture, *kind)) : std::nullopt;
}

int run_convert(const std::vector<std::string>& arguments, std::ostream& err) {
    std::string problem;
    const auto request = parse(arguments, problem);
    if (!request) {
        err << "monopx-cli: " << problem << "\n";
        return kCliUsage;
    }
    if (!request->out_dir) {
        // With one file the sweep for leftovers stays at its default, Folder, unlike in a batch.
        if (auto error = convert_one(request->names[0], request->names[1],
                                     *output_kind(request->names[1]), request->choices)) {
            err << "monopx-cli: " << *error << "\n";
            return kCliFailed;
        }
        return kCliOk;
    }
    const fs::path dir = *request->out_dir;
    if (auto problem = make_folder(dir)) {
        err << "monopx-cli: " << *problem << "\n";
        return kCliFailed;
    }
    static constexpr const char* kEndings[] = {".hpg", ".gro", ".grb", ".bmp", ".png"};
    const char* ending = kEndings[static_cast<int>(*request->to)];
    // Which output each INPUT gets; a name already taken is an error of its own, found before
    // any work starts, so that the files can be converted in any order.
    const std::size_t count = request->names.size();
    // Both vectors get their full size before the threads start, so each conversion writes only
    // its own element and no lock is needed.
    std::vector<fs::path> outputs(count);
    std::vector<std::optional<std::string>> errors(count);
    std::set<fs::path> taken;
    for (std::size_t i = 0; i < count; ++i) {
        const std::string& input = request->names[i];
        // With --to hpg and folder "out", "a/cat.jpg" becomes "out/cat.hpg", and a later
        // "b/cat.png" would too: the first keeps the name, the second gets the error. concat()
        // adds to the stem, so "x.y.png" becomes "x.y.hpg" with its inner dot kept.
        outputs[i] = dir / fs::path(input).stem().concat(ending);
        if (!taken.insert(outputs[i]).second) {
            errors[i] = about(input, "has the same output name as an earlier INPUT (" +
                                         outputs[i].string() + ")");
        }
    }
    // The folder is looked through for leftovers of killed saves once, not once per file.
    remove_stale_temporaries_in(dir);
    convert_batch(count, [&](std::size_t i) {
        if (!errors[i]) {
            errors[i] = convert_one(request->names[i], outputs[i], *request->to, request->choices,
                                    LeftoverSweep::AlreadyDone);
        }
    });
    int status = kCliOk;
    // Read after convert_batch has joined its threads, so messages come in INPUT order however the
    // work finished. One failure sets the status, while the other files stay converted.
    for (const std::optional<std::string>& error : errors) {
        if (error) {
            err << "monopx-cli: " << *error << "\n";
            status = kCliFailed;
        }
    }
    return status;
}

}  // namespace monopx
