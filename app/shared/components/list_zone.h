#pragma once

#include <QRect>
#include <QString>

// A part of a painted row or card that answers a click by itself: the selection check box, the
// switch, or one action button. The delegates lay zones out the same way for painting and for
// hit-testing, so what is drawn is what is clicked.
struct ListZone {
    enum class Kind { none, check, toggle, action };

    Kind kind = Kind::none;
    int part = -1;  // the action's index in its column or card
    QRect rect;
    bool enabled = true;
    QString tooltip;

    bool isClickable() const { return kind != Kind::none && enabled; }
    bool sameAs(const ListZone& other) const { return kind == other.kind && part == other.part; }
};
