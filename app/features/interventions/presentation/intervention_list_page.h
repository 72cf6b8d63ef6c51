#pragma once

#include "features/interventions/domain/intervention.h"
#include "features/interventions/presentation/intervention_notifier.h"
#include "shared/components/list_screen.h"

#include <QCoroTask>

#include <functional>
#include <memory>

class Clock;
class InterventionNotifier;
class Navigator;
class SessionSource;
class SnackBarPresenter;

// The interventions with their figures and the day's count, filters (search, status, type and
// the status chips), a table with selection on a wide window and cards otherwise, deletion of one
// or of the selection, the export of the list or of the selection, and pages of 8.
class InterventionListPage : public ListScreen<Intervention> {
    Q_OBJECT
  public:
    struct Dependencies {
        std::shared_ptr<InterventionNotifier> interventions;
        std::shared_ptr<SessionSource> session;  // may be absent: nothing allowed
        std::shared_ptr<const Clock> clock;      // today's date names exported files
        Navigator* navigator = nullptr;
        std::shared_ptr<SnackBarPresenter> snackBars;  // may be absent
        // Where exports are saved; none: the temporary folder, the file opened afterwards.
        std::function<QCoro::Task<Result<QString>>(QByteArray, QString)> exportSave;
    };

    explicit InterventionListPage(Dependencies dependencies, QWidget* parent = nullptr);

    // The question a single deletion asks (its description cut at 50 characters).
    static ConfirmQuestion deleteQuestion(const Intervention& intervention);

    FilterChoice* statusChoice() const { return filterChoice(0); }
    FilterChoice* typeChoice() const { return filterChoice(1); }

  private:
    Dependencies deps_;
};
