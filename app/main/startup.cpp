#include "main/startup.h"

#include "core/theme/app_fonts.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QStyleFactory>
#include <QTranslator>

namespace {

void installQtFrenchTexts() {
    // The standard dialogs' own buttons and texts, in French like the rest.
    auto* translator = new QTranslator(qApp);
    if (translator->load(QLocale(QLocale::French, QLocale::France), QStringLiteral("qtbase"),
                         QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(translator);
    } else {
        delete translator;
    }
}

}  // namespace

Result<void> Startup::prepareProcess() {
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    // Fonts come from the bundled assets only; nothing is looked up elsewhere.
    AppFonts::load();
    // Dates and numbers formatted without an explicit locale are French; Qt carries the date data.
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    installQtFrenchTexts();
    return ok();
}
