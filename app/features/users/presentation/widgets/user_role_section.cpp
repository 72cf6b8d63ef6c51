/*
 * Offers a choice of role and an active switch, and reports what the user does with them through
 * roleChosen and activeChanged. The state flows back in through render, which sets the controls
 * and the explanatory line. That line is written in render alone, so the owner has to call it
 * after a change for the text to follow the switch.
 */
#include "features/users/presentation/widgets/user_role_section.h"

#include "features/users/presentation/user_l10n.h"
#include "l10n/app_localizations.h"
#include "shared/components/form_field.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

UserRoleSection::UserRoleSection(QList<UserRole> offered, QWidget* parent)
    : UserFormSection(AppLocalizations::current().twin(u"Rôle et accès", u"Role and access"),
                      parent),
      offered_(std::move(offered)) {
    const AppLocalizations& l10n = AppLocalizations::current();
    roleBox_ = new QComboBox;
    roleBox_->setObjectName(QStringLiteral("roleBox"));
    // Items are added in the order of offered_, so an index in the box is also an index in the
    // list; the signal handler and render both depend on this.
    for (const UserRole role : offered_) {
        roleBox_->addItem(UserL10n::userRoleLabel(l10n, role), static_cast<int>(role.value()));
    }
    // activated fires for a choice made by the user, not for setCurrentIndex, so render cannot
    // echo back as roleChosen. It also fires when the current item is chosen again.
    connect(roleBox_, &QComboBox::activated, this, [this](int index) {
        if (index >= 0 && index < offered_.size()) {
            Q_EMIT roleChosen(offered_[index].value());
        }
    });
    roleField_ = new FormField(l10n.twin(u"Rôle *", u"Role *"), roleBox_, this);
    body()->addWidget(roleField_);

    active_ = new QCheckBox(l10n.twin(u"Compte actif", u"Active account"), this);
    active_->setObjectName(QStringLiteral("activeSwitch"));
    // clicked, unlike toggled, is not emitted by setChecked, so render does not trigger
    // activeChanged.
    connect(active_, &QCheckBox::clicked, this, &UserRoleSection::activeChanged);
    // A field of its own, so that the server's word on "actif" shows under the switch; the switch
    // says what it is, so the field shows no label.
    active_->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);  // clicks land on it
    activeField_ = new FormField(active_->text(), active_, this);
    activeField_->label()->hide();
    body()->addWidget(activeField_);
    activeLine_ = new QLabel(this);
    activeLine_->setProperty("tone", QStringLiteral("muted"));
    activeLine_->setProperty("textStyle", QStringLiteral("bodySmall"));
    body()->addWidget(activeLine_);
}

void UserRoleSection::render(const std::optional<UserRole>& role, bool actif) {
    const AppLocalizations& l10n = AppLocalizations::current();
    // Keeps index changes made here from reaching listeners on the box.
    const QSignalBlocker blocker(roleBox_);
    // With three offered roles, holding the second gives index 1. A held role outside the list
    // gives -1 and its name becomes the placeholder; no role at all gives -1 and an empty
    // placeholder.
    const int index = role ? static_cast<int>(offered_.indexOf(*role)) : -1;
    roleBox_->setCurrentIndex(index);
    roleBox_->setPlaceholderText(role && index < 0 ? UserL10n::userRoleLabel(l10n, *role)
                                                   : QString());
    active_->setChecked(actif);
    activeLine_->setText(
        actif ? l10n.twin(u"L'utilisateur peut se connecter", u"The user can sign in")
              : l10n.twin(u"L'utilisateur ne peut pas se connecter", u"The user cannot sign in"));
}

void UserRoleSection::setRoleError(const QString& message) {
    roleField_->setError(message);
}
