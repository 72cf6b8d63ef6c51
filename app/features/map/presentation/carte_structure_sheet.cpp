/*
 * Fills a structure's sheet in two passes. The constructor draws what the point holds with a
 * loading ring, then loadRecord waits for the record and draws again, as shown or failed. Both
 * passes go through describe, which works from its arguments alone and builds the whole
 * description anew, so nothing of the earlier drawing has to be patched.
 */
#include "features/map/presentation/carte_structure_sheet.h"

#include "features/map/domain/carte_point_types.h"
#include "features/map/presentation/carte_notifier.h"
#include "features/map/presentation/carte_sheet_parts.h"
#include "l10n/app_localizations.h"
#include "shared/shell/shell_icons.h"

#include <QPointer>

namespace {

// Text made only of spaces counts as absent, and other text comes back trimmed: "  " gives
// nothing, " A1 " gives "A1".
std::optional<QString> nonBlank(const std::optional<QString>& value) {
    if (!value || value->trimmed().isEmpty()) {
        return std::nullopt;
    }
    return value->trimmed();
}

// A value in the record is taken as it stands; the point's is used only when the record has none,
// and then only if it is not blank.
std::optional<QString> either(const std::optional<QString>& record,
                              const std::optional<QString>& point) {
    return record ? record : nonBlank(point);
}

}  // namespace

// The base is built first, so `close` is copied out before `dependencies` is moved into deps_. The
// body must use the members, as both parameters have been moved from by then.
CarteStructureSheet::CarteStructureSheet(CartePoint point, Dependencies dependencies,
                                         QWidget* parent)
    : CarteSheet(QStringLiteral("carteStructureSheet"), dependencies.close, parent),
      point_(std::move(point)),
      deps_(std::move(dependencies)) {
    draw(describe(point_, Record::loading, std::nullopt, deps_), Record::loading);
    // loadRecord uses the notifier unchecked, so it starts only when there is one. Its task is not
    // awaited: a QCoro task starts at once and carries on after the constructor returns.
    if (deps_.carte) {
        loadRecord(point_.id);
    }
}

DetailDescription CarteStructureSheet::describe(const CartePoint& p, Record record,
                                                const std::optional<CarteStructureDetail>& detail,
                                                const Dependencies& deps) {
    const AppLocalizations& l10n = AppLocalizations::current();
    const Tone tone = cartePointTypes.tone(CartePointType::structure);
    DetailDescription d;
    d.blank = CarteSheetParts::notProvided();
    d.hero = CarteSheetParts::hero(p, ShellIcons::icon(ShellGlyph::store, Qt::black), tone);

    // Only the identity lines the point has.
    DetailSection identity;
    const std::pair<QString, std::optional<QString>> lines[] = {
        {QStringLiteral("Code"), p.code},
        {l10n.twin(u"Ville", u"City"), p.ville},
        {l10n.twin(u"Région", u"Region"), p.region},
    };
    for (const auto& [label, value] : lines) {
        if (value && !value->isEmpty()) {
            identity.rows.append({label, value, {}});
        }
    }
    // Coordinates are not optional, so this row is added for every point and the section is never
    // empty.
    identity.rows.append(
        {QStringLiteral("Position"), CarteSheetParts::position(p.latitude, p.longitude), {}});
    d.sections.append(identity);

    // At most one of these branches adds sections; `none`, or `shown` without a detail, leaves the
    // identity alone.
    if (record == Record::loading) {
        d.sections.append(CarteSheetParts::loading());
    } else if (record == Record::failed) {
        d.sections.append(
            CarteSheetParts::failed(l10n.twin(u"Impossible de charger la fiche de la structure",
                                              u"Unable to load structure details")));
    } else if (record == Record::shown && detail) {
        const CarteStructureDetail& r = *detail;
        CarteSheetParts::Contact head;
        // Only the name is set, so the head gets no function row and no links.
        head.name = either(r.chefNom, p.responsableNom).value_or(QString());
        d.sections.append(
            CarteSheetParts::contact(l10n.twin(u"Chef de structure", u"Head of structure"), head,
                                     QStringLiteral("head"), deps.open));
        // The agent's links go with a name only.
        CarteSheetParts::Contact agent;
        // Each field falls back by itself: a record with a name but no telephone shows its own
        // name with the point's number.
        agent.name = either(r.agentNom, p.agentQeltNom).value_or(QString());
        agent.phone = either(r.agentContact, p.agentQeltContact);
        agent.email = either(r.agentEmail, p.agentQeltEmail);
        d.sections.append(CarteSheetParts::contact(l10n.twin(u"Agent QELT", u"QELT agent"), agent,
                                                   QStringLiteral("agent"), deps.open));
        d.sections.append(CarteSheetParts::figures(
            l10n.twin(u"Statistiques de la structure", u"Structure statistics"),
            CarteSheetParts::activity(r.equipements, r.maintenancesEnCours, r.ticketsOuverts,
                                      r.interventionsMois),
            QStringLiteral("structureStats")));
    }
    d.footer = {CarteSheetParts::navigate(p, deps.open)};
    return d;
}

QCoro::Task<void> CarteStructureSheet::loadRecord(int structureId) {
    // Taken before the wait, because the sheet may be closed and deleted during it; the pointer
    // then turns null, while `this` would dangle.
    QPointer<CarteStructureSheet> self(this);
    // A copy of its own keeps the notifier alive through the wait even if the sheet and its deps_
    // go.
    std::shared_ptr<CarteNotifier> carte = deps_.carte;
    const Result<CarteStructureDetail> detail = co_await carte->getStructureDetail(structureId);
    // Must come before any use of a member, including point_ and deps_.
    if (!self) {
        co_return;
    }
    if (!detail) {
        draw(describe(point_, Record::failed, std::nullopt, deps_), Record::failed);
        co_return;
    }
    const std::optional<CarteStructureDetail> record = *detail;
    draw(describe(point_, Record::shown, record, deps_), Record::shown);
}
