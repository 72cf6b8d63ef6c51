#pragma once

#include "core/errors/failure.h"
#include "shared/kit/file_export.h"
#include "shared/kit/form_model.h"

#include <QString>

#include <functional>
#include <optional>

// How a form page ends a save made through FormModel::submit, for forms whose writes may be queued
// offline:
// - saved: the page closes, saying it saved;
// - refused by the checks (no failure): nothing; the messages are under the fields;
// - queued: the queue's notice, and the page closes: a second press would queue the write twice;
// - refused or failed: the failure's message, or `fallback` when it has none, as an error; the
//   page stays open with what was typed.
//
//   const bool saved = co_await form_.submit(save);
//   co_return FormSaveEnding{notice, close}.end(saved, *failure, fallbackText);
//   // or, in one call:
//   return FormSaveEnding::submit({notice, close}, form_.model(), save, fallbackText);
struct FormSaveEnding {
    ScreenNotice notice;
    std::function<void(bool saved)> close;

    // Answers whether the item was saved.
    bool end(bool saved, const std::optional<Failure>& failure, const QString& fallback) const;

    // Submits `form` with `save`, then ends as `ending` says; nothing more when the form went
    // meanwhile (its page closed). Not `allowed` (the person may not save): nothing is checked or
    // sent. Answers whether the item was saved.
    static QCoro::Task<bool> submit(FormSaveEnding ending, FormModel& form, FormModel::Save save,
                                    QString fallback, bool allowed = true);
};
