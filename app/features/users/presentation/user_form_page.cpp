#include "features/users/presentation/user_form_page.h"

#include "core/errors/failure_message.h"
#include "core/router/navigator.h"
#include "features/auth/domain/session_source.h"
#include "features/offline/presentation/snack_bar_presenter.h"
#include "features/users/domain/user_assignment_repository.h"
#include "features/users/presentation/user_actions.h"
#include "features/users/presentation/user_form_rules.h"
#include "features/users/presentation/user_form_validators.h"
#include "features/users/presentation/user_l10n.h"
#include "features/users/presentation/user_notifier.h"
#include "features/users/presentation/widgets/user_icons.h"
#include "l10n/app_localizations.h"
#include "shared/components/entity_field_editors.h"
#include "shared/components/form_page_frame.h"
#include "shared/components/hero_icon_box.h"
#include "shared/components/list_page_hero.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

using Field = EntityField<UserFormInput>;

std::optional<UserRole> roleOf(const QVariant& wire) {
    return wire.isValid() ? std::optional(UserRole::fromValue(wire.toString())) : std::nullopt;
}

QList<PickerOption> regionOptions(const UserFormState& s) {
    QList<PickerOption> options;
    for (const AssignmentRegion& region : s.regions) {
        options.append({region.libelle, region.id, {}});
    }
    return options;
}

QList<PickerOption> structureOptions(const UserFormState& s) {
    QList<PickerOption> options;
    for (const AssignmentStructure& structure : s.visibleStructures()) {
        options.append({UserFormRules::structureLabel(structure), structure.id, structure.ville});
    }
    return options;
}

}  // namespace

UserFormPage::UserFormPage(Dependencies dependencies, std::optional<User> user, QWidget* parent)
    : QWidget(parent), deps_(std::move(dependencies)), user_(std::move(user)) {
    setObjectName(QStringLiteral("userFormPage"));
    const std::optional<UserSession> session =
        deps_.session ? deps_.session->currentSession() : std::nullopt;
    self_ = UserFormRules::isSelf(user_, session);
    state_ = UserFormRules::initialState(user_, session);
    const QString action = isEditing() ? l10n().twin(u"Mettre à jour", u"Update")
                                       : l10n().twin(u"Créer l'utilisateur", u"Create user");
    hero_ = new ListPageHero(action);
    if (self_) {
        hero_->setSubtitle(l10n().twin(u"Coordonnées et informations personnelles",
                                       u"Contact details and personal information"));
    }
    hero_->setLeading(new HeroIconBox(
        UserIcons::icon(isEditing() ? UserGlyph::person : UserGlyph::personAdd, Qt::black)));
    FormPageFrame* frame = FormPageFrame::fill(
        this, hero_, {.margin = 20, .formWidth = 0, .fieldSpacing = 16, .heroFollowsWidth = true});
    frame->content()->setObjectName(QStringLiteral("userFormContent"));
    describe(session);
    frame->fields()->addWidget(form_.body());
    submit_ = new QPushButton(action);
    submit_->setObjectName(QStringLiteral("submitUser"));
    submit_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(submit_, &QPushButton::clicked, this, [this] { submitForm(); });
    frame->fields()->addWidget(submit_);

    const User given = user_.value_or(User{});
    UserFormInput shown{given.nom, given.prenom, given.email};
    shown.telephone = given.telephone.value_or(QString());
    shown.matricule = given.matricule.value_or(QString());
    shown.fonction = given.fonction.value_or(QString());
    shown.role = state_.role;
    shown.actif = state_.actif;
    form_.load(shown);
    render();
    loadLists();
}

UserFormPage::~UserFormPage() = default;

// The fields in their order: the picture, identity, contact, role and activation (not on one's
// own account), professional data, the assignment and, on creation, the password. Rules run on
// submit only.
void UserFormPage::describe(const std::optional<UserSession>& session) {
    const auto text = [](QString (*rule)(const AppLocalizations&, const QString&)) {
        return [rule](const QVariant& value) {
            return rule(l10n(), value.toString());
        };
    };
    form_.row({FieldEditors::photo(
        QStringLiteral("avatar"), l10n().twin(u"Photo de profil", u"Profile picture"),
        &UserFormInput::photo,
        {deps_.imagePicker, kMaxPhotoBytes, deps_.fetchAvatar, user_ ? user_->avatar : std::nullopt,
         UserIcons::icon(UserGlyph::person, Qt::black)})});
    connect(photoField(), &PhotoField::pickFailed, this, [this](const QString& error) {
        showSnackBar(
            l10n().twin(u"Erreur lors du choix de la photo : ", u"Error picking photo: ") + error,
            true);
    });
    connect(photoField(), &PhotoField::tooLarge, this, [this] {
        showSnackBar(
            l10n().twin(u"Image trop volumineuse (max 5 Mo)", u"Image too large (max 5 MB)"),
            false);
    });

    form_.section(l10n().twin(u"Identité", u"Identity"));
    form_.row({Field::text(QStringLiteral("prenom"), l10n().twin(u"Prénom *", u"First name *"),
                           &UserFormInput::prenom)
                   .rule(text(&UserFormValidators::firstName)),
               Field::text(QStringLiteral("nom"), l10n().twin(u"Nom *", u"Last name *"),
                           &UserFormInput::nom)
                   .rule(text(&UserFormValidators::lastName))});
    form_.section(QStringLiteral("Contact"));
    form_.row(
        {Field::text(QStringLiteral("email"), QStringLiteral("Email *"), &UserFormInput::email)
             .rule(text(&UserFormValidators::email))
             .hints(Qt::ImhEmailCharactersOnly)});
    form_.row({Field::text(QStringLiteral("telephone"), l10n().twin(u"Téléphone", u"Phone"),
                           &UserFormInput::telephone)
                   .hints(Qt::ImhDialableCharactersOnly)});
    if (!self_) {
        QList<FieldOption> roles;
        for (const UserRole role : UserFormRules::availableRoles(session)) {
            roles.append({UserL10n::userRoleLabel(l10n(), role), role.dbCode()});
        }
        form_.section(l10n().twin(u"Rôle et accès", u"Role and access"));
        // A role the form does not offer (a national one, to a regional administrator) is kept.
        form_.row({Field::custom(
                       {QStringLiteral("role_code"), FieldKind::choice,
                        l10n().twin(u"Rôle *", u"Role *")},
                       [](const UserFormInput& e) {
                           return e.role ? QVariant(e.role->dbCode()) : QVariant();
                       },
                       [](UserFormInput& e, const QVariant& v) {
                           e.role = v.isValid() ? roleOf(v) : e.role;
                       })
                       .options(roles)
                       .rule([this](const QVariant& v) {
                           return UserFormValidators::role(l10n(),
                                                           v.isValid() ? roleOf(v) : state_.role);
                       })});
        form_.row(
            {Field::toggle(QStringLiteral("actif"), l10n().twin(u"Compte actif", u"Active account"),
                           &UserFormInput::actif)});
        activeLine_ = form_.body()->addNote(QString());
        connect(roleBox(), &QComboBox::activated, this, [this] {
            if (const std::optional<UserRole> role = roleOf(roleBox()->currentData())) {
                setState(state_.choosingRole(*role));
            }
        });
        connect(activeSwitch(), &QCheckBox::toggled, this, [this](bool actif) {
            UserFormState next = state_;
            next.actif = actif;
            setState(next);
        });
    }
    form_.section(l10n().twin(u"Informations professionnelles", u"Professional information"));
    form_.row({Field::text(QStringLiteral("matricule"), l10n().twin(u"Matricule", u"Staff ID"),
                           &UserFormInput::matricule)});
    form_.row({Field::text(QStringLiteral("fonction"), l10n().twin(u"Fonction", u"Position"),
                           &UserFormInput::fonction)});

    form_.section(l10n().twin(u"Rattachement", u"Assignment"));
    superAdminNotice_ = form_.body()->addNote(
        l10n().twin(u"Non applicable pour le Super Admin\nLe Super Admin est un compte national : "
                    u"aucune région ni structure de rattachement.",
                    u"Not applicable for the Super Admin\nThe Super Admin is a national account: "
                    u"no region or structure assignment."));
    auto* region = new PickerField;
    region->setPlaceholder(l10n().twin(u"Sélectionner une région", u"Select a region"));
    connect(region, &PickerField::chosen, this,
            [this](const QVariant& id) { setState(state_.choosingRegion(id.toInt())); });
    connect(region, &PickerField::retryRequested, this, [this] { loadLists(); });
    auto* structure =
        new PickerField(l10n().twin(u"Aucune structure enregistrée", u"No structures recorded"));
    connect(structure, &PickerField::chosen, this,
            [this](const QVariant& id) { setState(state_.choosingStructure(id.toInt())); });
    form_.row({FieldEditors::picker(QStringLiteral("region_id"), l10n().twin(u"Région", u"Region"),
                                    &UserFormInput::regionId, region)});
    // Only a structure choice on screen is checked; a hidden one cannot be answered.
    form_.row({FieldEditors::picker(QStringLiteral("structure_id"), QStringLiteral("Structure"),
                                    &UserFormInput::structureId, structure)
                   .rule([this](const QVariant&) {
                       return state_.showsStructureChoice()
                                  ? UserFormValidators::structure(
                                        l10n(), state_.role, state_.shownStructure().has_value())
                                  : QString();
                   })});
    if (!isEditing()) {
        form_.section(l10n().twin(u"Mot de passe", u"Password"));
        const auto [password, confirmation] = FieldEditors::password(
            QStringLiteral("mot_de_passe"), l10n().twin(u"Mot de passe *", u"Password *"),
            &UserFormInput::motDePasse, QStringLiteral("mot_de_passe_confirmation"),
            l10n().twin(u"Confirmer le mot de passe *", u"Confirm password *"),
            [](const QString& typed, const QString& again) {
                return UserFormValidators::confirmation(l10n(), typed, again);
            });
        form_.row({password.rule(text(&UserFormValidators::password))});
        form_.row({confirmation});
    }
}

void UserFormPage::setState(const UserFormState& next) {
    if (next != state_) {
        state_ = next;
        render();
    }
}

// The choices follow the state: the role and its switch, the notice standing in for the
// assignment of a Super Admin, and the lists loading, failed, or narrowed to the chosen region.
void UserFormPage::render() {
    if (QComboBox* role = roleBox()) {
        const QSignalBlocker blocker(role);
        role->setCurrentIndex(state_.role ? role->findData(state_.role->dbCode()) : -1);
        role->setPlaceholderText(state_.role && role->currentIndex() < 0
                                     ? UserL10n::userRoleLabel(l10n(), *state_.role)
                                     : QString());
        activeLine_->setText(
            state_.actif ? l10n().twin(u"L'utilisateur peut se connecter", u"The user can sign in")
                         : l10n().twin(u"L'utilisateur ne peut pas se connecter",
                                       u"The user cannot sign in"));
    }
    const bool superAdmin = state_.isSuperAdmin();
    superAdminNotice_->setVisible(superAdmin);
    field(QStringLiteral("region_id"))->setVisible(!superAdmin);
    PickerField* region = regionPicker();
    PickerField* structure = structurePicker();
    if (state_.listsLoading || state_.listsFailed) {
        state_.listsLoading
            ? region->setLoading()
            : region->setFailed(l10n().twin(u"Impossible de charger les régions et structures",
                                            u"Unable to load regions and structures"));
        field(QStringLiteral("structure_id"))->hide();
        return;
    }
    field(QStringLiteral("structure_id"))->setVisible(!superAdmin);
    const std::optional<AssignmentRegion> shownRegion = state_.shownRegion();
    region->setOptions(regionOptions(state_), shownRegion ? QVariant(shownRegion->id) : QVariant());
    structure->setPlaceholder(
        state_.regionId
            ? l10n().twin(u"Sélectionner une structure", u"Select a structure")
            : l10n().twin(u"Sélectionnez d'abord une région", u"Select a region first"));
    const std::optional<AssignmentStructure> shownStructure = state_.shownStructure();
    structure->setOptions(structureOptions(state_),
                          shownStructure ? QVariant(shownStructure->id) : QVariant());
    if (structure->shown() == PickerField::Shown::empty) {
        field(QStringLiteral("structure_id"))->setError(QString());
    }
}

void UserFormPage::showSnackBar(const QString& text, bool error) {
    if (deps_.snackBars) {
        deps_.snackBars->showSnackBar(text, error ? SnackBarKind::error : SnackBarKind::info);
    }
}

void UserFormPage::finish(bool saved) {
    Q_EMIT closed(saved);
    if (deps_.navigator && deps_.navigator->canPop()) {
        deps_.navigator->pop();
    }
}

QCoro::Task<void> UserFormPage::loadLists() {
    QPointer<UserFormPage> self(this);
    UserFormState loading = state_;
    loading.listsLoading = true;
    loading.listsFailed = false;
    setState(loading);
    const std::shared_ptr<UserAssignmentRepository> repository = deps_.assignment;
    std::optional<UserAssignmentOptions> options;
    if (repository) {
        const Result<UserAssignmentOptions> answer = co_await repository->loadAssignmentOptions();
        if (answer) {
            options = *answer;
        }
    }
    if (!self) {
        co_return;
    }
    UserFormState next = self->state_;
    next.listsLoading = false;
    next.listsFailed = !options;
    if (options) {  // on a failure the lists keep what they held
        next.regions = options->regions;
        next.structures = options->structures;
    }
    self->setState(next);
}

QCoro::Task<void> UserFormPage::submitForm() {
    QPointer<UserFormPage> self(this);
    if (saving_) {
        co_return;
    }
    saving_ = true;
    const std::optional<int> id = user_ ? std::optional<int>(user_->id) : std::nullopt;
    // What the form does not show (a role not offered, lists that did not load) stays as held.
    UserFormInput held;
    held.role = state_.role;
    held.regionId = state_.regionId;
    held.structureId = state_.structureId;
    UserFormInput input = form_.apply(held);
    input.sendsRole = !self_;
    if (self_) {
        input.actif = state_.actif;
    }
    // The rules run first: a refused field never opens the dialog.
    const FormModel::Save save =
        UserActions::save(this, deps_.users, id, UserFormBody::build(input), timings_);
    const bool saved = co_await form_.model().submit(save);
    if (!self) {
        co_return;
    }
    if (!saved) {
        self->saving_ = false;
        const std::optional<Failure> failure = self->form_.model().lastFailure();
        if (failure && failure->code() == FailureCode::offlineQueued) {
            // Kept in the offline queue: said as such, and the page closes, since a second press
            // would queue the write twice.
            self->showSnackBar(failureMessage(l10n(), *failure), false);
            self->finish(false);
        } else if (failure) {
            // The server's word on a field is under that field too (the form put it there).
            self->showSnackBar(failureMessage(l10n(), *failure), true);
        }
        co_return;
    }
    if (id && self->deps_.session) {
        // Every edit, one's own or not: the session shows the new data when the page closes.
        const std::shared_ptr<SessionSource> session = self->deps_.session;
        co_await session->refreshSession();
        if (!self) {
            co_return;
        }
    }
    self->saving_ = false;
    self->finish(true);
}
