// Feeds arbitrary bytes to the image import: the image reader, the black-and-white conversion,
// and the stretch over the drawing area must take any file without crashing.
#include "files/qt/image_import.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QImageReader>
#include <cstddef>
#include <cstdint>
#include <variant>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static QCoreApplication app(*argc, *argv);
    // Keep a declared giant image from taking the fuzzer's memory budget (megabytes).
    QImageReader::setAllocationLimit(64);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    auto loaded = monopx::load_image_data(bytes);
    if (auto* image = std::get_if<QImage>(&loaded)) {
        const monopx::MonoBitmap plain = monopx::picture_from_image(*image);
        if (plain.width() != 131 || plain.height() != 64) {
            __builtin_trap();
        }
    }
    return 0;
}
