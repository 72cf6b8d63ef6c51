#pragma once

#include <QDate>
#include <QWidget>

#include <functional>
#include <optional>

class QCalendarWidget;
class QPushButton;
class QToolButton;

// A date that may be left empty: the date as "dd/MM/yyyy" after a calendar icon (nothing when
// empty), a clear button while a date is set. A click opens a calendar on the date, or on today,
// from 1 January 2000 to 1 January 2050; picking a day sets it, closing the calendar changes
// nothing.
class EquipmentDateField : public QWidget {
    Q_OBJECT
  public:
    explicit EquipmentDateField(std::function<QDate()> today, QWidget* parent = nullptr);

    std::optional<QDate> date() const { return date_; }
    // Sets the date without telling (the form's start values).
    void setDate(std::optional<QDate> date);

    QPushButton* button() const { return button_; }
    QToolButton* clearButton() const { return clear_; }
    // The calendar while it is open (for tests).
    QCalendarWidget* calendar() const { return calendar_; }
    void openCalendar();

  Q_SIGNALS:
    // The person picked or cleared the date.
    void changed();

  private:
    void pick(std::optional<QDate> date);
    void render();

    std::function<QDate()> today_;
    std::optional<QDate> date_;
    QPushButton* button_;
    QToolButton* clear_;
    QCalendarWidget* calendar_ = nullptr;
};
