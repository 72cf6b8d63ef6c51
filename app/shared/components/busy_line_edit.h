#pragma once

#include <QLineEdit>

class BusyIndicator;

// A line edit that can say its value is on its way: a small turning arc at its right end while
// busy (a number the server proposes, a look-up), the text kept clear of it.
class BusyLineEdit : public QLineEdit {
    Q_OBJECT
  public:
    explicit BusyLineEdit(QWidget* parent = nullptr);

    void setBusy(bool busy);
    bool isBusy() const;
    BusyIndicator* indicator() const { return indicator_; }

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void place();

    BusyIndicator* indicator_;
};
