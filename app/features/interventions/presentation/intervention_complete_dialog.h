#pragma once

#include "core/errors/result.h"
#include "features/interventions/domain/intervention.h"
#include "shared/components/dialog_frame.h"
#include "shared/components/entity_form.h"

#include <QCoroTask>
#include <QJsonObject>

#include <functional>
#include <optional>

class FormField;
class InterventionFeedbackWidget;
class QPlainTextEdit;

// Completes an intervention in progress: asks for its result (required), a satisfaction rating
// (optional) and, once rated, a comment (optional), and hands the completion's body to the page's
// submit, waiting for it: the dialog closes once the completion is stored, or refused without a
// word on its fields; the server's messages on the result ("resultat"), the rating
// ("satisfaction") or the comment ("feedback") show under them and keep the dialog open.
class InterventionCompleteDialog : public DialogFrame {
    Q_OBJECT
  public:
    // Writes a completion's body; none: the dialog only closes with it.
    using Submit = std::function<QCoro::Task<Result<void>>(QJsonObject body)>;

    // What the form holds: the result as typed (never trimmed).
    struct Completion {
        QString resultat;
    };

    explicit InterventionCompleteDialog(const Intervention& intervention, Submit submit = {},
                                        QWidget* parent = nullptr);

    // The body of a completion: the result as typed, the rating when one was chosen, the comment
    // when there is one.
    static QJsonObject payload(const QString& resultat, std::optional<int> satisfaction,
                               const std::optional<QString>& feedback);

    // Opens the dialog over `parent` and answers the body it closed with (stored by `submit`
    // when there is one), or nothing when it was cancelled, closed or refused (or `parent` went
    // first).
    static QCoro::Task<std::optional<QJsonObject>> ask(QWidget* parent, Intervention intervention,
                                                       Submit submit = {});

    // Checks the result; when it passes, submits the body and closes accepted once it is stored.
    QCoro::Task<void> complete();
    std::optional<QJsonObject> answer() const { return result_; }
    // The completion's body the form holds now.
    QJsonObject completion() const;

    QPlainTextEdit* resultEdit() const;
    FormField* resultField() const;
    InterventionFeedbackWidget* feedback() const { return feedback_; }
    FormModel& form() { return form_.model(); }

  private:
    Submit submit_;
    EntityForm<Completion> form_;
    InterventionFeedbackWidget* feedback_;
    std::optional<QJsonObject> result_;
};
