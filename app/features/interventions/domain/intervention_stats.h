#pragma once

#include <QList>
#include <QString>

// The figures of the list's header: how many interventions in all, and per status in the
// server's order.
struct InterventionStats {
    struct Row {
        QString statut;  // a status's wire text
        int total = 0;
        bool operator==(const Row&) const = default;
    };

    int total = 0;
    QList<Row> byStatus;

    // The first row of the status counts; a repeated row is not added up.
    int completedCount() const { return countOf(QStringLiteral("terminee")); }
    int inProgressCount() const { return countOf(QStringLiteral("en_cours")); }

    bool operator==(const InterventionStats&) const = default;

  private:
    int countOf(const QString& statut) const {
        for (const Row& row : byStatus) {
            if (row.statut == statut) {
                return row.total;
            }
        }
        return 0;
    }
};
