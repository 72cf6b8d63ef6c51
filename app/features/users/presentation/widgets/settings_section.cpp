/*
 * Stacks a header, made of a tinted mark and a title, over a card that collects rows. The caller
 * gives the mark's colour as a function of the colour scheme rather than as a fixed colour. It is
 * applied once when the section is built and again at each palette change, so the mark follows the
 * theme. addRow fills the card from top to bottom and puts the dividers in itself.
 */
#include "features/users/presentation/widgets/settings_section.h"

#include "shared/components/icon_tile.h"
#include "shared/components/theme_colors.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

SettingsSection::SettingsSection(const QIcon& icon, Tint tint, const QString& title,
                                 QWidget* parent)
    : QWidget(parent), tint_(std::move(tint)) {
    setObjectName(QStringLiteral("settingsSection"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);

    auto* header = new QHBoxLayout;
    header->setContentsMargins(4, 0, 0, 0);
    header->setSpacing(10);
    mark_ = new IconTile(icon, 28, 8, 16, this);
    mark_->setObjectName(QStringLiteral("settingsSectionMark"));
    // Needs both tint_ and mark_, so it can come no earlier.
    applyMarkColours();
    header->addWidget(mark_);
    title_ = new QLabel(title, this);
    title_->setObjectName(QStringLiteral("settingsSectionTitle"));
    // The page's own text colour (outside the card), so it follows the theme.
    title_->setProperty("textStyle", QStringLiteral("titleMedium"));
    header->addWidget(title_, 1);
    column->addLayout(header);

    card_ = new QFrame(this);
    card_->setObjectName(QStringLiteral("settingsSectionCard"));
    card_->setProperty("card", true);
    cardLayout_ = new QVBoxLayout(card_);
    // No side margins and no spacing: rows and dividers run the card's full width and touch each
    // other.
    cardLayout_->setContentsMargins(0, 4, 0, 4);
    cardLayout_->setSpacing(0);
    column->addWidget(card_);
}

void SettingsSection::addRow(QWidget* row) {
    // Every row but the first brings its divider: three rows make five items in the layout, while
    // rows_ holds just the three.
    if (!rows_.isEmpty()) {
        auto* divider = new QFrame(card_);
        divider->setProperty("role", "divider");
        divider->setFixedHeight(1);
        cardLayout_->addWidget(divider);
    }
    row->setParent(card_);
    cardLayout_->addWidget(row);
    rows_.append(row);
}

QString SettingsSection::title() const {
    return title_->text();
}

void SettingsSection::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // The mark was given plain colours, which do not change with the palette, so they are worked
    // out again.
    if (event->type() == QEvent::PaletteChange) {
        applyMarkColours();
    }
}

void SettingsSection::applyMarkColours() {
    // The mark sits on the page, not in the card: its colour is the page scheme's, over a 15 %
    // (20 % on the dark page) tint of itself.
    const ColorScheme& scheme = ThemeColors::of(this);
    const QColor colour = tint_(scheme);
    mark_->setColors(ThemeColors::withAlpha(colour, scheme.isDark ? 0x33 : 0x26), colour);
}
