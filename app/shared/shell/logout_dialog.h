#pragma once

#include <QCoroTask>
#include <QDialog>

// Asks the user to confirm signing out.
class LogoutDialog : public QDialog {
    Q_OBJECT
  public:
    // French whatever the language (the sidebar's), or in the current language (the drawer's).
    enum class Language { french, current };

    LogoutDialog(Language language, QWidget* parent);

    // True only when "Se déconnecter" was chosen; closing the dialog any other way is a no.
    static QCoro::Task<bool> ask(QWidget* parent, Language language);
};
