#pragma once

namespace monopx {

// The language of every caption, hint and message. Stored as one byte: 1 German, 0 English
// (English is also the value before anything has chosen one).
enum class Language : unsigned char { English = 0, German = 1 };

}  // namespace monopx
