#pragma once

#include "core/errors/result.h"
#include "shared/components/save_progress_dialog.h"
#include "shared/kit/form_model.h"
#include "shared/kit/form_save.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include <functional>

// A form's save as FormModel::submit runs it, behind the save-progress dialog over `page`: the
// dialog says how the write ended (stored, kept in the offline queue, refused), then the form
// gets that ending unchanged (its field messages, its queued failure). A page gone before the
// save starts answers a failure.
//
//   const bool saved = co_await form_.model().submit(
//       dialogFormSave(this, saveActionOf<Site>(write), l10n.twin(u"Site créé", u"Site created"),
//       {}));
FormModel::Save dialogFormSave(QPointer<QWidget> page, SaveAction action, QString success,
                               SaveProgressTimings timings);

template <typename T>
SaveAction saveActionOf(std::function<QCoro::Task<Result<T>>()> write) {
    return [write = std::move(write)] {
        return FormSaves::withoutValue<T>(write());
    };
}
