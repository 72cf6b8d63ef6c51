#pragma once

#include "core/errors/failure.h"
#include "core/errors/result.h"
#include "core/providers/state_notifier.h"
#include "features/software/presentation/software_state.h"

#include <QCoroTask>
#include <QObject>

#include <memory>
#include <optional>

class SoftwareRepository;

// The catalogue's operations, shared by the list and form pages for the life of the process.
// A write that succeeds patches the list in place (no reload); a failure leaves its text in
// `errorMessage` and the list as it was. Of two loads in flight only the newer one writes.
class SoftwareNotifier : public QObject, public StateNotifier<SoftwareState> {
    Q_OBJECT
  public:
    explicit SoftwareNotifier(std::shared_ptr<SoftwareRepository> repository,
                              QObject* parent = nullptr);

    QCoro::Task<void> loadSoftwares();
    // True when stored: created at the end of the list, updated in its place.
    QCoro::Task<bool> createSoftware(Software software);
    QCoro::Task<bool> updateSoftware(Software software);
    // True when deleted. Sets no busy flag and leaves an earlier error in place on success.
    QCoro::Task<bool> deleteSoftware(int id);

    // The failure of the last write that failed (its code tells a queued write apart).
    const std::optional<Failure>& lastWriteFailure() const { return lastWriteFailure_; }

  private:
    QCoro::Task<bool> save(Software software, bool creating);
    // The outcome of each operation written into the state, outside the coroutines.
    void applyLoad(const Result<QList<Software>>& answer);
    bool applySave(const Result<Software>& answer, bool creating);
    bool applyDelete(int id, const Result<void>& answer);

    std::shared_ptr<SoftwareRepository> repository_;
    std::optional<Failure> lastWriteFailure_;
    quint64 loads_ = 0;
};
