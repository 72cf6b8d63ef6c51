/*
 * Shows an optional date or time as text and lets the user change it through a dialog. The stored
 * value is the reference and the text is derived from it by render(). The picker, the clear action
 * and the form all go through setDate or setTime, which turn an invalid value into none, ignore an
 * equal one, then store, render and emit valueChanged in that order. The kind given at
 * construction decides which of the two values is shown, edited and handed to the form.
 */
#include "features/interventions/presentation/widgets/intervention_picker_field.h"

#include "features/interventions/presentation/intervention_form_values.h"
#include "l10n/app_localizations.h"
#include "shared/components/app_icons.h"
#include "shared/shell/shell_icons.h"

#include <QAction>
#include <QCalendarWidget>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QTimeEdit>
#include <QVBoxLayout>

InterventionPickerField::InterventionPickerField(Kind kind, QWidget* parent)
    : QLineEdit(parent), kind_(kind) {
    setReadOnly(true);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    const QColor muted(0x75, 0x75, 0x75);
    addAction(kind_ == Kind::date ? ShellIcons::icon(ShellGlyph::calendarMonth, muted)
                                  : AppIcons::icon(AppIcon::schedule, muted),
              QLineEdit::LeadingPosition);
    clear_ = addAction(AppIcons::icon(AppIcon::close, muted), QLineEdit::TrailingPosition);
    clear_->setToolTip(AppLocalizations::current().twin(u"Effacer", u"Clear"));
    connect(clear_, &QAction::triggered, this, [this] {
        if (kind_ == Kind::date) {
            setDate(std::nullopt);
        } else {
            setTime(std::nullopt);
        }
    });
    if (kind_ == Kind::time) {
        setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    }
    setPlaceholderText(kind_ == Kind::date ? QStringLiteral("jj/mm/aaaa")
                                           : QStringLiteral("--:--"));
    // Needs clear_ to exist already, since render() shows or hides it. With no value yet the text
    // is empty and the placeholder appears.
    render();
}

void InterventionPickerField::setDate(std::optional<QDate> date) {
    if (date && !date->isValid()) {
        date.reset();
    }
    // An unchanged value stops here, so listeners hear only real changes, and clearing an empty
    // field is silent.
    if (date == date_) {
        return;
    }
    date_ = date;
    render();
    Q_EMIT valueChanged();
}

void InterventionPickerField::setTime(std::optional<QTime> time) {
    if (time && !time->isValid()) {
        time.reset();
    }
    // Seconds are dropped to match the "HH:mm" display: 14:30:45 is stored as 14:30:00. Picking
    // the minute already held therefore counts as no change.
    if (time) {
        time = QTime(time->hour(), time->minute());
    }
    if (time == time_) {
        return;
    }
    time_ = time;
    render();
    Q_EMIT valueChanged();
}

void InterventionPickerField::render() {
    if (kind_ == Kind::date) {
        setText(date_ ? date_->toString(QStringLiteral("dd/MM/yyyy")) : QString());
        clear_->setVisible(date_.has_value());
    } else {
        setText(time_ ? InterventionFormValues::formatTime(*time_) : QString());
        clear_->setVisible(time_.has_value());
    }
}

void InterventionPickerField::mousePressEvent(QMouseEvent* event) {
    QLineEdit::mousePressEvent(event);
    if (event->button() == Qt::LeftButton) {
        openPicker();
    }
}

// The keyboard equivalents of the mouse: Space, Return and Enter open the picker, Delete and
// Backspace clear through the same action as the cross. Other keys, such as Tab, go to the base
// class.
void InterventionPickerField::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return ||
        event->key() == Qt::Key_Enter) {
        openPicker();
        return;
    }
    if ((event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace)) {
        clear_->trigger();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void InterventionPickerField::openPicker() {
    // picker_ returns to null by itself when the dialog is deleted after closing, so this allows
    // one dialog at a time and lets the next click open a new one.
    if (picker_) {
        return;
    }
    const AppLocalizations& l10n = AppLocalizations::current();
    const QDateTime now = now_ ? now_() : QDateTime::currentDateTime();
    auto* dialog = new QDialog(this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowModality(Qt::WindowModal);
    auto* column = new QVBoxLayout(dialog);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(l10n.twin(u"Annuler", u"Cancel"));
    connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    QPointer<InterventionPickerField> self(this);
    if (kind_ == Kind::date) {
        dialog->setWindowTitle(l10n.twin(u"Choisir une date", u"Pick a date"));
        auto* calendar = new QCalendarWidget;
        calendar->setObjectName(QStringLiteral("pickerCalendar"));
        calendar->setDateRange(QDate(2020, 1, 1), QDate(2050, 1, 1));
        calendar->setGridVisible(false);
        // A date outside the range opens at the nearest end of it.
        calendar->setSelectedDate(date_.value_or(now.date()));
        column->addWidget(calendar);
        // Double-clicking a day, or pressing Enter on it, accepts the dialog without the OK
        // button.
        connect(calendar, &QCalendarWidget::activated, dialog, &QDialog::accept);
        // Delete-on-close is deferred to the event loop, so the calendar still exists when its
        // date is read here.
        connect(dialog, &QDialog::accepted, this, [self, calendar] {
            if (self) {
                self->setDate(calendar->selectedDate());
            }
        });
    } else {
        dialog->setWindowTitle(l10n.twin(u"Choisir une heure", u"Pick a time"));
        auto* editor = new QTimeEdit(time_.value_or(now.time()));
        editor->setObjectName(QStringLiteral("pickerTime"));
        editor->setDisplayFormat(QStringLiteral("HH:mm"));
        column->addWidget(editor);
        connect(dialog, &QDialog::accepted, this, [self, editor] {
            if (self) {
                self->setTime(editor->time());
            }
        });
    }
    column->addWidget(buttons);
    picker_ = dialog;
    // open() returns at once instead of waiting for an answer. The value arrives later through the
    // accepted handlers above.
    dialog->open();
}

// An invalid QVariant stands for no value. Midnight is not confused with it, because 00:00 is a
// valid QTime.
QVariant InterventionPickerField::formValue() const {
    if (kind_ == Kind::date) {
        return date_ ? QVariant(*date_) : QVariant();
    }
    return time_ ? QVariant(*time_) : QVariant();
}

// A value that does not convert to the field's kind gives an invalid date or time, and so clears
// the field. A real change emits valueChanged, just as a picked value does.
void InterventionPickerField::setFormValue(const QVariant& value) {
    if (kind_ == Kind::date) {
        const QDate date = value.toDate();
        setDate(date.isValid() ? std::optional<QDate>(date) : std::nullopt);
    } else {
        const QTime time = value.toTime();
        setTime(time.isValid() ? std::optional<QTime>(time) : std::nullopt);
    }
}
