#pragma once

#include "core/errors/result.h"
#include "shared/kit/form_model.h"

#include <QCoroTask>
#include <QFrame>
#include <QString>

#include <functional>
#include <optional>

class FormField;
class ModalOverlay;
class QPlainTextEdit;
class QPushButton;
class TicketSatisfactionRating;

// The resolution of a ticket: the solution written by the person and, if they choose, a rating.
// "Résoudre" with a blank solution does nothing; otherwise it hands the trimmed solution and the
// rating (none when no star was chosen) over, once (the button waits for the answer), and the
// dialog closes when the write ends, unless the server refused it with messages for its fields
// ("solution", "satisfaction"): those show under the fields and the dialog stays open to correct
// them. "Annuler" and any other way out send nothing.
class TicketResolveDialog : public QFrame {
    Q_OBJECT
  public:
    // The write; its failure as the server gave it (field messages included).
    using OnResolve =
        std::function<QCoro::Task<Result<void>>(QString solution, std::optional<int> satisfaction)>;

    explicit TicketResolveDialog(OnResolve onResolve, QWidget* parent = nullptr);

    // Opens the dialog over the window of `anchor` (closed with it).
    static ModalOverlay* open(QWidget* anchor, OnResolve onResolve);

    QPlainTextEdit* solutionEdit() const { return solution_; }
    TicketSatisfactionRating* rating() const { return rating_; }
    QPushButton* resolveButton() const { return resolve_; }
    QPushButton* cancelButton() const { return cancel_; }
    const FormModel& form() const { return form_; }

    // What "Résoudre" does.
    QCoro::Task<void> resolve();

  Q_SIGNALS:
    void closeRequested();

  private:
    OnResolve onResolve_;
    FormModel form_;
    QPlainTextEdit* solution_;
    TicketSatisfactionRating* rating_;
    QPushButton* resolve_;
    QPushButton* cancel_;
};
