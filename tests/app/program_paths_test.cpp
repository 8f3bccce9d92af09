#include "app/program_paths.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace monopx {
namespace {

TEST(ProgramPaths, GalleryAndSettingsLiveBesideAWritableProgram) {
    QTemporaryDir folder;
    const std::filesystem::path dir = folder.path().toStdString();
    const ProgramPaths paths = find_program_paths(dir);
    EXPECT_EQ(paths.program_dir, dir / "");
    EXPECT_EQ(paths.gallery_path, dir / "HP_GAL.BMP");
    // The folder ends in a separator, so file names are simply appended.
    EXPECT_FALSE(paths.program_dir.has_filename());
}

TEST(ProgramPaths, AnInstalledProgramKeepsItsFilesInTheUsersDataFolder) {
    QTemporaryDir data_home;
    const QByteArray saved = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", data_home.path().toLocal8Bit());
    const ProgramPaths paths = find_program_paths("/nonexistent/monopx/bin");
    qputenv("XDG_DATA_HOME", saved);
    EXPECT_EQ(paths.program_dir, std::filesystem::path(data_home.path().toStdString()) / "monopx" / "");
    EXPECT_TRUE(std::filesystem::is_directory(paths.program_dir));
    EXPECT_EQ(paths.gallery_path.filename(), "HP_GAL.BMP");
}

}  // namespace
}  // namespace monopx
