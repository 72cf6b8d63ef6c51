#pragma once

#include <QWidget>

class QLabel;

// The strip under the page: the version at the left, the maker at the right.
class ShellFooter : public QWidget {
    Q_OBJECT
  public:
    explicit ShellFooter(QWidget* parent = nullptr);

    QString versionText() const;
    QString creditText() const;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QLabel* version_;
    QLabel* credit_;
};
