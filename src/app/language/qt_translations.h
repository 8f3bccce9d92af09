#pragma once

#include <QString>
#include <memory>
#include <vector>

#include "app/language/language.h"

class QTranslator;

namespace monopx {

// Qt's own texts in the window's language: the standard buttons of message boxes ("Ja",
// "Nein", "Abbrechen"), the file, font and print dialogs. They come from Qt's translation
// catalogues in Qt's translations folder; English is Qt's own language and needs none.
//
// Use: one object for the application (`for_application()`); the window's language switch
// calls `use()` with the new language. Widgets built afterwards speak it; Qt's dialogs are
// built at each opening, so they always do.
class QtTranslations {
  public:
    // Catalogues are looked up in `folder`.
    explicit QtTranslations(QString folder);
    ~QtTranslations();
    QtTranslations(const QtTranslations&) = delete;
    QtTranslations& operator=(const QtTranslations&) = delete;

    // The object of the running application, reading Qt's translations folder
    // (QLibraryInfo::TranslationsPath).
    static QtTranslations& for_application();

    // Replaces the installed catalogues by those of `language`. False when a catalogue the
    // language needs is missing (Qt's texts then stay English); nothing is installed twice.
    bool use(Language language);

  private:
    void remove_installed();

    QString folder_;
    std::vector<std::unique_ptr<QTranslator>> installed_;
};

}  // namespace monopx
