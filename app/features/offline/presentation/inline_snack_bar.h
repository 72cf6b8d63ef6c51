#pragma once

#include "features/offline/presentation/snack_bar_presenter.h"

#include <QFrame>

class QLabel;
class QTimer;

// A snack bar floating at the bottom of its host widget, for a page shown without a shell that
// presents them. One message at a time; a new one replaces the current one.
class InlineSnackBar final : public QFrame, public SnackBarPresenter {
    Q_OBJECT
  public:
    static constexpr int kShownMs = 4000;

    explicit InlineSnackBar(QWidget* host);

    void showSnackBar(const QString& text, SnackBarKind kind) override;
    QString text() const;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void place();

    QLabel* label_;
    QFrame* mark_;
    QTimer* timer_;
};
