#pragma once

#include <QString>
#include <array>

namespace monopx {

// Every text of the import preview dialog, in one language. The window hands the dialog the
// texts of its language; import_preview_texts gives the program's German and English ones.
struct ImportPreviewTexts {
    QString title;
    QString method;
    std::array<QString, 6> methods;  // in the order of Method
    QString threshold;
    QString fit;
    std::array<QString, 3> fits;  // in the order of Fit
    QString horizontal;
    QString vertical;
    QString brightness;
    QString contrast;
    QString gamma;
    QString invert;
    QString levels;
    QString keep_lines;
    QString linear_light;
    QString reset;
    QString ok;
    QString cancel;
};

ImportPreviewTexts import_preview_texts(bool english);

}  // namespace monopx
