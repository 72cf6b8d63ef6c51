#pragma once

#include <QFrame>

class QLabel;
class QTimer;

// A short notice floating at the bottom of the window for a few seconds (a snack bar). It belongs
// to the window, not to the page that asked for it, so it stays when that page closes, as after a
// password change that leaves the page. One per window: a new notice replaces the one shown.
class FloatingNotice : public QFrame {
    Q_OBJECT
  public:
    static constexpr int kShownMs = 4000;

    // Shows `text` at the bottom of the window holding `anchor`.
    static FloatingNotice* show(QWidget* anchor, const QString& text);
    // The notice of the window holding `anchor`, if one was ever shown.
    static FloatingNotice* of(QWidget* anchor);

    QString text() const;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    explicit FloatingNotice(QWidget* window);
    void place();

    QLabel* label_;
    QTimer* timer_;
};
