/*
 * Runs an optional date through a button, a clear button and a popup calendar. The date lives in
 * `date_`, written only by setDate(); render() then redraws both buttons from it. A choice made by
 * the person goes through pick(), which also emits changed(), while a direct setDate() stays
 * silent.
 */
#include "features/equipments/presentation/equipment_date_field.h"

#include "shared/components/app_icons.h"
#include "shared/shell/shell_icons.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QPushButton>
#include <QToolButton>

namespace {

const QDate kFirst(2000, 1, 1);
const QDate kLast(2050, 1, 1);

}  // namespace

EquipmentDateField::EquipmentDateField(std::function<QDate()> today, QWidget* parent)
    : QWidget(parent), today_(std::move(today)) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    button_ = new QPushButton;
    button_->setProperty("variant", QStringLiteral("outlined"));
    button_->setIcon(ShellIcons::icon(ShellGlyph::calendarMonth, QColor(0x6B7280), 18));
    button_->setCursor(Qt::PointingHandCursor);
    button_->setStyleSheet(QStringLiteral("text-align: left; padding-left: 12px;"));
    button_->setMinimumHeight(40);
    button_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    clear_ = new QToolButton;
    clear_->setIcon(AppIcons::icon(AppIcon::close, &ColorScheme::onSurfaceVariant));
    clear_->setAutoRaise(true);
    clear_->setCursor(Qt::PointingHandCursor);
    row->addWidget(button_, 1);
    row->addWidget(clear_);
    connect(button_, &QPushButton::clicked, this, [this] { openCalendar(); });
    connect(clear_, &QToolButton::clicked, this, [this] { pick(std::nullopt); });
    // Focus given to the field, by a form for instance, lands on the date button.
    setFocusProxy(button_);
    render();
}

void EquipmentDateField::setDate(std::optional<QDate> date) {
    // An invalid QDate is stored as empty, so date() never returns one.
    date_ = date && date->isValid() ? date : std::nullopt;
    render();
}

void EquipmentDateField::pick(std::optional<QDate> date) {
    setDate(date);
    Q_EMIT changed();
}

void EquipmentDateField::render() {
    button_->setText(date_ ? date_->toString(QStringLiteral("dd/MM/yyyy")) : QString());
    button_->setProperty("tone", date_ ? QVariant() : QVariant(QStringLiteral("muted")));
    clear_->setVisible(date_.has_value());
}

void EquipmentDateField::openCalendar() {
    // One calendar at a time: `calendar_` stays set until the widget is destroyed.
    if (calendar_) {
        return;
    }
    calendar_ = new QCalendarWidget(this);
    calendar_->setWindowFlags(Qt::Popup);
    // Closing the popup, by a pick or a click outside, also deletes it; the destroyed handler
    // below then clears `calendar_` so that it can be opened again.
    calendar_->setAttribute(Qt::WA_DeleteOnClose);
    calendar_->setMinimumDate(kFirst);
    calendar_->setMaximumDate(kLast);
    calendar_->setGridVisible(false);
    const QDate start = date_.value_or(today_ ? today_() : QDate::currentDate());
    calendar_->setSelectedDate(start);
    connect(calendar_, &QCalendarWidget::clicked, this, [this](const QDate& picked) {
        if (calendar_) {
            // Deletion on close is deferred to the event loop, so the calendar still exists while
            // its own signal is being handled.
            calendar_->close();
        }
        pick(picked);
    });
    connect(calendar_, &QObject::destroyed, this, [this] { calendar_ = nullptr; });
    calendar_->adjustSize();
    // A popup is a window of its own, placed in screen coordinates: 2 pixels below the button.
    calendar_->move(button_->mapToGlobal(QPoint(0, button_->height() + 2)));
    calendar_->show();
}
