/*
 * Builds the texts, head, action and sections from which a map sheet's description is put
 * together. Sections with custom content carry a function that makes the widget when called, so
 * describing a sheet creates no widget. Those functions, and the ones behind the links and the
 * button, capture copies of what they need, because they run after the builder has returned.
 */
#include "features/map/presentation/carte_sheet_parts.h"

#include "core/theme/tone_colours.h"
#include "features/map/presentation/carte_l10n.h"
#include "features/map/presentation/carte_stat_chip.h"
#include "l10n/app_localizations.h"
#include "shared/components/app_icons.h"
#include "shared/components/busy_indicator.h"
#include "shared/components/flow_layout.h"
#include "shared/components/map/map_glyphs.h"
#include "shared/components/styled_label.h"

#include <QHBoxLayout>
#include <QLabel>

// Fixed notation keeps trailing zeros, and QString::number ignores the locale, so the decimal sign
// stays a point in both languages.
QString CarteSheetParts::position(double latitude, double longitude) {
    return QString::number(latitude, 'f', 4) + QStringLiteral(", ") +
           QString::number(longitude, 'f', 4);
}

QString CarteSheetParts::notProvided() {
    return AppLocalizations::current().twin(u"Non renseigné", u"Not provided");
}

DetailHero CarteSheetParts::hero(const CartePoint& p, const QIcon& icon, Tone tone) {
    const AppLocalizations& l10n = AppLocalizations::current();
    DetailHero hero;
    hero.title = p.libelle;
    // A point without a subtitle gives a null string here.
    hero.subtitle = p.sousTitre.value_or(QString());
    hero.icon = icon;
    hero.tone = tone;
    // The one badge is labelled from the type and the structure type together, and takes its
    // colour from the same tone as the head.
    hero.badges = {ListChip{CarteL10n::mapPointTypeLabel(l10n, p.type, p.typeStructure),
                            ToneColours::of(tone), QIcon()}};
    return hero;
}

DetailAction CarteSheetParts::navigate(const CartePoint& p, const CarteLinks::Open& open) {
    return {QStringLiteral("navigate"),
            AppLocalizations::current().twin(u"Naviguer", u"Navigate"),
            MapGlyphs::icon(MapGlyph::locationPin, Qt::white),
            DetailAction::Look::filled,
            true,
            [open, url = CarteLinks::maps(p.latitude, p.longitude)] {
                CarteLinks::openIfPossible(open, url);
            }};
}

// The four counts are plain ints side by side: swapping two at a call compiles but puts them under
// the wrong labels. The list order is the order of the chips.
QList<CarteSheetParts::Figure> CarteSheetParts::activity(int equipements, int maintenances,
                                                         int tickets, int interventions) {
    const AppLocalizations& l10n = AppLocalizations::current();
    return {
        {ShellGlyph::devices, l10n.twin(u"Équipements", u"Equipment"), equipements, Hue::blue},
        {ShellGlyph::build, l10n.twin(u"Maintenances", u"Maintenance"), maintenances, Hue::orange},
        {ShellGlyph::ticket, l10n.twin(u"Tickets ouverts", u"Open tickets"), tickets, Hue::orange},
        {ShellGlyph::engineering, l10n.twin(u"Interventions du mois", u"Interventions this month"),
         interventions, Hue::red},
    };
}

DetailSection CarteSheetParts::figures(const QString& title, const QList<Figure>& figures,
                                       const QString& objectName) {
    DetailSection section;
    section.title = title;
    // The list and the name are captured by value; references would dangle once the caller's
    // temporary list is gone.
    section.widget = [figures, objectName] {
        auto* chips = new QWidget;
        chips->setObjectName(objectName);
        auto* flow = new FlowLayout(chips, 8, 8);
        flow->setContentsMargins(0, 0, 0, 0);
        for (const Figure& f : figures) {
            // The black is only a placeholder colour: the chip tints the icon with its hue when it
            // paints.
            flow->addWidget(
                new CarteStatChip(ShellIcons::icon(f.glyph, Qt::black), f.label, f.value, f.hue));
        }
        return chips;
    };
    return section;
}

DetailSection CarteSheetParts::loading() {
    DetailSection section;
    section.widget = [] {
        auto* box = new QWidget;
        box->setObjectName(QStringLiteral("detailLoading"));
        auto* row = new QHBoxLayout(box);
        row->setContentsMargins(0, 8, 0, 8);
        // Equal stretches before and after the ring keep it centred at any width.
        row->addStretch();
        row->addWidget(new BusyIndicator(24));
        row->addStretch();
        return box;
    };
    return section;
}

DetailSection CarteSheetParts::failed(const QString& text) {
    DetailSection section;
    section.widget = [text] {
        auto* line = new QWidget;
        line->setObjectName(QStringLiteral("detailError"));
        auto* row = new QHBoxLayout(line);
        row->setContentsMargins(0, 4, 0, 4);
        row->setSpacing(8);
        row->addWidget(
            StyledLabel::icon(AppIcons::icon(AppIcon::errorOutline, &ColorScheme::error), 18));
        QLabel* label = StyledLabel::wrapped(text, "bodyMedium", "error");
        label->setObjectName(QStringLiteral("errorText"));
        // The stretch of 1 gives the text all the width the icon leaves, which is what it wraps
        // to.
        row->addWidget(label, 1);
        return line;
    };
    return section;
}

// The name decides everything: without one the section has only its title and its `empty` text,
// and a function, telephone or e-mail address passed with it is dropped. With a name, each of the
// three is added by itself when it is present and not empty.
DetailSection CarteSheetParts::contact(const QString& title, const Contact& contact,
                                       const QString& linkPrefix, const CarteLinks::Open& open) {
    DetailSection section;
    section.title = title;
    section.empty = notProvided();
    if (contact.name.isEmpty()) {
        return section;
    }
    section.lead = contact.name;
    if (contact.function && !contact.function->isEmpty()) {
        section.rows.append(
            {AppLocalizations::current().twin(u"Fonction", u"Position"), contact.function, {}});
    }
    if (contact.phone && !contact.phone->isEmpty()) {
        // The prefix and suffix make the link's name, so "agent" gives "agentPhone"; prefixes must
        // differ within a sheet for the names to stay distinct. The symbol goes into the shown
        // text only, while the address is made from the bare number.
        section.links.append({linkPrefix + QStringLiteral("Phone"),
                              QStringLiteral("\u260E  ") + *contact.phone,
                              [open, url = CarteLinks::phone(*contact.phone)] {
                                  CarteLinks::openIfPossible(open, url);
                              }});
    }
    if (contact.email && !contact.email->isEmpty()) {
        section.links.append({linkPrefix + QStringLiteral("Mail"),
                              QStringLiteral("\u2709  ") + *contact.email,
                              [open, url = CarteLinks::mail(*contact.email)] {
                                  CarteLinks::openIfPossible(open, url);
                              }});
    }
    return section;
}
