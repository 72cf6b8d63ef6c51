#pragma once

#include <QColor>
#include <QString>

// The style sheet the structure badges share: the colour on a light tint of itself, a thin border.
inline QString structureBadgeStyle(const char* selector, const QColor& colour, bool compact) {
    const auto rgba = [](const QColor& c, int alpha) {
        return QStringLiteral("rgba(%1,%2,%3,%4)")
            .arg(c.red())
            .arg(c.green())
            .arg(c.blue())
            .arg(alpha);
    };
    return QStringLiteral(
               "%1 { color: %2; background: %3; border: 1px solid %4;"
               " border-radius: %5px; padding: %6; font-size: %7pt; font-weight: 700; }")
        .arg(QString::fromLatin1(selector), colour.name(), rgba(colour, 28), rgba(colour, 90))
        .arg(compact ? 8 : 10)
        .arg(compact ? QStringLiteral("1px 7px") : QStringLiteral("3px 10px"))
        .arg(compact ? 8 : 9);
}
