/*
 * Builds the two password inputs of the form, both starting hidden and with their own show/hide
 * action. The line edit's echo mode is the single record of whether the text is visible: the
 * action flips it, and showToggle then derives the icon and texts from it.
 */
#include "features/users/presentation/widgets/user_password_section.h"

#include "l10n/app_localizations.h"
#include "shared/components/app_icons.h"
#include "shared/components/form_field.h"
#include "shared/components/theme_colors.h"

#include <QAction>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

// Describes what a click will do, not the present state: while the text is hidden the action shows
// the open eye and "Show password". Call it after a change of echo mode, never before, or the icon
// lags one click behind.
void showToggle(QLineEdit* edit, QAction* toggle) {
    const AppLocalizations& l10n = AppLocalizations::current();
    const bool hidden = edit->echoMode() == QLineEdit::Password;
    toggle->setIcon(AppIcons::icon(hidden ? AppIcon::visibility : AppIcon::visibilityOff,
                                   ThemeColors::island().onSurfaceVariant));
    const QString tip = hidden ? l10n.twin(u"Afficher le mot de passe", u"Show password")
                               : l10n.twin(u"Masquer le mot de passe", u"Hide password");
    toggle->setToolTip(tip);
    toggle->setText(tip);
}

}  // namespace

UserPasswordSection::UserPasswordSection(QWidget* parent)
    : UserFormSection(AppLocalizations::current().twin(u"Mot de passe", u"Password"), parent) {
    const AppLocalizations& l10n = AppLocalizations::current();
    password_ = hiddenEdit(QStringLiteral("passwordEdit"));
    passwordField_ = new FormField(l10n.twin(u"Mot de passe *", u"Password *"), password_, this);
    body()->addWidget(passwordField_);
    confirmation_ = hiddenEdit(QStringLiteral("confirmationEdit"));
    confirmationField_ = new FormField(
        l10n.twin(u"Confirmer le mot de passe *", u"Confirm password *"), confirmation_, this);
    body()->addWidget(confirmationField_);
}

QLineEdit* UserPasswordSection::hiddenEdit(const QString& name) {
    auto* edit = new QLineEdit;
    edit->setObjectName(name);
    edit->setEchoMode(QLineEdit::Password);
    auto* toggle = new QAction(edit);
    edit->addAction(toggle, QLineEdit::TrailingPosition);
    // The action is a child of the edit and the edit is the connection's context, so both captured
    // pointers stay valid for as long as the slot can run.
    QObject::connect(toggle, &QAction::triggered, edit, [edit, toggle] {
        edit->setEchoMode(edit->echoMode() == QLineEdit::Password ? QLineEdit::Normal
                                                                  : QLineEdit::Password);
        showToggle(edit, toggle);
    });
    // The first call gives the new action its icon and texts, which are otherwise set only on a
    // click.
    showToggle(edit, toggle);
    return edit;
}
