#pragma once

#include "features/suppliers/domain/fournisseur.h"
#include "shared/components/dialog_frame.h"
#include "shared/components/entity_form.h"

#include <QCoroTask>

#include <memory>
#include <optional>

class FournisseursNotifier;
class QCheckBox;
class QLineEdit;
class QPlainTextEdit;

// How the supplier form ended for its list: saved, or closed while its save ran and that save
// then failed (the failure's text); neither when it closed with nothing saved.
struct FournisseurFormEnding {
    bool saved = false;
    std::optional<QString> failure;

    bool operator==(const FournisseurFormEnding&) const = default;
};

// The creation or edition of a supplier: name, contact, telephone and e-mail, address, company
// number, notes and the active switch. "Enregistrer" checks the rules, hands the supplier to the
// notifier and closes only once the server stored it; a refusal stays in the dialog with
// everything typed and the server's text (and field messages) shown. Closed while its save runs
// (Escape, the window's close), the dialog hides and ends only with the save: accepted when it
// stored, rejected with the failure's text kept in failureAfterClose() otherwise.
class FournisseurFormDialog : public DialogFrame {
    Q_OBJECT
  public:
    FournisseurFormDialog(std::shared_ptr<FournisseursNotifier> fournisseurs,
                          std::optional<Fournisseur> fournisseur, QWidget* parent = nullptr);

    bool isEditing() const { return editing_.has_value(); }
    // The supplier the fields describe, as it would be sent: texts trimmed, blank ones absent.
    Fournisseur built() const;

    QLineEdit* edit(const QString& name) const;  // nom, contact, telephone, email, adresse, siret
    QPlainTextEdit* notesEdit() const;
    QCheckBox* activeSwitch() const;
    FormModel& form() { return form_.model(); }

    // Starts a save (nothing while one runs); closes with Accepted on success.
    void save();

  private:
    std::shared_ptr<FournisseursNotifier> fournisseurs_;
    std::optional<Fournisseur> editing_;
    EntityForm<Fournisseur> form_;
};

// Opens the dialog over `parent` and answers how it ended, a save that outlived its closing
// included; nothing when the dialog went with its parent first.
QCoro::Task<FournisseurFormEnding> showFournisseurFormDialog(
    QWidget* parent, std::shared_ptr<FournisseursNotifier> fournisseurs,
    std::optional<Fournisseur> fournisseur);
