#pragma once

#include "features/auth/domain/user_session.h"
#include "features/interventions/domain/intervention.h"
#include "features/interventions/presentation/intervention_complete_dialog.h"
#include "shared/kit/confirmed_runner.h"
#include "shared/kit/detail_controller.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class DetailFrame;
class HeroIconBox;
class InterventionNotifier;
class ListPageHero;
class Navigator;
class QLabel;
class QPushButton;
class SessionSource;
class SnackBarPresenter;

// One intervention: its header, type and status, description, progress, information, assignee
// and satisfaction. A user who may edit opens the form from the header and moves a planned
// intervention to in progress, then completes it (result, rating, comment); a user who may delete
// deletes it, which closes the page. The page follows the shared state: a change saved anywhere
// redraws it.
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
    // How many of the five stars a rating fills (0 to 5).
    static int filledStars(std::optional<int> rating);

    // Tests answer the questions and the completion dialog.
    ConfirmedRunner& confirmed() { return confirmed_; }
    void setCompletion(CompletionSeam seam) { completion_ = std::move(seam); }

    int id() const { return id_; }
    DetailFrame* frame() const { return frame_; }
    ListPageHero* hero() const;
    QPushButton* editButton() const;    // none without the right
    QPushButton* deleteButton() const;  // none without the right
    QWidget* actionBar() const { return actionBar_; }
    QPushButton* actionButton() const { return actionButton_; }
    QLabel* starsLabel() const;
    QLabel* ratingLabel() const;
    QLabel* feedbackLabel() const;
    QLabel* noRatingLabel() const;

    QCoro::Task<void> startIntervention();
    QCoro::Task<void> completeIntervention();
    // Writes one completion and says how it ended; answers it for the completion dialog.
    QCoro::Task<Result<void>> submitCompletion(QJsonObject body);
    QCoro::Task<void> confirmDelete();

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    QWidget* build(const Intervention& intervention);
    QWidget* buildHero(const Intervention& intervention);
    QWidget* buildSatisfaction(const Intervention& intervention);
    void renderActionBar();
    void applyDesktop();
    void rebuild();
    void notify(const QString& text, bool error);
    void openEdit();
    bool canEdit() const;
    bool canDelete() const;
    std::optional<Intervention> shown() const;

    Dependencies deps_;
    int id_;
    ConfirmedRunner confirmed_;
    CompletionSeam completion_;
    std::optional<UserSession> session_;
    bool busy_ = false;
    bool builtDesktop_ = false;
    DetailFrame* frame_ = nullptr;
    QWidget* actionBar_ = nullptr;
    QPushButton* actionButton_ = nullptr;
    // Parts of the current content, rebuilt with it.
    QPointer<ListPageHero> hero_;
    QPointer<HeroIconBox> heroIcon_;
    QPointer<QPushButton> editButton_;
    QPointer<QPushButton> deleteButton_;
    QPointer<QLabel> stars_;
    QPointer<QLabel> rating_;
    QPointer<QLabel> feedback_;
    QPointer<QLabel> noRating_;
};
