#pragma once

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
// `errorMessage` and the list as it was. Writes answer their Result whole, so a page tells
// stored, queued and refused apart. Of two loads in flight only the newer one writes.
class SoftwareNotifier : public QObject, public StateNotifier<SoftwareState> {
    Q_OBJECT
  public:
    explicit SoftwareNotifier(std::shared_ptr<SoftwareRepository> repository,
                              QObject* parent = nullptr);

    QCoro::Task<void> loadSoftwares();
    // Stored: created at the end of the list, updated in its place. A write without the server
    // is queued and answered as a failure with the code offlineQueued; the list stays as it was.
    QCoro::Task<Result<Software>> createSoftware(Software software);
    QCoro::Task<Result<Software>> updateSoftware(Software software);
    // Sets no busy flag and leaves an earlier error in place on success.
    QCoro::Task<Result<void>> deleteSoftware(int id);

  private:
    QCoro::Task<Result<Software>> save(Software software, bool creating);
    // The outcome of each operation written into the state, outside the coroutines.
    void applyLoad(const Result<QList<Software>>& answer);
    void applySaved(const Software& stored, bool created);
    void applyFailure(const Failure& failure);

    std::shared_ptr<SoftwareRepository> repository_;
    quint64 loads_ = 0;
};
