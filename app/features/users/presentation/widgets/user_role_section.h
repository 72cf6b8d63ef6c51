#pragma once

#include "features/auth/domain/user_role.h"
#include "features/users/presentation/widgets/user_form_section.h"

#include <QList>

#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class FormField;

// "Rôle et accès": the role, chosen among the offered ones, and whether the account may sign in.
// A held role that is not offered stays held and shows as the choice's placeholder.
class UserRoleSection : public UserFormSection {
    Q_OBJECT
  public:
    UserRoleSection(QList<UserRole> offered, QWidget* parent = nullptr);

    void render(const std::optional<UserRole>& role, bool actif);
    void setRoleError(const QString& message);

    QComboBox* roleBox() const { return roleBox_; }
    FormField* roleField() const { return roleField_; }
    QCheckBox* activeSwitch() const { return active_; }
    FormField* activeField() const { return activeField_; }
    QLabel* activeLine() const { return activeLine_; }

  Q_SIGNALS:
    void roleChosen(UserRole::Value role);
    void activeChanged(bool actif);

  private:
    QList<UserRole> offered_;
    QComboBox* roleBox_;
    FormField* roleField_;
    QCheckBox* active_;
    FormField* activeField_;
    QLabel* activeLine_;
};
