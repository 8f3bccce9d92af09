/*
 * Connects the image reader to a ReducingSink, which receives the rows and holds the reduced grey,
 * and passes on either that result or the reader's error. convert_image_file adds the conversion's
 * two halves around it: conversion_plan before the pixels are reduced, finish_conversion after.
 */
#include "imaging/image_reduction.h"

#include <optional>

namespace monopx {

namespace {

// The sink comes by reference and is asked for its result only in the body, after the read in the
// caller's argument has filled it. With an error, whatever the sink received is dropped.
std::variant<ReducedImage, FileError> reduced_or_error(std::optional<FileError> error,
                                                       const ReducingSink& sink) {
    if (error) {
        return std::move(*error);
    }
    return sink.result();
}

}  // namespace

std::variant<ReducedImage, FileError> reduce_image_bytes(std::string_view bytes,
                                                         const std::string& name,
                                                         const PlanForSource& plan,
                                                         Fidelity fidelity,
                                                         const OtherImageReader& other) {
    ReducingSink sink(plan, fidelity);
    return reduced_or_error(read_image_rows(bytes, name, sink, other), sink);
}

std::variant<ReducedImage, FileError> reduce_image_file(const std::filesystem::path& path,
                                                        const PlanForSource& plan,
                                                        Fidelity fidelity,
                                                        const OtherImageReader& other) {
    ReducingSink sink(plan, fidelity);
    return reduced_or_error(read_image_rows(path, sink, other), sink);
}

std::variant<MonoBitmap, FileError> convert_image_file(const std::filesystem::path& path,
                                                       PixelSize target,
                                                       const ImportChoices& choices,
                                                       const OtherImageReader& other) {
    // The plan is a callback because the source size is not known until the file is being read.
    auto reduced = reduce_image_file(
        path, [&](PixelSize source) { return conversion_plan(source, target, choices); },
        Fidelity::Exact, other);
    if (auto* error = std::get_if<FileError>(&reduced)) {
        return std::move(*error);
    }
    auto& image = std::get<ReducedImage>(reduced);
    // The size reported with the reduced grey is used again, so that the layout equals the one the
    // plan was made from.
    return finish_conversion(std::move(image.grey), image.source, target, choices);
}

}  // namespace monopx
