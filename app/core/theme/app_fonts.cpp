/*
 * Registers the font files embedded in the resources and makes kFamily at 14 pixels the
 * application font; a QGuiApplication must exist before load is called.
 */
#include "core/theme/app_fonts.h"

#include <QDirIterator>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>

// Outside any namespace, as Q_INIT_RESOURCE requires.
static void initFontResources() {
    Q_INIT_RESOURCE(korvane_fonts);
}

int AppFonts::load() {
    initFontResources();
    int registered = 0;
    QDirIterator it(QStringLiteral(":/fonts"), {QStringLiteral("*.otf"), QStringLiteral("*.ttf")});
    while (it.hasNext()) {
        // A file that cannot be loaded answers -1 and is left out of the count.
        if (QFontDatabase::addApplicationFont(it.next()) >= 0) {
            ++registered;
        }
    }
    QFont font(QString::fromLatin1(kFamily));
    font.setPixelSize(14);
    QGuiApplication::setFont(font);
    return registered;
}
