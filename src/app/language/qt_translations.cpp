#include "app/language/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace monopx {

namespace {

// The catalogues of the Qt modules the window uses: qtbase holds the widgets, the standard
// dialogs and the print dialogs.
constexpr const char* kCatalogues[] = {"qtbase"};

}  // namespace

QtTranslations::QtTranslations(QString folder) : folder_(std::move(folder)) {}

QtTranslations::~QtTranslations() = default;

namespace {

QtTranslations* application_translations = nullptr;

void drop_application_translations() {
    delete application_translations;
    application_translations = nullptr;
}

}  // namespace

QtTranslations& QtTranslations::for_application() {
    if (application_translations == nullptr) {
        application_translations =
            new QtTranslations(QLibraryInfo::path(QLibraryInfo::TranslationsPath));
        // Gone with the application, while it can still take its catalogues back.
        qAddPostRoutine(drop_application_translations);
    }
    return *application_translations;
}

bool QtTranslations::use(Language language) {
    remove_installed();
    if (language == Language::English) {
        return true;
    }
    const QLocale locale(QLocale::German, QLocale::Germany);
    bool complete = true;
    for (const char* catalogue : kCatalogues) {
        auto translator = std::make_unique<QTranslator>();
        if (!translator->load(locale, QString::fromLatin1(catalogue), QStringLiteral("_"),
                              folder_)) {
            complete = false;
            continue;
        }
        QCoreApplication::installTranslator(translator.get());
        installed_.push_back(std::move(translator));
    }
    return complete;
}

void QtTranslations::remove_installed() {
    // A translator takes itself off the application when it is deleted.
    installed_.clear();
}

}  // namespace monopx
