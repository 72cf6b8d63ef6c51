#include "shared/shell/shell_snack_bars.h"

void ShellSnackBars::attach(QWidget* bar, SnackBarPresenter* presenter) {
    bar_ = bar;
    presenter_ = presenter;
}

void ShellSnackBars::showSnackBar(const QString& text, SnackBarKind kind) {
    if (bar_ && presenter_) {
        presenter_->showSnackBar(text, kind);
    }
}
