#pragma once

#include "features/maintenances/domain/maintenance.h"

#include <QFrame>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

class AppLocalizations;
class QPushButton;

// The job's receipt as it will read, on screen: depositor, equipment, dates, fault, diagnostic,
// technician and parts, with the two receipt buttons whose actions the page gives. No status,
// priority, cost or total: those are not on the paper.
class ReceiptPreview : public QFrame {
    Q_OBJECT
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
        QString number;  // the header's pill
        QList<Line> lines;
        QString description;
        std::optional<QString> diagnostic;
        std::optional<QString> technician;
        QList<Part> parts;
    };

    ReceiptPreview(const Maintenance& job, std::function<void()> onGenerate,
                   std::function<void()> onPrint, QWidget* parent = nullptr);

    static Content contentOf(const AppLocalizations& l10n, const Maintenance& job);

    QPushButton* generateButton() const { return generate_; }
    QPushButton* printButton() const { return print_; }

  private:
    QPushButton* generate_ = nullptr;
    QPushButton* print_ = nullptr;
};
