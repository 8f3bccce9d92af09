#pragma once

#include <functional>

namespace monopx {

// Told the progress of a long file operation in percent (0..100). The value only grows; a
// caller showing it repaints when it changes. An empty function is allowed.
using Progress = std::function<void(int percent)>;

}  // namespace monopx
