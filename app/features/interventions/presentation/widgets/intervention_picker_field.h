#pragma once

#include "shared/kit/form_value_editor.h"

#include <QDate>
#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QTime>

#include <functional>
#include <optional>

class QAction;

// A read-only field holding a date ("dd/MM/yyyy", calendar icon) or a time of day ("HH:mm" in a
// monospace face, clock icon), or nothing. A click opens the picker (a calendar from 1 January
// 2020 to 1 January 2050, or a time editor) at the field's value, else today or now; a picked
// value replaces it, a cancelled picker changes nothing. A cross at its end, shown while a value is
// set, clears it. A form reads its date or time (invalid when none).
class InterventionPickerField : public QLineEdit, public FormValueEditor {
    Q_OBJECT
  public:
    enum class Kind { date, time };

    explicit InterventionPickerField(Kind kind, QWidget* parent = nullptr);

    Kind kind() const { return kind_; }
    std::optional<QDate> date() const { return date_; }
    std::optional<QTime> time() const { return time_; }
    void setDate(std::optional<QDate> date);
    void setTime(std::optional<QTime> time);
    // Where "today" and "now" come from when the field is empty.
    void setNow(std::function<QDateTime()> now) { now_ = std::move(now); }

    QVariant formValue() const override;
    void setFormValue(const QVariant& value) override;

    QAction* clearAction() const { return clear_; }
    // The picker while open.
    QDialog* picker() const { return picker_; }
    void openPicker();

  Q_SIGNALS:
    void valueChanged();

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void render();

    Kind kind_;
    std::optional<QDate> date_;
    std::optional<QTime> time_;
    std::function<QDateTime()> now_;
    QAction* clear_;
    QPointer<QDialog> picker_;
};
