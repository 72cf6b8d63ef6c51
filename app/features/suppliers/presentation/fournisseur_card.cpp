/*
 * Derives a list card's texts, initials and status chip from a supplier, without keeping state or
 * building widgets. The card's two lines come from the helpers, which can also be used on their
 * own.
 */
#include "features/suppliers/presentation/fournisseur_card.h"

#include "core/theme/tone_colours.h"
#include "features/structures/domain/structure_coded_values.h"
#include "l10n/app_localizations.h"
#include "shared/components/coded_value_views.h"

#include <QStringList>

QString FournisseurCard::detailsLine(const Fournisseur& f) {
    QStringList parts;
    // The order here is the order on the card. Blank values are skipped, so no separator is left
    // dangling.
    for (const std::optional<QString>& part : {f.contact, f.telephone, f.email}) {
        if (part && !part->trimmed().isEmpty()) {
            parts.append(part->trimmed());
        }
    }
    return parts.isEmpty() ? QStringLiteral("\u2014") : parts.join(QStringLiteral(" \u2022 "));
}

QString FournisseurCard::linkedLine(const AppLocalizations& l10n, const Fournisseur& f) {
    return QString::number(f.equipementsCount) +
           l10n.twin(u" équipement(s) lié(s)", u" linked equipment");
}

ListCard FournisseurCard::content(const AppLocalizations& l10n, const Fournisseur& f) {
    ListCard card;
    QString initials;
    // Takes the first letter of the first two words: "papeterie du nord" gives "PD", a single word
    // one letter, a blank name none.
    for (const QString& word : f.nom.simplified().split(u' ', Qt::SkipEmptyParts)) {
        if (initials.size() < 2) {
            initials += word.front().toUpper();
        }
    }
    card.avatar = ListAvatar{QString(), initials, ToneColours::of(Tone::progress), QColor()};
    card.title = f.nom;
    // Suppliers have no status table of their own; the structures' one gives the same wording and
    // colour.
    card.chips = {codedChip(structureStatuses, structureStatusOf(f.actif))};
    card.lines = {detailsLine(f), linkedLine(l10n, f)};
    return card;
}
