/*
 * Drives the main form through drawing a line, switching on marking, one undo and one redo, and
 * expects the picture to equal the copy taken right after the line. The undo cursor is printed at
 * each stage, so a failed comparison can be traced to the step that moved it.
 */
#include <gtest/gtest.h>
#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QToolButton>
#include <QAction>
#include "app/form1.h"
namespace monopx {
TEST(ScratchAudit, RedoWithMarking) {
    QTemporaryDir folder;
    QFile settings(folder.filePath("MONOPX.ini"));
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
    settings.write("[GRUNDEINSTELLUNGEN]\r\nSprache=DEUTSCH\r\nHinweise=EIN\r\n");
    settings.close();
    TForm1 form(program_paths_in(folder.path().toStdString()));
    form.show();
    QApplication::setActiveWindow(&form);
    QApplication::processEvents();
    const ShiftState held{.left = true};
    form.zeichnenButtonClick(form.LineButton);
    form.FormMouseDown(MouseButton::Left, held, {20, 150});
    form.FormMouseMove(held, {380, 150});
    form.FormMouseUp(MouseButton::Left, held, {380, 150});
    const MonoBitmap with_line = form.picture().leer();
    std::printf("cursor after line %d\n", form.undo().undo_cursor());
    form.markierenbutton->setChecked(true);
    form.markierenbuttonClick();
    std::printf("cursor after marking %d focus %s\n", form.undo().undo_cursor(),
                QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString().c_str() : "none");
    // Sends ShortcutOverride before KeyPress and KeyRelease, the order in which Qt delivers a real
    // key, so widgets that react to any of the three take part. The target is looked up again for
    // each key because marking may have moved the focus; with no focused widget the form gets the
    // events.
    auto key = [&](Qt::Key k, Qt::KeyboardModifiers m) {
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : &form;
        QKeyEvent so(QEvent::ShortcutOverride, k, m);
        QApplication::sendEvent(target, &so);
        QKeyEvent press(QEvent::KeyPress, k, m);
        QApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, k, m);
        QApplication::sendEvent(target, &release);
    };
    key(Qt::Key_Alt, Qt::AltModifier);
    form.Rueckgaengigplus->trigger();
    std::printf("cursor after undo %d\n", form.undo().undo_cursor());
    key(Qt::Key_Shift, Qt::ShiftModifier);
    form.Rueckgaengigminus->trigger();
    std::printf("cursor after redo %d\n", form.undo().undo_cursor());
    EXPECT_EQ(form.picture().leer(), with_line);
}
}
