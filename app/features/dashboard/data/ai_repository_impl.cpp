/*
 * Turns the raw /ai records into domain values. Each getter awaits its counterpart on the data
 * source, passes a failure on with its error untouched, and otherwise maps the records through a
 * static function that depends on nothing but the record.
 */
#include "features/dashboard/data/ai_repository_impl.h"

#include "features/dashboard/data/ai_remote_data_source.h"
#include "features/dashboard/data/dashboard_reading.h"

using R = DashboardReading;

RecurringFailure AiRepositoryImpl::recurringFailureOf(const JsonValue& r) {
    RecurringFailure f;
    // The category may stay unset, while brand and model are read as plain text.
    f.categorie = R::optionalText(r["categorie"]);
    f.marque = R::text(r["marque"]);
    f.modele = R::text(r["modele"]);
    // Shown as sent: the server may count in any form.
    f.total = R::optionalText(r["total"]).value_or(QStringLiteral("0"));
    return f;
}

PredictiveAlert AiRepositoryImpl::predictiveAlertOf(const JsonValue& r) {
    PredictiveAlert a;
    a.marque = R::text(r["marque"]);
    a.modele = R::text(r["modele"]);
    a.recommendation = R::optionalText(r["recommendation"]);
    a.riskLevel = R::optionalText(r["risk_level"]);
    return a;
}

MttrSummary AiRepositoryImpl::mttrOf(const JsonValue& r) {
    // Filled by position: the hours must come first and the count second, as in MttrSummary.
    return {R::real(r["mttr_hours"]), R::integer(r["total_maintenances"])};
}

QCoro::Task<Result<QList<RecurringFailure>>> AiRepositoryImpl::getRecurringFailures() {
    // Callers cannot choose the period; kRecurringMonths is sent every time.
    const Result<QList<JsonValue>> records =
        co_await remote_->getRecurringFailures(kRecurringMonths);
    if (!records) {
        co_return fail(records.error());
    }
    QList<RecurringFailure> out;
    for (const JsonValue& record : *records) {
        // One result per record, in the order received.
        out.append(recurringFailureOf(record));
    }
    co_return out;
}

QCoro::Task<Result<QList<PredictiveAlert>>> AiRepositoryImpl::getPredictiveAlerts() {
    const Result<QList<JsonValue>> records = co_await remote_->getPredictiveAlerts();
    if (!records) {
        co_return fail(records.error());
    }
    QList<PredictiveAlert> out;
    for (const JsonValue& record : *records) {
        out.append(predictiveAlertOf(record));
    }
    co_return out;
}

QCoro::Task<Result<std::optional<MttrSummary>>> AiRepositoryImpl::getMttr() {
    const Result<std::optional<JsonValue>> record = co_await remote_->getMttr();
    if (!record) {
        co_return fail(record.error());
    }
    // Three outcomes reach the caller: a failure, a success with no summary, and a success with
    // one. Here *record is the optional and **record the JSON inside it.
    std::optional<MttrSummary> out;
    if (*record) {
        out = mttrOf(**record);
    }
    co_return out;
}
