#pragma once

#include "features/suppliers/domain/fournisseur.h"
#include "shared/kit/form_model.h"

#include <QCoroTask>
#include <QDialog>

#include <memory>
#include <optional>

class FournisseursNotifier;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// The creation or edition of a supplier: name, contact, telephone and e-mail, address, company
// number, notes and the active switch. "Enregistrer" checks the rules, hands the supplier to the
// notifier and closes only once the server stored it; a refusal stays in the dialog with
// everything typed and the server's text (and field messages) shown.
class FournisseurFormDialog : public QDialog {
    Q_OBJECT
  public:
    FournisseurFormDialog(std::shared_ptr<FournisseursNotifier> fournisseurs,
                          std::optional<Fournisseur> fournisseur, QWidget* parent = nullptr);

    bool isEditing() const { return editing_.has_value(); }
    // The supplier the fields describe, as it would be sent: texts trimmed, blank ones absent.
    Fournisseur built() const;

    QLineEdit* edit(const QString& name) const;  // nom, contact, telephone, email, adresse, siret
    QPlainTextEdit* notesEdit() const { return notes_; }
    QCheckBox* activeSwitch() const { return actif_; }
    QPushButton* saveButton() const { return save_; }
    QPushButton* cancelButton() const { return cancel_; }
    QLabel* messageLabel() const { return message_; }
    FormModel& form() { return form_; }

    // Starts a save (nothing while one runs); closes with Accepted on success.
    void save();

  private:
    QLineEdit* addLine(const QString& name, const QString& label, const QString& text);
    QCoro::Task<void> runSave();
    void renderSaving();

    std::shared_ptr<FournisseursNotifier> fournisseurs_;
    std::optional<Fournisseur> editing_;
    FormModel form_;
    QPlainTextEdit* notes_ = nullptr;
    QCheckBox* actif_ = nullptr;
    QPushButton* save_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QLabel* message_ = nullptr;
};

// Opens the dialog over `parent`; true once a save succeeded, false when cancelled or closed.
QCoro::Task<bool> showFournisseurFormDialog(QWidget* parent,
                                            std::shared_ptr<FournisseursNotifier> fournisseurs,
                                            std::optional<Fournisseur> fournisseur);
