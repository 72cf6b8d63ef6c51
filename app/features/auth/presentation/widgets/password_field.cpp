/*
 * A line edit whose echo mode is the one record of whether the text is masked: the trailing action
 * flips that mode, and the icon and tip are then rebuilt from it.
 */
#include "features/auth/presentation/widgets/password_field.h"

#include "l10n/app_localizations.h"
#include "shared/components/app_icons.h"

#include "shared/components/theme_colors.h"

#include <QAction>

PasswordField::PasswordField(QWidget* parent) : QLineEdit(parent), toggle_(new QAction(this)) {
    setEchoMode(QLineEdit::Password);
    addAction(toggle_, QLineEdit::TrailingPosition);
    connect(toggle_, &QAction::triggered, this, [this] { setHiddenText(!isHiddenText()); });
    refreshToggle();
}

void PasswordField::setHiddenText(bool hidden) {
    setEchoMode(hidden ? QLineEdit::Password : QLineEdit::Normal);
    refreshToggle();
}

// The action shows what a click will do, not the present state: masked text gets the open eye and
// the "show" tip.
void PasswordField::refreshToggle() {
    const AppLocalizations& l10n = AppLocalizations::current();
    const bool hidden = isHiddenText();
    const QColor colour = ThemeColors::island().onSurfaceVariant;
    toggle_->setIcon(AppIcons::icon(hidden ? AppIcon::visibility : AppIcon::visibilityOff, colour));
    const QString tip = hidden ? l10n.twin(u"Afficher le mot de passe", u"Show password")
                               : l10n.twin(u"Masquer le mot de passe", u"Hide password");
    toggle_->setToolTip(tip);
    toggle_->setText(tip);
}
