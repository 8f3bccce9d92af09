// The gallery panel's handlers. GalleryPanel keeps the slots and the scroll range in step
// with the gallery file; these handlers route the drags and clicks and show its state in the
// thumbnails, labels and scroll bar. Another window or process may change the gallery file
// at any time: before a drop acts, the panel is read afresh and shown, so that a delete
// never removes a picture the user did not see in the slot dragged.

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QToolButton>
#include <algorithm>
#include <array>

#include "app/canvas_widget.h"
#include "app/form1.h"
#include "app/hint_style.h"
#include "app/language/file_messages.h"
#include "app/language/ui_text.h"
#include "app/user_dialogs.h"
#include "gallery/gallery_store.h"
#include "gallery/qt/gallery_drag.h"
#include "platform/canvas.h"
#include "platform/qt/busy_cursor.h"
#include "platform/qt/qt_image.h"

namespace monopx {

namespace {

constexpr const char* kSlotProperty = "gallery_slot";
constexpr const char* kKeptHintProperty = "gallery_kept_hint";

std::array<QLabel*, GalleryPanel::kSlots> thumbnails(const TForm1& form) {
    return {form.ui().Image1, form.ui().Image2, form.ui().Image3, form.ui().Image4};
}

}  // namespace

void TForm1::connect_gallery() {
    gallery_ = std::make_unique<GalleryPanel>([file = paths_.gallery_path](GalleryAction action,
                                                                           std::int16_t& number,
                                                                           MonoBitmap& bitmap) {
        return gallery_store(action, file, number, bitmap);
    });
    auto* starter = new ThumbnailDragStarter(this);
    auto* relay = new DropRelay(
        [this](QObject* target, QObject* source) {
            if (target == ui_.papierkorp) {
                return papierkorpDragOver(source);
            }
            if (target == ui_.Image || target == ui_.PaintBox1) {
                return PaintBox1DragOver(source);
            }
            return Gallerie_ImageDragOver(source);
        },
        [this](QObject* target, QObject* source, QPoint at) {
            if (target == ui_.papierkorp) {
                papierkorpDragDrop(source);
            } else {
                PaintBox1DragDrop(source, Point{at.x(), at.y()});
            }
        },
        this);
    for (int k = 0; k < GalleryPanel::kSlots; ++k) {
        QLabel* thumbnail = thumbnails(*this)[static_cast<std::size_t>(k)];
        thumbnail->setProperty(kSlotProperty, k);
        starter->watch(thumbnail);
        relay->watch(thumbnail);
    }
    for (QWidget* target : {static_cast<QWidget*>(ui_.Image), static_cast<QWidget*>(ui_.PaintBox1),
                            static_cast<QWidget*>(ui_.papierkorp)}) {
        relay->watch(target);
    }
    connect(starter, &ThumbnailDragStarter::released, this, [this](QWidget* thumbnail) {
        if (thumbnail == ui_.Image1) {
            Image1MouseUp();
        }
    });
    connect(ui_.ScrollBar1, &QScrollBar::valueChanged, this, [this] { ScrollBar1Change(); });
    connect(ui_.ingallerybutton, &QPushButton::clicked, this, [this] { ingallerybuttonClick(); });
    show_gallery();
}

int TForm1::gallery_slot_of(const QObject* source) const {
    for (int k = 0; k < GalleryPanel::kSlots; ++k) {
        if (source != nullptr && source == thumbnails(*this)[static_cast<std::size_t>(k)]) {
            return k;
        }
    }
    return -1;
}

void TForm1::show_gallery() {
    QLabel* labels[] = {ui_.Label1, ui_.Label2, ui_.Label3, ui_.Label4};
    for (int k = 0; k < GalleryPanel::kSlots; ++k) {
        const GallerySlot& slot = gallery_->gallery_slots[static_cast<std::size_t>(k)];
        labels[k]->setText(gallery_label(slot.number));
        QLabel* thumbnail = thumbnails(*this)[static_cast<std::size_t>(k)];
        if (slot.picture) {
            thumbnail->setPixmap(QPixmap::fromImage(to_qimage(*slot.picture)));
            // A side that fits to less than half a pixel keeps one, so that the picture
            // stays visible and can still be pressed to start its drag.
            thumbnail->resize(std::max(slot.shown.width, 1), std::max(slot.shown.height, 1));
        } else {
            thumbnail->clear();
            thumbnail->resize(kThumbnailBox, kThumbnailBox);
        }
    }
    const QSignalBlocker quiet(ui_.ScrollBar1);
    ui_.ScrollBar1->setEnabled(gallery_->scroll.enabled);
    ui_.ScrollBar1->setMaximum(gallery_->scroll.maximum);
    ui_.ScrollBar1->setValue(gallery_->scroll.position);
}

void TForm1::show_gallery_message(const std::optional<GalleryOutcome>& message) {
    if (!message) {
        return;
    }
    const QString text = gallery_message_text(*message, language_);
    if (message->status == GalleryOutcome::Status::Failed) {
        dialogs_.show_error(this, text);
    } else {
        dialogs_.inform(this, windowTitle(), text);
    }
}

void TForm1::gallery_start_up_load() {
    const std::optional<GalleryOutcome> message = gallery_->start_up_load();
    show_gallery();
    const QString text = message ? gallery_message_text(*message, language_) : QString();
    // The message box takes the activation away and gives it back when it closes: the same
    // message is not shown again then.
    if (text != last_activation_message_) {
        last_activation_message_ = text;
        show_gallery_message(message);
    }
}

void TForm1::ScrollBar1Change() {
    std::optional<GalleryOutcome> message;
    {
        const BusyCursor busy;
        gallery_->scroll.position = ui_.ScrollBar1->value();
        message = gallery_->refresh();
        show_gallery();
    }
    show_gallery_message(message);
}

void TForm1::ingallerybuttonClick() {
    const std::optional<Rect> area = marked_area();
    if (!area) {
        warn(ui_text(text_slots_.msg_mark_first));
        return;
    }
    std::optional<GalleryOutcome> message;
    {
        const BusyCursor busy;
        const Rect r = area->normalised();
        message = gallery_->add(session_.take_for_gallery(r));
        show_gallery();
    }
    show_gallery_message(message);
}

bool TForm1::PaintBox1DragOver(QObject* source) const {
    return gallery_slot_of(source) >= 0;
}

void TForm1::PaintBox1DragDrop(QObject* source, Point at) {
    const int slot = gallery_slot_of(source);
    // An empty slot has no picture to insert: its drop does nothing.
    if (slot < 0 || !gallery_->gallery_slots[static_cast<std::size_t>(slot)].picture) {
        return;
    }
    // The picture the user saw and dragged is inserted, whatever the file holds now.
    const MonoBitmap dropped = *gallery_->gallery_slots[static_cast<std::size_t>(slot)].picture;
    std::optional<GalleryOutcome> message;
    {
        const BusyCursor busy;
        message = gallery_->reload();
        show_gallery();
    }
    show_gallery_message(message);
    abandon_stroke();
    session_.drop_gallery_picture(dropped, at);
    show_session();
    refresh_canvas();
}

bool TForm1::papierkorpDragOver(QObject* source) const {
    return gallery_slot_of(source) >= 0;
}

void TForm1::papierkorpDragDrop(QObject* source) {
    const int slot = gallery_slot_of(source);
    if (slot < 0) {
        return;
    }
    std::optional<GalleryOutcome> message;
    {
        const BusyCursor busy;
        message = gallery_->remove_as_seen(slot);
        show_gallery();
    }
    show_gallery_message(message);
}

bool TForm1::Gallerie_ImageDragOver(QObject*) {
    for (QLabel* thumbnail : thumbnails(*this)) {
        if (!thumbnail->toolTip().isEmpty()) {
            thumbnail->setProperty(kKeptHintProperty, thumbnail->toolTip());
            thumbnail->setToolTip(QString());
        }
    }
    return false;
}

void TForm1::Image1MouseUp() {
    if (!ui_.hint_switch->hints_shown()) {
        return;
    }
    for (QLabel* thumbnail : thumbnails(*this)) {
        const QVariant kept = thumbnail->property(kKeptHintProperty);
        if (kept.isValid() && thumbnail->toolTip().isEmpty()) {
            thumbnail->setToolTip(kept.toString());
        }
    }
}

}  // namespace monopx
