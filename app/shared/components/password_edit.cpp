/*
 * A line edit whose trailing action flips the echo mode. That mode is the only record of whether
 * the text is hidden; the icon and tip are derived from it again after each flip.
 */
#include "shared/components/password_edit.h"

#include "l10n/app_localizations.h"
#include "shared/components/app_icons.h"
#include "shared/components/theme_colors.h"

#include <QAction>

PasswordEdit::PasswordEdit(QWidget* parent) : QLineEdit(parent), reveal_(new QAction(this)) {
    setEchoMode(QLineEdit::Password);
    addAction(reveal_, QLineEdit::TrailingPosition);
    connect(reveal_, &QAction::triggered, this, [this] {
        setEchoMode(echoMode() == QLineEdit::Password ? QLineEdit::Normal : QLineEdit::Password);
        showReveal();
    });
    // The action is created without icon or text, so its first look is set here.
    showReveal();
}

void PasswordEdit::showReveal() {
    const AppLocalizations& l10n = AppLocalizations::current();
    const bool hidden = echoMode() == QLineEdit::Password;
    // The icon follows the tip: both tell what a click will do.
    reveal_->setIcon(AppIcons::icon(hidden ? AppIcon::visibility : AppIcon::visibilityOff,
                                    ThemeColors::island().onSurfaceVariant));
    const QString tip = hidden ? l10n.twin(u"Afficher le mot de passe", u"Show password")
                               : l10n.twin(u"Masquer le mot de passe", u"Hide password");
    reveal_->setToolTip(tip);
    reveal_->setText(tip);
}
