#pragma once

#include "features/dashboard/domain/dashboard_records.h"

#include <QDate>
#include <QWidget>

#include <memory>

class AppLocalizations;
class Clock;

// Five activity figures of this month beside last month's, each with its change: maintenance,
// tickets created, tickets resolved, interventions and training, in that order. The months are
// named from the clock whenever figures are given. The server decides every figure and the
// direction ("hausse" is a rise, in green; anything else a fall, in red).
class MonthlyComparison : public QWidget {
    Q_OBJECT
  public:
    explicit MonthlyComparison(std::shared_ptr<Clock> clock, QWidget* parent = nullptr);

    void setComparison(const MonthlyComparisonData& data);

    // "Comparaison : <previous month> vs <current month>".
    QString headerText() const { return header_; }
    QString previousCaption() const { return previousCaption_; }
    QString currentCaption() const { return currentCaption_; }

    // The full names of last month and this month ("décembre", "janvier").
    static std::pair<QString, QString> monthNames(const QDate& today, const AppLocalizations& l10n);
    // The first three characters and a point ("déc.").
    static QString abbreviated(const QString& month);
    // "+12.5%", "+0.0%", "-3.0%".
    static QString variationText(double variation);
    static bool isRise(const MonthlyMetric& metric) { return metric.tendance == u"hausse"; }

    QSize sizeHint() const override { return {600, 280}; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    std::shared_ptr<Clock> clock_;
    MonthlyComparisonData data_;
    QString header_;
    QString previousCaption_;
    QString currentCaption_;
};
