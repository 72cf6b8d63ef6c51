#pragma once

#include "core/errors/result.h"
#include "shared/kit/form_model.h"

#include <QCoroTask>

#include <functional>
#include <utility>

namespace FormWrites {

// Only how the write ended: the stored value goes, a failure stays as it came (its field
// messages too).
template <typename T>
QCoro::Task<Result<void>> endingOf(QCoro::Task<Result<T>> write) {
    Result<T> answer = co_await std::move(write);
    if (!answer) {
        co_return fail(answer.error());
    }
    co_return ok();
}

}  // namespace FormWrites

// A form's save over a write that answers what the server stored (a notifier's create, update
// or save): the form needs only how it ended.
//
//   submit(form_.model(), formWrite<Service>([services, s] { return services->update(s); }), …);
template <typename T>
FormModel::Save formWrite(std::function<QCoro::Task<Result<T>>()> write) {
    return [write = std::move(write)] {
        return FormWrites::endingOf<T>(write());
    };
}
