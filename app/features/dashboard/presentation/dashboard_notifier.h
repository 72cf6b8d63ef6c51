#pragma once

#include "core/errors/result.h"
#include "core/providers/state_notifier.h"
#include "features/dashboard/presentation/dashboard_state.h"

#include <QCoroTask>
#include <QObject>

#include <memory>

class AppLogger;
class DashboardRepository;
class SessionSource;

// Loads the home screen's dashboard and holds it for the process, so that reopening the page shows
// the previous one at once while it is fetched again. A first load shows a loader; a reload keeps
// the data on screen. Loads may overlap (the page opened twice): only the newest one's answer is
// kept. When the signed-in user changes, the state empties: nobody sees another user's figures.
class DashboardNotifier : public QObject, public StateNotifier<DashboardState> {
    Q_OBJECT
  public:
    DashboardNotifier(std::shared_ptr<DashboardRepository> repository, AppLogger& logger,
                      std::shared_ptr<SessionSource> session = {}, QObject* parent = nullptr);

    // Ends when the load has ended; never fails (the state holds the error's text).
    QCoro::Task<void> loadDashboard();

  private:
    void started();
    void finished(const Result<DashboardEntity>& result);
    void onSessionChanged(std::optional<int> userId);

    std::shared_ptr<DashboardRepository> repository_;
    AppLogger& logger_;
    std::shared_ptr<SessionSource> session_;
    std::optional<int> userId_;
    // Bumped by every load and at a change of user; an answer for an older value is dropped.
    quint64 generation_ = 0;
};
