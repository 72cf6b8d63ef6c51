/*
 * One row of settings: an icon tile, a title with an optional second line, and an end that holds
 * either a widget of the caller's or a chevron. The setters may be called in any order, since
 * updateEnd and applyIconColour work out the result from the stored fields each time. A non-empty
 * onTap_ is what makes the row interactive: it governs the cursor, the keyboard focus, the
 * chevron, the painted wash and the reaction to mouse and keys.
 */
#include "features/users/presentation/widgets/settings_tile.h"

#include "core/theme/app_colors.h"
#include "core/theme/app_text_styles.h"
#include "shared/components/app_icons.h"
#include "shared/components/clamped_text.h"
#include "shared/components/hover_press_tracker.h"
#include "shared/components/icon_tile.h"
#include "shared/components/theme_colors.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace {

constexpr int kIconBox = 38;
constexpr int kIconSize = 20;

}  // namespace

SettingsTile::SettingsTile(const QIcon& icon, const QString& title, const QString& line,
                           QWidget* parent)
    : QWidget(parent),
      iconColour_(QColor::fromRgba(AppColors::primary)),
      tracker_(new HoverPressTracker(this)) {
    setObjectName(QStringLiteral("settingsTile"));
    setAccessibleName(title);
    // Cards are white in both themes: the row keeps the light scheme's text colours.
    const ColorScheme& island = ThemeColors::island();
    row_ = new QHBoxLayout(this);
    row_->setContentsMargins(16, 12, 16, 12);
    row_->setSpacing(14);
    iconTile_ = new IconTile(icon, kIconBox, 10, kIconSize, this);
    row_->addWidget(iconTile_, 0, Qt::AlignVCenter);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    title_ = new ClampedText(title, AppTextStyles::titleSmall, this);
    title_->setObjectName(QStringLiteral("settingsTileTitle"));
    title_->setColor(island.onSurface);
    title_->setMaxLines(1);
    line_ = new ClampedText(line, AppTextStyles::bodySmall, this);
    line_->setObjectName(QStringLiteral("settingsTileLine"));
    line_->setColor(island.onSurfaceVariant);
    line_->setMaxLines(2);
    // A hidden label takes no room in the layout, so the title alone is centred against the icon.
    line_->setVisible(!line.isEmpty());
    texts->addWidget(title_);
    texts->addWidget(line_);
    row_->addLayout(texts, 1);

    chevron_ = new QLabel(this);
    chevron_->setPixmap(AppIcons::icon(AppIcon::chevronRight, island.onSurfaceVariant)
                            .pixmap(QSize(20, 20), devicePixelRatioF()));
    chevron_->hide();
    row_->addWidget(chevron_, 0, Qt::AlignVCenter);
    // The tile was built without its colours; they are set here, once iconTile_ exists.
    applyIconColour();
}

void SettingsTile::setDestructive(bool destructive) {
    destructive_ = destructive;
    applyIconColour();
}

// While the row is destructive the new colour is only remembered; it shows after
// setDestructive(false).
void SettingsTile::setIconColor(const QColor& colour) {
    iconColour_ = colour;
    applyIconColour();
}

void SettingsTile::setIcon(const QIcon& icon) {
    iconTile_->setIcon(icon);
}

void SettingsTile::setLine(const QString& line) {
    line_->setText(line);
    line_->setVisible(!line.isEmpty());
}

// The row takes ownership and deletes the previous widget at once. Null leaves the end free, and
// the chevron returns if the row can be tapped.
void SettingsTile::setTrailing(QWidget* trailing) {
    delete trailing_;
    trailing_ = trailing;
    if (trailing_) {
        trailing_->setParent(this);
        // Inserted at the chevron's own index, which keeps the hidden chevron last.
        row_->insertWidget(row_->indexOf(chevron_), trailing_, 0, Qt::AlignVCenter);
    }
    updateEnd();
}

// An empty function turns the row back into plain text, without focus, hand cursor or chevron.
void SettingsTile::setOnTap(std::function<void()> onTap) {
    onTap_ = std::move(onTap);
    setCursor(onTap_ ? Qt::PointingHandCursor : Qt::ArrowCursor);
    setFocusPolicy(onTap_ ? Qt::StrongFocus : Qt::NoFocus);
    updateEnd();
    update();
}

QString SettingsTile::title() const {
    return title_->text();
}

QString SettingsTile::line() const {
    return line_->text();
}

void SettingsTile::applyIconColour() {
    const QColor colour = destructive_ ? QColor::fromRgba(AppColors::error) : iconColour_;
    iconTile_->setColors(ThemeColors::withAlpha(colour, 0x1F), colour);
}

void SettingsTile::updateEnd() {
    // A trailing widget wins over the chevron, even on a row that can be tapped.
    chevron_->setVisible(!trailing_ && onTap_);
}

void SettingsTile::paintEvent(QPaintEvent*) {
    if (!onTap_) {
        return;
    }
    QPainter p(this);
    // The first alpha is 0, so the row adds nothing to the card until the tracker reports another
    // state.
    PillPainter::wash(p, rect(), 0, QColor::fromRgba(AppColors::nearBlack), {0, 0x0D, 0x1A},
                      tracker_->state());
}

void SettingsTile::mousePressEvent(QMouseEvent* event) {
    if (onTap_ && event->button() == Qt::LeftButton) {
        // Remembers that the press began on this row; a release without it is passed on to
        // QWidget.
        pressed_ = true;
        update();
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

void SettingsTile::mouseReleaseEvent(QMouseEvent* event) {
    if (!pressed_ || event->button() != Qt::LeftButton) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    // Cleared before the action runs, since the row may be gone afterwards and its fields must not
    // be touched then.
    pressed_ = false;
    update();
    // Letting go outside the row cancels the tap. onTap_ is tested again because it can be
    // replaced between press and release.
    if (onTap_ && rect().contains(event->position().toPoint())) {
        // The action may rebuild the page that holds this row: run a copy.
        const std::function<void()> tap = onTap_;
        tap();
    }
}

void SettingsTile::keyPressEvent(QKeyEvent* event) {
    if (onTap_ && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ||
                   event->key() == Qt::Key_Space)) {
        // A copy for the same reason as with the mouse: the function must outlive the row if its
        // action deletes it.
        const std::function<void()> tap = onTap_;
        tap();
        return;
    }
    // Other keys, and all keys on a row without an action, go on to the parent widget.
    QWidget::keyPressEvent(event);
}
