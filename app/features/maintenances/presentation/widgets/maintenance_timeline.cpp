/*
 * Works out a job's timeline from its status and dates, without keeping any state. steps() lays
 * out the fixed path, finds the job's status on it and marks each step; events() turns those marks
 * into tones and texts, with the dates worded by formatDate().
 */
#include "features/maintenances/presentation/widgets/maintenance_timeline.h"

#include "l10n/app_localizations.h"

#include <QLocale>

QList<MaintenanceTimeline::Step> MaintenanceTimeline::steps(const AppLocalizations& l10n,
                                                            const Maintenance& job) {
    // The order is the rule: a step counts as reached by its position. Diagnostic and repair share
    // dateDebut, so both show the same date.
    QList<Step> out{
        {MaintenanceStatus::recu, l10n.twin(u"Réception", u"Reception"), job.dateReception},
        {MaintenanceStatus::enDiagnostic, QStringLiteral("Diagnostic"), job.dateDebut},
        {MaintenanceStatus::enReparation, l10n.twin(u"Réparation", u"Repair"), job.dateDebut},
        {MaintenanceStatus::repare, l10n.twin(u"Réparé", u"Repaired"), job.dateFin},
        {MaintenanceStatus::livre, l10n.twin(u"Livré", u"Delivered"), job.dateRemise},
    };
    qsizetype current = -1;
    for (qsizetype i = 0; i < out.size(); ++i) {
        if (out[i].status == job.statut) {
            current = i;
            break;
        }
    }
    for (qsizetype i = 0; i < out.size(); ++i) {
        // For enReparation, index 2, steps 0 to 2 are reached, 2 is also current, and 3 and 4 stay
        // neutral. With -1 no step is marked.
        out[i].reached = current >= 0 && i <= current;
        out[i].current = i == current;
        out[i].last = i == out.size() - 1;
    }
    return out;
}

QString MaintenanceTimeline::formatDate(const AppLocalizations& l10n, const QDateTime& date) {
    if (l10n.isFrench()) {
        // The locale is given explicitly so that month names follow the application's language and
        // not the system's.
        return QLocale(QLocale::French, QLocale::France)
            .toString(date, QStringLiteral("d MMM yyyy HH:mm"));
    }
    return QLocale(QLocale::English, QLocale::UnitedStates)
        .toString(date, QStringLiteral("MMM d, yyyy HH:mm"));
}

QList<DetailEvent> MaintenanceTimeline::events(const AppLocalizations& l10n,
                                               const Maintenance& job) {
    QList<DetailEvent> out;
    for (const Step& step : steps(l10n, job)) {
        // The current step is also reached, so it has to be tested first.
        const Tone tone = step.current   ? Tone::progress
                          : step.reached ? Tone::success
                                         : Tone::neutral;
        // A date is shown whenever the job has one, even on a step not reached yet.
        out.append({step.label, step.current ? l10n.twin(u"En cours", u"Current") : QString(),
                    step.date ? formatDate(l10n, *step.date) : QString(), tone});
    }
    return out;
}
