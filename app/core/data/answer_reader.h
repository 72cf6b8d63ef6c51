#pragma once

#include "core/data/failure_rules.h"
#include "core/data/paginated.h"
#include "core/errors/failure.h"
#include "core/errors/result.h"
#include "core/network/api_envelope.h"
#include "core/network/api_error.h"
#include "core/network/api_response.h"
#include "core/utils/background_worker.h"

#include <QList>
#include <QString>

#include <QCoroTask>

#include <functional>
#include <optional>
#include <type_traits>

class AppLogger;

// How an answer's quirks are read, as the feature's server answers.
struct AnswerShape {
    // Only an envelope whose `success` is true is read (otherwise any object body is).
    bool successRequired = true;
    // `success` may also come as text: "true" or "1" (any case).
    bool successAsText = false;
    // Lists: `data` absent or null reads as an empty list (otherwise a malformed answer).
    bool missingIsEmpty = true;
    // Lists: an element that is not an object is skipped (otherwise the answer is malformed).
    bool skipNonObjects = false;
    // Pages: `pagination` and its three numbers must be there (otherwise the answer is
    // malformed); when not required, a missing total is the list's size and a missing page 1.
    bool paginationRequired = false;
    // Pages: the pagination numbers may come as decimal text (otherwise only JSON numbers count).
    bool paginationAsText = true;

    // A page that keeps to its shape: `data` a list, `pagination` with its three JSON numbers.
    static AnswerShape strictPage() {
        AnswerShape shape;
        shape.missingIsEmpty = false;
        shape.paginationRequired = true;
        shape.paginationAsText = false;
        return shape;
    }
};

// The one reading of API answers for every repository: the envelope, the item, list or page in
// its `data`, and the failure of an operation by its rules (FailureRules), logged under the
// feature's tag. A model maps one JSON object to an entity; the reader does the rest.
//
//   AnswerReader answers_{QStringLiteral("USERS"), logger};
//   Result<Paginated<User>> page = answers_.page<User>(answer, rules, &UserModel::entityOf);
//   Result<User> user = answers_.item<User>(answer, rules, &UserModel::entityOf);
//
// A list or page that may be long is read with listOffThread()/pageOffThread() (awaited): from
// kOffThreadFrom elements on, the envelope is read and every element mapped on the answers' worker
// thread, so ten thousand rows cost the UI thread one short turn when they arrive. Answers read
// there come back in the order they were handed over.
class AnswerReader {
  public:
    static constexpr qsizetype kOffThreadFrom = 200;

    AnswerReader(QString tag, AppLogger& logger) : tag_(std::move(tag)), logger_(&logger) {}

    // The envelope of an answer that succeeded, or the operation's failure.
    Result<ApiEnvelope> envelope(const ApiResult<ApiResponse>& answer, const FailureRules& rules,
                                 const AnswerShape& shape = {}) const;
    // A success with nothing to read.
    Result<void> done(const ApiResult<ApiResponse>& answer, const FailureRules& rules,
                      const AnswerShape& shape = {}) const;

    // `data` as one object mapped to an entity. `map` answers the entity, or an optional one
    // (none: the answer is malformed).
    template <typename T, typename Map>
    Result<T> item(const ApiResult<ApiResponse>& answer, const FailureRules& rules, Map map,
                   const AnswerShape& shape = {}) const {
        Result<ApiEnvelope> read = envelope(answer, rules, shape);
        if (!read) {
            return fail(read.error());
        }
        if (!read->data.isObject()) {
            return fail(malformed(rules, QStringLiteral("objet attendu")));
        }
        std::optional<T> entity = mapOne<T>(map, read->data);
        if (!entity) {
            return fail(malformed(rules, QStringLiteral("objet mal formé")));
        }
        return std::move(*entity);
    }

    // `data` as a list of objects mapped to entities.
    template <typename T, typename Map>
    Result<QList<T>> list(const ApiResult<ApiResponse>& answer, const FailureRules& rules, Map map,
                          const AnswerShape& shape = {}) const {
        Result<ApiEnvelope> read = envelope(answer, rules, shape);
        if (!read) {
            return fail(read.error());
        }
        return mapList<T>(read->data, rules, map, shape);
    }

    // `data` as a list with its `pagination`.
    template <typename T, typename Map>
    Result<Paginated<T>> page(const ApiResult<ApiResponse>& answer, const FailureRules& rules,
                              Map map, const AnswerShape& shape = {}) const {
        Result<ApiEnvelope> read = envelope(answer, rules, shape);
        if (!read) {
            return fail(read.error());
        }
        Result<QList<T>> items = mapList<T>(read->data, rules, map, shape);
        if (!items) {
            return fail(items.error());
        }
        ApiPagination pagination = read->pagination.value_or(ApiPagination{});
        if (!shape.paginationAsText) {
            pagination = numbersOnly(pagination, answer->body["pagination"]);
        }
        if (shape.paginationRequired &&
            (!pagination.total || !pagination.page || !pagination.perPage)) {
            return fail(malformed(rules, QStringLiteral("pagination absente")));
        }
        Paginated<T> out;
        out.total = pagination.total.value_or(static_cast<int>(items->size()));
        out.page = pagination.page.value_or(1);
        out.perPage = pagination.perPage.value_or(0);
        out.items = std::move(*items);
        return out;
    }

    // As list(), but a long `data` is mapped on the answers' worker. `map` is copied there: it
    // must hold what it needs by value.
    template <typename T, typename Map>
    QCoro::Task<Result<QList<T>>> listOffThread(ApiResult<ApiResponse> answer, FailureRules rules,
                                                Map map, AnswerShape shape = {}) const {
        if (!isLong(answer)) {
            co_return list<T>(answer, rules, map, shape);
        }
        Result<QList<T>> read = co_await worker().run(
            listJob<T>(*this, std::move(answer), std::move(rules), std::move(map), shape));
        co_return read;
    }

    // As page(), but a long `data` is mapped on the answers' worker (see listOffThread()).
    template <typename T, typename Map>
    QCoro::Task<Result<Paginated<T>>> pageOffThread(ApiResult<ApiResponse> answer,
                                                    FailureRules rules, Map map,
                                                    AnswerShape shape = {}) const {
        if (!isLong(answer)) {
            co_return page<T>(answer, rules, map, shape);
        }
        Result<Paginated<T>> read = co_await worker().run(
            pageJob<T>(*this, std::move(answer), std::move(rules), std::move(map), shape));
        co_return read;
    }

    // The failure of a call that did not get an answer to read (an error status, a time-out, no
    // connection…).
    Failure failureOf(const ApiError& error, const FailureRules& rules) const;
    // The failure of an answer that says it did not succeed.
    Failure refusal(const ApiResponse& response, const FailureRules& rules) const;
    // The failure of an answer whose shape is not the one expected; `what` goes to the log.
    Failure malformed(const FailureRules& rules, const QString& what) const;

  private:
    // Whether an answer's `data` is long enough to be read off the UI thread.
    static bool isLong(const ApiResult<ApiResponse>& answer) {
        return answer && answer->body["data"].size() >= kOffThreadFrom;
    }
    // The one thread long answers are read on, started with the first of them.
    static BackgroundWorker& worker();

    // Jobs built outside the coroutines (GCC 12 and capturing lambdas inside one); the reader is
    // copied, so a job never reaches back to a repository that may be gone.
    template <typename T, typename Map>
    static auto listJob(AnswerReader reader, ApiResult<ApiResponse> answer, FailureRules rules,
                        Map map, AnswerShape shape) {
        return [reader = std::move(reader), answer = std::move(answer), rules = std::move(rules),
                map = std::move(map), shape]() mutable {
            return reader.list<T>(answer, rules, map, shape);
        };
    }
    template <typename T, typename Map>
    static auto pageJob(AnswerReader reader, ApiResult<ApiResponse> answer, FailureRules rules,
                        Map map, AnswerShape shape) {
        return [reader = std::move(reader), answer = std::move(answer), rules = std::move(rules),
                map = std::move(map), shape]() mutable {
            return reader.page<T>(answer, rules, map, shape);
        };
    }

    template <typename T, typename Map>
    static std::optional<T> mapOne(Map& map, const JsonValue& object) {
        if constexpr (std::is_convertible_v<std::invoke_result_t<Map&, const JsonValue&>, T>) {
            return std::optional<T>(map(object));
        } else {
            return map(object);
        }
    }

    template <typename T, typename Map>
    Result<QList<T>> mapList(const JsonValue& data, const FailureRules& rules, Map& map,
                             const AnswerShape& shape) const {
        QList<T> out;
        if (data.isAbsent() && shape.missingIsEmpty) {
            return out;
        }
        if (!data.isArray()) {
            return fail(malformed(rules, QStringLiteral("liste attendue")));
        }
        out.reserve(data.size());
        for (const JsonValue& element : data) {
            if (!element.isObject()) {
                if (shape.skipNonObjects) {
                    continue;
                }
                return fail(malformed(rules, QStringLiteral("élément de liste mal formé")));
            }
            std::optional<T> entity = mapOne<T>(map, element);
            if (!entity) {
                return fail(malformed(rules, QStringLiteral("élément de liste mal formé")));
            }
            out.append(std::move(*entity));
        }
        return out;
    }

    Failure other(const ApiError& error, const FailureRules& rules) const;
    static ApiPagination numbersOnly(ApiPagination pagination, const JsonValue& block);

    QString tag_;
    AppLogger* logger_;
};
