#pragma once

#include <QString>

enum class SnackBarKind { info, success, error };

// Shows a short message at the bottom of the window. The shell will own the one shown to the user;
// pages only say what to show.
class SnackBarPresenter {
  public:
    virtual ~SnackBarPresenter() = default;
    virtual void showSnackBar(const QString& text, SnackBarKind kind) = 0;
};
