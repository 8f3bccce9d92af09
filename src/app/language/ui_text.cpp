/*
 * Converts table texts for display: "a\rb" becomes "a\nb", the same length.
 */
#include "app/language/ui_text.h"

namespace monopx {

QString ui_text(std::string_view text) {
    QString result = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    result.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return result;
}

}  // namespace monopx
