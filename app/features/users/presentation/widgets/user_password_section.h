#pragma once

#include "features/users/presentation/widgets/user_form_section.h"

class QAction;
class QLineEdit;
class FormField;

// "Mot de passe" (creation only): the password and its confirmation, both hidden as typed, each
// with its own eye button.
class UserPasswordSection : public UserFormSection {
    Q_OBJECT
  public:
    explicit UserPasswordSection(QWidget* parent = nullptr);

    QLineEdit* passwordEdit() const { return password_; }
    QLineEdit* confirmationEdit() const { return confirmation_; }
    FormField* passwordField() const { return passwordField_; }
    FormField* confirmationField() const { return confirmationField_; }

  private:
    static QLineEdit* hiddenEdit(const QString& name);

    QLineEdit* password_;
    QLineEdit* confirmation_;
    FormField* passwordField_;
    FormField* confirmationField_;
};
