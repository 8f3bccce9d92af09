#pragma once

#include <QFile>
#include <QTemporaryDir>

namespace monopx::testing_support {

// Writes a settings file that already names German into a temporary program folder, so that a
// main window started there shows no first-run dialog. False when the folder or the file cannot
// be made.
inline bool write_german_settings(const QTemporaryDir& folder) {
    if (!folder.isValid()) {
        return false;
    }
    QFile settings(folder.filePath(QStringLiteral("MONOPX.ini")));
    if (!settings.open(QIODevice::WriteOnly)) {
        return false;
    }
    const QByteArray text = "[GRUNDEINSTELLUNGEN]\r\nSprache=DEUTSCH\r\nHinweise=EIN\r\n";
    const bool written = settings.write(text) == text.size();
    settings.close();
    return written && settings.error() == QFileDevice::NoError;
}

}  // namespace monopx::testing_support
