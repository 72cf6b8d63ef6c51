#pragma once

#include "features/users/domain/user_assignment.h"
#include "features/users/presentation/widgets/user_form_section.h"

#include <QList>

class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class FormField;
struct UserFormState;

// "Rattachement": exactly one of the Super Admin notice, the lists loading, the failed load with
// its retry button, or the region and structure choices (the structure choice replaced by a note
// when the chosen region has no structure).
class UserAssignmentSection : public UserFormSection {
    Q_OBJECT
  public:
    enum class Shown { notice, loading, failed, choices };

    explicit UserAssignmentSection(QWidget* parent = nullptr);

    void render(const UserFormState& state);
    void setStructureError(const QString& message);

    Shown shown() const { return shown_; }
    QWidget* notice() const { return notice_; }
    QProgressBar* progress() const { return progress_; }
    QLabel* failureText() const { return failureText_; }
    QPushButton* retryButton() const { return retry_; }
    QComboBox* regionBox() const { return regionBox_; }
    FormField* regionField() const { return regionField_; }
    QComboBox* structureBox() const { return structureBox_; }
    FormField* structureField() const { return structureField_; }
    QLabel* noStructureBox() const { return noStructure_; }

  Q_SIGNALS:
    void regionChosen(int id);
    void structureChosen(int id);
    void retryRequested();

  private:
    void fillRegions(const QList<AssignmentRegion>& regions);
    void fillStructures(const QList<AssignmentStructure>& structures);

    Shown shown_ = Shown::loading;
    QWidget* notice_;
    QProgressBar* progress_;
    QWidget* failure_;
    QLabel* failureText_;
    QPushButton* retry_;
    QWidget* choices_;
    QComboBox* regionBox_;
    FormField* regionField_;
    QComboBox* structureBox_;
    FormField* structureField_;
    QLabel* noStructure_;
    QList<AssignmentRegion> listedRegions_;
    QList<AssignmentStructure> listedStructures_;
    bool filled_ = false;
};
