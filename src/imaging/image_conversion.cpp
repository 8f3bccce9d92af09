/*
 * Turns a fitted part of a grey source into the finished black-and-white target, in two halves
 * joined by one layout. conversion_plan says what to cut out and how small to reduce it; once that
 * reduction is done, finish_conversion applies levels, tone and method and places the result in
 * the target. convert_working_copy runs both halves on a smaller copy whose size comes from
 * working_copy_size. Both halves call fit_layout with the same source size, target and choices,
 * which is what keeps the reduced content and its rectangle the same size.
 */
#include "imaging/image_conversion.h"

#include <algorithm>
#include <cmath>

namespace monopx {

ReductionPlan conversion_plan(PixelSize source, PixelSize target, const ImportChoices& choices) {
    // For a 200 x 100 source and a centred 100 x 100 target, Contain keeps the whole source and
    // reduces it to 100 x 50, while Cover takes the 100 x 100 area starting at x = 50 and fills
    // the target.
    const FitLayout layout = fit_layout(source, target, choices.fit, choices.position);
    return ReductionPlan{layout.source, PixelSize{layout.content.width(), layout.content.height()},
                         choices.keep_lines ? Pooling::Darkest : Pooling::Average,
                         choices.linear_light};
}

Tone tone_for(const GreyImage& content, const ImportChoices& choices) {
    if (!choices.levels) {
        return choices.tone;
    }
    if (!choices.linear_light) {
        return automatic_levels(content, choices.tone);
    }
    // Levels are measured on grey as seen, so linear content is encoded in a copy; the caller's
    // content stays linear.
    GreyImage seen = content;
    to_encoded_grey(seen);
    return automatic_levels(seen, choices.tone);
}

MonoBitmap finish_conversion(GreyImage content, PixelSize source, PixelSize target,
                             const ImportChoices& choices) {
    const FitLayout layout = fit_layout(source, target, choices.fit, choices.position);
    // Must come before content is encoded below: tone_for does its own encoding in linear light,
    // and would otherwise encode twice.
    const Tone tone = tone_for(content, choices);
    // Tone and the thresholds work on the grey as seen; the dithers in linear light get the
    // light itself.
    if (choices.linear_light) {
        to_encoded_grey(content);
    }
    apply_tone(content, tone);
    if (choices.linear_light &&
        (diffuses_error(choices.method) || choices.method == Method::Bayer4 ||
         choices.method == Method::Bayer8)) {
        to_linear_light(content);
    }
    const MonoBitmap inner = to_black_and_white(content, choices.method, choices.threshold);
    // The margins of Contain stay white whatever the tone: they are not part of the image.
    MonoBitmap out(target.width, target.height);
    for (int y = 0; y < inner.height(); ++y) {
        for (int x = 0; x < inner.width(); ++x) {
            out.set_pixel_clipped(layout.content.left + x, layout.content.top + y,
                                  inner.pixel(x, y));
        }
    }
    return out;
}

PixelSize working_copy_size(PixelSize source, PixelSize target, int detail, double max_pixels) {
    const double scale_x = static_cast<double>(target.width) / source.width;
    const double scale_y = static_cast<double>(target.height) / source.height;
    const double area = static_cast<double>(source.width) * source.height;
    // The larger scale belongs to the axis with the fewest source pixels per target pixel, so it
    // sets the detail for both. A 1024 x 1024 source for a 128 x 64 target gives 4 * 1/8 = 0.5,
    // hence 512 x 512. The pixel limit can push the scale below the wanted detail.
    const double scale =
        std::min({1.0, detail * std::max(scale_x, scale_y), std::sqrt(max_pixels / area)});
    if (scale >= 1.0) {
        return source;
    }
    return PixelSize{std::max(1, static_cast<int>(std::ceil(source.width * scale))),
                     std::max(1, static_cast<int>(std::ceil(source.height * scale)))};
}

MonoBitmap convert_working_copy(const GreyImage& working, PixelSize source, PixelSize target,
                                const ImportChoices& choices) {
    const ReductionPlan plan = conversion_plan(source, target, choices);
    // The plan's area in working-copy pixels.
    const double fx = static_cast<double>(working.width) / source.width;
    const double fy = static_cast<double>(working.height) / source.height;
    const SourceArea area{plan.area.left * fx, plan.area.top * fy, plan.area.width * fx,
                          plan.area.height * fy};
    AreaReducer reducer(PixelSize{working.width, working.height}, area, plan.output, plan.pooling);
    GreyImage light;
    if (plan.linear_light) {
        // Copied because the caller keeps the working copy in encoded grey for later conversions.
        light = working;
        to_linear_light(light);
    }
    const GreyImage& fed = plan.linear_light ? light : working;
    for (int y = 0; y < working.height; ++y) {
        if (reducer.uses_row(y)) {
            reducer.add_row(y, fed.values.data() + static_cast<std::size_t>(y) * working.width,
                            working.width);
        }
    }
    // The original source size goes in here, not the working copy's, so that the layout matches
    // the one behind plan.output.
    return finish_conversion(reducer.result(), source, target, choices);
}

}  // namespace monopx
