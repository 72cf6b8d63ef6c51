/*
 * Shows an optional date in a read-only line edit and changes it through a popup calendar, the
 * clear action or the keyboard. User changes go through pick(), which calls setDate() and then
 * emits dateChanged(), while form code calls setDate() or setFormValue() and stays silent. Both
 * end in render(), which keeps the text and the clear action in step with date_.
 */
#include "shared/components/optional_date_edit.h"

#include "shared/components/app_icons.h"
#include "shared/components/theme_colors.h"

#include <QAction>
#include <QCalendarWidget>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>

namespace {

const QDate kFirstDay(2000, 1, 1);
const QDate kLastDay(2050, 1, 1);
constexpr int kGlyphSize = 18;

}  // namespace

OptionalDateEdit::OptionalDateEdit(std::function<QDate()> today, QIcon glyph, QWidget* parent)
    : QLineEdit(parent),
      today_(std::move(today)),
      glyphIcon_(std::move(glyph)),
      glyph_(new QAction(this)),
      clear_(new QAction(this)) {
    setReadOnly(true);
    setCursor(Qt::PointingHandCursor);
    addAction(glyph_, QLineEdit::LeadingPosition);
    clear_->setIcon(AppIcons::icon(AppIcon::close, &ColorScheme::onSurfaceVariant));
    addAction(clear_, QLineEdit::TrailingPosition);
    connect(glyph_, &QAction::triggered, this, [this] { openCalendar(); });
    connect(clear_, &QAction::triggered, this, [this] { pick(std::nullopt); });
    paintGlyph();
    render();
}

void OptionalDateEdit::setDate(std::optional<QDate> date) {
    // An invalid date counts as none, so a date_ that holds a value is a valid day.
    date_ = date && date->isValid() ? date : std::nullopt;
    render();
}

void OptionalDateEdit::setFormValue(const QVariant& value) {
    // An empty or unconvertible variant yields an invalid QDate, which setDate() turns into no
    // date.
    setDate(value.toDate());
}

// The signal is sent even when the picked day equals the current one.
void OptionalDateEdit::pick(std::optional<QDate> date) {
    setDate(date);
    Q_EMIT dateChanged();
}

void OptionalDateEdit::render() {
    setText(date_ ? date_->toString(QStringLiteral("dd/MM/yyyy")) : QString());
    clear_->setVisible(date_.has_value());
}

void OptionalDateEdit::paintGlyph() {
    if (glyphIcon_.isNull()) {
        glyph_->setVisible(false);
        return;
    }
    // The tinted image has its colour fixed in it, so changeEvent() calls this again when the
    // palette or style changes.
    glyph_->setIcon(QIcon(AppIcons::tinted(
        glyphIcon_, kGlyphSize, ThemeColors::of(this).onSurfaceVariant, devicePixelRatioF())));
}

void OptionalDateEdit::openCalendar() {
    // A non-null calendar_ means one already exists, so repeated clicks or keys do not stack
    // popups.
    if (calendar_ || !isEnabled()) {
        return;
    }
    calendar_ = new QCalendarWidget(this);
    calendar_->setWindowFlags(Qt::Popup);
    calendar_->setAttribute(Qt::WA_DeleteOnClose);
    calendar_->setMinimumDate(kFirstDay);
    calendar_->setMaximumDate(kLastDay);
    calendar_->setGridVisible(false);
    // The argument of value_or() is evaluated first, so today_ is called even when a date is set;
    // without a callback the system date serves.
    calendar_->setSelectedDate(date_.value_or(today_ ? today_() : QDate::currentDate()));
    // Only a click on a day reaches pick(); a popup dismissed by clicking elsewhere leaves the
    // date alone.
    connect(calendar_, &QCalendarWidget::clicked, this, [this](const QDate& picked) {
        if (calendar_) {
            calendar_->close();
        }
        pick(picked);
    });
    // The calendar deletes itself on close, so the pointer is cleared here to avoid a dangling one
    // and to let the next opening pass the guard.
    connect(calendar_, &QObject::destroyed, this, [this] { calendar_ = nullptr; });
    calendar_->adjustSize();
    // A popup is a top-level window, so it needs global coordinates; it opens 2 pixels below the
    // field.
    calendar_->move(mapToGlobal(QPoint(0, height() + 2)));
    calendar_->show();
}

void OptionalDateEdit::mousePressEvent(QMouseEvent* event) {
    QLineEdit::mousePressEvent(event);
    if (event->button() == Qt::LeftButton) {
        openCalendar();
    }
}

void OptionalDateEdit::keyPressEvent(QKeyEvent* event) {
    const bool opens = event->key() == Qt::Key_Space ||
                       (event->key() == Qt::Key_Down && (event->modifiers() & Qt::AltModifier));
    if (opens) {
        openCalendar();
        return;
    }
    // With no date set, these keys go to the base class and no change is signalled.
    if ((event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace) && date_) {
        pick(std::nullopt);
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void OptionalDateEdit::changeEvent(QEvent* event) {
    QLineEdit::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange) {
        paintGlyph();
    }
}
