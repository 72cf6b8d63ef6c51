/*
 * Describes a map point as sections of a detail sheet and draws them. The constructor draws at
 * once what the point itself holds; when the point calls for region detail, loadRegion reads it
 * and the whole sheet is described and drawn again, with either the region's figures and contacts
 * or an error. The Record value passed to describe chooses that middle part, while the facts and
 * the footer come from the point each time.
 */
#include "features/map/presentation/carte_point_sheet.h"

#include "features/map/domain/carte_point_types.h"
#include "features/map/presentation/carte_notifier.h"
#include "features/map/presentation/carte_sheet_parts.h"
#include "l10n/app_localizations.h"
#include "shared/components/map/map_glyphs.h"
#include "shared/shell/shell_icons.h"

#include <QPointer>

namespace {

// The sheet's own tone of a point: the type alone decides, a directorate is a structure here,
// and so is a point of another type.
Tone typeTone(const CartePoint& p) {
    return cartePointTypes.tone(cartePointTypes.find(p.type).value_or(CartePointType::structure));
}

// An unknown type falls back to the location pin here, although typeTone gives it the structure
// tone.
QIcon typeIcon(const CartePoint& p) {
    if (p.type == u"equipement") {
        return ShellIcons::icon(ShellGlyph::devices, Qt::black);
    }
    if (p.type == u"intervention") {
        return ShellIcons::icon(ShellGlyph::engineering, Qt::black);
    }
    if (p.type == u"structure") {
        return ShellIcons::icon(ShellGlyph::store, Qt::black);
    }
    return MapGlyphs::icon(MapGlyph::locationPin, Qt::black);
}

// The values are matched by position: name, function, phone, email. Without a contact the result
// is an empty one, so the caller needs no test.
CarteSheetParts::Contact contactOf(const std::optional<CarteRegionContact>& c) {
    if (!c) {
        return {};
    }
    return {c->displayName(), c->fonction, c->telephone, c->email};
}

}  // namespace

// The base class reads dependencies.close before deps_ takes the rest by move; base classes are
// initialised first, which makes this order sound.
CartePointSheet::CartePointSheet(CartePoint point, Dependencies dependencies, QWidget* parent)
    : CarteSheet(QStringLiteral("cartePointSheet"), dependencies.close, parent),
      point_(std::move(point)),
      deps_(std::move(dependencies)) {
    const bool reads = showsRegionDetail() && deps_.carte;
    const Record record = showsRegionDetail() ? Record::loading : Record::none;
    // Drawn before the read starts, so the point's own facts don't wait for the region.
    draw(describe(point_, record, std::nullopt, deps_), record);
    if (reads) {
        // Dereferences regionId unchecked and so relies on showsRegionDetail() being true only for
        // a point that has one.
        loadRegion(*point_.regionId);
    }
}

// Works from its arguments and the current language, not from the sheet's state, so each call
// gives a complete description. Record::none adds no middle section.
DetailDescription CartePointSheet::describe(const CartePoint& p, Record record,
                                            const std::optional<CarteRegionDetail>& region,
                                            const Dependencies& deps) {
    const AppLocalizations& l10n = AppLocalizations::current();
    const Tone tone = typeTone(p);
    DetailDescription d;
    d.blank = CarteSheetParts::notProvided();
    d.hero = CarteSheetParts::hero(p, typeIcon(p), tone);

    DetailSection facts;
    if (p.etat) {
        facts.rows.append({l10n.twin(u"État", u"Status"), *p.etat, {}});
    }
    facts.rows.append(
        {QStringLiteral("Position"), CarteSheetParts::position(p.latitude, p.longitude), {}});
    // Shows the first three extra entries at most: five entries give rows 0 to 2, one gives a
    // single row. The explicit type is needed because std::min won't mix int and qsizetype.
    for (qsizetype i = 0; i < std::min<qsizetype>(3, p.data.size()); ++i) {
        facts.rows.append({p.data[i].key, p.data[i].value, {}});
    }
    d.sections.append(facts);

    if (record == Record::loading) {
        d.sections.append(CarteSheetParts::loading());
    } else if (record == Record::failed) {
        d.sections.append(CarteSheetParts::failed(l10n.twin(
            u"Impossible de charger les données de la région", u"Unable to load region data")));
    } else if (record == Record::shown && region) {
        const CarteRegionDetail& r = *region;
        DetailSection name;
        name.title = l10n.twin(u"Région", u"Region");
        if (r.region) {
            name.lead = r.region->libelle;
            if (r.region->chefLieu) {
                name.text = l10n.twin(u"Chef-lieu : ", u"Capital: ") + *r.region->chefLieu;
            }
        }
        // The name decides: without it the whole section is left out, the capital included.
        if (!name.lead.isEmpty()) {
            d.sections.append(name);
        }
        QList<CarteSheetParts::Figure> figures{
            {ShellGlyph::store, QStringLiteral("Structures"), r.structures, Hue::green}};
        figures.append(CarteSheetParts::activity(r.equipements, r.maintenancesEnCours,
                                                 r.ticketsOuverts, r.interventionsMois));
        d.sections.append(
            CarteSheetParts::figures(l10n.twin(u"Chiffres de la région", u"Region figures"),
                                     figures, QStringLiteral("regionStats")));
        // Each contact is picked by its role key, so these strings must match the roles in the
        // region's data.
        d.sections.append(CarteSheetParts::contact(
            QStringLiteral("CSI"), contactOf(r.contactOfRole(QStringLiteral("admin_regional"))),
            QStringLiteral("csi"), deps.open));
        d.sections.append(CarteSheetParts::contact(
            QStringLiteral("CSIA"), contactOf(r.contactOfRole(QStringLiteral("chef_service"))),
            QStringLiteral("csia"), deps.open));
    }
    d.footer = {CarteSheetParts::navigate(p, deps.open)};
    return d;
}

// Ends in a second draw in both outcomes, which replaces the loading section.
QCoro::Task<void> CartePointSheet::loadRegion(int regionId) {
    QPointer<CartePointSheet> self(this);
    std::shared_ptr<CarteNotifier> carte = deps_.carte;
    const Result<CarteRegionDetail> detail = co_await carte->getRegionDetail(regionId);
    // The sheet can be closed during the read, and then nothing is drawn.
    if (!self) {
        co_return;
    }
    // Tested before the value is read below; a failure keeps the point's facts and puts the
    // message where the region would be.
    if (!detail) {
        draw(describe(point_, Record::failed, std::nullopt, deps_), Record::failed);
        co_return;
    }
    const std::optional<CarteRegionDetail> region = *detail;
    draw(describe(point_, Record::shown, region, deps_), Record::shown);
}
