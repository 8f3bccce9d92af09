#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace monopx {

// The names of an enumeration whose values number 0, 1, 2...: `names[v]` is the name of the
// value v. The names are the ones the settings file and the command line use.
template <typename Enum, std::size_t N>
std::string_view name_of(const std::array<std::string_view, N>& names, Enum value) {
    return names[static_cast<std::size_t>(value)];
}

// The value named `name` exactly; none when no name matches.
template <typename Enum, std::size_t N>
std::optional<Enum> value_named(const std::array<std::string_view, N>& names,
                                std::string_view name) {
    for (std::size_t i = 0; i < N; ++i) {
        if (names[i] == name) {
            return static_cast<Enum>(i);
        }
    }
    return std::nullopt;
}

}  // namespace monopx
