#pragma once

#include "shared/kit/form_value_editor.h"

#include <QDate>
#include <QIcon>
#include <QLineEdit>

#include <functional>
#include <optional>

class QAction;
class QCalendarWidget;

// A date that may be left empty, as a form's editor: the date as "dd/MM/yyyy" after a calendar
// glyph, a clear action while one is set. A click (or Space, Alt+Down) opens a calendar on
// the date, or on `today`, from 1 January 2000 to 1 January 2050; picking a day sets it, closing
// the calendar changes nothing. Nothing is typed; Delete clears. The form reads an invalid QDate
// when empty.
//
//   form_.row({Field::date(QStringLiteral("date_acquisition"), label, &Values::dateAcquisition)
//                  .editor([today] { return new OptionalDateEdit(today, calendarGlyph); })});
class OptionalDateEdit : public QLineEdit, public FormValueEditor {
    Q_OBJECT
  public:
    explicit OptionalDateEdit(std::function<QDate()> today = {}, QIcon glyph = {},
                              QWidget* parent = nullptr);

    std::optional<QDate> date() const { return date_; }
    // Sets the date without telling (a form's start values).
    void setDate(std::optional<QDate> date);

    QVariant formValue() const override { return date_ ? QVariant(*date_) : QVariant(); }
    void setFormValue(const QVariant& value) override;

    QAction* clearAction() const { return clear_; }
    // The calendar while it is open.
    QCalendarWidget* calendar() const { return calendar_; }
    void openCalendar();

  Q_SIGNALS:
    // The person picked or cleared the date.
    void dateChanged();

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    void pick(std::optional<QDate> date);
    void render();
    void paintGlyph();

    std::function<QDate()> today_;
    std::optional<QDate> date_;
    QIcon glyphIcon_;
    QAction* glyph_;
    QAction* clear_;
    QCalendarWidget* calendar_ = nullptr;
};
