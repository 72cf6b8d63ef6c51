#pragma once

#include <QFrame>
#include <QString>

#include <functional>
#include <optional>

class ModalOverlay;
class QPlainTextEdit;
class QPushButton;
class TicketSatisfactionRating;

// The resolution of a ticket: the solution written by the person and, if they choose, a rating.
// "Résoudre" with a blank solution does nothing; otherwise the dialog closes first and then hands
// the trimmed solution and the rating (none when no star was chosen) over, so it cannot send
// twice. "Annuler" and any other way out send nothing.
class TicketResolveDialog : public QFrame {
    Q_OBJECT
  public:
    using OnResolve = std::function<void(QString solution, std::optional<int> satisfaction)>;

    explicit TicketResolveDialog(OnResolve onResolve, QWidget* parent = nullptr);

    // Opens the dialog over the window of `anchor` (closed with it).
    static ModalOverlay* open(QWidget* anchor, OnResolve onResolve);

    QPlainTextEdit* solutionEdit() const { return solution_; }
    TicketSatisfactionRating* rating() const { return rating_; }
    QPushButton* resolveButton() const { return resolve_; }
    QPushButton* cancelButton() const { return cancel_; }

  Q_SIGNALS:
    void closeRequested();

  private:
    void resolve();

    OnResolve onResolve_;
    QPlainTextEdit* solution_;
    TicketSatisfactionRating* rating_;
    QPushButton* resolve_;
    QPushButton* cancel_;
};
