/*
 * Lays out one user as a clickable card. The callbacks decide what exists: the checkbox and the
 * delete button are created only when theirs is set, and a click on the card does something only
 * with onTap. Texts and selection are read once, in the constructor, so changed data needs a new
 * card.
 */
#include "features/users/presentation/widgets/user_card.h"

#include "core/theme/app_text_styles.h"
#include "core/theme/color_scheme.h"
#include "features/users/presentation/widgets/user_role_badge.h"
#include "l10n/app_localizations.h"
#include "shared/components/app_icons.h"
#include "shared/components/clamped_text.h"
#include "shared/components/theme_colors.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QWidget* detailLine(const QString& text) {
    auto* label = new ClampedText(text, AppTextStyles::labelSmall);
    label->setSchemeColor(&ColorScheme::onSurfaceVariant);
    label->setMaxLines(1);
    return label;
}

}  // namespace

UserCard::UserCard(const User& user, bool selected, Actions actions, QWidget* parent)
    : QFrame(parent), selected_(selected), actions_(std::move(actions)) {
    setAttribute(Qt::WA_Hover);
    setCursor(Qt::PointingHandCursor);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 12, 8, 12);
    row->setSpacing(12);
    // Without the callback checkBox_ stays null, and checkBox() returns null; the delete button
    // follows the same rule.
    if (actions_.onSelectChanged) {
        checkBox_ = new QCheckBox(this);
        // Set before the connection is made, so the initial state is not reported as a change.
        checkBox_->setChecked(selected);
        connect(checkBox_, &QCheckBox::stateChanged, this,
                [this](int state) { actions_.onSelectChanged(state == Qt::Checked); });
        row->addWidget(checkBox_, 0, Qt::AlignTop);
    }
    row->addWidget(new UserAvatar(user, 48, actions_.fetchAvatar, this), 0, Qt::AlignTop);

    auto* column = new QVBoxLayout;
    column->setSpacing(4);
    auto* name = new ClampedText(user.fullName(), AppTextStyles::titleSmall);
    name->setSchemeColor(&ColorScheme::onSurface);
    name->setMaxLines(1);
    column->addWidget(name);
    auto* roleLine = new QHBoxLayout;
    roleLine->setSpacing(8);
    if (const std::optional<UserRole> role = user.role()) {
        roleLine->addWidget(new UserRoleBadge(*role));
    }
    auto* email = new ClampedText(user.email, AppTextStyles::bodySmall);
    email->setSchemeColor(&ColorScheme::onSurfaceVariant);
    email->setMaxLines(1);
    roleLine->addWidget(email, 1);
    column->addLayout(roleLine);
    // One line at most for the place: the structure's name wins, and the region's is used only
    // when there is no structure name.
    if (user.structureNom) {
        column->addWidget(detailLine(*user.structureNom));
    } else if (user.regionNom) {
        column->addWidget(detailLine(*user.regionNom));
    }
    if (user.telephone) {
        column->addWidget(detailLine(*user.telephone));
    }
    if (user.matricule) {
        column->addWidget(detailLine(*user.matricule));
    }
    // The column has no parent widget until now; adding it to the row makes the card the parent of
    // its labels.
    row->addLayout(column, 1);

    if (actions_.onDelete) {
        deleteButton_ = new QToolButton(this);
        deleteButton_->setAutoRaise(true);
        deleteButton_->setIcon(AppIcons::icon(AppIcon::cancel, &ColorScheme::error));
        deleteButton_->setToolTip(AppLocalizations::current().twin(u"Supprimer", u"Delete"));
        connect(deleteButton_, &QToolButton::clicked, this, [this] { actions_.onDelete(); });
        row->addWidget(deleteButton_, 0, Qt::AlignTop);
    }
}

void UserCard::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const ColorScheme& scheme = ThemeColors::of(this);
    if (selected_) {
        painter.setPen(QPen(scheme.primary, 1));
        painter.setBrush(ThemeColors::withAlpha(scheme.primaryContainer, 60));
        // A pen is centred on its path, so the rectangle is inset by half the pen's width: 0.5
        // here for a width of 1, and 0.25 for the 0.5 pen below. Without it the outer half of the
        // border would be clipped.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
    } else {
        painter.setPen(QPen(scheme.outline, 0.5));
        painter.setBrush(scheme.surface);
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.25, 0.25, -0.25, -0.25), 12, 12);
    }
}

// The release goes to the widget that was pressed, even if the pointer has since left it. Testing
// the position lets the user cancel a tap by dragging off the card.
void UserCard::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) &&
        actions_.onTap) {
        actions_.onTap();
        return;
    }
    QFrame::mouseReleaseEvent(event);
}
