#pragma once

#include <QList>
#include <QMap>
#include <QString>

#include <optional>

// The rows of the dashboard's lists, read leniently from the server's answer (counts that come as
// text, reals where integers are expected…): a missing or unreadable value is 0 or the empty text,
// so a row never fails. The server computes every figure; the client only shows them.

// Equipment of one status (`equipements_par_etat`).
struct StatusCount {
    QString statut;  // a status code, as sent
    qint64 total = 0;
    bool operator==(const StatusCount&) const = default;
};

// Equipment of one category (`equipements_par_categorie`).
struct CategoryCount {
    QString categorie;
    qint64 total = 0;
    bool operator==(const CategoryCount&) const = default;
};

// Tickets of one day (`tendance_tickets`).
struct TicketTrendPoint {
    QString date;  // an ISO date as sent; one that does not parse gets no axis label
    qint64 total = 0;
    qint64 resolus = 0;
    qint64 fermes = 0;
    bool operator==(const TicketTrendPoint&) const = default;
};

// One equipment model ranked by its failures (`top_pannes`).
struct FailureRanking {
    QString marque;
    QString modele;
    qint64 totalPannes = 0;
    // Hours; none when the server sent none (or null).
    std::optional<double> dureeMoyenneReparation;
    bool operator==(const FailureRanking&) const = default;
};

// One region's figures (`stats_regionales`).
struct RegionStats {
    qint64 id = 0;  // a region can be opened only when above 0
    QString region;
    QString code;
    qint64 totalEquipements = 0;
    qint64 maintenancesEnCours = 0;
    qint64 ticketsOuverts = 0;
    qint64 interventionsMois = 0;
    qint64 totalStructures = 0;
    qint64 structuresActives = 0;
    qint64 structuresEtablissement = 0;
    qint64 structuresDren = 0;
    qint64 structuresService = 0;
    qint64 structuresDirection = 0;
    bool operator==(const RegionStats&) const = default;
};

// One technician's work (`performance_techniciens`).
struct TechnicianPerformance {
    QString nom;
    QString prenom;
    qint64 maintenancesTerminees = 0;
    qint64 interventionsRealisees = 0;
    qint64 enCours = 0;
    double tauxAchevement = 0;  // a percentage
    double dureeMoyenne = 0;    // hours
    bool operator==(const TechnicianPerformance&) const = default;
};

// One activity figure of this month against last month (`comparaison_mensuelle`).
struct MonthlyMetric {
    qint64 current = 0;
    qint64 previous = 0;
    double variation = 0;                         // a percentage
    QString tendance = QStringLiteral("stable");  // "hausse" means a rise
    bool operator==(const MonthlyMetric&) const = default;
};

// Metric key ("maintenances", "tickets_crees"…) to its figures, as the server sent them.
using MonthlyComparisonData = QMap<QString, MonthlyMetric>;
