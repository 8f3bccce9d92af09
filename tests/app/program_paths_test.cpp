#include "app/program_paths.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <fstream>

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
    EXPECT_EQ(paths.program_dir,
              std::filesystem::path(data_home.path().toStdString()) / "monopx" / "");
    EXPECT_TRUE(std::filesystem::is_directory(paths.program_dir));
    EXPECT_EQ(paths.gallery_path.filename(), "HP_GAL.BMP");
}

// `cmake --install` into a prefix the user may write (~/.local, a DESTDIR, or any prefix when
// run as root): the copy is still an installed one, shared by every user of that prefix, and
// keeps nothing beside the program file.
TEST(ProgramPaths, AnInstalledProgramInAWritablePrefixStillUsesTheDataFolder) {
    QTemporaryDir prefix;
    QTemporaryDir data_home;
    const std::filesystem::path root = prefix.path().toStdString();
    std::filesystem::create_directories(root / "bin");
    std::filesystem::create_directories(root / "share" / "applications");
    std::ofstream(root / "share" / "applications" / "monopx.desktop") << "[Desktop Entry]\n";
    const QByteArray saved = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", data_home.path().toLocal8Bit());
    const ProgramPaths installed = find_program_paths(root / "bin");
    // Without the installed menu entry beside it, the same folder is a copy of its own.
    std::filesystem::remove(root / "share" / "applications" / "monopx.desktop");
    const ProgramPaths portable = find_program_paths(root / "bin");
    qputenv("XDG_DATA_HOME", saved);
    EXPECT_EQ(installed.program_dir,
              std::filesystem::path(data_home.path().toStdString()) / "monopx" / "");
    EXPECT_EQ(portable.program_dir, root / "bin" / "");
}

}  // namespace
}  // namespace monopx
