#pragma once

#include <QWidget>

class BusyButton;
class ErrorBanner;
class FormField;
class PasswordField;
class QBoxLayout;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class RoleLabel;

// The sign-in form, top to bottom: welcome heading and slogan, the error banner, e-mail and
// password, "remember me" with the forgotten-password link, the sign-in button, the SSO button and
// the footer. It only lays the controls out; the sign-in page runs them.
class LoginForm : public QWidget {
    Q_OBJECT
  public:
    explicit LoginForm(QWidget* parent = nullptr);

    RoleLabel* heading() const { return heading_; }
    ErrorBanner* banner() const { return banner_; }
    FormField* emailField() const { return emailField_; }
    FormField* passwordField() const { return passwordField_; }
    QLineEdit* email() const { return email_; }
    PasswordField* password() const { return password_; }
    QCheckBox* remember() const { return remember_; }
    QPushButton* forgot() const { return forgot_; }
    BusyButton* signIn() const { return signIn_; }
    QPushButton* sso() const { return sso_; }
    QLabel* makerLink() const { return makerLink_; }

  Q_SIGNALS:
    void makerLinkActivated();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    void applyColours();

    RoleLabel* heading_;
    ErrorBanner* banner_;
    QWidget* bannerGap_;
    QLineEdit* email_;
    PasswordField* password_;
    FormField* emailField_;
    FormField* passwordField_;
    QWidget* options_;
    QBoxLayout* optionsLayout_;
    QCheckBox* remember_;
    QPushButton* forgot_;
    BusyButton* signIn_;
    QPushButton* sso_;
    QLabel* version_;
    QLabel* makerLink_;
};
