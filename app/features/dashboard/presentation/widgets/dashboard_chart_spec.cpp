/*
 * Converts dashboard rows into specs ready to paint, with values, colours, shortened labels,
 * tooltip texts and axis limits, in the order of the rows. The builders share the rules for grid
 * step, label spacing and truncation, and the bar and line charts leave headroom above their
 * highest value. Texts and colours are settled when a spec is built, so a change of language shows
 * only once a new spec is made.
 */
#include "features/dashboard/presentation/widgets/dashboard_chart_spec.h"

#include "core/theme/tone_colours.h"
#include "features/dashboard/domain/dashboard_statuses.h"
#include "features/dashboard/presentation/dashboard_l10n.h"
#include "l10n/app_localizations.h"

#include "shared/components/theme_colors.h"

#include <QDateTime>

#include <algorithm>
#include <cmath>

double DashboardChartSpec::gridStep(double max) {
    // Whole steps, about four up to the highest value: 10 gives 3 and 3 gives 1. Without data the
    // step is 1, never 0, because the axis loops draw nothing for 0 and BarChartView divides by
    // the step when the axis is empty.
    return max > 0 ? std::ceil(max / 4.0) : 1.0;
}

int DashboardChartSpec::labelStep(int count) {
    if (count <= 7) {
        return 1;
    }
    if (count <= 15) {
        return 2;
    }
    if (count <= 30) {
        return 5;
    }
    // Division rounded up, so at most seven labels remain: 100 points give a step of 15, with
    // labels at 0, 15 and so on up to 90.
    return (count + 6) / 7;
}

QString DashboardChartSpec::truncated(const QString& text, int chars) {
    // The limit counts the characters kept, not the dots: 13 characters with a limit of 12 become
    // 15.
    return text.size() > chars ? text.left(chars) + QStringLiteral("...") : text;
}

// Case is ignored. Known status codes are tried first, then the plain words below, and anything
// else gets the caution colour.
QColor DashboardChartSpec::statusColour(const QString& statut) {
    const QString s = statut.toLower();
    if (const std::optional<Tone> tone = DashboardStatuses::toneOf(s)) {
        return ToneColours::of(*tone);
    }
    // Words some servers write for an equipment's state instead of a status code.
    if (s == u"actif") {
        return ToneColours::of(dashboardEquipmentStates.tone(DashboardEquipmentState::fonctionnel));
    }
    if (s == u"panne") {
        return ToneColours::of(dashboardEquipmentStates.tone(DashboardEquipmentState::enPanne));
    }
    if (s == u"maintenance") {
        return ToneColours::of(
            dashboardEquipmentStates.tone(DashboardEquipmentState::enMaintenance));
    }
    return ToneColours::of(Tone::caution);
}

QString DashboardChartSpec::axisLabel(double value) {
    // Written from the real itself: the top of an axis over counts near the 64-bit limit is past
    // it. Adding 0 makes -0 plain 0.
    return std::isfinite(value) ? QString::number(std::trunc(value) + 0.0, 'f', 0)
                                : QStringLiteral("0");
}

QString DashboardChartSpec::dayLabel(const QString& date) {
    // A timestamp keeps the day it is written with, as no time zone conversion is made. Text that
    // is neither a timestamp nor a date gives an empty label.
    QDateTime at = QDateTime::fromString(date, Qt::ISODateWithMs);
    if (!at.isValid()) {
        const QDate day = QDate::fromString(date, Qt::ISODate);
        if (!day.isValid()) {
            return {};
        }
        at = QDateTime(day, QTime(0, 0));
    }
    return at.toString(QStringLiteral("dd/MM"));
}

double DashboardChartSpec::pieRadius(const QSizeF& available) {
    // An area of 200 by 156 gives (156 - 6) / 3 = 50; a very small one stops at 14, so the radius
    // never reaches zero or below.
    return std::max(14.0, (std::min(available.width(), available.height()) - 6.0) / 3.0);
}

BarChartSpec DashboardChartSpec::categoryBars(const QList<CategoryCount>& rows,
                                              const AppLocalizations& l10n) {
    BarChartSpec spec;
    double max = 0;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const CategoryCount& r = rows[i];
        max = std::max(max, static_cast<double>(r.total));
        // The colour follows the row's position, so a category changes colour when the order of
        // the rows changes.
        spec.bars.append(ChartBar{
            .value = static_cast<double>(r.total),
            .colour = ThemeColors::island().series(static_cast<int>(i)),
            .label = truncated(r.categorie, 12),
            .tooltipTitle = r.categorie,
            .tooltipBody = QString::number(r.total) + l10n.twin(u" équipements", u" equipment"),
        });
    }
    // A highest count of 10 gives an axis up to 12 with a step of 3, so the tallest bar fills
    // about 83% of the plot.
    spec.axisMax = 1.2 * max;
    spec.gridStep = gridStep(max);
    return spec;
}

BarChartSpec DashboardChartSpec::topFailures(const QList<FailureRanking>& rows) {
    BarChartSpec spec;
    spec.barWidth = 20;
    spec.cornerRadius = 4;
    spec.labelPointSize = 8;
    qint64 max = 0;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const FailureRanking& r = rows[i];
        max = std::max(max, r.totalPannes);
        const QString name = r.marque + QLatin1Char(' ') + r.modele;
        ChartBar bar{
            .value = static_cast<double>(r.totalPannes),
            .colour = ThemeColors::island().series(static_cast<int>(i)),
            .label = truncated(name, 14),
            .tooltipTitle = name,
            .tooltipBody = QString::number(r.totalPannes) + QStringLiteral(" pannes"),
        };
        // Without a mean duration the note stays unset and the tooltip has two lines; 2.34 would
        // add "2.3h en moyenne".
        if (r.dureeMoyenneReparation) {
            bar.tooltipNote =
                QString::number(*r.dureeMoyenneReparation, 'f', 1) + QStringLiteral("h en moyenne");
        }
        spec.bars.append(bar);
    }
    spec.axisMax = 1.2 * static_cast<double>(max);
    // The same rule as gridStep, with the maximum kept as an integer until here.
    spec.gridStep = max < 1 ? 1.0 : std::ceil(static_cast<double>(max) / 4.0);
    return spec;
}

TrendChartSpec DashboardChartSpec::ticketTrend(const QList<TicketTrendPoint>& rows) {
    TrendChartSpec spec;
    TrendSeries total{
        .colour = ThemeColors::onCard(Hue::blue), .lineWidth = 3, .dots = true, .area = true};
    TrendSeries resolus{.colour = ThemeColors::onCard(Hue::green)};
    TrendSeries fermes{.colour = ThemeColors::onCard(Hue::leaf)};
    double max = 0;
    for (const TicketTrendPoint& r : rows) {
        spec.dates.append(r.date);
        total.values.append(static_cast<double>(r.total));
        resolus.values.append(static_cast<double>(r.resolus));
        fermes.values.append(static_cast<double>(r.fermes));
        // The three series share one axis, so the maximum is taken over all of them.
        max = std::max({max, static_cast<double>(r.total), static_cast<double>(r.resolus),
                        static_cast<double>(r.fermes)});
    }
    // The list copies the series, so it must be filled after the loop has added their values.
    spec.series = {total, resolus, fermes};
    spec.axisMax = 1.15 * max;
    spec.gridStep = gridStep(max);
    const int n = static_cast<int>(rows.size());
    spec.labelStep = labelStep(n);
    for (int i = 0; i < n; ++i) {
        // Skipped days get an empty string, which keeps labels and dates aligned by index: 10 days
        // give a step of 2 and text at 0, 2, 4, 6 and 8.
        spec.bottomLabels.append(i % spec.labelStep == 0 ? dayLabel(spec.dates[i]) : QString());
    }
    return spec;
}

QList<std::pair<QString, QColor>> DashboardChartSpec::trendTooltip(const TrendChartSpec& spec,
                                                                   int index) {
    QList<std::pair<QString, QColor>> lines;
    for (const TrendSeries& series : spec.series) {
        // A series with no value at this index is left out, so an index outside every series gives
        // an empty list.
        if (index < 0 || index >= series.values.size()) {
            continue;
        }
        const QString date = index < spec.dates.size() ? spec.dates[index] : QString();
        lines.append({date + QLatin1Char('\n') + axisLabel(series.values[index]), series.colour});
    }
    return lines;
}

QList<PieSection> DashboardChartSpec::statusPie(const QList<StatusCount>& rows,
                                                const AppLocalizations& l10n) {
    // Summed as reals: counts near the 64-bit limit add up past it.
    double sum = 0;
    for (const StatusCount& r : rows) {
        sum += static_cast<double>(r.total);
    }
    QList<PieSection> sections;
    for (const StatusCount& r : rows) {
        // The test on the sum avoids dividing by zero when all counts are 0. Shares are rounded
        // one by one and may not total 100: three equal counts each show 33.3.
        const QString share =
            sum < 1 ? QStringLiteral("0")
                    : QString::number(static_cast<double>(r.total) / sum * 100.0, 'f', 1);
        // The three texts are put in by a single arg call, so a "%2" inside a status label would
        // stay as written.
        sections.append(PieSection{
            .value = static_cast<double>(r.total),
            .colour = statusColour(r.statut),
            .inside = QString::number(r.total),
            .legend = QStringLiteral("%1 (%2 - %3%)")
                          .arg(DashboardL10n::dashboardStatusLabel(l10n, r.statut),
                               QString::number(r.total), share),
        });
    }
    return sections;
}
