#pragma once

#include "features/maintenances/domain/maintenance.h"

#include <QFrame>

#include <functional>

class ModalOverlay;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// The confirmation of a status change: the target's name, and the diagnostic and total cost
// fields when that status records them. Confirming closes it and hands both texts as typed to
// the page; nothing is checked here.
class MaintenanceStatusDialog : public QFrame {
    Q_OBJECT
  public:
    struct Fields {
        bool diagnostic = false;
        bool cost = false;

        bool operator==(const Fields&) const = default;
    };
    using OnConfirm = std::function<void(QString diagnostic, QString cost)>;

    MaintenanceStatusDialog(const Maintenance& job, MaintenanceStatus target, OnConfirm onConfirm,
                            QWidget* parent = nullptr);

    // Which fields a move to `target` asks for.
    static Fields fieldsFor(MaintenanceStatus target);
    static ModalOverlay* open(QWidget* anchor, const Maintenance& job, MaintenanceStatus target,
                              OnConfirm onConfirm);

    QLabel* prompt() const { return prompt_; }
    QPlainTextEdit* diagnosticEdit() const { return diagnostic_; }
    QLineEdit* costEdit() const { return cost_; }
    QPushButton* confirmButton() const { return confirm_; }
    QPushButton* cancelButton() const { return cancel_; }

  Q_SIGNALS:
    void closeRequested();

  private:
    void confirm();

    OnConfirm onConfirm_;
    QLabel* prompt_ = nullptr;
    QPlainTextEdit* diagnostic_ = nullptr;
    QLineEdit* cost_ = nullptr;
    QPushButton* confirm_ = nullptr;
    QPushButton* cancel_ = nullptr;
};
