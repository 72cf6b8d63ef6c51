/*
 * Lays out the user form and moves values between its fields, the page's state and the input to
 * send. describe builds the rows and ties their editors to members of UserFormInput, shown gives
 * the first values to load, and read collects the edited ones. Role, activation, region and
 * structure also live in UserFormState, and the rules of the role and the structure read it
 * through a pointer when they run. showAssignment works the other way, filling the region and
 * structure pickers from that state.
 */
#include "features/users/presentation/user_form_fields.h"

#include "features/users/presentation/user_form_rules.h"
#include "features/users/presentation/user_form_validators.h"
#include "features/users/presentation/user_l10n.h"
#include "features/users/presentation/widgets/user_icons.h"
#include "l10n/app_localizations.h"
#include "shared/components/entity_field_editors.h"

#include <QLabel>

namespace {

using Field = EntityField<UserFormInput>;

std::optional<UserRole> roleOf(const QVariant& wire) {
    return wire.isValid() ? std::optional(UserRole::fromValue(wire.toString())) : std::nullopt;
}

// Adapts a validator that takes a text to a field rule. l10n() is called on each run, so the
// message uses the localizations in force at that moment.
auto text(QString (*rule)(const AppLocalizations&, const QString&)) {
    return [rule](const QVariant& value) {
        return rule(l10n(), value.toString());
    };
}

}  // namespace

UserFormFields::Notes UserFormFields::describe(EntityForm<UserFormInput>& form,
                                               const Context& context) {
    Notes notes;
    // The rules below run after this call has returned, so they capture this pointer by value
    // instead of the context reference.
    const UserFormState* state = context.state;
    form.row({FieldEditors::photo(QStringLiteral("avatar"),
                                  l10n().twin(u"Photo de profil", u"Profile picture"),
                                  &UserFormInput::photo,
                                  {context.imagePicker, context.maxPhotoBytes, context.fetchAvatar,
                                   context.user ? context.user->avatar : std::nullopt,
                                   UserIcons::icon(UserGlyph::person, Qt::black)})});

    form.section(l10n().twin(u"Identité", u"Identity"));
    form.row({Field::text(QStringLiteral("prenom"), l10n().twin(u"Prénom *", u"First name *"),
                          &UserFormInput::prenom)
                  .rule(text(&UserFormValidators::firstName)),
              Field::text(QStringLiteral("nom"), l10n().twin(u"Nom *", u"Last name *"),
                          &UserFormInput::nom)
                  .rule(text(&UserFormValidators::lastName))});
    form.section(QStringLiteral("Contact"));
    form.row({Field::text(QStringLiteral("email"), QStringLiteral("Email *"), &UserFormInput::email)
                  .rule(text(&UserFormValidators::email))
                  .hints(Qt::ImhEmailCharactersOnly)});
    form.row({Field::text(QStringLiteral("telephone"), l10n().twin(u"Téléphone", u"Phone"),
                          &UserFormInput::telephone)
                  .hints(Qt::ImhDialableCharactersOnly)});
    // On one's own account neither the role nor the activation gets an editor, so activeLine stays
    // null and read takes the activation from the state.
    if (!context.self) {
        QList<FieldOption> roles;
        for (const UserRole role : UserFormRules::availableRoles(context.session)) {
            roles.append({UserL10n::userRoleLabel(l10n(), role), role.dbCode()});
        }
        form.section(l10n().twin(u"Rôle et accès", u"Role and access"));
        // A role the form does not offer (a national one, to a regional administrator) is kept.
        form.row({Field::custom(
                      {QStringLiteral("role_code"), FieldKind::choice,
                       l10n().twin(u"Rôle *", u"Role *")},
                      [](const UserFormInput& e) {
                          return e.role ? QVariant(e.role->dbCode()) : QVariant();
                      },
                      [](UserFormInput& e, const QVariant& v) {
                          // An invalid value leaves the role already in the input, which read has
                          // put there from the state. Writing roleOf(v) in both cases would erase
                          // a held role that is missing from the options.
                          e.role = v.isValid() ? roleOf(v) : e.role;
                      })
                      .options(roles)
                      .rule([state](const QVariant& v) {
                          // Uses the same fallback as the setter above: with nothing selected, the
                          // role held in the state is validated, so a role that is not offered is
                          // not taken for a missing one.
                          return UserFormValidators::role(l10n(),
                                                          v.isValid() ? roleOf(v) : state->role);
                      })});
        form.row(
            {Field::toggle(QStringLiteral("actif"), l10n().twin(u"Compte actif", u"Active account"),
                           &UserFormInput::actif)});
        notes.activeLine = form.body()->addNote(QString());
    }
    form.section(l10n().twin(u"Informations professionnelles", u"Professional information"));
    form.row({Field::text(QStringLiteral("matricule"), l10n().twin(u"Matricule", u"Staff ID"),
                          &UserFormInput::matricule)});
    form.row({Field::text(QStringLiteral("fonction"), l10n().twin(u"Fonction", u"Position"),
                          &UserFormInput::fonction)});

    form.section(l10n().twin(u"Rattachement", u"Assignment"));
    // Added whatever the role is, because the role can change while the form is open; the page
    // then shows either this note or the pickers.
    notes.superAdminNotice = form.body()->addNote(
        l10n().twin(u"Non applicable pour le Super Admin\nLe Super Admin est un compte national : "
                    u"aucune région ni structure de rattachement.",
                    u"Not applicable for the Super Admin\nThe Super Admin is a national account: "
                    u"no region or structure assignment."));
    form.row({FieldEditors::picker(QStringLiteral("region_id"), l10n().twin(u"Région", u"Region"),
                                   &UserFormInput::regionId, context.assignment->parentPicker())});
    // Only a structure choice on screen is checked; a hidden one cannot be answered.
    form.row({FieldEditors::picker(QStringLiteral("structure_id"), QStringLiteral("Structure"),
                                   &UserFormInput::structureId, context.assignment->childPicker())
                  .rule([state](const QVariant&) {
                      // The picker's own value is ignored: the state's shownStructure decides
                      // whether a structure counts as chosen.
                      return state->showsStructureChoice()
                                 ? UserFormValidators::structure(
                                       l10n(), state->role, state->shownStructure().has_value())
                                 : QString();
                  })});
    if (!context.user) {
        form.section(l10n().twin(u"Mot de passe", u"Password"));
        // On an edit these editors do not exist and motDePasse stays unset, so
        // UserFormBody::fields leaves mot_de_passe out of the body.
        const auto [password, confirmation] = FieldEditors::password(
            QStringLiteral("mot_de_passe"), l10n().twin(u"Mot de passe *", u"Password *"),
            &UserFormInput::motDePasse, QStringLiteral("mot_de_passe_confirmation"),
            l10n().twin(u"Confirmer le mot de passe *", u"Confirm password *"),
            [](const QString& typed, const QString& again) {
                return UserFormValidators::confirmation(l10n(), typed, again);
            });
        form.row({password.rule(text(&UserFormValidators::password))});
        form.row({confirmation});
    }
    return notes;
}

UserFormInput UserFormFields::shown(const std::optional<User>& user, const UserFormState& state) {
    const User given = user.value_or(User{});
    // The three values fill nom, prenom and email by position, so the order of these members in
    // UserFormInput matters.
    UserFormInput shown{given.nom, given.prenom, given.email};
    shown.telephone = given.telephone.value_or(QString());
    shown.matricule = given.matricule.value_or(QString());
    shown.fonction = given.fonction.value_or(QString());
    // Role and activation come from the state, not from the user, so the form opens with the
    // values the page holds. The region and structure ids stay unset here because showAssignment
    // fills their pickers.
    shown.role = state.role;
    shown.actif = state.actif;
    return shown;
}

LinkedPickers::Texts UserFormFields::assignmentTexts() {
    return {l10n().twin(u"Sélectionner une région", u"Select a region"),
            l10n().twin(u"Sélectionner une structure", u"Select a structure"),
            l10n().twin(u"Sélectionnez d'abord une région", u"Select a region first"),
            l10n().twin(u"Aucune structure enregistrée", u"No structures recorded")};
}

UserFormInput UserFormFields::read(EntityForm<UserFormInput>& form, const UserFormState& state,
                                   bool self) {
    UserFormInput held;
    // Seeding has to come before apply: the role setter keeps the value it finds in the input when
    // the box has no selection, and without the seed that value would be empty.
    held.role = state.role;
    held.regionId = state.regionId;
    held.structureId = state.structureId;
    UserFormInput input = form.apply(held);
    input.sendsRole = !self;
    // With no switch on one's own account, the input would otherwise carry its default of true,
    // whatever activation the account has.
    if (self) {
        input.actif = state.actif;
    }
    return input;
}

void UserFormFields::showAssignment(LinkedPickers& pickers, const UserFormState& state) {
    if (state.listsLoading) {
        pickers.setLoading();
        return;
    }
    if (state.listsFailed) {
        pickers.setFailed(l10n().twin(u"Impossible de charger les régions et structures",
                                      u"Unable to load regions and structures"));
        return;
    }
    QList<PickerOption> regions;
    for (const AssignmentRegion& region : state.regions) {
        regions.append({region.libelle, region.id, {}});
    }
    QList<LinkedOption> structures;
    for (const AssignmentStructure& structure : state.structures) {
        // The second member is the parent's id. A structure without a region gets an invalid
        // QVariant there, not 0.
        structures.append(
            {{UserFormRules::structureLabel(structure), structure.id, structure.ville},
             structure.regionId ? QVariant(*structure.regionId) : QVariant()});
    }
    // An invalid QVariant stands for no choice: an unset region gives QVariant(), and region 3
    // gives QVariant(3).
    const auto id = [](std::optional<int> held) {
        return held ? QVariant(*held) : QVariant();
    };
    pickers.show(regions, structures, id(state.regionId), id(state.structureId));
}
