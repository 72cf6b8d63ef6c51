#pragma once

#include <QPushButton>

// The main button of a sign-in form. While its action runs it is disabled and shows a small white
// turning ring: in place of its text, or, when a busy text is given, in place of its icon, beside
// that text. The ring turns on the shared animation ticker.
class BusyButton : public QPushButton {
    Q_OBJECT
  public:
    explicit BusyButton(const QString& text, QWidget* parent = nullptr);

    void setBusy(bool busy, const QString& busyText = QString());
    bool isBusy() const { return busy_; }
    // What the button says now (the busy text while busy, nothing when only the ring shows).
    QString shownText() const;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    bool busy_ = false;
    QString busyText_;
    double angle_ = 0.0;
};
