#pragma once

#include <QCoroTask>
#include <QDialog>

// Asks the user to confirm signing out.
class LogoutDialog : public QDialog {
    Q_OBJECT
  public:
    // French whatever the language (the sidebar's), or in the current language (the drawer's).
    enum class Language { french, current };

    // pendingWrites: the user's offline changes still queued; they wait for this user's next
    // sign-in, and the dialog says so before the user leaves.
    LogoutDialog(Language language, int pendingWrites, QWidget* parent);

    // True only when "Se déconnecter" was chosen; closing the dialog any other way is a no.
    static QCoro::Task<bool> ask(QWidget* parent, Language language, int pendingWrites = 0);
};
