#pragma once

#include "features/software/domain/software.h"
#include "shared/kit/form_model.h"
#include "shared/kit/form_save_ending.h"

#include <QCoroTask>
#include <QWidget>

#include <memory>
#include <optional>

class Navigator;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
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

    QLineEdit* nameEdit() const { return nom_; }
    QLineEdit* urlEdit() const { return url_; }
    QPlainTextEdit* descriptionEdit() const { return description_; }
    QLineEdit* orderEdit() const { return ordre_; }
    QComboBox* categoryBox() const { return categorie_; }
    QCheckBox* pinnedSwitch() const { return enTete_; }
    QCheckBox* activeSwitch() const { return actif_; }
    QPushButton* saveButton() const { return save_; }
    FormModel& form() { return form_; }

    // Validates and starts one save (nothing while one runs).
    void save();

  private:
    QCoro::Task<void> runSave(Software software);
    FormSaveEnding ending(bool editing);
    void renderSaving();
    void close();
    void notice(const QString& text);

    Dependencies deps_;
    std::optional<Software> original_;
    FormModel form_;
    QLineEdit* nom_ = nullptr;
    QLineEdit* url_ = nullptr;
    QPlainTextEdit* description_ = nullptr;
    QLabel* counter_ = nullptr;
    QLineEdit* ordre_ = nullptr;
    QComboBox* categorie_ = nullptr;
    QCheckBox* enTete_ = nullptr;
    QCheckBox* actif_ = nullptr;
    QPushButton* save_ = nullptr;
    SnackBarPresenter* ownSnackBar_ = nullptr;
};
