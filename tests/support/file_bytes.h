#pragma once

#include <gtest/gtest.h>

#include <QFile>
#include <QString>
#include <string>

namespace monopx::testing_support {

// The whole content of the file at `path`; "<missing>" when it cannot be opened.
inline std::string read_all(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        return "<missing>";
    }
    return f.readAll().toStdString();
}

// Makes `bytes` the whole content of the file at `path`; a test failure when it cannot be
// opened.
inline void write_all(const QString& path, const std::string& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

}  // namespace monopx::testing_support
