#pragma once

#include <QDialog>

#include <functional>

class Navigator;

// Tells a user signed in with a temporary password to change it: "Plus tard" answers false,
// "Changer maintenant" true. Only its buttons close it (a dialog closed otherwise, with Escape,
// answers false). Shared by the sign-in and MFA pages.
class TemporaryPasswordPrompt : public QDialog {
    Q_OBJECT
  public:
    explicit TemporaryPasswordPrompt(QWidget* parent = nullptr);

    // Opens the prompt over `parent`'s window without blocking and calls `onAnswer` once it is
    // answered. Nothing is called if the window goes first.
    static TemporaryPasswordPrompt* ask(QWidget* parent, std::function<void(bool)> onAnswer);

    // After a sign-in with a temporary password: asks, then goes to /password ("Changer
    // maintenant") or /dashboard. The answer is applied even when the page that asked has been
    // closed meanwhile (the router leaves the sign-in pages as soon as the user is signed in); only
    // a navigator that is gone stops it.
    static TemporaryPasswordPrompt* askThenGo(QWidget* parent, Navigator& navigator);
};
