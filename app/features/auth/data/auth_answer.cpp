/*
 * Looks each field up on demand in the body and its "data" object instead of building a combined
 * object, so the order of the lookups decides which member wins.
 */
#include "features/auth/data/auth_answer.h"

namespace {

bool isEnvelopeKey(std::string_view key) {
    return key == "success" || key == "message";
}

}  // namespace

AuthAnswer AuthAnswer::merged(JsonValue body) {
    AuthAnswer answer(std::move(body));
    answer.envelope_ = true;
    const JsonValue data = answer.body_["data"];
    if (data.isObject()) {
        answer.data_ = data;
    }
    return answer;
}

JsonValue AuthAnswer::value(std::string_view key) const {
    if (!data_.isMissing()) {
        // With {"id": 1, "data": {"id": 2, "nom": "x"}}, id gives 1 and nom gives "x". A null at
        // the top wins too, since only a missing member falls through to "data".
        if (!isEnvelopeKey(key) && key != "data") {
            JsonValue top = body_[key];
            if (!top.isMissing()) {
                return top;
            }
        }
        return data_[key];
    }
    if (envelope_ && isEnvelopeKey(key)) {
        return {};
    }
    return body_[key];
}
