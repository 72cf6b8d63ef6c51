#pragma once

#include "features/auth/domain/user_session.h"
#include "features/interventions/domain/intervention.h"
#include "features/interventions/domain/intervention_abilities.h"
#include "features/interventions/presentation/intervention_complete_dialog.h"
#include "shared/components/detail_screen.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class InterventionNotifier;
class Navigator;
class SessionSource;
class SnackBarPresenter;

// One intervention, described on the kit's DetailScreen: its header with type and status, the
// description, progress, information, assignee and satisfaction. A user who may edit opens the
// form from the header and moves a planned intervention to in progress, then completes it
// (result, rating, comment) from the bar at the foot; a user who may delete deletes it, which
// closes the page. The page follows the shared state: a change saved anywhere redraws it.
class InterventionDetailPage : public QWidget {
    Q_OBJECT
  public:
    // Opens the completion over the page; hands each body confirmed to the submit (which writes
    // it and says how it ended) and answers the one stored, or none.
    using CompletionSeam = std::function<QCoro::Task<std::optional<QJsonObject>>(
        QWidget*, Intervention, InterventionCompleteDialog::Submit)>;

    struct Dependencies {
        std::shared_ptr<InterventionNotifier> interventions;
        std::shared_ptr<DetailController<Intervention>> detail;  // the controller of the id
        std::shared_ptr<SessionSource> session;                  // absent: nothing allowed
        Navigator* navigator = nullptr;
        std::shared_ptr<SnackBarPresenter> snackBars;  // may be absent
    };

    InterventionDetailPage(Dependencies dependencies, int id, QWidget* parent = nullptr);
    ~InterventionDetailPage() override;

    // The header's title: the description, cut at 90 characters with "…".
    static QString heroTitle(const QString& description);

    // Tests answer the questions and the completion dialog.
    ConfirmedRunner& confirmed() { return screen_->confirmed(); }
    void setCompletion(CompletionSeam seam) { completion_ = std::move(seam); }

    int id() const { return id_; }
    DetailScreen* screen() const { return screen_; }
    DetailFrame* frame() const { return screen_->frame(); }
    // The sheet's buttons ("edit", "delete") and the bar's ("start", "complete"); none when not
    // offered.
    QPushButton* button(const QString& name) const { return screen_->button(name); }

    QCoro::Task<void> startIntervention();
    QCoro::Task<void> completeIntervention();
    // Writes one completion and says how it ended; answers it for the completion dialog.
    QCoro::Task<Result<void>> submitCompletion(QJsonObject body);
    QCoro::Task<ConfirmedOutcome> confirmDelete();

  private:
    DetailDescription describe(const Intervention& intervention);
    bool may(InterventionAbility ability) const;

    Dependencies deps_;
    int id_;
    DetailScreen* screen_;
    CompletionSeam completion_;
    ScreenNotice notice_;  // the snack bars, when there are some
    std::optional<UserSession> session_;
    bool busy_ = false;
};
