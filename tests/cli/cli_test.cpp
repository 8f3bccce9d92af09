// Runs the built monopx-cli as a process and checks its outputs and exit codes.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QBuffer>
#include <QImage>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "files/bmp_writer.h"
#include "files/grob_reader.h"
#include "files/hpg_writer.h"
#include "picture/picture.h"

namespace monopx {
namespace {

namespace fs = std::filesystem;

struct CliRun {
    int status = -1;
    std::string out;
    std::string err;
};

class CliTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("monopx_cli_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    fs::path at(const std::string& name) const { return dir_ / name; }

    // `prefix` goes before the program: a folder to change to, a time limit.
    CliRun run(const std::string& arguments, const std::string& prefix = "") const {
        const fs::path out = dir_.parent_path() / (dir_.filename().string() + ".stdout");
        const fs::path err = dir_.parent_path() / (dir_.filename().string() + ".stderr");
        const std::string command = prefix + "'" + MONOPX_CLI_PATH + "' " + arguments + " >'" +
                                    out.string() + "' 2>'" + err.string() + "'";
        CliRun r;
        const int raw = std::system(command.c_str());
        r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        r.out = get(out);
        r.err = get(err);
        fs::remove(out);
        fs::remove(err);
        return r;
    }
    CliRun run_limited(const std::string& arguments) const { return run(arguments, "timeout 60 "); }
    CliRun run_in_folder(const std::string& arguments) const {
        return run(arguments, "cd '" + dir_.string() + "' && ");
    }
    std::string q(const std::string& name) const { return "'" + at(name).string() + "'"; }

    static void put(const fs::path& p, const std::string& content) {
        std::ofstream(p, std::ios::binary) << content;
    }
    static std::string get(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    fs::path dir_;
};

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

TEST_F(CliTest, ConvertsBetweenTheFormats) {
    const MonoBitmap p = sample_picture();
    put(at("in.gro"), grob_text(p));

    ASSERT_EQ(run("convert " + q("in.gro") + " " + q("out.HPG")).status, 0);
    EXPECT_EQ(get(at("out.HPG")), hpg_text(p));

    ASSERT_EQ(run("convert " + q("out.HPG") + " " + q("back.gro")).status, 0);
    const std::string gro = get(at("back.gro"));
    EXPECT_EQ(gro, grob_text(p));
    EXPECT_EQ(gro.find('\n'), std::string::npos);

    ASSERT_EQ(run("convert " + q("in.gro") + " " + q("view.bmp")).status, 0);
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
    put(at("short.gro"), "GROB 8 2 FF1");
    put(at("junk.png"), "no picture here");
    put(at("keep.hpg"), "precious");
    const char* inputs[] = {"missing.gro", "missing.png", "short.gro", "junk.png"};
    for (const char* input : inputs) {
        for (const char* output : {"new.hpg", "keep.hpg"}) {
            const CliRun r = run("convert " + q(input) + " " + q(output));
            EXPECT_EQ(r.status, 1) << input;
            EXPECT_EQ(r.out, "");
            EXPECT_NE(r.err.find(input), std::string::npos) << r.err;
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
    ASSERT_EQ(::mkfifo(at("pipe.gro").c_str(), 0644), 0);
    fs::create_symlink("/dev/zero", at("zero.hpg"));
    fs::create_directory(at("folder.png"));
    fs::create_symlink("loop.png", at("loop.png"));
    put(at("binary.hpg"), std::string("HPHP48-E\0\x1e\x2b\0\0GROB", 17));
    const std::string bmp = bmp_bytes(MonoBitmap(40, 30));
    put(at("cut.bmp"), bmp.substr(0, bmp.size() - 20));
    put(at("huge.gro"), "");
    fs::resize_file(at("huge.gro"), 65u * 1024u * 1024u);
    put(at("secret.png"), "x");
    fs::permissions(at("secret.png"), fs::perms::none);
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
    put(at("-x.gro"), "GROB 1 1 10");
    EXPECT_EQ(run_in_folder("convert -- -x.gro -y.hpg").status, 0);
    EXPECT_EQ(get(at("-y.hpg")), hpg_text(std::get<MonoBitmap>(read_grob("GROB 1 1 10"))));
    EXPECT_EQ(run_in_folder("convert --dither -- -x.gro -z.hpg").status, 0);
    const CliRun shown = run_in_folder("show -- -x.gro");
    EXPECT_EQ(shown.status, 0);
    EXPECT_EQ(shown.out.substr(0, 2), "#.");
    EXPECT_EQ(run_in_folder("convert -x.gro -w.hpg").status, 2);
    EXPECT_EQ(run_in_folder("show -x.gro").status, 2);
    EXPECT_FALSE(fs::exists(at("-w.hpg")));
}

TEST_F(CliTest, UnwritableOutputFails) {
    put(at("in.gro"), "GROB 1 1 10");
    const CliRun r = run("convert " + q("in.gro") + " " + q("no/such/folder/out.hpg"));
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("out.hpg"), std::string::npos) << r.err;
}

TEST_F(CliTest, UsageErrorsExitWithTwoAndShowTheUsage) {
    put(at("in.gro"), "GROB 1 1 10");
    const std::string cases[] = {
        "",
        "frobnicate",
        "convert " + q("in.gro"),
        "convert " + q("in.gro") + " " + q("out.txt"),
        "convert " + q("in.gro") + " " + q("out"),
        "convert --sharpen " + q("in.gro") + " " + q("out.hpg"),
        "show",
        "show " + q("in.gro") + " " + q("in.gro"),
        "--help extra",
    };
    for (const std::string& args : cases) {
        const CliRun r = run(args);
        EXPECT_EQ(r.status, 2) << args;
        EXPECT_NE(r.err.find("Usage: monopx-cli convert"), std::string::npos) << args;
        EXPECT_EQ(r.out, "") << args;
    }
    EXPECT_FALSE(fs::exists(at("out.txt")));
}

TEST_F(CliTest, HelpAndVersion) {
    const CliRun help = run("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("Usage: monopx-cli convert [--dither] INPUT OUTPUT"),
              std::string::npos);
    const CliRun version = run("--version");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out.rfind("monopx-cli ", 0), 0u);
}

}  // namespace
}  // namespace monopx
