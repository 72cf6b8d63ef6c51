/*
 * Builds one fixed DashboardEntity in memory, with no server or JSON involved, so that widgets can
 * be filled directly. Short lists are written out and longer ones come from loops over parallel
 * arrays, whose lengths must match the loop bounds. Each call returns a new value that the caller
 * may alter. Awkward values sit among ordinary ones, such as an empty first name, an absent number
 * and zero rates.
 */
#pragma once

#include "features/dashboard/domain/dashboard_entity.h"

#include <QDate>

// A full dashboard as a busy national administration would see it: every list long enough to
// fill its widget. For the gallery, the benchmark and the widget tests.
inline DashboardEntity sampleDashboard() {
    DashboardEntity d;
    KpiEntity& k = d.general;
    k.totalEquipements = 12480;
    k.maintenancesEnCours = 86;
    k.ticketsOuverts = 37;
    k.interventionsMois = 214;
    k.formationsSemestre = 18;
    k.agentsActifs = 1260000;
    k.mttrMoyen = 3.25;
    k.equipementsCritiques = 42;
    k.maintenancesPrevues = 19;
    k.interventionsAujourdhui = 9;

    d.equipementsParEtat = {{"neuf", 1820},       {"bon", 6140},           {"moyen", 2210},
                            {"mauvais", 930},     {"en_maintenance", 480}, {"reserve", 520},
                            {"hors_service", 380}};
    // The rows are not in descending order (640 follows 310, and 870 comes last), so a chart
    // cannot take them as sorted.
    d.equipementsParCategorie = {{"Ordinateurs portables", 4210},
                                 {"Ordinateurs", 3180},
                                 {"Imprimantes", 1640},
                                 {"Onduleurs", 1210},
                                 {"Serveurs", 310},
                                 {"Routeurs", 640},
                                 {"Vidéoprojecteurs", 420},
                                 {"Scanners", 870}};
    const QDate first(2026, 2, 1);
    // Thirty values, one for each day from 1 February to 2 March 2026; the loop below reads
    // exactly that many.
    const int totals[] = {12, 9,  14, 11, 7, 4, 3,  15, 18, 13, 12, 10, 5, 6,  16,
                          21, 17, 14, 12, 6, 4, 19, 22, 18, 15, 11, 7,  5, 13, 16};
    for (int i = 0; i < 30; ++i) {
        const int t = totals[i];
        // Integer division rounds both shares down, so together they never exceed the day's total:
        // 12 gives 7 and 3, and 3 gives 1 and 0.
        d.tendanceTickets.append(
            {first.addDays(i).toString(Qt::ISODate), t, t * 6 / 10, t * 3 / 10});
    }
    // An absent last value (std::nullopt) and a real 0.0 both occur, so the two cases can be told
    // apart.
    d.topPannes = {{"HP", "ProBook 450 G8", 38, 4.5},   {"Epson", "EcoTank L3250", 31, 2.0},
                   {"Dell", "OptiPlex 7090", 27, 6.25}, {"APC", "Back-UPS 700", 22, std::nullopt},
                   {"Lenovo", "ThinkPad E14", 19, 3.0}, {"Canon", "i-SENSYS MF445dw", 14, 0.0},
                   {"Cisco", "Catalyst 2960", 9, 12.5}, {"Acer", "Aspire 5", 6, 1.5}};
    const QStringList names[] = {
        {"Yao", "Koffi"},        {"Koné", "Aminata"},   {"Kouamé", "Brice"},
        {"N'Guessan", "Esther"}, {"Ouattara", "Serge"}, {"Bamba", "Mariam"},
        {"Touré", "Salimata"},   {"Diallo", "Fatou"},   {"Coulibaly", ""},
        {"Adjoumani", "Paul"},   {"Traoré", "Ibrahim"}, {"Kouassi", "Awa"}};
    const double rates[] = {96.4, 88.0, 80.0, 79.6, 71.2, 64.0, 50.0, 49.9, 42.5, 33.0, 20.0, 0};
    for (int i = 0; i < 12; ++i) {
        // The counts fall with i but stay positive up to the last row, where i = 11 gives 7 and 3;
        // with i = 13 the second would be -1. The last figure is 0.0 at i = 4 and 9, and otherwise
        // grows from 2.0.
        d.performanceTechniciens.append({names[i][0], names[i][1], 40 - 3 * i, 25 - 2 * i,
                                         i % 3 == 0 ? 0 : i % 4 + 1, rates[i],
                                         i % 5 == 4 ? 0.0 : 2.0 + i * 0.7});
    }
    // The third number is the change in percent from the second to the first: 48 against 41 gives
    // 17.1, and 3 against 5 gives -40.0.
    d.comparaisonMensuelle = {
        {"maintenances", {48, 41, 17.1, "hausse"}},   {"tickets_crees", {62, 75, -17.3, "baisse"}},
        {"tickets_resolus", {58, 58, 0.0, "stable"}}, {"interventions", {214, 187, 14.4, "hausse"}},
        {"formations", {3, 5, -40.0, "baisse"}},
    };
    for (int id = 1; id <= 6; ++id) {
        // Only the id and the name are set; the other fields keep their defaults.
        d.statsRegionales.append({.id = id, .region = QStringLiteral("Région %1").arg(id)});
    }
    return d;
}
