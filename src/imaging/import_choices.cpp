#include "imaging/import_choices.h"

#include <array>

namespace monopx {

namespace {
constexpr std::array<std::string_view, 3> kFitNames = {"stretch", "contain", "cover"};
}  // namespace

std::string_view fit_name(Fit fit) {
    return kFitNames[static_cast<std::size_t>(fit)];
}

std::optional<Fit> fit_from_name(std::string_view name) {
    for (std::size_t i = 0; i < kFitNames.size(); ++i) {
        if (kFitNames[i] == name) {
            return static_cast<Fit>(i);
        }
    }
    return std::nullopt;
}

}  // namespace monopx
