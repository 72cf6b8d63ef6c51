/*
 * Turns a parsed JSON body into an ApiEnvelope, leaving absent parts at their empty values; only a
 * body that is not an object is refused.
 */
#include "core/network/api_envelope.h"

std::optional<ApiEnvelope> ApiEnvelope::read(const JsonValue& body) {
    if (!body.isObject()) {
        return std::nullopt;
    }
    ApiEnvelope envelope;
    envelope.success = body["success"].boolean().value_or(false);
    envelope.data = body["data"];
    envelope.message = body["message"].string();

    for (const auto& [field, value] : body["errors"].members()) {
        QStringList texts;
        if (std::optional<QString> text = value.string()) {
            texts.append(*text);
        }
        // Items that are not text are skipped: ["a", {}] gives one message, and a field left
        // without messages is not inserted.
        for (const JsonValue& item : value) {
            if (std::optional<QString> text = item.string()) {
                texts.append(*text);
            }
        }
        if (!texts.isEmpty()) {
            envelope.errors.insert(field, texts);
        }
    }

    const JsonValue pagination = body["pagination"];
    // An absent block stays none, while {} gives a block whose three values are none.
    if (pagination.isObject()) {
        envelope.pagination =
            ApiPagination{pagination["total"].integer(), pagination["page"].integer(),
                          pagination["per_page"].integer()};
    }
    return envelope;
}
