#pragma once

#include "core/errors/result.h"
#include "shared/kit/file_export.h"
#include "shared/kit/write_run.h"

#include <QString>

// Says through a page's notice how a write ended: `done` once stored (nothing when it is empty);
// otherwise the failure's own words, or `fallback` when it has none, as an error. A write kept in
// the offline queue is an error too unless `queuedIsError` is false (then it is said in the
// notice's other kind: it will be sent).
//
//   const Result<Job> started = co_await jobs->start(id);
//   sayWriteEnding(notice, started, l10n.twin(u"Démarré", u"Started"),
//                  l10n.twin(u"Échec du démarrage", u"Could not start"));
template <typename T>
void sayWriteEnding(const ScreenNotice& notice, const Result<T>& result, const QString& done,
                    const QString& fallback, bool queuedIsError = true) {
    if (!notice) {
        return;
    }
    if (result) {
        if (!done.isEmpty()) {
            notice(done, false);
        }
        return;
    }
    const Failure& failure = result.error();
    const QString words = failure.message().isEmpty() ? fallback : failure.message();
    notice(words, queuedIsError || writeEnding(result) != WriteEnding::queued);
}
