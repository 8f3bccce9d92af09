// Runs the built monopx-cli as a process and checks its outputs and exit codes.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <png.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QBuffer>
#include <QImage>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "files/bmp_writer.h"
#include "files/file_store.h"
#include "files/grob_reader.h"
#include "files/hpg_writer.h"
#include "imaging/qt/image_reduction.h"
#include "picture/picture.h"
#include "platform/qt/qt_image.h"
#include "support/test_folder.h"

// Drives the built converter from outside: a test writes its inputs into a fresh folder, starts
// the program through the fixture and compares the exit status, the captured text and the output
// files with what is expected. Expected pictures are either drawn pixel by pixel or computed in
// the test process by the project's own readers, writers and image reduction, so the command line
// is held to the same bytes as the library. The tests pin three exit statuses: 0 for success, 1
// when an input, output or folder fails, 2 for a usage error. Helper functions between the tests
// supply repeatable pictures and the text form that the show command prints.
extern char** environ;

namespace monopx {
namespace {

namespace fs = std::filesystem;

// The status stays -1 when the program could not be started or did not end by exiting, so such a
// run matches none of the exit codes 0, 1 and 2 that the tests expect.
struct CliRun {
    int status = -1;
    std::string out;
    std::string err;
};

// SetUp must have run before at(), q() or a run method is used, because they all build their paths
// from dir_. A test can leave files behind on a failed assertion; TearDown still removes the whole
// folder.
class CliTest : public ::testing::Test {
  protected:
    void SetUp() override { dir_ = testing_support::fresh_test_folder("monopx_cli"); }
    void TearDown() override { fs::remove_all(dir_); }

    // The name may contain subfolders, as in "other/one.bmp". An empty name gives the test folder
    // itself with a trailing slash, which the usage tests use as a valid value for --out-dir.
    fs::path at(const std::string& name) const { return dir_ / name; }

    // `prefix` goes before the program: a folder to change to, a time limit.
    CliRun run(const std::string& arguments, const std::string& prefix = "") const {
        // The capture files lie beside the test folder, not in it, so tests that list the folder
        // find just what they and the program put there.
        const fs::path out = dir_.parent_path() / (dir_.filename().string() + ".stdout");
        const fs::path err = dir_.parent_path() / (dir_.filename().string() + ".stderr");
        // The shell parses this line, so `arguments` must arrive already quoted. With a "cd"
        // prefix the redirections belong to the program after "&&", and a relative capture path
        // would be opened from the changed folder.
        const std::string command = prefix + "'" + MONOPX_CLI_PATH + "' " + arguments + " >'" +
                                    out.string() + "' 2>'" + err.string() + "'";
        CliRun r;
        const int raw = std::system(command.c_str());
        // std::system returns a wait status, not an exit code. A crash shows up either as -1 or,
        // if the shell stays in between and reports it, as 128 plus the signal number; neither can
        // pass for 0, 1 or 2.
        r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        r.out = get(out);
        r.err = get(err);
        fs::remove(out);
        fs::remove(err);
        return r;
    }
    // When the time runs out, timeout ends the program and exits with 124, which a test that
    // expects 1 reports as a failure.
    CliRun run_limited(const std::string& arguments) const { return run(arguments, "timeout 60 "); }
    // Lets a test pass bare relative names, which q() cannot give because it puts the folder in
    // front. The files are still found with at() afterwards.
    CliRun run_in_folder(const std::string& arguments) const {
        return run(arguments, "cd '" + dir_.string() + "' && ");
    }
    // Built by appending: GCC 12 in a Release build warns wrongly (-Wrestrict) about
    // "'" + std::string.
    std::string q(const std::string& name) const {
        // Single quotes keep the shell from touching spaces and other special characters. The
        // scheme holds as long as the path itself contains no single quote.
        std::string quoted = "'";
        quoted += at(name).string();
        quoted += '\'';
        return quoted;
    }

    // Runs the program directly (no shell) and reports its maximum resident memory.
    CliRun run_measured(std::vector<std::string> arguments, long& max_rss_kb) const {
        // Only standard error is captured here; `out` stays empty in the result and the program's
        // standard output goes wherever the test's own goes.
        const fs::path err = dir_ / "stderr.txt";
        // The program's path goes in before any pointer is taken: an insertion after the loop
        // below could move the strings and leave argv pointing at freed memory. The vector is
        // passed by value, so its strings are writable and live until the child has been waited
        // for.
        arguments.insert(arguments.begin(), MONOPX_CLI_PATH);
        std::vector<char*> argv;
        for (std::string& a : arguments) {
            argv.push_back(a.data());
        }
        // posix_spawn finds the end of the argument list by this null pointer.
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The open happens in the child, on descriptor 2, so the test's own standard error is left
        // as it is.
        posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0600);
        pid_t pid = 0;
        CliRun r;
        if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
            int raw = 0;
            rusage usage{};
            // wait4 both collects the child and returns its resource usage. With a shell in
            // between, the direct child would be the shell. No time limit applies here, so a
            // program that hangs would hang the test. On Linux ru_maxrss counts in kilobytes.
            wait4(pid, &raw, 0, &usage);
            r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
            max_rss_kb = usage.ru_maxrss;
        }
        posix_spawn_file_actions_destroy(&actions);
        r.err = get(err);
        fs::remove(err);
        return r;
    }

    // Binary mode keeps zero bytes and line ends as given. The stream is a temporary that closes
    // at the end of the statement, so the content is in the file before the program starts.
    static void put(const fs::path& p, const std::string& content) {
        std::ofstream(p, std::ios::binary) << content;
    }
    // A file that cannot be opened reads as an empty string, so an empty result does not prove
    // that the file exists; tests that care ask fs::exists.
    static std::string get(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    fs::path dir_;
};

// The fixed seed makes each call return the same picture, so a test can call it again instead of
// passing it around. About three in ten of the 100 x 40 pixels in the middle turn black; the
// margin keeps the bitmap's initial colour, which the PNG check below expects to be white.
MonoBitmap sample_picture() {
    std::mt19937 random(5);
    MonoBitmap p(131, 64);
    std::bernoulli_distribution black(0.3);
    for (int y = 10; y < 50; ++y) {
        for (int x = 20; x < 120; ++x) {
            p.set_pixel(x, y, black(random) ? Colour::Black : Colour::White);
        }
    }
    return p;
}

// Uses pure black and pure white alone, so a conversion at the same size has no in-between tone to
// decide about and must return the same bitmap.
QImage as_image(const MonoBitmap& p) {
    QImage image(p.width(), p.height(), QImage::Format_RGB32);
    for (int y = 0; y < p.height(); ++y) {
        for (int x = 0; x < p.width(); ++x) {
            image.setPixel(x, y,
                           p.pixel(x, y) == Colour::Black ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
        }
    }
    return image;
}

// Needs a bitmap of 131 x 64 pixels, because the loops run over that fixed size and not over the
// bitmap's own. The result has 64 lines of 131 characters and a line end, 8448 characters in all.
std::string lines_of(const MonoBitmap& p) {
    std::string s;
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 131; ++x) {
            s += p.pixel(x, y) == Colour::Black ? '#' : '.';
        }
        s += '\n';
    }
    return s;
}

// The hex digits hold the pixels with the lowest bit leftmost. In "FF18" the first row is FF,
// eight black pixels; in the second row the digit 1 sets bit 0, pixel 0, and the digit 8 sets bit
// 3 of the next four, pixel 7. The small graphic lands in the top left corner of the full-size
// picture.
TEST_F(CliTest, ShowPrintsSixtyFourLinesOf131Characters) {
    put(at("a.gro"), "GROB 8 2 FF18");
    const CliRun r = run("show " + q("a.gro"));
    EXPECT_EQ(r.status, 0) << r.err;
    MonoBitmap expected(131, 64);
    for (int x = 0; x < 8; ++x) {
        expected.set_pixel(x, 0, Colour::Black);
    }
    expected.set_pixel(0, 1, Colour::Black);
    expected.set_pixel(7, 1, Colour::Black);
    EXPECT_EQ(r.out, lines_of(expected));
    EXPECT_EQ(r.err, "");
}

// Goes from GROB to each other format and back, comparing exact bytes where the project has its
// own writer and decoded pixels for PNG.
TEST_F(CliTest, ConvertsBetweenTheFormats) {
    const MonoBitmap p = sample_picture();
    put(at("in.gro"), grob_text(p));

    // The capital extension also checks that the output format is recognised without regard to
    // case.
    ASSERT_EQ(run("convert " + q("in.gro") + " " + q("out.HPG")).status, 0);
    EXPECT_EQ(get(at("out.HPG")), hpg_text(p));

    ASSERT_EQ(run("convert " + q("out.HPG") + " " + q("back.gro")).status, 0);
    const std::string gro = get(at("back.gro"));
    EXPECT_EQ(gro, grob_text(p));
    // The GROB text has to stay on a single line, with no line end even at its end.
    EXPECT_EQ(gro.find('\n'), std::string::npos);

    ASSERT_EQ(run("convert " + q("in.gro") + " " + q("view.bmp")).status, 0);
    // The expected bitmap file is made from Image() after view_from_leer(), not from p directly.
    // Showing view.bmp further down must nevertheless give p again.
    auto view = std::make_unique<Picture>();
    view->leer() = p;
    view->view_from_leer();
    EXPECT_EQ(get(at("view.bmp")), bmp_bytes(view->Image()));

    ASSERT_EQ(run("convert " + q("in.gro") + " " + q("real.png")).status, 0);
    QImage png(QString::fromStdString(at("real.png").string()));
    ASSERT_EQ(png.size(), QSize(131, 64));
    EXPECT_EQ(qGray(png.pixel(0, 0)), 255);
    // And the PNG and the bitmap come back as the same picture.
    EXPECT_EQ(run("show " + q("real.png")).out, lines_of(p));
    EXPECT_EQ(run("show " + q("view.bmp")).out, lines_of(p));
}

// The input already has the picture's size, so nothing is scaled and any difference would come
// from the reading or the reduction itself.
TEST_F(CliTest, PictureSizedImageMapsPixelForPixelAndDitherRuns) {
    const MonoBitmap p = sample_picture();
    ASSERT_TRUE(as_image(p).save(QString::fromStdString(at("in.png").string()), "PNG"));
    ASSERT_EQ(run("convert " + q("in.png") + " " + q("out.hpg")).status, 0);
    EXPECT_EQ(get(at("out.hpg")), hpg_text(p));
    // A black and white picture at real size has no grey to diffuse.
    ASSERT_EQ(run("convert --dither " + q("in.png") + " " + q("d.hpg")).status, 0);
    EXPECT_EQ(get(at("d.hpg")), hpg_text(p));
}

TEST_F(CliTest, UnreadableInputFailsWithOneLineAndNoOutput) {
    // Two rows of eight pixels take two hex digits each, four in all; here there are three.
    put(at("short.gro"), "GROB 8 2 FF1");
    put(at("junk.png"), "no picture here");
    // An output that already exists must survive a failed conversion with its content, which rules
    // out opening it for writing before the input has been read.
    put(at("keep.hpg"), "precious");
    const char* inputs[] = {"missing.gro", "missing.png", "short.gro", "junk.png"};
    for (const char* input : inputs) {
        for (const char* output : {"new.hpg", "keep.hpg"}) {
            const CliRun r = run("convert " + q(input) + " " + q(output));
            EXPECT_EQ(r.status, 1) << input;
            EXPECT_EQ(r.out, "");
            EXPECT_NE(r.err.find(input), std::string::npos) << r.err;
            // Exactly one line end means one message for each failure, without a usage text or a
            // library's own complaint beside it.
            EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        }
        EXPECT_EQ(run("show " + q(input)).status, 1) << input;
    }
    EXPECT_FALSE(fs::exists(at("new.hpg")));
    EXPECT_EQ(get(at("keep.hpg")), "precious");
}

// Hostile or odd inputs: each is refused with exit status 1 and a message that says what it
// is, before anything could hang or be made up, and no output file appears.
TEST_F(CliTest, BadInputsAreRefusedWithWhatTheyAre) {
    // Opening a pipe for reading blocks until somebody opens it for writing, and nobody does here,
    // so the kind of file has to be found out before a normal open.
    ASSERT_EQ(::mkfifo(at("pipe.gro").c_str(), 0644), 0);
    // /dev/zero never comes to an end. Reaching it through a link with a harmless extension checks
    // that the target is judged, not the name.
    fs::create_symlink("/dev/zero", at("zero.hpg"));
    fs::create_directory(at("folder.png"));
    // The link points to itself, so resolving it fails with the system's loop error, whose text
    // the message must carry.
    fs::create_symlink("loop.png", at("loop.png"));
    // The literal is split after \x7f because the E that follows is a hex digit and would join the
    // escape. The length 14 is given because the zero bytes would otherwise end the string before
    // "GROB", the word that must not make a binary file pass as text.
    put(at("binary.hpg"), std::string("\x7f"
                                      "ELF\x02\x01\x01\0\0\0GROB",
                                      14));
    const std::string bmp = bmp_bytes(MonoBitmap(40, 30));
    put(at("cut.bmp"), bmp.substr(0, bmp.size() - 20));
    put(at("huge.gro"), "");
    // Grows the empty file to 65 MiB, 68,157,440 bytes, without writing any content.
    fs::resize_file(at("huge.gro"), 65u * 1024u * 1024u);
    put(at("secret.png"), "x");
    fs::permissions(at("secret.png"), fs::perms::none);
    // Each expected text starts with the closing quote and is joined to the file name, so the
    // search finds the name and the reason only as one piece, as in pipe.gro": is not a regular
    // file.
    const struct {
        const char* input;
        const char* says;
    } cases[] = {
        {"pipe.gro", "\": is not a regular file"},
        {"zero.hpg", "\": is not a regular file"},
        {"folder.png", "\": is a folder, not a file"},
        {"loop.png", "\": cannot be opened for reading (Too many levels of symbolic links)"},
        {"binary.hpg", "\": the file is not GROB text"},
        {"cut.bmp", "\": is not an image that can be read (the bitmap file ends early"},
        {"huge.gro", "\": is too large for a picture file"},
        {"secret.png", "\": cannot be opened for reading (Permission denied)"},
    };
    for (const auto& c : cases) {
        if (std::string(c.input) == "secret.png" && ::geteuid() == 0) {
            continue;  // the administrator may read any file
        }
        // A reader that blocks would hang here; the time limit only turns that into a failure.
        const CliRun r = run_limited("convert " + q(c.input) + " " + q("out.hpg"));
        EXPECT_EQ(r.status, 1) << c.input << ": " << r.err;
        EXPECT_NE(r.err.find(std::string(c.input) + c.says), std::string::npos) << r.err;
        EXPECT_FALSE(fs::exists(at("out.hpg"))) << c.input;
        EXPECT_EQ(run_limited("show " + q(c.input)).status, 1) << c.input;
    }
}

// "--" ends the options, so a file whose name begins with "-" can be named.
TEST_F(CliTest, DoubleDashEndsTheOptions) {
    // The names must reach the program with the dash first, hence run_in_folder and no q(): a path
    // with the folder in front would not look like an option.
    put(at("-x.gro"), "GROB 1 1 10");
    EXPECT_EQ(run_in_folder("convert -- -x.gro -y.hpg").status, 0);
    EXPECT_EQ(get(at("-y.hpg")), hpg_text(std::get<MonoBitmap>(read_grob("GROB 1 1 10"))));
    // Options before the "--" still count; just what follows it is taken as file names.
    EXPECT_EQ(run_in_folder("convert --dither -- -x.gro -z.hpg").status, 0);
    const CliRun shown = run_in_folder("show -- -x.gro");
    EXPECT_EQ(shown.status, 0);
    EXPECT_EQ(shown.out.substr(0, 2), "#.");
    // Without the "--" the same name is read as an unknown option, a usage error with status 2 and
    // not a file error with status 1.
    EXPECT_EQ(run_in_folder("convert -x.gro -w.hpg").status, 2);
    EXPECT_EQ(run_in_folder("show -x.gro").status, 2);
    EXPECT_FALSE(fs::exists(at("-w.hpg")));
}

// A plain output path does not get its missing folders made, in contrast to --out-dir. The failure
// belongs to the file and not to the command line, so the status is 1.
TEST_F(CliTest, UnwritableOutputFails) {
    put(at("in.gro"), "GROB 1 1 10");
    const CliRun r = run("convert " + q("in.gro") + " " + q("no/such/folder/out.hpg"));
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("out.hpg"), std::string::npos) << r.err;
}

// A file of the user's that looks like a temporary file, however old, is not the converter's to
// remove.
TEST_F(CliTest, ConvertLeavesTheUsersTemporaryLookingFilesAlone) {
    ASSERT_TRUE(as_image(sample_picture()).save(QString::fromStdString(at("p.png").string())));
    const auto hour_ago = fs::file_time_type::clock::now() - std::chrono::hours(1);
    // The second name starts with a dot and the name of the output, pic.bmp, so it is the closest
    // match to a leftover of this very conversion. Neither name has the "monopx-" part that the
    // leftover in the batch test carries.
    for (const char* name : {".notes.2024.tmp", ".pic.bmp.1.tmp"}) {
        put(at(name), "notes");
        fs::last_write_time(at(name), hour_ago);
    }
    const CliRun r = run("convert " + q("p.png") + " " + q("pic.bmp"));
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(get(at(".notes.2024.tmp")), "notes");
    EXPECT_EQ(get(at(".pic.bmp.1.tmp")), "notes");
}

TEST_F(CliTest, UsageErrorsExitWithTwoAndShowTheUsage) {
    put(at("in.gro"), "GROB 1 1 10");
    // The input file is valid, so the arguments alone are at fault. Some cases are less plain:
    // "--threshold" without a number takes the input path as its value, "--to hpg" lacks
    // --out-dir, --out-dir lacks --to or an input, and flags such as --invert accept no value.
    const std::string cases[] = {
        "",
        "frobnicate",
        "convert " + q("in.gro"),
        "convert " + q("in.gro") + " " + q("out.txt"),
        "convert " + q("in.gro") + " " + q("out"),
        "convert --sharpen " + q("in.gro") + " " + q("out.hpg"),
        "convert --method sharp " + q("in.gro") + " " + q("out.hpg"),
        "convert --threshold 101 " + q("in.gro") + " " + q("out.hpg"),
        "convert --threshold " + q("in.gro") + " " + q("out.hpg"),
        "convert --gamma 0 " + q("in.gro") + " " + q("out.hpg"),
        "convert --brightness 5x " + q("in.gro") + " " + q("out.hpg"),
        "convert --fit crop " + q("in.gro") + " " + q("out.hpg"),
        "convert --invert=yes " + q("in.gro") + " " + q("out.hpg"),
        "convert --out-dir " + q("") + " " + q("in.gro"),
        "convert --to hpg " + q("in.gro"),
        "convert --out-dir " + q("") + " --to txt " + q("in.gro"),
        "convert --out-dir " + q("") + " --to hpg",
        "show",
        "show " + q("in.gro") + " " + q("in.gro"),
        "show --method sharp " + q("in.gro"),
        "show --out-dir " + q("") + " " + q("in.gro"),
        "convert --position 50 " + q("in.gro") + " " + q("out.hpg"),
        "convert --position 101,0 " + q("in.gro") + " " + q("out.hpg"),
        "convert --position=a,b " + q("in.gro") + " " + q("out.hpg"),
        "convert --line-art=yes " + q("in.gro") + " " + q("out.hpg"),
        "--help extra",
    };
    for (const std::string& args : cases) {
        const CliRun r = run(args);
        EXPECT_EQ(r.status, 2) << args;
        // For an error the usage goes to standard error and standard output stays empty, so a
        // caller that pipes the output gets no stray text. With --help it goes to standard output
        // instead.
        EXPECT_NE(r.err.find("Usage: monopx-cli convert"), std::string::npos) << args;
        EXPECT_EQ(r.out, "") << args;
    }
    EXPECT_FALSE(fs::exists(at("out.txt")));
}

TEST_F(CliTest, HelpAndVersion) {
    const CliRun help = run("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("Usage: monopx-cli convert [OPTIONS] INPUT OUTPUT"), std::string::npos);
    const CliRun version = run("--version");
    EXPECT_EQ(version.status, 0);
    // rfind with position 0 can match only at the very start, so this asks whether the text begins
    // with the program's name and leaves the version open.
    EXPECT_EQ(version.out.rfind("monopx-cli ", 0), 0u);
}

// The picture of "GROB 8 2 FF18".
MonoBitmap test_grob_picture() {
    MonoBitmap p(131, 64);
    for (int x = 0; x < 8; ++x) {
        p.set_pixel(x, 0, Colour::Black);
    }
    p.set_pixel(0, 1, Colour::Black);
    p.set_pixel(7, 1, Colour::Black);
    return p;
}

// Three colour ramps that differ from each other, computed with whole numbers so that they repeat
// exactly. For 400 x 300 at (200, 150): 127 + 64 gives g = 191, green is 573 % 256 = 61 and blue
// is 64. Where the sum passes 255 it wraps round, which adds a sharp edge to the smooth slopes.
QImage photo_like(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int g = (x * 255 / width + y * 128 / height) % 256;
            image.setPixel(x, y, qRgb(g, (g * 3) % 256, 255 - g));
        }
    }
    return image;
}

// What the engine gives for the file with these choices.
MonoBitmap engine_picture(const fs::path& file, const ImportChoices& choices) {
    auto picture = convert_image_file(file, {131, 64}, choices);
    // A function that returns a value cannot use ASSERT, so a failed conversion is recorded here
    // and an empty bitmap returned, instead of std::get throwing.
    EXPECT_TRUE(std::holds_alternative<MonoBitmap>(picture));
    return std::holds_alternative<MonoBitmap>(picture) ? std::get<MonoBitmap>(picture)
                                                       : MonoBitmap();
}

TEST_F(CliTest, ImageOptionsReachTheEngine) {
    ASSERT_TRUE(photo_like(400, 300).save(QString::fromStdString(at("in.png").string()), "PNG"));
    struct Case {
        std::string options;
        ImportChoices choices;
    };
    // Starts from default choices and changes just what the case names, so a case also fails if an
    // option disturbs a setting it should leave alone.
    auto with = [](auto change) {
        ImportChoices c;
        change(c);
        return c;
    };
    // The empty case pins the defaults. "--method threshold" changes no method in its choices, so
    // it passes only if the default method gives the same picture. Values come both after a space
    // and after "=", and "--brightness -20" checks that a negative number is taken as a value and
    // not as an option.
    const Case cases[] = {
        {"", {}},
        {"--method threshold --threshold 30", with([](ImportChoices& c) { c.threshold = 30; })},
        {"--method floyd-steinberg",
         with([](ImportChoices& c) { c.method = Method::FloydSteinberg; })},
        {"--dither", with([](ImportChoices& c) { c.method = Method::FloydSteinberg; })},
        {"--method atkinson", with([](ImportChoices& c) { c.method = Method::Atkinson; })},
        {"--method=bayer4", with([](ImportChoices& c) { c.method = Method::Bayer4; })},
        {"--method bayer8", with([](ImportChoices& c) { c.method = Method::Bayer8; })},
        {"--fit contain", with([](ImportChoices& c) { c.fit = Fit::Contain; })},
        {"--fit cover --invert", with([](ImportChoices& c) {
             c.fit = Fit::Cover;
             c.tone.invert = true;
         })},
        {"--fit cover --position 0,100", with([](ImportChoices& c) {
             c.fit = Fit::Cover;
             c.position = {0, 100};
         })},
        {"--fit=contain --position=100,25", with([](ImportChoices& c) {
             c.fit = Fit::Contain;
             c.position = {100, 25};
         })},
        {"--method local-threshold --threshold 45", with([](ImportChoices& c) {
             c.method = Method::LocalThreshold;
             c.threshold = 45;
         })},
        {"--line-art", with([](ImportChoices& c) { c.keep_lines = true; })},
        {"--linear-light --dither", with([](ImportChoices& c) {
             c.linear_light = true;
             c.method = Method::FloydSteinberg;
         })},
        {"--levels --gamma 1.2", with([](ImportChoices& c) {
             c.levels = true;
             c.tone.gamma = 1.2;
         })},
        {"--brightness -20 --contrast 40 --gamma 1.8", with([](ImportChoices& c) {
             c.tone.brightness = -20;
             c.tone.contrast = 40;
             c.tone.gamma = 1.8;
         })},
    };
    for (const Case& c : cases) {
        const CliRun r = run("convert " + c.options + " " + q("in.png") + " " + q("out.hpg"));
        ASSERT_EQ(r.status, 0) << c.options << r.err;
        EXPECT_EQ(get(at("out.hpg")), hpg_text(engine_picture(at("in.png"), c.choices)))
            << c.options;
        // show takes the same options.
        const CliRun shown = run("show " + c.options + " " + q("in.png"));
        ASSERT_EQ(shown.status, 0) << c.options << shown.err;
        EXPECT_EQ(shown.out, lines_of(engine_picture(at("in.png"), c.choices))) << c.options;
    }
    // The position moves what cover keeps.
    ASSERT_EQ(run("convert --fit cover --position 0,0 " + q("in.png") + " " + q("a.hpg")).status,
              0);
    // A 400 x 300 image filling a width of 131 comes out about 98 rows high, of which 64 fit. The
    // two positions therefore keep different rows, and the results must differ.
    ASSERT_EQ(
        run("convert --fit cover --position 100,100 " + q("in.png") + " " + q("b.hpg")).status, 0);
    EXPECT_NE(get(at("a.hpg")), get(at("b.hpg")));
    // The options change the picture (not all the same bytes).
    ASSERT_EQ(run("convert --method bayer8 " + q("in.png") + " " + q("a.hpg")).status, 0);
    ASSERT_EQ(run("convert --method atkinson " + q("in.png") + " " + q("b.hpg")).status, 0);
    EXPECT_NE(get(at("a.hpg")), get(at("b.hpg")));
}

// A large 1-bit PNG written fast (zlib's quickest level, one row at a time): a dark disc on
// white with thin diagonal stripes, so that its reduction has greys, edges and lines.
void write_large_png(const fs::path& path, int size) {
    // ASSERT leaves just this helper, not the calling test, which would go on and then fail on the
    // file it cannot read.
    std::FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_init_io(png, file);
    png_set_compression_level(png, 1);
    png_set_IHDR(png, info, size, size, 1, PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // Eight pixels share a byte, rounded up: 11000 pixels take 11007 / 8 = 1375 bytes.
    std::vector<png_byte> row(static_cast<std::size_t>(size + 7) / 8);
    const double centre = size / 2.0, radius = size / 3.0;
    for (int y = 0; y < size; ++y) {
        // One buffer serves all rows, so it has to go back to white before the black pixels of the
        // next row are cleared out of it.
        std::fill(row.begin(), row.end(), png_byte{0xff});
        for (int x = 0; x < size; ++x) {
            // Leaves one pixel in three white along the diagonals, so the disc averages to a dark
            // grey once it is scaled down.
            const bool disc = std::hypot(x - centre, y - centre) < radius && (x + y) % 3 != 0;
            // In a row, 7 neighbouring pixels out of 997 are black, and the pattern moves two
            // pixels to the left with each row.
            const bool stripe = (x + 2 * y) % 997 < 7;
            if (disc || stripe) {
                // The leftmost pixel sits in the highest bit. For x = 10 that is byte 1 and 0x80
                // >> 2 = 0x20; clearing that bit makes the pixel black, since 0 is black in a
                // 1-bit grey image.
                row[static_cast<std::size_t>(x / 8)] &= static_cast<png_byte>(~(0x80 >> (x % 8)));
            }
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    // Buffered data may not reach the disk until the file is closed, so a failed write can show up
    // here for the first time.
    ASSERT_EQ(std::fclose(file), 0);
}

TEST_F(CliTest, TheWindowsOpenAndImportGiveWhatConvertGives) {
    // The window's Open and Import read an image file with picture_image_from_file and paste
    // it over the whole picture pixel for pixel.
    ASSERT_TRUE(
        photo_like(4200, 2400).save(QString::fromStdString(at("large.jpg").string()), "JPEG", 90));
    ASSERT_TRUE(
        photo_like(640, 427).save(QString::fromStdString(at("small.jpg").string()), "JPEG", 90));
    ASSERT_TRUE(photo_like(500, 300).save(QString::fromStdString(at("photo.png").string()), "PNG"));
    // Far beyond what a decoded image may take (11000 x 11000 x 4 bytes is 462 MiB).
    write_large_png(at("huge.png"), 11000);
    for (const char* name : {"large.jpg", "small.jpg", "photo.png", "huge.png"}) {
        const CliRun r = run("convert " + q(name) + " " + q("out.hpg"));
        ASSERT_EQ(r.status, 0) << name << r.err;
        auto opened = picture_image_from_file(at(name));
        // The message after << is evaluated only when the assertion fails, and then the variant
        // does hold the error, so std::get does not throw.
        ASSERT_TRUE(std::holds_alternative<QImage>(opened))
            << name << ": " << std::get<FileError>(opened).message;
        const QImage& image = std::get<QImage>(opened);
        EXPECT_EQ(image.size(), QSize(131, 64)) << name;
        // The image has the picture's size already, so to_mono has just to turn pixels into black
        // or white. The file was converted without options, which ties the default choices to the
        // window's.
        EXPECT_EQ(get(at("out.hpg")), hpg_text(to_mono(image))) << name;
    }
}

TEST_F(CliTest, MiddleGreyWithDitherIsAboutHalfBlack) {
    QImage grey(1000, 500, QImage::Format_RGB32);
    grey.fill(qRgb(128, 128, 128));
    ASSERT_TRUE(grey.save(QString::fromStdString(at("grey.png").string()), "PNG"));
    ASSERT_EQ(run("convert --dither " + q("grey.png") + " " + q("g.gro")).status, 0);
    const CliRun shown = run("show " + q("g.gro"));
    const auto black = std::count(shown.out.begin(), shown.out.end(), '#');
    // Out of 131 x 64 = 8384 pixels, between 3772 and 4611 must be black. The band allows for the
    // dither's pattern and for 128 not being the exact middle.
    EXPECT_GE(black, 131 * 64 * 45 / 100);
    EXPECT_LE(black, 131 * 64 * 55 / 100);
}

TEST_F(CliTest, BatchConvertsEveryReadableInputAndReportsTheOthers) {
    fs::create_directories(at("out"));
    fs::create_directories(at("other"));
    ASSERT_TRUE(photo_like(300, 200).save(QString::fromStdString(at("one.png").string()), "PNG"));
    ASSERT_TRUE(photo_like(200, 300).save(QString::fromStdString(at("two.jpg").string()), "JPEG"));
    put(at("three.gro"), "GROB 8 2 FF18");
    put(at("broken.png"), "not a picture");
    // The two bytes are no complete bitmap either. The input comes last on the command line, so
    // out/one.hpg must still hold the picture from one.png.
    put(at("other/one.bmp"), "BM");  // same output name as one.png
    // A save killed earlier left its temporary file: the batch clears it (once, before its
    // writes, not per file).
    const pid_t ended = ::fork();
    if (ended == 0) {
        ::_exit(0);
    }
    ::waitpid(ended, nullptr, 0);
    put(at("out/.two.hpg.monopx-" + std::to_string(ended) + "-1.tmp"), "half a save");
    const CliRun r = run("convert --method atkinson --out-dir " + q("out") + " --to hpg " +
                         q("one.png") + " " + q("broken.png") + " " + q("two.jpg") + " " +
                         q("missing.png") + " " + q("three.gro") + " " + q("other/one.bmp"));
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    // One line for each failed input, naming it.
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 3) << r.err;
    for (const char* failed : {"broken.png", "missing.png", "other/one.bmp"}) {
        EXPECT_NE(r.err.find(failed), std::string::npos) << r.err;
    }
    ImportChoices atkinson;
    atkinson.method = Method::Atkinson;
    EXPECT_EQ(get(at("out/one.hpg")), hpg_text(engine_picture(at("one.png"), atkinson)));
    EXPECT_EQ(get(at("out/two.hpg")), hpg_text(engine_picture(at("two.jpg"), atkinson)));
    // A GROB input is taken as it is: the method given for the batch changes the two photos but
    // not this picture.
    EXPECT_EQ(get(at("out/three.hpg")), hpg_text(test_grob_picture()));
    std::vector<std::string> written;
    for (const auto& entry : fs::directory_iterator(at("out"))) {
        written.push_back(entry.path().filename().string());
    }
    // A directory is listed in no particular order, so the names are sorted first. The exact list
    // also shows that the old temporary file is gone and that no failed input left an output.
    std::sort(written.begin(), written.end());
    EXPECT_EQ(written, (std::vector<std::string>{"one.hpg", "three.hpg", "two.hpg"}));

    // Every kind of output, and all fine: exit 0.
    for (const char* to : {"gro", "bmp", "png"}) {
        EXPECT_EQ(run(std::string("convert --out-dir ") + q("out") + " --to " + to + " " +
                      q("one.png") + " " + q("three.gro"))
                      .status,
                  0)
            << to;
        EXPECT_TRUE(fs::exists(at(std::string("out/one.") + to))) << to;
    }
}

TEST_F(CliTest, BatchMakesItsFolderAsMkdirPDoesAndSaysWhyWhenItCannot) {
    put(at("three.gro"), "GROB 8 2 FF18");
    put(at("a_file"), "x");
    fs::create_directories(at("there"));
    // Made with every missing parent; a folder already there, also named with a trailing
    // slash or through "..", is fine.
    for (const char* folder : {"new/deeper/grobs", "there", "there/", "there/../there/made"}) {
        const CliRun r = run("convert --out-dir " + q(folder) + " --to gro " + q("three.gro"));
        EXPECT_EQ(r.status, 0) << folder << ": " << r.err;
        EXPECT_EQ(get(at(folder) / "three.gro"), grob_text(test_grob_picture())) << folder;
    }
    // Relative to the current folder, as in the manual's example.
    EXPECT_EQ(run_in_folder("convert --out-dir grobs --to gro three.gro").status, 0);
    EXPECT_TRUE(fs::is_regular_file(at("grobs/three.gro")));

    // Each case that cannot work has words of its own, after the folder's name; nothing is made.
    struct Case {
        std::string folder;
        std::string message;
    };
    // 300 characters are more than the 255 that common Linux file systems allow for one name, so
    // the system itself refuses the path.
    const std::string long_name(300, 'n');
    const std::vector<Case> cases = {
        {at("a_file").string(), "\"" + at("a_file").string() + "\": is a file, not a folder"},
        {at("a_file/sub").string(), "\"" + at("a_file/sub").string() + "\": cannot be made: \"" +
                                        at("a_file").string() + "\" is a file, not a folder"},
        {"/dev/null/grobs",
         "\"/dev/null/grobs\": cannot be made: \"/dev/null\" is a file, not a folder"},
        {at(long_name + "/grobs").string(),
         "\"" + at(long_name + "/grobs").string() +
             "\": is not a usable folder name (File name too long)"},
    };
    for (const Case& c : cases) {
        // The case holds a complete path, so it is quoted here by hand; q() would put the test
        // folder in front of it.
        const CliRun r = run("convert --out-dir '" + c.folder + "' --to hpg " + q("three.gro"));
        EXPECT_EQ(r.status, 1) << c.folder;
        // Comparing the whole text shows that the folder is reported once and that no further line
        // follows for the input file.
        EXPECT_EQ(r.err, "monopx-cli: " + c.message + "\n") << c.folder;
    }
    std::vector<std::string> entries;
    for (const auto& entry : fs::directory_iterator(dir_)) {
        entries.push_back(entry.path().filename().string());
    }
    std::sort(entries.begin(), entries.end());
    EXPECT_EQ(entries, (std::vector<std::string>{"a_file", "grobs", "new", "there", "three.gro"}));
    // An empty name is refused as a folder that cannot be used, with status 1, and not as a usage
    // error with status 2.
    const CliRun empty = run("convert --out-dir '' --to hpg " + q("three.gro"));
    EXPECT_EQ(empty.status, 1);
    EXPECT_EQ(empty.err, "monopx-cli: \"\": is no folder name\n");
}

TEST_F(CliTest, BatchNamesTheMissingParentThatCannotBeMade) {
    // A folder that refuses new entries: write-protected for a user, /sys for root (whom no
    // permission bit stops).
    fs::path locked = at("locked");
    if (::geteuid() == 0) {
        locked = "/sys/monopx_test_folder";
    } else {
        fs::create_directories(locked);
        // Read and execute rights still let the path be looked up, so the failure comes from
        // making the new entry and not from finding the folder.
        fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
    }
    put(at("three.gro"), "GROB 8 2 FF18");
    // Two levels are missing, so the message has to pick one: the outermost that could not be
    // made, not the folder that was asked for.
    const fs::path parent = locked / "parent";
    const fs::path folder = parent / "grobs";
    const CliRun r = run("convert --out-dir '" + folder.string() + "' --to hpg " + q("three.gro"));
    if (::geteuid() != 0) {
        // Given back right after the run, so that TearDown can empty the folder whatever the
        // program left in it.
        fs::permissions(locked, fs::perms::owner_all);
    }
    EXPECT_EQ(r.status, 1);
    const std::string start = "monopx-cli: \"" + folder.string() + "\": its parent folder \"";
    EXPECT_EQ(r.err.substr(0, start.size()), start) << r.err;
    // The first part that could not be made, and the system's reason.
    const fs::path first_missing = ::geteuid() == 0 ? locked : parent;
    EXPECT_NE(r.err.find("\"" + first_missing.string() + "\" cannot be created ("),
              std::string::npos)
        << r.err;
    EXPECT_FALSE(fs::exists(parent));
}

TEST_F(CliTest, APngWithAGiantChunkIsRefusedAsTooLargeInLittleMemory) {
    // 222 bytes: the signature, a 1 x 1 header and a text chunk that declares 2 GB.
    static const char kHead[] =
        "\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\x01\0\0\0\x01\x08\x02\0\0\0\x90\x77\x53\xde"
        "\x7f\xff\xff\xfftEXtComment";
    // The explicit length keeps the zero bytes inside the literal, where a plain C string would
    // end, and drops the terminator. The head is 48 bytes, so 174 letters follow, far fewer than
    // the chunk declares.
    std::string png(kHead, sizeof kHead - 1);
    png.resize(222, 'x');
    put(at("bomb.png"), png);
    // Stays 0 if the program cannot be started, which the check for more than 0 below then
    // reports.
    long max_rss_kb = 0;
    const CliRun r =
        run_measured({"convert", at("bomb.png").string(), at("out.hpg").string()}, max_rss_kb);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("too large"), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(at("out.hpg")));
    EXPECT_GT(max_rss_kb, 0);
    // 200 MiB leaves room for the program and its libraries but not for a buffer of the declared 2
    // GB, so the size must be refused before memory of that size is filled.
    EXPECT_LT(max_rss_kb, 200 * 1024) << "kB";
}

}  // namespace
}  // namespace monopx
