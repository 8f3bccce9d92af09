#pragma once

#include <QString>
#include <string_view>

namespace monopx {

// A text of the language table as a widget shows it: decoded from UTF-8, each carriage
// return (the table's line break) turned into the line feed that Qt breaks lines at.
QString ui_text(std::string_view text);

}  // namespace monopx
