#pragma once

#include "features/interventions/domain/intervention.h"
#include "shared/kit/form_model.h"

#include <QCoroTask>
#include <QDialog>
#include <QJsonObject>

#include <optional>

class FormField;
class InterventionFeedbackWidget;
class QPlainTextEdit;
class QPushButton;

// Completes an intervention in progress: asks for its result (required), a satisfaction rating
// (optional) and, once rated, a comment (optional), and closes with the completion's body. Sends
// nothing itself.
class InterventionCompleteDialog : public QDialog {
    Q_OBJECT
  public:
    explicit InterventionCompleteDialog(const Intervention& intervention,
                                        QWidget* parent = nullptr);

    // The body of a completion: the result as typed, the rating when one was chosen, the comment
    // when there is one.
    static QJsonObject payload(const QString& resultat, std::optional<int> satisfaction,
                               const std::optional<QString>& feedback);

    // Opens the dialog over `parent` and answers its body, or nothing when it was cancelled or
    // closed (or `parent` went first).
    static QCoro::Task<std::optional<QJsonObject>> ask(QWidget* parent, Intervention intervention);

    // Checks the result; when it passes, keeps the body and closes accepted.
    void complete();
    std::optional<QJsonObject> answer() const { return result_; }

    QPlainTextEdit* resultEdit() const { return resultEdit_; }
    FormField* resultField() const { return resultField_; }
    InterventionFeedbackWidget* feedback() const { return feedback_; }
    QPushButton* cancelButton() const { return cancel_; }
    QPushButton* completeButton() const { return complete_; }

  private:
    FormModel form_;
    QPlainTextEdit* resultEdit_;
    FormField* resultField_;
    InterventionFeedbackWidget* feedback_;
    QPushButton* cancel_;
    QPushButton* complete_;
    std::optional<int> satisfaction_;
    std::optional<QString> comment_;
    std::optional<QJsonObject> result_;
};
