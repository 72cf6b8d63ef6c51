/*
 * Formats a structure for the narrow list's card and for the table's cells. Both take the agent
 * from Structure's display methods, so they agree on who is shown and on which contact. Blank
 * values are dropped before joining, which avoids a stray dot.
 */
#include "features/structures/presentation/structure_card.h"

#include "features/structures/presentation/structure_l10n.h"
#include "l10n/app_localizations.h"

#include <QStringList>

namespace {

const QString kDot = QStringLiteral(" \u2022 ");

}  // namespace

QString StructureCard::agentLine(const AppLocalizations& l10n, const Structure& s) {
    // Without a name the contact is not shown either, even if one is set.
    const std::optional<QString> name = s.agentDisplayNom();
    if (!name) {
        return l10n.twin(u"Aucun agent QELT", u"No QELT agent");
    }
    const std::optional<QString> contact = s.agentContact();
    return contact ? *name + kDot + *contact : *name;
}

QString StructureCard::placeLine(const Structure& s) {
    QStringList parts;
    for (const std::optional<QString>& part : {s.ville, s.responsableNom}) {
        if (part && !part->trimmed().isEmpty()) {
            parts.append(part->trimmed());
        }
    }
    return parts.join(kDot);
}

ListCard StructureCard::content(const AppLocalizations& l10n, const Structure& s) {
    const StructureTypeStyle style = StructureTypeStyle::of(s.type);
    ListCard card;
    // The initials are the code's first two characters: "abj" gives "AB", and a one-letter code
    // gives one letter.
    card.avatar = ListAvatar{QString(), s.code.left(2).toUpper(), style.colour, QColor()};
    card.title = s.libelle;
    card.subtitle = agentLine(l10n, s);
    card.chips = {{StructureL10n::typeLabel(l10n, s.type), style.colour},
                  {structureStatuses.label(structureStatusOf(s.actif), l10n),
                   ToneColours::of(structureStatuses.tone(structureStatusOf(s.actif)))}};
    if (!s.code.isEmpty()) {
        card.chips.append({s.code, ToneColours::of(Tone::neutral)});
    }
    if (const QString place = placeLine(s); !place.isEmpty()) {
        card.lines = {place};
    }
    return card;
}

ListTwoLine StructureCard::agentLines(const Structure& s) {
    if (!s.hasAgent()) {
        return {l10n().twin(u"Aucun agent QELT", u"No QELT agent"), QString(), std::nullopt};
    }
    // hasAgent() tests this same name, so the dereference holds a value after the return above.
    return {*s.agentDisplayNom(), s.agentContact().value_or(QString()), std::nullopt};
}

ListChip StructureCard::typeChip(const Structure& s) {
    return {StructureL10n::typeLabel(l10n(), s.type), StructureTypeStyle::of(s.type).colour};
}

// Gives an empty string for a missing or blank value, not the dash itself; other text comes back
// trimmed.
QString StructureCard::orDash(const std::optional<QString>& text) {
    return text && !text->trimmed().isEmpty() ? text->trimmed() : QString();
}
