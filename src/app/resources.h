#pragma once

namespace monopx {

// Registers the pictures and help pages compiled into the program. They live in a static
// library, whose resource initialisers the linker would drop unless something calls them.
// Safe to call more than once.
void init_resources();

}  // namespace monopx
