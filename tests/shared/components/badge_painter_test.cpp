/*
 * Checks painted badges without reference pictures: a badge is drawn into an image of its own
 * size, and the pixels close to an expected colour are counted in a band of columns. The bands are
 * derived from the style's padding and symbol room, so they move with the style. The other tests
 * compare ink colours by lightness and contrast, a badge widget's size hint with the painter's
 * size, and the lines that card text is wrapped into.
 */
#include "shared/components/badge_painter.h"
#include "core/theme/color_scheme.h"
#include "core/theme/contrast.h"
#include "core/theme/tone_colours.h"
#include "shared/components/badge_view.h"
#include "shared/components/card_painter.h"
#include "shared/components/list_painter.h"
#include "shared/components/painted_icon_engine.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

QIcon squareGlyph() {
    // QIcon takes ownership of the engine. The glyph fills its whole box with the colour it is
    // handed, so it leaves as much ink as its room allows.
    static const QIcon icon(new PaintedIconEngine(
        [](QPainter& p, const QRectF& box, const QColor& c) { p.fillRect(box, c); },
        QColor(Qt::black)));
    return icon;
}

QImage paintedBadge(const ListChip& chip, const BadgeStyle& style, bool dark) {
    const QSizeF size = BadgePainter::size(chip, style);
    // The image has whole pixels while the badge is painted at its exact size, so the last column
    // or row can differ by a fraction. The background stands for the theme's page.
    QImage image(size.toSize(), QImage::Format_ARGB32_Premultiplied);
    image.fill(dark ? Qt::black : Qt::white);
    QPainter painter(&image);
    BadgePainter::paint(painter, QRectF(QPointF(0, 0), size), chip, style, dark);
    return image;
}

// How many pixels of a column band are close to `colour`.
int inkPixels(const QImage& image, int fromX, int toX, const QColor& colour) {
    int count = 0;
    for (int x = fromX; x < toX; ++x) {
        for (int y = 0; y < image.height(); ++y) {
            const QColor p = image.pixelColor(x, y);
            // A pixel counts when its three channel differences add up to less than 60, which lets
            // lightly blended edges in. Against the blue (40, 121, 192), a pixel of (50, 130, 200)
            // differs by 27 and counts, while white differs by 215 + 134 + 63 = 412 and does not.
            count += std::abs(p.red() - colour.red()) + std::abs(p.green() - colour.green()) +
                                 std::abs(p.blue() - colour.blue()) <
                             60
                         ? 1
                         : 0;
        }
    }
    return count;
}

TEST(BadgePainter, AnIconTakesTheDotsPlaceAndTheLabelFollowsIt) {
    const QColor blue(0x28, 0x79, 0xC0);
    for (const BadgeStyle& style : {BadgeStyle::compact(), BadgeStyle::large()}) {
        const ListChip dotted{QStringLiteral("Ouvert"), blue, QIcon()};
        const ListChip iconed{QStringLiteral("Ouvert"), blue, squareGlyph()};
        const QSizeF dotSize = BadgePainter::size(dotted, style);
        const QSizeF iconSize = BadgePainter::size(iconed, style);
        // Both badges carry the same text and padding, so the symbol is the only thing that can
        // change the width.
        EXPECT_DOUBLE_EQ(iconSize.width() - dotSize.width(), style.icon - style.dot);
        const QImage dot = paintedBadge(dotted, style, false);
        const QImage icon = paintedBadge(iconed, style, false);
        // The symbol's room: a square glyph fills far more of it than the dot.
        const int symbolLeft = static_cast<int>(style.padX);
        const int dotInk = inkPixels(dot, symbolLeft, symbolLeft + int(style.dot), blue);
        const int iconInk = inkPixels(icon, symbolLeft, symbolLeft + int(style.icon), blue);
        EXPECT_GT(dotInk, 4);
        EXPECT_GT(iconInk, dotInk * 2);
        // The label is drawn after the symbol in both.
        const int labelLeft = symbolLeft + int(BadgePainter::symbolRoom(dotted, style));
        EXPECT_GT(inkPixels(dot, labelLeft, dot.width() - 2, blue), 10);
    }
    // The large badge is the larger one.
    const ListChip chip{QStringLiteral("Résolu"), blue, QIcon()};
    // Subtracting 1 lets both badges have the same height; only the width below has to be strictly
    // larger.
    EXPECT_GT(BadgePainter::size(chip, BadgeStyle::large()).height(),
              BadgePainter::size(chip, BadgeStyle::compact()).height() - 1);
    EXPECT_GT(BadgePainter::size(chip, BadgeStyle::large()).width(),
              BadgePainter::size(chip, BadgeStyle::compact()).width());
    // The lists' chips are the compact badge.
    EXPECT_EQ(ListPainter::chipWidth(chip),
              qRound(BadgePainter::size(chip, BadgeStyle::compact()).width()));
}

TEST(BadgePainter, APaleColourStillReadsOnALightSurface) {
    const QColor grey(0xD3, 0xD6, 0xD9);
    const QColor ink = BadgePainter::inkOf(grey, false);
    // Lightness runs from 0 to 255 and this grey starts at (211 + 217) / 2 = 214, so the ink has
    // to be clearly darker than the colour it comes from.
    EXPECT_LT(ink.lightness(), 140);
    // Strong colours are left as they are on light surfaces, lightened on dark ones.
    const QColor green(0x0B, 0x6E, 0x4F);
    EXPECT_EQ(BadgePainter::inkOf(green, false), green);
    EXPECT_GT(BadgePainter::inkOf(green, true).lightness(), green.lightness());
}

// The amber of a job in progress was drawn at 2:1 on its tint; every tone's label now reads as
// body text on its pill, and the painted label is in that ink.
TEST(BadgePainter, EveryTonesLabelReadsOnItsPillInBothThemes) {
    for (const bool dark : {false, true}) {
        const QColor page = dark ? ColorScheme::dark().surface : ColorScheme::light().surface;
        // Walks the tones by number, which relies on their being numbered from 0 without gaps and
        // on danger being the last. A tone added after it would not be checked.
        for (int t = 0; t <= static_cast<int>(Tone::danger); ++t) {
            const QColor colour = ToneColours::of(static_cast<Tone>(t));
            SCOPED_TRACE(std::string(dark ? "dark " : "light ") + colour.name().toStdString());
            const BadgePainter::Colours c = BadgePainter::colours(colour, dark);
            // The fill is laid over the page first, because the label is read against the blend of
            // the two and not against the fill's own colour.
            EXPECT_GE(Contrast::ratio(c.ink, Contrast::over(c.fill, page)), Contrast::kBodyText);
        }
    }
    const ListChip amber{QStringLiteral("En cours"), ToneColours::of(Tone::warning), {}};
    const BadgeStyle style = BadgeStyle::large();
    const QImage image = paintedBadge(amber, style, false);
    const QColor ink = BadgePainter::inkOf(amber.colour, false);
    // Starting after the symbol's room keeps the dot out of the count, so only the label can
    // supply the ink.
    const int textFrom = static_cast<int>(style.padX + BadgePainter::symbolRoom(amber, style));
    EXPECT_GT(inkPixels(image, textFrom, image.width() - 4, ink), 10);
}

TEST(BadgeView, IsAsLargeAsItsBadgeAndFollowsANewValue) {
    BadgeView view({QStringLiteral("Basse"), Qt::gray, QIcon()});
    const QSize before = view.sizeHint();
    EXPECT_EQ(before, BadgePainter::size(view.chip(), view.style()).toSize());
    view.setChip({QStringLiteral("Très urgente"), Qt::red, squareGlyph()});
    EXPECT_GT(view.sizeHint().width(), before.width());
    EXPECT_EQ(view.accessibleName(), QStringLiteral("Très urgente"));
}

TEST(CardPainter, WrapsToItsLinesAndCutsTheLastOne) {
    const QFont font;
    const QFontMetrics metrics(font);
    const QString words = QStringLiteral(
        "le poste redémarre seul toutes les dix minutes depuis la "
        "mise à jour de lundi et le réseau tombe avec lui");
    // The width is measured from the first four words in the same font, so the cases hold whatever
    // font the machine has. The full text is several times that long and cannot fit in two lines.
    const int width = metrics.horizontalAdvance(QStringLiteral("le poste redémarre seul"));
    // lines is the limit passed in, expected is the number of lines that come back, and cut tells
    // whether the last one ends in an ellipsis.
    struct Case {
        const char* name;
        QString text;
        int lines;
        int expected;
        bool cut;
    };
    const Case cases[] = {
        {"short", QStringLiteral("Bac vide"), 2, 1, false},
        {"long", words, 2, 2, true},
        {"one line allowed", words, 1, 1, true},
        {"empty", QString(), 2, 0, false},
        {"blank lines fold", QStringLiteral("  Bac\n\n vide  "), 2, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QStringList lines = CardPainter::wrapped(c.text, font, width, c.lines);
        ASSERT_EQ(lines.size(), c.expected);
        for (const QString& line : lines) {
            EXPECT_LE(metrics.horizontalAdvance(line), width);
        }
        // An empty text gives no lines, and last() must not be called on an empty list.
        if (!lines.isEmpty()) {
            EXPECT_EQ(lines.last().endsWith(QChar(0x2026)), c.cut);
        }
    }
}

}  // namespace
