#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace monopx {

// The character parity of a serial line, as the calculator's IOPAR sets it (0 none, 1 odd,
// 2 even, 3 mark, 4 space). With parity a character is 7 data bits and the parity bit in bit 8.
enum class Parity { None, Odd, Even, Mark, Space };

inline constexpr Parity kParities[] = {Parity::None, Parity::Odd, Parity::Even, Parity::Mark,
                                       Parity::Space};

// The word of the command line and the settings file: "none", "odd", "even", "mark", "space".
std::string_view parity_word(Parity parity);
// The parity a word names; none for anything else.
std::optional<Parity> parity_of_word(std::string_view word);

// `byte`'s low 7 bits with the parity bit of `parity` in bit 8; with None the byte unchanged.
unsigned char with_parity(unsigned char byte, Parity parity);

// Which parities a run of characters as they came from the line is consistent with, one bit a
// parity (parity_bit): every character odd in its eight bits for Odd, even for Even, bit 8 set
// for Mark, clear for Space. None is left out: it is consistent with everything.
unsigned consistent_parities(std::string_view raw);
constexpr unsigned parity_bit(Parity parity) {
    return 1u << static_cast<unsigned>(parity);
}

}  // namespace monopx
