/*
 * Draws icons as characters of a font bundled in the resources. family() loads the font on first
 * use and remembers its name, codeOf() maps each glyph to its code point, and font() gives the
 * face at a requested size. The painting methods all end in paintCharacter(), and icon() uses the
 * same path to render pixmaps. When the font fails to load, hasGlyph() reports false for every
 * glyph.
 */
#include "shared/shell/shell_icons.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPainter>
#include <QPixmap>

// Outside any namespace, as Q_INIT_RESOURCE requires.
static void initShellIcons() {
    Q_INIT_RESOURCE(shell_icons);
}

namespace {

const QString& family() {
    // The static makes the load happen once, on the first call. A failure is remembered too: the
    // name then stays empty for the rest of the run.
    static const QString name = [] {
        // Registers the resource data explicitly, which is needed when it is linked in from a
        // static library. It has to precede the load, or the font's path would not be found.
        initShellIcons();
        const int id = QFontDatabase::addApplicationFont(
            QStringLiteral(":/shell/fonts/MaterialIcons-Regular.ttf"));
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        return families.isEmpty() ? QString() : families.front();
    }();
    return name;
}

char16_t codeOf(ShellGlyph glyph) {
    // Without a default case, compilers can warn when a new enumerator has no code here. The codes
    // are private-use characters below 0x10000, so each fits in a single QChar.
    switch (glyph) {
        case ShellGlyph::dashboard:
            return 0xe871;
        case ShellGlyph::map:
            return 0xe55b;
        case ShellGlyph::calendarMonth:
            return 0xebcc;
        case ShellGlyph::inventory:
            return 0xe1a1;
        case ShellGlyph::category:
            return 0xe574;
        case ShellGlyph::fileDownload:
            return 0xe2c4;
        case ShellGlyph::devices:
            return 0xe1b1;
        case ShellGlyph::build:
            return 0xe869;
        case ShellGlyph::ticket:
            return 0xe638;
        case ShellGlyph::engineering:
            return 0xea3d;
        case ShellGlyph::school:
            return 0xe80c;
        case ShellGlyph::assessment:
            return 0xe85c;
        case ShellGlyph::folder:
            return 0xe2c7;
        case ShellGlyph::download:
            return 0xf090;
        case ShellGlyph::forum:
            return 0xe0bf;
        case ShellGlyph::menuBook:
            return 0xea19;
        case ShellGlyph::chatBubble:
            return 0xe0ca;
        case ShellGlyph::chatBubbleOutline:
            return 0xe0cb;
        case ShellGlyph::notifications:
            return 0xe7f4;
        case ShellGlyph::notificationsNone:
            return 0xe7f5;
        case ShellGlyph::archive:
            return 0xe149;
        case ShellGlyph::accountBalance:
            return 0xe84f;
        case ShellGlyph::people:
            return 0xe7fb;
        case ShellGlyph::settings:
            return 0xe8b8;
        case ShellGlyph::logout:
            return 0xe9ba;
        case ShellGlyph::menu:
            return 0xe5d2;
        case ShellGlyph::list:
            return 0xe896;
        case ShellGlyph::addCircle:
            return 0xe147;
        case ShellGlyph::store:
            return 0xe8d1;
        case ShellGlyph::description:
            return 0xe873;
        case ShellGlyph::person:
            return 0xe7fd;
        case ShellGlyph::arrowBack:
            return 0xe5c4;
        case ShellGlyph::expandMore:
            return 0xe5cf;
        case ShellGlyph::search:
            return 0xe8b6;
        case ShellGlyph::fileUpload:
            return 0xe2c6;
        case ShellGlyph::code:
            return 0xe86f;
        case ShellGlyph::accountTree:
            return 0xe97a;
        case ShellGlyph::business:
            return 0xe0af;
        case ShellGlyph::localShipping:
            return 0xe558;
        case ShellGlyph::barChart:
            return 0xe26b;
    }
    // Reached by a value that has no case; it gives the dashboard's code instead of an invalid
    // character.
    return 0xe871;
}

}  // namespace

QFont ShellIcons::font(int pixelSize) {
    QFont font(family());
    font.setPixelSize(pixelSize);
    // Stops Qt from borrowing a missing character from another font, which would draw an unrelated
    // symbol.
    font.setStyleStrategy(QFont::NoFontMerging);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

QChar ShellIcons::character(ShellGlyph glyph) {
    return QChar(codeOf(glyph));
}

bool ShellIcons::hasGlyph(ShellGlyph glyph) {
    // The family is tested first because a font with an empty name resolves to a default face, and
    // inFont() would then answer for the wrong one.
    return !family().isEmpty() && QFontMetricsF(font(24)).inFont(character(glyph));
}

void ShellIcons::paint(QPainter& painter, ShellGlyph glyph, const QRectF& box,
                       const QColor& colour) {
    paintCharacter(painter, character(glyph), box, colour);
}

void ShellIcons::paintCharacter(QPainter& painter, QChar character, const QRectF& box,
                                const QColor& colour) {
    // Saved and restored so that the caller's font and pen survive, as widgets go on drawing text
    // with the same painter.
    painter.save();
    // The shorter side sets the size, so the glyph fits its box: 40 by 24 gives 24 pixels.
    painter.setFont(font(qRound(qMin(box.width(), box.height()))));
    painter.setPen(colour);
    painter.drawText(box, Qt::AlignCenter, QString(character));
    painter.restore();
}

QIcon ShellIcons::icon(ShellGlyph glyph, const QColor& colour, int size) {
    QIcon icon;
    // Renders one pixmap for normal and one for double-density screens: at size 24 they measure 24
    // and 48 pixels. The colour is baked in, so another colour needs a new icon.
    for (const qreal ratio : {1.0, 2.0}) {
        QPixmap pixmap(QSize(size, size) * ratio);
        // Set before painting, so the painter works in logical units and the same `size` box fills
        // both pixmaps.
        pixmap.setDevicePixelRatio(ratio);
        // A new pixmap's content is undefined until it is filled.
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::TextAntialiasing);
        paint(painter, glyph, QRectF(0, 0, size, size), colour);
        // Painting must end before the icon takes its copy of the pixmap.
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}
