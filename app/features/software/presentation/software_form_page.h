#pragma once

#include "features/software/domain/software.h"
#include "shared/components/entity_form.h"
#include "shared/components/form_submit_button.h"
#include "shared/kit/form_save_ending.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoroTask>
#include <QLineEdit>
#include <QWidget>

#include <memory>
#include <optional>

class ListPageHero;
class Navigator;
class QPlainTextEdit;
class SnackBarPresenter;
class SoftwareNotifier;

// The creation of a catalogue entry, or the edition of the one handed over, on a page of its
// own: name, download link (a web address), description, category, display order, pinned and
// active. A stored entry, or a write queued for later, closes the page; a refusal keeps it open
// with everything typed and says why.
class SoftwareFormPage : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kDescriptionLimit = 500;

    struct Dependencies {
        std::shared_ptr<SoftwareNotifier> softwares;
        Navigator* navigator = nullptr;
        SnackBarPresenter* snackBars = nullptr;  // the shell's, seen once the page is closed
    };

    SoftwareFormPage(Dependencies dependencies, std::optional<Software> software,
                     QWidget* parent = nullptr);

    bool isEditing() const { return original_.has_value(); }
    // The entry the fields describe, as it would be sent.
    Software built() const;
    // The display order typed: a decimal integer once trimmed; 10 otherwise.
    static int orderOf(const QString& text);

    ListPageHero* hero() const { return hero_; }
    QLineEdit* nameEdit() const { return form_.body()->lineEdit(QStringLiteral("nom")); }
    QLineEdit* urlEdit() const { return form_.body()->lineEdit(QStringLiteral("url")); }
    QPlainTextEdit* descriptionEdit() const;
    QLineEdit* orderEdit() const { return form_.body()->lineEdit(QStringLiteral("ordre")); }
    QComboBox* categoryBox() const { return form_.body()->choice(QStringLiteral("categorie")); }
    QCheckBox* pinnedSwitch() const { return form_.body()->toggle(QStringLiteral("en_tete")); }
    QCheckBox* activeSwitch() const { return form_.body()->toggle(QStringLiteral("actif")); }
    QPushButton* saveButton() const { return save_; }
    FormModel& form() { return form_.model(); }

    // Validates and starts one save (nothing while one runs).
    void save();

  private:
    void describe();
    QCoro::Task<void> runSave(Software software);
    FormSaveEnding ending(bool editing);
    void close();

    Dependencies deps_;
    std::optional<Software> original_;
    EntityForm<Software> form_;
    ListPageHero* hero_ = nullptr;
    FormSubmitButton* save_ = nullptr;
    SnackBarPresenter* ownSnackBar_ = nullptr;
};
