// Opening each kind of file and saving afterwards, through the real file dialogs: a file is
// written only under a name that holds the canvas's picture, and a name that cannot be
// written never becomes the current file. The Open dialogs change nothing on the disk.

#include <gtest/gtest.h>
#include <unistd.h>

#include <QAbstractItemView>
#include <QDir>
#include <QFile>
#include <QFileSystemModel>
#include <QImage>
#include <QMessageBox>
#include <QPushButton>
#include <QToolButton>

#include "files/bmp_writer.h"
#include "files/grob_binary.h"
#include "files/hpg_writer.h"
#include "journeys/journey_window.h"
#include "journeys/modal_answers.h"
#include "picture/picture.h"
#include "platform/canvas.h"

namespace monopx {
namespace {

using namespace testing_support;

// A picture of the calculator's size with something on it: a black band and a dot.
MonoBitmap sample_picture() {
    MonoBitmap p(Picture::kWidth, Picture::kHeight, Colour::White);
    Canvas(p).fill_rect(Rect{10, 5, 60, 20}, Colour::Black);
    p.set_pixel(100, 50, Colour::Black);
    return p;
}

MonoBitmap enlarged(const MonoBitmap& picture) {
    MonoBitmap view(picture.width() * Picture::kScale, picture.height() * Picture::kScale);
    Canvas(view).stretch_draw(view.bounds(), picture);
    return view;
}

struct Kind {
    const char* file;
    bool image;  // an image waits for its marking; a GROB replaces the picture at once
};

class FileJourney : public JourneyTest {
  protected:
    void write_sample(const char* name) {
        const MonoBitmap picture = sample_picture();
        const QString file = path(name);
        const QString suffix = QFileInfo(file).suffix();
        if (suffix == "hpg") {
            write_all(file, hpg_text(picture));
        } else if (suffix == "gro") {
            write_all(file, grob_text(picture));
        } else if (suffix == "grb") {
            write_all(file, grob_binary_bytes(picture));
        } else if (suffix == "bmp") {
            write_all(file, bmp_bytes(enlarged(picture)));
        } else {
            QImage image(Picture::kWidth, Picture::kHeight, QImage::Format_RGB32);
            for (int y = 0; y < picture.height(); ++y) {
                for (int x = 0; x < picture.width(); ++x) {
                    image.setPixel(
                        x, y, picture.pixel(x, y) == Colour::Black ? 0xff000000u : 0xffffffffu);
                }
            }
            ASSERT_TRUE(image.save(file, nullptr, 100));
        }
    }
    void open(const char* name) {
        ModalAnswers answers;
        answers.file_dialog(type_name(path(name)));
        choose(form_->ui().Open1);
    }
    void save_with_ctrl_s_answered(ModalAnswers::Answer answer) {
        ModalAnswers answers;
        answers.file_dialog(std::move(answer));
        press(Qt::Key_S, Qt::ControlModifier);
    }
    QStringList backups() const {
        return QDir(folder_.path())
            .entryList({QStringLiteral("*.BAK"), QStringLiteral("*.bak")}, QDir::Files);
    }
};

TEST_F(FileJourney, EachKindOpenedThenSavedWritesOnlyWhatTheCanvasHolds) {
    const Kind kinds[] = {{"bild.hpg", false}, {"bild.gro", false}, {"bild.grb", false},
                          {"bild.bmp", true},  {"bild.png", true},  {"bild.jpg", true}};
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.file);
        for (const QString& old : QDir(folder_.path()).entryList({"bild.*", "kopie.*"})) {
            QFile::remove(path(old.toUtf8().constData()));
        }
        write_sample(kind.file);
        const std::string original = read_all(path(kind.file));
        form_->set_current_file_name(QString());
        open(kind.file);
        if (kind.image) {
            // Waiting for its marking: not yet on the canvas, so not yet the current file;
            // Ctrl+S asks for a name (answered with Escape) and writes nothing.
            EXPECT_TRUE(form_->current_file_name().isEmpty());
            save_with_ctrl_s_answered(key(Qt::Key_Escape));
            EXPECT_EQ(read_all(path(kind.file)), original);
            EXPECT_TRUE(backups().isEmpty());
            QTest::mouseClick(form_->ui().bmp_import_client_button, Qt::LeftButton);
        }
        EXPECT_EQ(form_->picture().leer(), sample_picture());
        EXPECT_EQ(form_->current_file_name(), path(kind.file));
        EXPECT_EQ(form_->windowTitle(), path(kind.file));

        const bool bitmap = QString::fromUtf8(kind.file).endsWith(".bmp");
        if (bitmap) {
            // The bitmap holds the canvas's picture now: Save writes it, keeping a backup.
            press(Qt::Key_S, Qt::ControlModifier);
            EXPECT_EQ(read_all(path("bild.BAK")), original);
        } else {
            // No other kind is replaced by a bitmap: Save offers NAME.bmp, accepted with Return.
            save_with_ctrl_s_answered(key(Qt::Key_Return));
            EXPECT_EQ(read_all(path(kind.file)), original);
            EXPECT_TRUE(backups().isEmpty());
        }
        EXPECT_EQ(read_all(path("bild.bmp")), bmp_bytes(form_->picture().Image()));
        EXPECT_EQ(form_->current_file_name(), path("bild.bmp"));

        ModalAnswers answers;
        answers.file_dialog(type_name(QStringLiteral("kopie")));
        choose(form_->ui().Saveas1);
        EXPECT_EQ(read_all(path("kopie.bmp")), bmp_bytes(form_->picture().Image()));
        EXPECT_EQ(form_->current_file_name(), path("kopie.bmp"));
        EXPECT_EQ(form_->windowTitle(), path("kopie.bmp"));
    }
}

TEST_F(FileJourney, ANameThatCannotBeWrittenNeverBecomesTheCurrentFile) {
    draw_stroke({30, 30}, {90, 60});
    {
        ModalAnswers answers;
        answers.file_dialog(type_name(path("erst.bmp")));
        choose(form_->ui().Saveas1);
    }
    ASSERT_EQ(form_->current_file_name(), path("erst.bmp"));
    QStringList refused = {path("kein/ordner/x.bmp")};
    if (geteuid() != 0) {  // root writes through a missing write permission
        write_all(path("geschuetzt.bmp"), "protected");
        QFile::setPermissions(path("geschuetzt.bmp"), QFileDevice::ReadOwner);
        refused << path("geschuetzt.bmp");
    }
    for (const QString& name : refused) {
        SCOPED_TRACE(name.toStdString());
        draw_stroke({100, 100}, {150, 120});
        ModalAnswers answers;
        answers.file_dialog(type_name(name));
        if (QFile::exists(name)) {
            answers.box(button(QMessageBox::Yes));  // the dialog's "replace it?"
        }
        answers.box(key(Qt::Key_Return));  // the error
        choose(form_->ui().Saveas1);
        EXPECT_EQ(answers.seen().size(), QFile::exists(name) ? 3u : 2u);
        EXPECT_EQ(form_->current_file_name(), path("erst.bmp"));
        EXPECT_EQ(form_->windowTitle(), path("erst.bmp"));
        EXPECT_TRUE(form_->session().document().changed());
    }
    // Save goes on writing the file the user chose last, with no dialog.
    QFile::setPermissions(path("geschuetzt.bmp"), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    press(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(read_all(path("erst.bmp")), bmp_bytes(form_->picture().Image()));
    if (geteuid() != 0) {
        EXPECT_EQ(read_all(path("geschuetzt.bmp")), "protected");
    }
}

TEST_F(FileJourney, TheOpenDialogsDeleteRenameAndMakeNothing) {
    ASSERT_TRUE(QDir(folder_.path()).mkdir(QStringLiteral("bleibt")));
    for (QAction* item : {form_->ui().Open1, form_->ui().ImportierenBMP1}) {
        SCOPED_TRACE(item->objectName().toStdString());
        ModalAnswers answers;
        answers.file_dialog([this](QWidget* dialog) {
            auto* view = dialog->findChild<QAbstractItemView*>(QStringLiteral("listView"));
            auto* model = dialog->findChild<QFileSystemModel*>();
            ASSERT_TRUE(view != nullptr && model != nullptr);
            EXPECT_TRUE(model->isReadOnly());
            if (auto* make = dialog->findChild<QToolButton*>(QStringLiteral("newFolderButton"))) {
                EXPECT_FALSE(make->isEnabled() && make->isVisible());
            }
            const QModelIndex folder = model->index(path("bleibt"));
            ASSERT_TRUE(folder.isValid());
            view->setFocus();
            view->setCurrentIndex(folder);
            // Delete in the list: a dialog that deleted would first ask, and that question
            // would be an unexpected box here (answered with Escape).
            QTest::keyClick(view, Qt::Key_Delete);
            QTest::keyClick(view, Qt::Key_F2);
            QTest::keyClick(dialog, Qt::Key_Escape);
        });
        choose(item);
        EXPECT_EQ(answers.seen().size(), 1u);
        EXPECT_TRUE(QDir(path("bleibt")).exists());
    }
}

}  // namespace
}  // namespace monopx

namespace monopx {
namespace {

TEST_F(FileJourney, ImportWithPreviewTakesATypedNameAndEscapeChangesNothing) {
    write_sample("foto.png");
    draw_stroke({30, 30}, {90, 60});
    const MonoBitmap drawn = form_->picture().leer();
    ModalAnswers answers;
    answers.file_dialog(type_name(path("foto.png")))
        .then("monopx::ImportPreviewDialog", key(Qt::Key_Escape));
    choose(form_->ui().ImportierenVorschau1);
    EXPECT_TRUE(answers.all_answered());
    EXPECT_EQ(form_->picture().leer(), drawn);
    EXPECT_TRUE(form_->session().document().changed());
}

}  // namespace
}  // namespace monopx
