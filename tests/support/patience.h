#pragma once

namespace monopx::testing_support {

// How long a test waits for something the event loop brings (a window on the screen, a
// message after the first showing, a repaint), in milliseconds. Generous: under the
// sanitizers and beside other builds an event may take long, and a wait that ends early
// fails a test that is right. A wait ends as soon as its condition holds.
inline constexpr int kPatience = 10000;

}  // namespace monopx::testing_support
