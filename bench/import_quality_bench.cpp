// Photo import quality: every method on a few photos, measured against the photo's own grey
// at picture size, next to ImageMagick and netpbm doing the same job in the same run when they
// are installed (they are peers to compare with, never needed).
//
// The photos: three the bench draws itself (a photo-like landscape, a page lit from one side,
// a line-art logo) and, when python3-skimage is installed, its sample photos (read where they
// are, never copied into the project).
//
// The figures, each a mean over the 131 x 64 picture, 0 best:
//   blur1, blur2  the black-and-white picture and the photo's grey (its exact area average,
//                 gamma-encoded as the file holds it), both blurred with a Gaussian of sigma 1
//                 and 2 picture pixels, then their mean absolute difference: how well the
//                 pattern reads as the photo from a little way off;
//   tone          the same at sigma 4 against the photo's linear light: whether the share of
//                 white pixels is the photo's true brightness.
// Each row times one conversion of the file (the peers' rows time their whole pipeline).
//
// `bench_import_quality --side-by-side=FILE` instead writes the picture of the help page and
// the README: for each of line art, local threshold, linear light and automatic levels a row of
// the photo's grey, the picture without and the picture with it, twice enlarged.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QImage>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "imaging/image_conversion.h"
#include "imaging/qt/image_reduction.h"

namespace {

namespace fs = std::filesystem;
using namespace monopx;

constexpr PixelSize kPicture{131, 64};

struct Folder {
    fs::path path =
        fs::temp_directory_path() / ("monopx_quality_bench_" + std::to_string(getpid()));
    Folder() { fs::create_directories(path); }
    ~Folder() { fs::remove_all(path); }
};
const fs::path& folder() {
    static Folder f;
    return f.path;
}

// ---- the bench's own photos ------------------------------------------------------------------

QImage landscape(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const double u = double(x) / width, v = double(y) / height;
            const double hills = 0.55 + 0.12 * std::sin(9 * u) + 0.05 * std::sin(31 * u);
            double g = v < hills ? 0.85 - 0.5 * v : 0.35 + 0.25 * std::sin(40 * u + 13 * v) * v;
            const double sun = std::hypot(u - 0.75, (v - 0.2) * height / width);
            if (sun < 0.06) {
                g = 0.98;
            }
            g += 0.04 * std::sin(x * 0.9) * std::sin(y * 1.1);  // fine texture
            const int c = std::clamp(int(255 * g), 0, 255);
            image.setPixel(x, y, qRgb(c, std::clamp(c + 20, 0, 255), std::clamp(c - 30, 0, 255)));
        }
    }
    return image;
}

QImage lit_page(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const double light = 0.3 + 0.7 * x / width;
            const bool ink = (y % 40 > 8 && y % 40 < 26) && ((x / 3) % 9 < 3) && (x % 170 > 12);
            const int c = int(255 * (ink ? light * 0.3 : light));
            image.setPixel(x, y, qRgb(c, c, c));
        }
    }
    return image;
}

QImage line_logo(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const bool frame = x < 8 || x >= width - 8 || y < 8 || y >= height - 8;
            const double r = std::hypot(x - width / 2.0, y - height / 2.0);
            const bool rings = std::fmod(r, 60.0) < 2.5;
            const bool grey = x > width / 5 && x < width / 3 && y > height / 3 && y < height / 2;
            if (frame || rings) {
                image.setPixel(x, y, qRgb(0, 0, 0));
            } else if (grey) {
                image.setPixel(x, y, qRgb(110, 110, 110));
            }
        }
    }
    return image;
}

struct Photo {
    std::string name;
    fs::path file;
};

std::vector<Photo> photos() {
    std::vector<Photo> list;
    const auto drawn = [&](const char* name, const QImage& image) {
        const fs::path file = folder() / (std::string(name) + ".png");
        image.save(QString::fromStdString(file.string()), "PNG");
        list.push_back({name, file});
    };
    drawn("landscape", landscape(1310, 640));
    drawn("lit-page", lit_page(1310, 640));
    drawn("line-logo", line_logo(655, 320));
    const fs::path samples = "/usr/lib/python3/dist-packages/skimage/data";
    for (const char* name : {"astronaut.png", "camera.png", "coffee.png", "chelsea.png",
                             "rocket.jpg", "moon.png", "page.png", "text.png", "coins.png"}) {
        if (fs::exists(samples / name)) {
            list.push_back({name, samples / name});
        }
    }
    return list;
}

// ---- the figures -----------------------------------------------------------------------------

GreyImage blurred(const GreyImage& image, double sigma) {
    const int reach = static_cast<int>(std::ceil(3 * sigma));
    std::vector<double> kernel(static_cast<std::size_t>(2 * reach + 1));
    for (int k = -reach; k <= reach; ++k) {
        kernel[static_cast<std::size_t>(k + reach)] = std::exp(-k * k / (2 * sigma * sigma));
    }
    const auto pass = [&](const GreyImage& in, bool across) {
        GreyImage out(in.width, in.height);
        for (int y = 0; y < in.height; ++y) {
            for (int x = 0; x < in.width; ++x) {
                double sum = 0, weight = 0;
                for (int k = -reach; k <= reach; ++k) {
                    const int sx = across ? x + k : x, sy = across ? y : y + k;
                    if (sx < 0 || sy < 0 || sx >= in.width || sy >= in.height) {
                        continue;  // the picture's edge: the weights that remain count
                    }
                    const double w = kernel[static_cast<std::size_t>(k + reach)];
                    sum += w * in.at(sx, sy);
                    weight += w;
                }
                out.at(x, y) = static_cast<float>(sum / weight);
            }
        }
        return out;
    };
    return pass(pass(image, true), false);
}

double blurred_error(const MonoBitmap& picture, const GreyImage& reference, double sigma) {
    GreyImage bw(picture.width(), picture.height());
    for (int y = 0; y < bw.height; ++y) {
        for (int x = 0; x < bw.width; ++x) {
            bw.at(x, y) = picture.pixel(x, y) == Colour::Black ? 0.0f : 1.0f;
        }
    }
    const GreyImage a = blurred(bw, sigma);
    const GreyImage b = blurred(reference, sigma);
    double sum = 0;
    for (std::size_t i = 0; i < a.values.size(); ++i) {
        sum += std::abs(a.values[i] - b.values[i]);
    }
    return sum / static_cast<double>(a.values.size());
}

// The photo's grey at picture size, gamma-encoded (as seen) or as light.
const GreyImage& reference(const Photo& photo, bool light) {
    static std::map<std::pair<std::string, bool>, GreyImage> cache;
    auto& entry = cache[{photo.name, light}];
    if (entry.values.empty()) {
        ImportChoices choices;
        choices.linear_light = light;
        auto reduced = reduce_image_file(photo.file, [&](PixelSize source) {
            return conversion_plan(source, kPicture, choices);
        });
        entry = std::get<ReducedImage>(reduced).grey;
    }
    return entry;
}

void report(benchmark::State& state, const Photo& photo, const MonoBitmap& picture) {
    state.counters["blur1"] = blurred_error(picture, reference(photo, false), 1.0);
    state.counters["blur2"] = blurred_error(picture, reference(photo, false), 2.0);
    state.counters["tone"] = blurred_error(picture, reference(photo, true), 4.0);
}

// ---- the peers -------------------------------------------------------------------------------

std::optional<std::string> first_installed(std::initializer_list<const char*> names) {
    for (const char* name : names) {
        for (const char* dir : {"/usr/bin/", "/usr/local/bin/"}) {
            if (access((std::string(dir) + name).c_str(), X_OK) == 0) {
                return std::string(dir) + name;
            }
        }
    }
    return std::nullopt;
}

// ImageMagick 6 under its own name: a `convert` elsewhere on the path may be something else.
const std::optional<std::string>& image_magick() {
    static const auto found = first_installed({"convert-im6.q16", "magick"});
    return found;
}
bool have_netpbm() {
    static const bool found =
        first_installed({"pamditherbw"}).has_value() && first_installed({"pamscale"}).has_value();
    return found;
}

// Built by appending: GCC 12 warns wrongly about "..." + std::string.
std::string quoted(const fs::path& p) {
    std::string text(1, '\'');
    text += p.string();
    text += '\'';
    return text;
}

// A two-pixel image, black and white: the colours ImageMagick's dither may choose from.
const fs::path& black_and_white_palette() {
    static const fs::path file = [] {
        const fs::path path = folder() / "black_and_white.png";
        QImage two(2, 1, QImage::Format_RGB32);
        two.setPixel(0, 0, qRgb(0, 0, 0));
        two.setPixel(1, 0, qRgb(255, 255, 255));
        two.save(QString::fromStdString(path.string()), "PNG");
        return path;
    }();
    return file;
}

// Runs a shell pipeline that writes a PBM file; the picture, or nothing when it failed.
std::optional<MonoBitmap> run_peer(const std::string& command, const fs::path& out) {
    if (std::system(("(" + command + ") > " + quoted(out) + " 2>/dev/null").c_str()) != 0) {
        return std::nullopt;
    }
    QImage image;
    if (!image.load(QString::fromStdString(out.string())) || image.size() != QSize(131, 64)) {
        return std::nullopt;
    }
    MonoBitmap picture(131, 64);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 131; ++x) {
            picture.set_pixel(x, y, qGray(image.pixel(x, y)) < 128 ? Colour::Black : Colour::White);
        }
    }
    return picture;
}

// The file as a PNM stream for netpbm, laid over white where it is transparent.
std::string to_pnm(const Photo& photo) {
    const std::string ext = photo.file.extension().string();
    if (ext == ".jpg") {
        return "jpegtopnm " + quoted(photo.file);
    }
    return "pngtopam -mix -background=white " + quoted(photo.file);
}

// ---- the rows --------------------------------------------------------------------------------

struct MethodRow {
    const char* name;
    ImportChoices choices;
    const char* image_magick;  // options after the reduction; null when it has none such
    const char* netpbm;        // the pipeline after the reduction; null when it has none such
};

std::vector<MethodRow> methods() {
    const auto with = [](Method m, bool linear = false, bool lines = false) {
        ImportChoices c;
        c.method = m;
        c.linear_light = linear;
        c.keep_lines = lines;
        return c;
    };
    return {
        {"threshold", with(Method::Threshold), "-threshold 50%", "pamditherbw -threshold"},
        // (-monochrome would dither towards linear light; the two-colour map keeps the grey as
        // the file holds it, as the other rows do.)
        {"floyd-steinberg", with(Method::FloydSteinberg), "-dither FloydSteinberg -remap PALETTE",
         "pamditherbw -fs"},
        {"atkinson", with(Method::Atkinson), nullptr, "pamditherbw -atkinson"},
        {"bayer4", with(Method::Bayer4), "-ordered-dither o4x4", nullptr},
        {"bayer8", with(Method::Bayer8), "-ordered-dither o8x8", "pamditherbw -dither8"},
        {"local-threshold", with(Method::LocalThreshold), "-lat 11x11-8%",
         "pamthreshold -local=11x11 -threshold=0.46"},
        {"floyd-steinberg linear light", with(Method::FloydSteinberg, true), nullptr, nullptr},
        {"threshold line art", with(Method::Threshold, false, true), nullptr, nullptr},
    };
}

void register_rows() {
    int serial = 0;
    for (const Photo& photo : photos()) {
        for (const MethodRow& row : methods()) {
            benchmark::RegisterBenchmark(("monopx/" + photo.name + "/" + row.name).c_str(),
                                         [photo, row](benchmark::State& state) {
                                             MonoBitmap picture;
                                             for (auto _ : state) {
                                                 picture = std::get<MonoBitmap>(convert_image_file(
                                                     photo.file, kPicture, row.choices));
                                             }
                                             report(state, photo, picture);
                                         })
                ->Unit(benchmark::kMillisecond);
            const fs::path out = folder() / ("peer" + std::to_string(serial++) + ".pbm");
            if (image_magick() && row.image_magick) {
                std::string options = row.image_magick;
                if (const auto at = options.find("PALETTE"); at != std::string::npos) {
                    options.replace(at, 7, quoted(black_and_white_palette()));
                }
                const std::string command = *image_magick() + " " + quoted(photo.file) +
                                            " -background white -alpha remove -colorspace Gray"
                                            " -filter Box -resize 131x64! " +
                                            options + " pbm:-";
                benchmark::RegisterBenchmark(("imagemagick/" + photo.name + "/" + row.name).c_str(),
                                             [photo, command, out](benchmark::State& state) {
                                                 std::optional<MonoBitmap> picture;
                                                 for (auto _ : state) {
                                                     picture = run_peer(command, out);
                                                 }
                                                 if (!picture) {
                                                     state.SkipWithError("ImageMagick failed");
                                                     return;
                                                 }
                                                 report(state, photo, *picture);
                                             })
                    ->Unit(benchmark::kMillisecond);
            }
            if (have_netpbm() && row.netpbm) {
                const std::string command = to_pnm(photo) +
                                            " | ppmtopgm 2>/dev/null | pamscale -width 131"
                                            " -height 64 | " +
                                            row.netpbm + " | pamtopnm";
                benchmark::RegisterBenchmark(("netpbm/" + photo.name + "/" + row.name).c_str(),
                                             [photo, command, out](benchmark::State& state) {
                                                 std::optional<MonoBitmap> picture;
                                                 for (auto _ : state) {
                                                     picture = run_peer(command, out);
                                                 }
                                                 if (!picture) {
                                                     state.SkipWithError("netpbm failed");
                                                     return;
                                                 }
                                                 report(state, photo, *picture);
                                             })
                    ->Unit(benchmark::kMillisecond);
            }
        }
    }
}

// ---- the side-by-side picture ----------------------------------------------------------------

QImage dim(const QImage& image) {
    QImage out = image;
    for (int y = 0; y < out.height(); ++y) {
        for (int x = 0; x < out.width(); ++x) {
            const QRgb c = out.pixel(x, y);
            const auto squeeze = [](int v) { return 61 + v * 75 / 255; };  // 0.24 .. 0.53
            out.setPixel(x, y, qRgb(squeeze(qRed(c)), squeeze(qGreen(c)), squeeze(qBlue(c))));
        }
    }
    return out;
}

int write_side_by_side(const std::string& target) {
    struct Row {
        const char* name;
        QImage photo;
        ImportChoices without;
        ImportChoices with;
    };
    ImportChoices fs;
    fs.method = Method::FloydSteinberg;
    ImportChoices lines;
    lines.keep_lines = true;
    ImportChoices local;
    local.method = Method::LocalThreshold;
    ImportChoices light = fs;
    light.linear_light = true;
    ImportChoices levels = fs;
    levels.levels = true;
    const Row rows[] = {
        {"line-logo", line_logo(655, 320), ImportChoices{}, lines},
        {"lit-page", lit_page(1310, 640), ImportChoices{}, local},
        {"landscape", landscape(1310, 640), fs, light},
        {"dim-landscape", dim(landscape(1310, 640)), fs, levels},
    };
    constexpr int kScale = 2, kGap = 8;
    const int cell_w = 131 * kScale, cell_h = 64 * kScale;
    QImage sheet(3 * cell_w + 2 * kGap, 4 * cell_h + 3 * kGap, QImage::Format_RGB32);
    sheet.fill(qRgb(255, 255, 255));
    const auto put = [&](int column, int row, const auto& value_at) {
        for (int y = 0; y < cell_h; ++y) {
            for (int x = 0; x < cell_w; ++x) {
                const int g = value_at(x / kScale, y / kScale);
                sheet.setPixel(column * (cell_w + kGap) + x, row * (cell_h + kGap) + y,
                               qRgb(g, g, g));
            }
        }
    };
    int r = 0;
    for (const Row& row : rows) {
        const fs::path file = folder() / (std::string(row.name) + "_sheet.png");
        row.photo.save(QString::fromStdString(file.string()), "PNG");
        const GreyImage& grey = reference(Photo{std::string(row.name) + "_sheet", file}, false);
        put(0, r, [&](int x, int y) { return int(std::lround(255 * grey.at(x, y))); });
        for (int c = 0; c < 2; ++c) {
            const MonoBitmap picture = std::get<MonoBitmap>(
                convert_image_file(file, kPicture, c == 0 ? row.without : row.with));
            put(c + 1, r,
                [&](int x, int y) { return picture.pixel(x, y) == Colour::Black ? 0 : 255; });
        }
        ++r;
    }
    return sheet.save(QString::fromStdString(target), "PNG") ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const std::string side_by_side = "--side-by-side=";
    if (argc == 2 && std::string(argv[1]).rfind(side_by_side, 0) == 0) {
        return write_side_by_side(std::string(argv[1]).substr(side_by_side.size()));
    }
    benchmark::Initialize(&argc, argv);
    register_rows();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
