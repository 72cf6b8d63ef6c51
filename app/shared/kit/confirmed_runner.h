#pragma once

#include "shared/components/confirm_dialog.h"
#include "shared/components/save_progress_dialog.h"
#include "shared/kit/bulk_runner.h"

#include <QCoroTask>

// How a confirmed action ended: not asked for, stored, kept in the offline queue (sent when the
// server is back), or refused.
enum class ConfirmedOutcome { declined, succeeded, queued, failed };

// Ask first, then run behind the save dialog: the one way list and detail pages delete, archive
// or toggle. The question goes through a seam (the real dialog by default, a scripted answer in
// tests); the run shows the feature's titles and outcome texts.
//
//   ConfirmedRunner confirmed;  // a page member
//   const ConfirmedOutcome outcome = co_await confirmed.run(
//       this, {title, question, l10n.twin(u"Supprimer", u"Delete")},
//       [sites, id] { return sites->remove(id); }, l10n.twin(u"Site supprimé", u"Site deleted"),
//       deletionOptions);
class ConfirmedRunner {
  public:
    ConfirmedRunner() = default;

    void setConfirm(ConfirmSeam confirm) { confirm_ = std::move(confirm); }
    const ConfirmSeam& confirm() const { return confirm_; }
    // Every run's dialog moves with these (tests shorten them).
    void setTimings(SaveProgressTimings timings) { timings_ = timings; }
    const SaveProgressTimings& timings() const { return timings_; }

    // Asks `question` over `context`; on yes, runs `action` behind the save dialog with
    // `options`' titles (their timings are this runner's). Declined when `context` went while
    // asking.
    QCoro::Task<ConfirmedOutcome> run(QWidget* context, ConfirmQuestion question, SaveAction action,
                                      QString successMessage,
                                      SaveProgressOptions options = {}) const;

    // The same for every selected key, one after the other (BulkRunner): the dialog says
    // `texts.allDone` on success, the queued ending when some keys were kept in the offline queue
    // and none failed, and the failure when any key failed (each in `texts`' words). Nothing
    // tried when declined or while `runner` is busy.
    QCoro::Task<BulkOutcome> runBulk(QWidget* context, ConfirmQuestion question, BulkRunner* runner,
                                     BulkRunner::Operation operation, BulkTexts texts,
                                     SaveProgressOptions options = {}) const;
    // The run without the question, for a page whose bar button is itself the decision.
    QCoro::Task<BulkOutcome> runSelected(QWidget* context, BulkRunner* runner,
                                         BulkRunner::Operation operation, BulkTexts texts,
                                         SaveProgressOptions options = {}) const;

  private:
    ConfirmSeam confirm_ = askConfirmation;
    SaveProgressTimings timings_;
};
