// Qt's file dialog behind UserDialogs, driven as a user would: the suffix added to a name typed
// without one follows the file type chosen in the dialog.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <memory>

#include "app/user_dialogs.h"

namespace monopx {
namespace {

// Runs the save dialog, chooses the file type `filter` and types `name`, then accepts.
std::optional<QString> save_with(const FileDialogOptions& options, int filter,
                                 const QString& name) {
    QTimer driver;
    driver.setInterval(5);
    QObject::connect(&driver, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            return;
        }
        driver.stop();
        auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
        auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (!types || !edit) {
            ADD_FAILURE() << "the dialog has no file type list or name field";
            dialog->reject();
            return;
        }
        types->setCurrentIndex(filter);
        // What a click on an entry of the list sends.
        emit types->activated(filter);
        emit types->textActivated(types->itemText(filter));
        edit->setText(name);
        QMetaObject::invokeMethod(dialog, "accept");  // as the Save button does
    });
    driver.start();
    return make_qt_user_dialogs()->save_file_name(nullptr, options);
}

TEST(QtUserDialogs, TheSuffixFollowsTheChosenFileType) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    FileDialogOptions options{
        QStringLiteral("Speichern unter"),
        {QStringLiteral("Bitmap Datei (*.bmp *.BMP)"), QStringLiteral("HP 48 GROB, binär (*.grb)")},
        0,
        QStringLiteral("bmp"),
        false,
        {QStringLiteral("bmp"), QStringLiteral("grb")}};
    const QString base = folder.filePath(QStringLiteral("bild"));
    EXPECT_EQ(save_with(options, 1, base), base + QStringLiteral(".grb"));
    EXPECT_EQ(save_with(options, 0, base), base + QStringLiteral(".bmp"));
    // Without suffixes per type the one default serves every type.
    options.filter_suffixes.clear();
    EXPECT_EQ(save_with(options, 1, base), base + QStringLiteral(".bmp"));
}

}  // namespace
}  // namespace monopx
