#pragma once

#include "features/maintenances/domain/maintenance.h"
#include "shared/kit/detail_description.h"

#include <QList>
#include <QString>

#include <optional>

class AppLocalizations;

// The job's receipt as it will read, on screen: depositor, equipment, dates, fault, diagnostic,
// technician and parts. No status, priority, cost or total: those are not on the paper.
class ReceiptPreview {
  public:
    struct Line {
        QString label;
        QString value;
        int spaceBefore = 0;  // pixels of space above the line

        bool operator==(const Line&) const = default;
    };
    struct Part {
        QString text;                   // "Disque SSD x2"
        std::optional<QString> amount;  // "3001 FCFA": quantity times unit price, when priced

        bool operator==(const Part&) const = default;
    };
    // What the preview shows, worked out apart from the widgets.
    struct Content {
        QString number;  // the receipt's number, its lead line
        QList<Line> lines;
        QString description;
        std::optional<QString> diagnostic;
        std::optional<QString> technician;
        QList<Part> parts;
    };

    static Content contentOf(const AppLocalizations& l10n, const Maintenance& job);
    // The preview as a section of the job's detail.
    static DetailSection section(const AppLocalizations& l10n, const Maintenance& job);
};
