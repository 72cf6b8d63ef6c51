#pragma once

#include "core/errors/result.h"
#include "shared/kit/form_model.h"

#include <QCoroTask>

#include <functional>

namespace FormSaves {

template <typename T>
QCoro::Task<Result<void>> withoutValue(QCoro::Task<Result<T>> write) {
    const Result<T> answer = co_await std::move(write);
    if (!answer) {
        co_return fail(answer.error());
    }
    co_return ok();
}

}  // namespace FormSaves

// A notifier's write (answering the item it stored) as a form model's save: its failure, field
// messages included, goes to the form unchanged. `write` is called when the save starts, once the
// fields passed their checks. Build it outside coroutine bodies (GCC 12 and capturing lambdas).
//
//   form_.model().submit(formSave<Site>([sites, id, body] { return sites->update(id, body); }));
template <typename T>
FormModel::Save formSave(std::function<QCoro::Task<Result<T>>()> write) {
    return [write] {
        return FormSaves::withoutValue<T>(write());
    };
}
