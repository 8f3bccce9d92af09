/*
 * Converts parities to and from their words, puts a parity bit on a byte, and tests which parities
 * a run of raw bytes could have. The test reuses with_parity, so generating and recognising a
 * parity follow the same rule.
 */
#include "transfer/parity.h"

#include <bit>

namespace monopx {

std::string_view parity_word(Parity parity) {
    switch (parity) {
        case Parity::None:
            return "none";
        case Parity::Odd:
            return "odd";
        case Parity::Even:
            return "even";
        case Parity::Mark:
            return "mark";
        case Parity::Space:
            return "space";
    }
    return "none";
}

std::optional<Parity> parity_of_word(std::string_view word) {
    for (Parity parity : kParities) {
        if (parity_word(parity) == word) {
            return parity;
        }
    }
    return std::nullopt;
}

unsigned char with_parity(unsigned char byte, Parity parity) {
    const auto low = static_cast<unsigned char>(byte & 0x7F);
    // The count leaves bit 8 out, so a parity bit already there has no influence: 0x41 has two
    // ones and becomes 0xC1 for Odd but stays 0x41 for Even.
    const bool odd_low = std::popcount(low) % 2 == 1;
    switch (parity) {
        case Parity::None:
            return byte;
        case Parity::Odd:
            return odd_low ? low : static_cast<unsigned char>(low | 0x80);
        case Parity::Even:
            return odd_low ? static_cast<unsigned char>(low | 0x80) : low;
        case Parity::Mark:
            return static_cast<unsigned char>(low | 0x80);
        case Parity::Space:
            return low;
    }
    return byte;
}

unsigned consistent_parities(std::string_view raw) {
    unsigned left = parity_bit(Parity::Odd) | parity_bit(Parity::Even) | parity_bit(Parity::Mark) |
                    parity_bit(Parity::Space);
    for (char c : raw) {
        const auto byte = static_cast<unsigned char>(c);
        for (Parity parity : {Parity::Odd, Parity::Even, Parity::Mark, Parity::Space}) {
            // A parity stays only while every byte equals its own regenerated form: 0x41 leaves
            // Even and Space, and a following 0xC1 removes both, giving 0. An empty run keeps all
            // four.
            if (with_parity(byte, parity) != byte) {
                left &= ~parity_bit(parity);
            }
        }
    }
    return left;
}

}  // namespace monopx
