#pragma once

#include <QWidget>

class RoleLabel;

// An error icon and a message on the error-container colour. The message is an alert: assistive
// technology reads it as soon as it is shown.
class ErrorBanner : public QWidget {
    Q_OBJECT
  public:
    explicit ErrorBanner(double radius, QWidget* parent = nullptr);

    // Shows the banner with `text` (announced when it changes); an empty text hides it.
    void showMessage(const QString& text);
    void clear() { showMessage(QString()); }
    QString text() const;
    RoleLabel* label() const { return label_; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    void applyColours();

    double radius_;
    RoleLabel* label_;
};
