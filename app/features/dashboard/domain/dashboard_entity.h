#pragma once

#include "features/dashboard/domain/dashboard_records.h"

#include <QList>
#include <QMap>
#include <QString>

// The total of one module of the application ("equipements", "tickets"…).
struct ModuleStat {
    QString code;
    QString label;
    qint64 total = 0;
    bool operator==(const ModuleStat&) const = default;
};

// The headline indicators.
struct KpiEntity {
    qint64 totalEquipements = 0;
    qint64 maintenancesEnCours = 0;
    qint64 ticketsOuverts = 0;
    qint64 interventionsMois = 0;
    qint64 formationsSemestre = 0;
    qint64 agentsActifs = 0;
    double mttrMoyen = 0;  // hours
    qint64 equipementsCritiques = 0;
    qint64 maintenancesPrevues = 0;
    qint64 interventionsAujourdhui = 0;
    QList<ModuleStat> modules;
    bool operator==(const KpiEntity&) const = default;
};

// The maintenance summary. Empty: every number 0 and both maps empty.
struct MaintenanceSynthesis {
    qint64 total = 0;
    qint64 enCours = 0;
    qint64 cloturees = 0;
    qint64 ceMois = 0;
    double coutTotal = 0;            // FCFA
    double mttrMoyen = 0;            // hours
    QMap<QString, qint64> byStatus;  // keyed by the maintenance statuses' wire values
    QMap<QString, qint64> byPriority;
    bool operator==(const MaintenanceSynthesis&) const = default;
};

// Everything the home screen draws, as the server computed it for the last 30 days.
struct DashboardEntity {
    KpiEntity general;
    MaintenanceSynthesis maintenances;
    QList<StatusCount> equipementsParEtat;
    QList<CategoryCount> equipementsParCategorie;
    QList<TicketTrendPoint> tendanceTickets;
    QList<FailureRanking> topPannes;
    QList<RegionStats> statsRegionales;
    QList<TechnicianPerformance> performanceTechniciens;
    MonthlyComparisonData comparaisonMensuelle;
    bool operator==(const DashboardEntity&) const = default;
};
