/*
 * Translates between Fit values and their text names through one table.
 */
#include "imaging/import_choices.h"

#include <array>

#include "imaging/value_names.h"

namespace monopx {

namespace {
// Must keep the order of Fit's enumerators.
constexpr std::array<std::string_view, 3> kFitNames = {"stretch", "contain", "cover"};
}  // namespace

std::string_view fit_name(Fit fit) {
    return name_of(kFitNames, fit);
}

std::optional<Fit> fit_from_name(std::string_view name) {
    return value_named<Fit>(kFitNames, name);
}

}  // namespace monopx
