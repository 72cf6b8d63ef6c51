#pragma once

#include "features/users/presentation/widgets/user_form_section.h"

class QAction;
class QLineEdit;
class UserFormField;

// "Mot de passe" (creation only): the password and its confirmation, both hidden as typed, each
// with its own eye button.
class UserPasswordSection : public UserFormSection {
    Q_OBJECT
  public:
    explicit UserPasswordSection(QWidget* parent = nullptr);

    QLineEdit* passwordEdit() const { return password_; }
    QLineEdit* confirmationEdit() const { return confirmation_; }
    UserFormField* passwordField() const { return passwordField_; }
    UserFormField* confirmationField() const { return confirmationField_; }

  private:
    static QLineEdit* hiddenEdit(const QString& name);

    QLineEdit* password_;
    QLineEdit* confirmation_;
    UserFormField* passwordField_;
    UserFormField* confirmationField_;
};
