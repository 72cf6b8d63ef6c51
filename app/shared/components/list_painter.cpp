/*
 * Paints the pieces of list rows straight onto a QPainter: elided text, avatars, chips, switches,
 * check boxes and action icons. Avatars, chips, switches and check boxes each build a key for
 * their look and hand a paint function to cached, which runs it only when no pixmap for that key,
 * size and pixel ratio is kept. Text goes through shaped, which remembers its measurements and
 * elision, and action icons through tintedIcon. These stores are static and unlocked, shared by
 * every list, so the calls belong on the GUI thread.
 */
#include "shared/components/list_painter.h"

#include "shared/components/app_icons.h"
#include "shared/components/badge_painter.h"
#include "shared/components/theme_colors.h"

#include <QCache>
#include <QFontMetrics>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QStaticText>
#include <QStyle>
#include <QStyleOptionButton>
#include <QWidget>
#include <QtMath>

#include <cmath>

namespace {

// Tinted icons by icon, colour, size and pixel ratio: rows share a handful of them.
QPixmap tintedIcon(const QIcon& icon, const QColor& colour, int size, qreal ratio) {
    // Keyed by the icon's cache key, so copies of one QIcon share an entry. The colour's alpha is
    // part of the key, which keeps faded and full icons apart.
    static QHash<QString, QPixmap> cache;
    const QString key =
        QStringLiteral("%1/%2/%3/%4").arg(icon.cacheKey()).arg(colour.rgba()).arg(size).arg(ratio);
    auto found = cache.constFind(key);
    if (found != cache.constEnd()) {
        return *found;
    }
    // Checked before inserting: the store reaches 257 entries, and the next new icon empties it
    // and starts again.
    if (cache.size() > 256) {
        cache.clear();
    }
    const QPixmap pixmap = AppIcons::tinted(icon, size, colour, ratio);
    cache.insert(key, pixmap);
    return pixmap;
}

// Texts shaped once and drawn from their glyphs after that: a list repaints the same cells often
// (the pointer moving, a box ticked), and shaping is most of what drawing text costs.
struct ShapedKey {
    QString text;
    QFont font;
    // The room available, not the text's own width: the same text in columns of 80 and 120 pixels
    // makes two entries, as it may be elided differently.
    int width;

    bool operator==(const ShapedKey&) const = default;
};

// Must cover the same fields as the equality above, since QHash needs equal keys to hash alike.
size_t qHash(const ShapedKey& key, size_t seed = 0) {
    return qHashMulti(seed, key.text, key.font, key.width);
}

struct Shaped {
    QString shown;
    QStaticText text;  // made on the second use: a text drawn once is not worth it
    // Counted by text() alone, so asking fits() does not bring the glyph layout forward.
    int uses = 0;
    qreal width = 0;
    qreal height = 0;
    bool cut = false;
};

// Returns a reference into the static hash. It holds only until the next call, which may insert or
// clear, so callers must not keep it or call this again while using it.
Shaped& shaped(const QString& text, const QFont& font, int width) {
    static QHash<ShapedKey, Shaped> cache;
    ShapedKey key{text, font, width};
    auto found = cache.find(key);
    if (found != cache.end()) {
        return *found;
    }
    if (cache.size() > 4000) {
        cache.clear();
    }
    const QFontMetricsF metrics(font);
    Shaped entry;
    entry.width = metrics.horizontalAdvance(text);
    entry.shown = text;
    // A text 130 pixels wide in a room of 100 is shortened and measured again. The new width is
    // what right and centre alignment work from; the old one would shift the text to the left.
    if (entry.width > width) {
        entry.shown = metrics.elidedText(text, Qt::ElideRight, width);
        entry.width = metrics.horizontalAdvance(entry.shown);
        entry.cut = true;
    }
    entry.height = metrics.height();
    return *cache.insert(std::move(key), std::move(entry));
}

}  // namespace

// Uses the same entry as text(), so the answer agrees with what will be drawn at that width.
bool ListPainter::fits(const QString& text, const QFont& font, int width) {
    return !shaped(text, font, width).cut;
}

// Returns true when the text was elided, and false when it fitted or when there was nothing to
// draw.
bool ListPainter::text(QPainter& painter, const QRect& box, const QString& text, const QFont& font,
                       const QColor& colour, Qt::Alignment align) {
    if (box.width() <= 0 || text.isEmpty()) {
        return false;
    }
    Shaped& line = shaped(text, font, box.width());
    qreal x = box.left();
    if (align & Qt::AlignRight) {
        // QRect::right() is the last pixel inside the box, hence the added one. With left 10,
        // width 100 and a line of 40, right() is 109 and the text starts at 70.
        x = box.right() + 1 - line.width;
    } else if (align & Qt::AlignHCenter) {
        x = box.left() + (box.width() - line.width) / 2;
    }
    qreal y = box.top() + (box.height() - line.height) / 2;
    if (align & Qt::AlignTop) {
        y = box.top();
    } else if (align & Qt::AlignBottom) {
        y = box.bottom() + 1 - line.height;
    }
    painter.setFont(font);
    painter.setPen(colour);
    if (++line.uses == 1) {
        // drawText wants the baseline and drawStaticText the top left corner, so only this call
        // adds the ascent. Both round y the same way, which keeps a line from moving between its
        // first and second painting.
        painter.drawText(QPointF(x, qRound(y) + QFontMetricsF(font).ascent()), line.shown);
    } else {
        if (line.uses == 2) {
            line.text = QStaticText(line.shown);
            // Without this, QStaticText would guess the format and could read a cell's text as
            // markup.
            line.text.setTextFormat(Qt::PlainText);
            line.text.prepare(QTransform(), font);
        }
        painter.drawStaticText(QPointF(x, qRound(y)), line.text);
    }
    return line.cut;
}

// Shapes drawn once per look and size into a pixmap, then copied: rows repeat the same switches,
// check boxes, chips and avatars, and antialiased shapes cost far more to fill than to copy.
void ListPainter::cached(QPainter& painter, const QRect& box, const QString& key,
                         const std::function<void(QPainter&, const QRectF&)>& paint) {
    // The budget is in bytes, matching the cost given on insertion. QCache owns the pixmaps and
    // drops the least recently used ones when it is full.
    static QCache<QString, QPixmap> pixmaps(8 * 1024 * 1024);
    if (box.isEmpty()) {
        return;
    }
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    // Callers describe only the look; size and pixel ratio are added here. Whatever else changes
    // the drawing has to be in the caller's key, or a pixmap of another look is copied.
    const QString full =
        QStringLiteral("%1|%2x%3@%4").arg(key).arg(box.width()).arg(box.height()).arg(ratio);
    if (const QPixmap* kept = pixmaps.object(full)) {
        painter.drawPixmap(box.topLeft(), *kept);
        return;
    }
    // Rounded up for fractional ratios: 25 pixels at 1.25 need 31.25, so 32 are allocated and the
    // edge is not cut off.
    auto* pixmap = new QPixmap(QSize(qCeil(box.width() * ratio), qCeil(box.height() * ratio)));
    pixmap->setDevicePixelRatio(ratio);
    // A new pixmap holds undefined pixels, and the shapes leave their corners uncovered.
    pixmap->fill(Qt::transparent);
    {
        // The block ends this painter before the pixmap is drawn from. The paint function gets an
        // area starting at 0, 0, so it must not use the box's position in the list.
        QPainter p(pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        paint(p, QRectF(0, 0, box.width(), box.height()));
    }
    // Drawn before the insertion, because QCache takes ownership there and deletes at once an
    // object that costs more than the whole budget. A 40 by 40 box at ratio 2 costs 80 * 80 * 4 =
    // 25600 bytes.
    painter.drawPixmap(box.topLeft(), *pixmap);
    const qsizetype cost = qMax<qsizetype>(1, pixmap->width() * pixmap->height() * 4);
    pixmaps.insert(full, pixmap, cost);
}

// A picture takes precedence over the initials. The prefixes in the key keep initials made of
// digits from matching a picture's number, and the surface colour is included because the badge's
// ring is drawn in it.
void ListPainter::avatar(QPainter& painter, const QRect& box, const ListAvatar& avatar,
                         const QPixmap& image, const QColor& surface) {
    const QString key = QStringLiteral("avatar|%1|%2|%3|%4|%5")
                            .arg(image.isNull() ? QStringLiteral("i:") + avatar.initials
                                                : QStringLiteral("p:%1").arg(image.cacheKey()))
                            .arg(avatar.fill.rgba())
                            .arg(avatar.badge.isValid() ? avatar.badge.rgba() : 0)
                            .arg(surface.rgba())
                            .arg(painter.font().family());
    cached(painter, box, key, [&](QPainter& p, const QRectF& area) {
        QPainterPath circle;
        circle.addEllipse(area);
        if (!image.isNull()) {
            p.setClipPath(circle);
            p.drawPixmap(area, image, QRectF(image.rect()));
            // Lifted before the badge is drawn, as the dot sits in the corner and would be cut by
            // the circle.
            p.setClipping(false);
        } else {
            p.fillPath(circle, avatar.fill.isValid() ? avatar.fill : QColor(0x0B, 0x6E, 0x4F));
            QFont font = painter.font();
            // A 40 pixel avatar gets 15 pixel initials (15.2 rounded). The minimum of 1 is there
            // because a font cannot have a pixel size of 0.
            font.setPixelSize(qMax(1, qRound(area.height() * 0.38)));
            font.setWeight(QFont::DemiBold);
            font.setLetterSpacing(QFont::AbsoluteSpacing, 0.3);
            p.setFont(font);
            p.setPen(Qt::white);
            p.drawText(area, Qt::AlignCenter, avatar.initials);
        }
        if (avatar.badge.isValid()) {
            const qreal dot = area.width() * 0.3;
            p.setPen(QPen(surface, 2.0));
            p.setBrush(avatar.badge);
            p.drawEllipse(QRectF(area.right() - dot - 0.5, area.bottom() - dot - 0.5, dot, dot));
        }
    });
}

QFont ListPainter::chipFont() {
    static const QFont font = BadgeStyle::compact().font;
    return font;
}

int ListPainter::chipWidth(const QString& text) {
    return chipWidth(ListChip{text, QColor(), QIcon()});
}

int ListPainter::chipWidth(const ListChip& chip) {
    static const BadgeStyle style = BadgeStyle::compact();
    return static_cast<int>(BadgePainter::size(chip, style).width());
}

QColor ListPainter::accentOn(const QColor& colour, bool dark) {
    return dark ? ThemeColors::mix(colour, Qt::white, 0.35) : colour;
}

// Returns the rectangle the chip covers, so a caller can place the next one after it, or an empty
// one when nothing was drawn. A chip wider than the area is narrowed to it, and its width in the
// cache key gives it a pixmap of its own.
QRect ListPainter::chip(QPainter& painter, const QRect& area, const ListChip& chip, bool dark) {
    static const BadgeStyle style = BadgeStyle::compact();
    const int width = qMin(chipWidth(chip), area.width());
    // Padding and symbol alone would fill the chip, leaving no room for a single letter.
    if (width <= style.padX * 2 + BadgePainter::symbolRoom(chip, style)) {
        return {};
    }
    const QRect box(area.left(), area.top() + (area.height() - kChipHeight) / 2, width,
                    kChipHeight);
    const QString key = QStringLiteral("chip|%1|%2|%3|%4")
                            .arg(chip.text)
                            .arg(chip.colour.rgba())
                            .arg(chip.icon.isNull() ? 0 : chip.icon.cacheKey())
                            .arg(dark);
    cached(painter, box, key,
           [&](QPainter& p, const QRectF& r) { BadgePainter::paint(p, r, chip, style, dark); });
    return box;
}

void ListPainter::toggleSwitch(QPainter& painter, const QRect& box, bool on, bool enabled,
                               const ColorScheme& scheme) {
    // The application's switch (AppStyle), in the scheme's colours.
    const QString key =
        QStringLiteral("switch|%1|%2|%3").arg(on).arg(enabled).arg(scheme.primary.rgba());
    cached(painter, box, key, [&](QPainter& p, const QRectF& area) {
        if (!enabled) {
            // Fades track, shadow and thumb alike. The painter belongs to the cached pixmap, so
            // nothing has to be restored.
            p.setOpacity(0.38);
        }
        const qreal trackHeight = 14;
        const QRectF track(area.left() + 3, area.center().y() - trackHeight / 2, area.width() - 6,
                           trackHeight);
        p.setPen(Qt::NoPen);
        p.setBrush(on ? ThemeColors::mix(scheme.primaryContainer, scheme.primary, 0.25)
                      : scheme.outlineVariant);
        p.drawRoundedRect(track, trackHeight / 2, trackHeight / 2);
        const qreal thumb = 20;
        // In a box 44 wide the thumb starts at 23 when on and at 1 when off. At 20 high it stands
        // 3 pixels above and below the track.
        const qreal x = on ? area.right() - thumb - 1 : area.left() + 1;
        const QRectF knob(x, area.center().y() - thumb / 2, thumb, thumb);
        // The shadow is the same circle one pixel lower, drawn first so that only its lower edge
        // shows under the thumb.
        p.setBrush(ThemeColors::withAlpha(Qt::black, 0x22));
        p.drawEllipse(knob.translated(0, 1));
        p.setBrush(on ? scheme.primary : scheme.onSurfaceVariant);
        p.drawEllipse(knob);
    });
}

void ListPainter::check(QPainter& painter, const QRect& box, Qt::CheckState state, bool enabled,
                        const QWidget* widget) {
    // The palette and the style both come from the widget, so without one nothing is drawn.
    if (!widget) {
        return;
    }
    const QPalette palette = widget->palette();
    const QString key = QStringLiteral("check|%1|%2|%3|%4")
                            .arg(state)
                            .arg(enabled)
                            .arg(palette.color(QPalette::Text).rgba())
                            .arg(reinterpret_cast<quintptr>(widget->style()));
    cached(painter, box, key, [&](QPainter& p, const QRectF& area) {
        // The option is filled by hand, not from the widget, so the list's own hover or focus
        // state does not end up in the shared pixmap.
        QStyleOptionButton option;
        option.rect = area.toRect();
        option.palette = palette;
        option.state = enabled ? QStyle::State_Enabled : QStyle::State_None;
        option.state |= state == Qt::Checked            ? QStyle::State_On
                        : state == Qt::PartiallyChecked ? QStyle::State_NoChange
                                                        : QStyle::State_Off;
        widget->style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, &p, widget);
    });
}

void ListPainter::action(QPainter& painter, const QRect& box, const ListAction& action,
                         const ColorScheme& scheme, bool hovered, bool pressed, bool enabled,
                         bool busy) {
    // The action names a member of the scheme rather than a fixed colour, so it follows the theme;
    // without one the neutral tone is used.
    QColor colour = action.colour ? scheme.*(action.colour) : scheme.onSurfaceVariant;
    // Busy overrides the other flags: neither the icon nor the hover disc is drawn.
    if (busy) {
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(colour, 2.0, Qt::SolidLine, Qt::RoundCap));
        painter.setBrush(Qt::NoBrush);
        const qreal side = kActionIcon - 2;
        const QRectF ring(box.center().x() - side / 2 + 0.5, box.center().y() - side / 2 + 0.5,
                          side, side);
        // Qt counts in sixteenths of a degree, and a negative span runs clockwise. The arc goes
        // from twelve o'clock round to nine, leaving the upper left quarter open.
        painter.drawArc(ring, 90 * 16, -270 * 16);
        painter.restore();
        return;
    }
    if (!enabled) {
        colour = ThemeColors::withAlpha(colour, 0x61);
    }
    if (enabled && (hovered || pressed)) {
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        // Pressed is the stronger tint, 56 of 255 against 31 for hover. A disabled action gets no
        // disc.
        painter.setBrush(ThemeColors::withAlpha(colour, pressed ? 0x38 : 0x1F));
        painter.drawEllipse(QRectF(box).adjusted(1, 1, -1, -1));
        painter.restore();
    }
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const QPixmap icon = tintedIcon(action.icon, colour, kActionIcon, ratio);
    if (!icon.isNull()) {
        // The pixmap's size is in device pixels: 40 at ratio 2 is 20 logical ones. Centring on the
        // raw size would push the icon up and to the left on dense screens.
        const QSizeF logical = QSizeF(icon.size()) / icon.devicePixelRatio();
        painter.drawPixmap(QPointF(qRound(box.left() + (box.width() - logical.width()) / 2),
                                   qRound(box.top() + (box.height() - logical.height()) / 2)),
                           icon);
    }
}
