/*
 * Builds the display texts for dates and amounts, and groups the server's counts per condition for
 * the page header.
 */
#include "features/equipments/presentation/equipment_formats.h"

#include <QLocale>

QString EquipmentFormats::date(const QDateTime& at) {
    return at.date().toString(QStringLiteral("dd/MM/yyyy"));
}

QString EquipmentFormats::amount(double value) {
    static const QLocale french(QLocale::French, QLocale::France);
    return french.toString(value, 'f', 2) + QStringLiteral(" FCFA");
}

EquipmentFormats::HeroCounts EquipmentFormats::heroCounts(
    const std::optional<EquipmentStats>& stats) {
    if (!stats) {
        return {};
    }
    // With neuf 3, bon 5, moyen 2 and mauvais 1, operational is 10 and broken is 1.
    const auto count = [&stats](const char* etat) {
        return stats->byEtat.value(QLatin1String(etat), 0);
    };
    return {stats->total, count("neuf") + count("bon") + count("moyen"), count("mauvais"),
            count("hors_service")};
}
