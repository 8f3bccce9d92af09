#pragma once

#include <string>

#include "picture/picture.h"
#include "picture/undo_ring.h"
#include "platform/mono_bitmap.h"

namespace monopx {

// What a file holds and what is done to it: the picture (view and real size), its undo ring,
// the name of the file it belongs to and whether it changed since it was opened or saved.
// The session owns the one Document and is its only writer; everything else reads it
// through const access.
class Document {
  public:
    Document();
    // The undo ring and the session's tools keep references to the picture.
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;

    const Picture& picture() const { return picture_; }
    const UndoRing& undo_ring() const { return undo_; }
    // The file the file commands work on (UTF-8); empty for none.
    const std::string& file_name() const { return file_name_; }
    // The picture differs from the one in its file (or from the new empty picture).
    bool changed() const { return changed_; }

    // For the session's tools and operations alone.
    Picture& picture() { return picture_; }
    UndoRing& undo_ring() { return undo_; }
    void set_file_name(std::string name) { file_name_ = std::move(name); }
    void mark_changed() { changed_ = true; }
    // A view that differs from the one seen last is a completed change: changed() becomes
    // true. True when the view differed.
    bool note_changes();
    // The picture as it stands is the one in a file (opened or saved) or the new empty one.
    void clear_changed();
    // The real-size picture `leer` (131 x 64) replaces the picture, view included.
    void replace(MonoBitmap leer);

  private:
    friend struct SessionTestAccess;  // tests' fixtures (tests/support)

    Picture picture_;
    UndoRing undo_;
    std::string file_name_;
    bool changed_ = false;
    // The view as note_changes() saw it last.
    MonoBitmap settled_view_;
};

}  // namespace monopx
