#pragma once

#include "features/maintenances/domain/maintenance.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QWidget>

#include <optional>

class AppLocalizations;

// A job's progress from reception to delivery as five steps, painted one under the other: the
// step of the job's status is current, the ones before it reached, each with its date when the
// job has one. Statuses outside the five (waiting, waiting for a part, unrepairable) reach none.
class MaintenanceTimeline : public QWidget {
    Q_OBJECT
  public:
    struct Step {
        MaintenanceStatus status;
        QString label;
        std::optional<QDateTime> date;
        bool reached = false;
        bool current = false;
        bool last = false;

        bool operator==(const Step&) const = default;
    };

    explicit MaintenanceTimeline(const Maintenance& job, QWidget* parent = nullptr);

    void setMaintenance(const Maintenance& job);
    const QList<Step>& shownSteps() const { return steps_; }

    static QList<Step> steps(const AppLocalizations& l10n, const Maintenance& job);
    // "12 janv. 2025 14:30" in French, "Jan 12, 2025 14:30" in English.
    static QString formatDate(const AppLocalizations& l10n, const QDateTime& date);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    int stepHeight(const Step& step) const;

    QList<Step> steps_;
};
