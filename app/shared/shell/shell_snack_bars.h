#pragma once

#include "features/offline/presentation/snack_bar_presenter.h"

#include <QPointer>
#include <QWidget>

// The snack bars of the signed-in application: pages and notifiers show theirs through this one
// presenter, which hands them to the shell that is on screen. Without a shell nothing is shown.
class ShellSnackBars final : public SnackBarPresenter {
  public:
    // The shell's own bar; it stays the target until it is destroyed or replaced.
    void attach(QWidget* bar, SnackBarPresenter* presenter);

    void showSnackBar(const QString& text, SnackBarKind kind) override;
    bool hasTarget() const { return !bar_.isNull(); }

  private:
    QPointer<QWidget> bar_;
    SnackBarPresenter* presenter_ = nullptr;
};
