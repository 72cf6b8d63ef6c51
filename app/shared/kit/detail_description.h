#pragma once

#include "core/domain/tone.h"
#include "shared/components/list_cell.h"

#include <QIcon>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

class QWidget;

// What a detail screen shows of one item, apart from any widget: the feature describes it, the
// kit's DetailSheet draws it in the theme's roles. A page holds its sections' contents and
// texts, never cards, badges or layouts of its own.

// A button of the hero or of the foot of the sheet. An action the person may not take (by
// ability) is not shown.
struct DetailAction {
    enum class Look { filled, outlined, danger };

    QString name;  // its object name ("edit", "delete"): tests and the walkthrough find it so
    QString text;
    QIcon icon;
    Look look = Look::outlined;
    bool allowed = true;
    std::function<void()> run;
    QString unavailable;  // not empty: shown, but disabled, saying why
};

// A label and its value; a blank value shows the description's placeholder. With `open`, the
// row is a link (a telephone, a place).
struct DetailRow {
    QString label;
    std::optional<QString> value;
    std::function<void()> open;
};

// A small action beside the rows ("☎ 07 00 00", an e-mail address).
struct DetailLink {
    QString name;
    QString text;
    std::function<void()> open;
};

// One moment of a history, newest first as the feature orders them.
struct DetailEvent {
    QString title;
    QString detail;  // may be empty
    QString when;    // as the feature writes dates
    Tone tone = Tone::neutral;
};

// One card of the sheet. What it holds is drawn in this order: its lead text, badges, rows,
// links, timeline, then the feature's own widget; `empty` is said when it holds nothing.
struct DetailSection {
    QString title;  // may be empty
    QString lead;   // a first line in bold (a name)
    QList<ListChip> badges;
    QList<DetailRow> rows;
    QList<DetailLink> links;
    QList<DetailEvent> timeline;
    QString text;   // a paragraph
    QString empty;  // said when the section holds nothing else
    std::function<QWidget*()> widget;
    bool wide = false;    // across both columns, above them
    bool accent = false;  // on a tint of the theme's accent (the one section to look at first)
    // With two columns: 1 or 2 keeps the section in that column; 0 puts it under the shorter.
    int column = 0;
};

struct DetailHero {
    QString title;
    QString subtitle;
    QIcon icon;  // drawn in the tone's colour on a tint of it
    Tone tone = Tone::neutral;
    // The feature's own picture in place of the icon's tile (a photo, an avatar); made once per
    // sheet.
    std::function<QWidget*()> leading;
    QList<ListChip> badges;
    QString code;  // a short reference shown as a chip beside the badges
    QList<DetailAction> actions;
};

struct DetailDescription {
    DetailHero hero;
    QList<DetailSection> sections;
    QList<DetailAction> footer;  // the sheet's last row of buttons
    QString blank;               // a blank row's placeholder ("Non renseigné")
    // The next step of a workflow ("Démarrer"), in a bar across the foot of a DetailScreen,
    // outside the scroll, so that it stays in sight; a DetailSheet alone does not show it.
    QList<DetailAction> pinned;
    int firstColumnShare = 1;  // with two columns, the first one's width for the second's 1
};
