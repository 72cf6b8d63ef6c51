#pragma once

#include "core/errors/result.h"
#include "shared/components/dialog_frame.h"
#include "shared/components/entity_form.h"

#include <QCoroTask>
#include <QString>

#include <functional>
#include <optional>

class QPlainTextEdit;
class QPushButton;
class TicketSatisfactionRating;

// What a resolution sends: the solution, trimmed, and the rating when a star was chosen.
struct TicketResolution {
    QString solution;
    std::optional<int> satisfaction;

    bool operator==(const TicketResolution&) const = default;
};

// The resolution of a ticket: the solution written by the person and, if they choose, a rating.
// "Résoudre" with a blank solution does nothing; otherwise it hands the resolution over once (the
// dialog waits for the answer) and closes when the write ends, unless the server refused it with
// messages for its fields ("solution", "satisfaction"): those show under the fields and the
// dialog stays open to correct them. "Annuler" and any other way out send nothing.
class TicketResolveDialog : public DialogFrame {
    Q_OBJECT
  public:
    // The write; its failure as the server gave it (field messages included).
    using OnResolve =
        std::function<QCoro::Task<Result<void>>(QString solution, std::optional<int> satisfaction)>;

    explicit TicketResolveDialog(OnResolve onResolve, QWidget* parent = nullptr);

    // Opens the dialog over `parent`'s window (closed with `parent`); it deletes itself once
    // closed.
    static TicketResolveDialog* open(QWidget* parent, OnResolve onResolve);

    // The resolution the form holds, as it would be sent.
    TicketResolution built() const;

    QPlainTextEdit* solutionEdit() const;
    TicketSatisfactionRating* rating() const { return rating_; }
    QPushButton* resolveButton() const { return saveButton(); }
    const FormModel& form() const { return form_.model(); }

    // What "Résoudre" does.
    QCoro::Task<void> resolve();

  private:
    OnResolve onResolve_;
    EntityForm<TicketResolution> form_;
    TicketSatisfactionRating* rating_;
};
