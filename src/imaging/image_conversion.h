#pragma once

#include "imaging/area_reduction.h"
#include "imaging/grey_image.h"
#include "imaging/import_choices.h"
#include "platform/mono_bitmap.h"

namespace monopx {

// What a decoder must produce for a source of a given size: the part of the source that is
// used and the size it is reduced to.
struct ReductionPlan {
    SourceArea area;
    PixelSize output;
    Pooling pooling = Pooling::Average;
    bool linear_light = false;  // the grey is made linear light before it is pooled
};

// The plan for converting a source straight to the target (picture pixels): the fitted part
// of the source, reduced to the size of the part of the target it lands on, pooled and in
// the light the choices ask for.
ReductionPlan conversion_plan(PixelSize source, PixelSize target, const ImportChoices& choices);

// The finished black-and-white target: `content` is the source reduced by conversion_plan (so
// it has the size of the layout's content rectangle, in linear light when the choices ask for
// it); automatic levels, the tone and the method are applied to it and it is placed into a
// white target of size `target`.
MonoBitmap finish_conversion(GreyImage content, PixelSize source, PixelSize target,
                             const ImportChoices& choices);

// A small working copy of a large source, for live previews: the whole source reduced so that
// every fit still has at least `detail` working pixels per target pixel (or the source itself
// when that is not smaller), and at most about `max_pixels` pixels.
PixelSize working_copy_size(PixelSize source, PixelSize target, int detail = 4,
                            double max_pixels = 2.0e6);

// The target from a working copy of a source of size `source` (the working copy is the whole
// source at its own, smaller size): the same fit, reduction, tone and method as converting the
// source itself. This is what the preview shows and what it hands back.
MonoBitmap convert_working_copy(const GreyImage& working, PixelSize source, PixelSize target,
                                const ImportChoices& choices);

// The tone finish_conversion uses on `content` (the choices' own, or with automatic levels).
Tone tone_for(const GreyImage& content, const ImportChoices& choices);

}  // namespace monopx
