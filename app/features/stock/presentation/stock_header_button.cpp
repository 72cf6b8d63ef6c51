/*
 * Makes a push button that carries its own hidden spinner, and swaps the two on request. The
 * button itself holds the state: the icon is kept in its "iconOf" property and the spinner is a
 * child found by type. setSpinning() and isSpinning() therefore work on a button built by make(),
 * with no other object to keep.
 */
#include "features/stock/presentation/stock_header_button.h"

#include "core/theme/app_colors.h"
#include "shared/components/busy_indicator.h"

#include <QColor>
#include <QHBoxLayout>
#include <QPushButton>

QPushButton* StockHeaderButton::make(const QIcon& icon, const QString& objectName, bool filled) {
    auto* button = new QPushButton(icon, QString());
    button->setObjectName(objectName);
    const QString accent = QColor(AppColors::accent).name();
    // Both %1 marks of the filled style take the accent, so hovering keeps the same background;
    // the outlined style has no mark to fill.
    button->setStyleSheet(
        filled ? QStringLiteral("QPushButton { color: white; background-color: %1; border: none;"
                                " border-radius: 10px; padding: 9px 16px; font-weight: 600; }"
                                "QPushButton:hover { background-color: %1; }"
                                "QPushButton:disabled { color: rgba(255,255,255,150); }")
                     .arg(accent)
               : QStringLiteral("QPushButton { color: white; background-color: transparent;"
                                " border: 1px solid rgba(255,255,255,200); border-radius: 10px;"
                                " padding: 9px 16px; font-weight: 600; }"
                                "QPushButton:hover { background-color: rgba(255,255,255,40); }"
                                "QPushButton:disabled { color: rgba(255,255,255,150);"
                                " border-color: rgba(255,255,255,110); }"));
    // Kept apart because setSpinning() clears the button's icon and needs this copy to put it
    // back.
    button->setProperty("iconOf", QVariant::fromValue(icon));
    button->setCursor(Qt::PointingHandCursor);
    auto* row = new QHBoxLayout(button);
    row->setContentsMargins(12, 0, 0, 0);
    auto* spinner = new BusyIndicator(16);
    // Hidden explicitly, as a child that was not would appear together with the button.
    spinner->setVisible(false);
    // The layout makes the spinner a child of the button, which findChild() relies on.
    row->addWidget(spinner, 0, Qt::AlignLeft | Qt::AlignVCenter);
    row->addStretch(1);
    return button;
}

void StockHeaderButton::setSpinning(QPushButton* button, bool spinning) {
    if (auto* spinner = button->findChild<BusyIndicator*>()) {
        spinner->setVisible(spinning);
    }
    button->setIcon(spinning ? QIcon() : button->property("iconOf").value<QIcon>());
}

bool StockHeaderButton::isSpinning(const QPushButton* button) {
    const auto* spinner = button->findChild<BusyIndicator*>();
    // isHidden() tells whether the spinner was itself hidden; isVisible() would also be false
    // while the window around it is not shown.
    return spinner && !spinner->isHidden();
}
