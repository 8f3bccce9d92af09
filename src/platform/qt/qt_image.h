#pragma once

#include <QImage>

#include "platform/mono_bitmap.h"

namespace monopx {

// A one-bit QImage (Format_Mono, colour table black, white) with the bitmap's pixels.
QImage to_qimage(const MonoBitmap& bitmap);

// Black and white from any image: a pixel is black when its luminance is below 50 %; a pixel
// whose alpha is below 50 % counts as white. This is the one conversion the program uses for
// every image that comes from outside (files, the clipboard).
MonoBitmap to_mono(const QImage& image);

}  // namespace monopx
