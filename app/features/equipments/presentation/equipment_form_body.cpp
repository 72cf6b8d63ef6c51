/*
 * Converts between an equipment and the values its form edits, in both directions. initial() turns
 * stored numbers and dates into texts and choices that can be changed, and build() reads them back
 * into the JSON object that a save sends. build() looks at the original only to tell a value that
 * was cleared from one that was never there. All of it works on its arguments alone, so the
 * functions can be called in any order.
 */
#include "features/equipments/presentation/equipment_form_body.h"

#include <QJsonValue>
#include <QLocale>

#include <cmath>

namespace {

// Digits only, such as 2024-03-05; an invalid date gives an empty text.
QString day(const QDate& date) {
    return date.toString(QStringLiteral("yyyy-MM-dd"));
}

// Reads with the C locale, so the result does not change with the person's language: " 365 " gives
// 365, while "12a", an empty text or a number too large for an int gives none.
std::optional<int> readWhole(const QString& text) {
    bool ok = false;
    const int value = QLocale::c().toInt(text.trimmed(), &ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

// Drops the time without converting the zone: 23:30 on 5 March stays 5 March.
std::optional<QDate> dayOf(const std::optional<QDateTime>& at) {
    return at ? std::optional<QDate>(at->date()) : std::nullopt;
}

}  // namespace

EquipmentFormBody::Values EquipmentFormBody::initial(const std::optional<Equipment>& equipment) {
    Values v;
    // Set before the early return, so that a new equipment also starts with a condition.
    v.etat = equipmentStatuses.wire(equipment ? equipment->etat : EquipmentStatus::bon);
    if (!equipment) {
        return v;
    }
    const Equipment& e = *equipment;
    v.numeroInventaire = e.numeroInventaire;
    v.numeroSerie = e.numeroSerie.value_or(QString());
    v.marque = e.marque;
    v.modele = e.modele;
    v.serviceUtilisateur = e.serviceUtilisateur;
    v.emplacement = e.emplacement.value_or(QString());
    v.description = e.description.value_or(QString());
    v.categorieId = e.categorieId;
    if (e.fournisseurId) {
        // Kept as text because the supplier choice works with texts; build() turns it back into a
        // number.
        v.fournisseurId = QString::number(*e.fournisseurId);
    }
    v.serviceId = e.serviceId;
    v.dateAcquisition = dayOf(e.dateAcquisition);
    if (e.garantieJours) {
        v.garantieJours = QString::number(*e.garantieJours);
    }
    v.garantieFin = dayOf(e.garantieFin);
    if (e.valeurAchat) {
        // Fixed notation: 1500000 gives "1500000", where the default format would give "1.5e+06".
        v.valeurAchat = QString::number(*e.valeurAchat, 'f', 0);
    }
    return v;
}

QString EquipmentFormBody::storedService(const std::optional<Equipment>& equipment) {
    if (!equipment) {
        return {};
    }
    const QString code = equipment->serviceCode.value_or(QString());
    const QString name = equipment->service.value_or(QString());
    if (!code.isEmpty()) {
        return code + QStringLiteral(" — ") + name;
    }
    if (!name.isEmpty()) {
        return name;
    }
    // Last resort when neither code nor name is stored; empty when there is no id either.
    return equipment->serviceId ? QString::number(*equipment->serviceId) : QString();
}

std::optional<double> EquipmentFormBody::readAmount(const QString& text) {
    QString plain = text.trimmed();
    // Group separators go first, including the two no-break spaces that French number formatting
    // uses, so "1 500 000,50" ends up as 1500000.50.
    plain.remove(u' ');
    plain.remove(QChar(0x00A0));
    plain.remove(QChar(0x202F));
    // A comma is read as the decimal mark, never as a group separator: "1,234.5" becomes
    // "1.234.5", which does not parse and gives none.
    plain.replace(u',', u'.');
    if (plain.isEmpty()) {
        return std::nullopt;
    }
    bool ok = false;
    const double value = QLocale::c().toDouble(plain, &ok);
    // The C locale also reads "inf" and "nan" as numbers, hence the second test; neither has a
    // JSON number.
    if (!ok || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

QJsonObject EquipmentFormBody::build(const Values& v, const std::optional<Equipment>& original) {
    QJsonObject body{
        {QStringLiteral("numero_serie"), v.numeroSerie.trimmed()},
        {QStringLiteral("marque"), v.marque.trimmed()},
        {QStringLiteral("modele"), v.modele.trimmed()},
        {QStringLiteral("etat"), v.etat.isEmpty() ? QStringLiteral("bon") : v.etat},
        {QStringLiteral("service_utilisateur"), v.serviceUtilisateur.value_or(QString())},
        {QStringLiteral("emplacement"), v.emplacement.trimmed()},
        {QStringLiteral("description"), v.description.trimmed()}};
    // Editing, a value the equipment had and the person cleared.
    const auto cleared = [&body, &original](const char* key, bool had) {
        // When creating there is nothing to forget, so the key is left out instead of being sent
        // as null.
        if (original && had) {
            body.insert(QLatin1String(key), QJsonValue::Null);
        }
    };
    // Without a category the key is absent, also when editing; the form marks this choice as
    // required.
    if (v.categorieId) {
        body.insert(QStringLiteral("categorie_id"), *v.categorieId);
    }
    if (v.fournisseurId) {
        const std::optional<int> id = readWhole(*v.fournisseurId);
        body.insert(QStringLiteral("fournisseur_id"), id ? QJsonValue(*id) : QJsonValue::Null);
    } else {
        cleared("fournisseur_id", original && original->fournisseurId);
    }
    if (v.serviceId) {
        body.insert(QStringLiteral("service_id"), *v.serviceId);
    } else {
        cleared("service_id", original && original->serviceId);
    }
    if (v.dateAcquisition) {
        body.insert(QStringLiteral("date_acquisition"), day(*v.dateAcquisition));
    } else {
        cleared("date_acquisition", original && original->dateAcquisition);
    }
    // Blank text counts as cleared, whereas text that is no whole number, such as "abc", is sent
    // as null even when creating.
    if (!v.garantieJours.trimmed().isEmpty()) {
        const std::optional<int> days = readWhole(v.garantieJours);
        body.insert(QStringLiteral("garantie_jours"), days ? QJsonValue(*days) : QJsonValue::Null);
    } else {
        cleared("garantie_jours", original && original->garantieJours);
    }
    if (v.garantieFin) {
        body.insert(QStringLiteral("garantie_fin"), day(*v.garantieFin));
    } else {
        cleared("garantie_fin", original && original->garantieFin);
    }
    if (!v.valeurAchat.trimmed().isEmpty()) {
        // An amount that does not read leaves the key out altogether, neither value nor null. The
        // form's own rule uses the same parser to refuse such text.
        if (const std::optional<double> amount = readAmount(v.valeurAchat)) {
            body.insert(QStringLiteral("valeur_achat"), *amount);
        }
    } else {
        cleared("valeur_achat", original && original->valeurAchat);
    }
    return body;
}
