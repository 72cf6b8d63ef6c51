#include "features/users/presentation/user_form_page.h"

#include "core/errors/failure_message.h"
#include "core/router/navigator.h"
#include "features/auth/domain/session_source.h"
#include "features/offline/presentation/snack_bar_presenter.h"
#include "features/users/domain/user_assignment_repository.h"
#include "features/users/presentation/user_form_rules.h"
#include "features/users/presentation/user_form_validators.h"
#include "features/users/presentation/user_notifier.h"
#include "features/users/presentation/widgets/user_assignment_section.h"
#include "features/users/presentation/widgets/user_icons.h"
#include "features/users/presentation/widgets/user_password_section.h"
#include "features/users/presentation/widgets/user_photo_section.h"
#include "features/users/presentation/widgets/user_role_section.h"
#include "l10n/app_localizations.h"
#include "shared/components/form_field.h"
#include "shared/components/form_page_frame.h"
#include "shared/components/hero_icon_box.h"
#include "shared/components/image_picker.h"
#include "shared/components/list_page_hero.h"
#include "shared/kit/form_model.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The name of a picked file: the last segment of its path, whichever separator it uses.
QString lastSegment(const QString& path) {
    const qsizetype cut = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    return path.mid(cut + 1);
}

// The write behind the save dialog, holding its values (the dialog's action object may go before
// it ends): it answers how the write ended, for the dialog to say it (a queued one as queued).
QCoro::Task<Result<void>> saveOne(std::shared_ptr<UserNotifier> users, std::optional<int> id,
                                  UserPayload body) {
    // No co_await inside a conditional expression: GCC 12 miscompiles it.
    QCoro::Task<Result<User>> write =
        id ? users->updateUser(*id, std::move(body)) : users->createUser(std::move(body));
    const Result<User> saved = co_await std::move(write);
    if (!saved) {
        const Failure failure = saved.error();
        co_return fail(failure);
    }
    co_return ok();
}

SaveAction saveAction(std::shared_ptr<UserNotifier> users, std::optional<int> id,
                      UserPayload body) {
    return [users, id, body] {
        return saveOne(users, id, body);
    };
}

// The form's save: the write behind the save dialog over `page`, answered as the write ended, so
// that the form shows a refusal's field messages under their fields.
QCoro::Task<Result<void>> saveBehindDialog(QPointer<QWidget> page, SaveAction action,
                                           QString success, SaveProgressOptions options) {
    if (!page) {
        co_return fail(ServerFailure());
    }
    Result<void> saved = co_await showSaveProgressDialog(page, std::move(action),
                                                         std::move(success), std::move(options));
    co_return saved;
}

FormModel::Save formSave(QPointer<QWidget> page, SaveAction action, QString success,
                         SaveProgressOptions options) {
    return [page, action, success, options] {
        return saveBehindDialog(page, action, success, options);
    };
}

}  // namespace

UserFormPage::UserFormPage(Dependencies dependencies, std::optional<User> user, QWidget* parent)
    : QWidget(parent),
      deps_(std::move(dependencies)),
      user_(std::move(user)),
      given_(user_.value_or(User{})) {
    setObjectName(QStringLiteral("userFormPage"));
    const std::optional<UserSession> session =
        deps_.session ? deps_.session->currentSession() : std::nullopt;
    self_ = UserFormRules::isSelf(user_, session);
    state_ = UserFormRules::initialState(user_, session);
    const bool editing = isEditing();

    hero_ = new ListPageHero(editing ? l10n().twin(u"Mettre à jour", u"Update")
                                     : l10n().twin(u"Créer l'utilisateur", u"Create user"));
    if (self_) {
        hero_->setSubtitle(l10n().twin(u"Coordonnées et informations personnelles",
                                       u"Contact details and personal information"));
    }
    hero_->setLeading(new HeroIconBox(
        UserIcons::icon(editing ? UserGlyph::person : UserGlyph::personAdd, Qt::black)));
    FormPageFrame* frame = FormPageFrame::fill(
        this, hero_, {.margin = 20, .formWidth = 0, .fieldSpacing = 16, .heroFollowsWidth = true});
    frame->content()->setObjectName(QStringLiteral("userFormContent"));
    describe(session);
    frame->fields()->addWidget(form_.body());
    submit_ = new QPushButton(editing ? l10n().twin(u"Mettre à jour", u"Update")
                                      : l10n().twin(u"Créer l'utilisateur", u"Create user"));
    submit_->setObjectName(QStringLiteral("submitUser"));
    submit_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(submit_, &QPushButton::clicked, this, [this] { submitForm(); });
    frame->fields()->addWidget(submit_);

    UserFormInput shown;
    shown.nom = given_.nom;
    shown.prenom = given_.prenom;
    shown.email = given_.email;
    shown.telephone = given_.telephone.value_or(QString());
    shown.matricule = given_.matricule.value_or(QString());
    shown.fonction = given_.fonction.value_or(QString());
    form_.load(shown);
    render();
    loadRattachement();
}

UserFormPage::~UserFormPage() = default;

// The fields in their order: the picture, identity, contact, role and activation (not on one's
// own account), professional data, the assignment and, on creation, the password. Rules run on
// submit only; the role and structure rules read the form's state, where the sections keep their
// choices.
void UserFormPage::describe(const std::optional<UserSession>& session) {
    using Field = EntityField<UserFormInput>;
    const auto text = [](QString (*rule)(const AppLocalizations&, const QString&)) {
        return [rule](const QVariant& value) {
            return rule(l10n(), value.toString());
        };
    };
    FormModel& model = form_.model();
    photo_ = new UserPhotoSection(user_ ? user_->avatar : std::nullopt, deps_.fetchAvatar);
    connect(photo_, &UserPhotoSection::pickRequested, this, [this] { pickAvatar(); });
    connect(photo_, &UserPhotoSection::removeRequested, this,
            [this] { change([](UserFormState& s) { s.photo.reset(); }); });
    form_.widget(photo_);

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
        role_ = new UserRoleSection(UserFormRules::availableRoles(session));
        connect(role_, &UserRoleSection::roleChosen, this,
                [this](UserRole::Value role) { setState(state_.choosingRole(role)); });
        connect(role_, &UserRoleSection::activeChanged, this,
                [this](bool actif) { change([actif](UserFormState& s) { s.actif = actif; }); });
        form_.widget(role_);
        model.bind(QStringLiteral("role_code"), role_->roleField(), {[this](const QVariant&) {
                       return UserFormValidators::role(l10n(), state_.role);
                   }});
        model.bind(QStringLiteral("actif"), role_->activeField());
    }
    form_.section(l10n().twin(u"Informations professionnelles", u"Professional information"));
    form_.row({Field::text(QStringLiteral("matricule"), l10n().twin(u"Matricule", u"Staff ID"),
                           &UserFormInput::matricule)});
    form_.row({Field::text(QStringLiteral("fonction"), l10n().twin(u"Fonction", u"Position"),
                           &UserFormInput::fonction)});

    assignment_ = new UserAssignmentSection;
    connect(assignment_, &UserAssignmentSection::regionChosen, this,
            [this](int id) { setState(state_.choosingRegion(id)); });
    connect(assignment_, &UserAssignmentSection::structureChosen, this,
            [this](int id) { setState(state_.choosingStructure(id)); });
    connect(assignment_, &UserAssignmentSection::retryRequested, this,
            [this] { loadRattachement(); });
    form_.widget(assignment_);
    model.bind(QStringLiteral("region_id"), assignment_->regionField());
    // Only a structure choice on screen is checked; a hidden one cannot be answered.
    model.bind(QStringLiteral("structure_id"), assignment_->structureField(),
               {[this](const QVariant&) {
                   return state_.showsStructureChoice()
                              ? UserFormValidators::structure(l10n(), state_.role,
                                                              state_.shownStructure().has_value())
                              : QString();
               }});
    if (!isEditing()) {
        password_ = new UserPasswordSection;
        form_.widget(password_);
        model.bind(QStringLiteral("mot_de_passe"), password_->passwordField(),
                   {text(&UserFormValidators::password)});
        model.bind(QStringLiteral("mot_de_passe_confirmation"), password_->confirmationField(),
                   {[this](const QVariant& value) {
                       return UserFormValidators::confirmation(
                           l10n(), password_->passwordEdit()->text(), value.toString());
                   }});
    }
}

void UserFormPage::setState(const UserFormState& next) {
    if (next == state_) {
        return;
    }
    state_ = next;
    render();
}

void UserFormPage::render() {
    photo_->setPicked(state_.photo ? std::optional<QByteArray>(state_.photo->bytes) : std::nullopt);
    if (role_) {
        role_->render(state_.role, state_.actif);
    }
    assignment_->render(state_);
}

void UserFormPage::showSnackBar(const QString& text, bool error) {
    if (deps_.snackBars) {
        deps_.snackBars->showSnackBar(text, error ? SnackBarKind::error : SnackBarKind::info);
    }
}

UserFormInput UserFormPage::input() const {
    UserFormInput input = form_.apply(UserFormInput{});
    input.role = state_.role;
    input.sendsRole = !self_;
    input.actif = state_.actif;
    input.regionId = state_.regionId;
    input.structureId = state_.structureId;
    if (password_) {
        input.motDePasse = password_->passwordEdit()->text();
    }
    input.photo = state_.photo;
    return input;
}

void UserFormPage::finish(bool saved) {
    Q_EMIT closed(saved);
    if (deps_.navigator && deps_.navigator->canPop()) {
        deps_.navigator->pop();
    }
}

void UserFormPage::loadRattachement() {
    loadLists();
}

QCoro::Task<void> UserFormPage::loadLists() {
    QPointer<UserFormPage> self(this);
    change([](UserFormState& s) {
        s.listsLoading = true;
        s.listsFailed = false;
    });
    const std::shared_ptr<UserAssignmentRepository> repository = deps_.assignment;
    if (!repository) {
        listsAnswered(std::nullopt);
        co_return;
    }
    Result<UserAssignmentOptions> answer = co_await repository->loadAssignmentOptions();
    if (self) {
        self->listsAnswered(answer ? std::optional(*answer) : std::nullopt);
    }
}

void UserFormPage::listsAnswered(const std::optional<UserAssignmentOptions>& options) {
    UserFormState next = state_;
    next.listsLoading = false;
    next.listsFailed = !options;
    if (options) {  // on a failure the lists keep what they held
        next.regions = options->regions;
        next.structures = options->structures;
    }
    setState(next);
}

QCoro::Task<void> UserFormPage::pickAvatar() {
    QPointer<UserFormPage> self(this);
    const std::shared_ptr<ImagePicker> picker = deps_.imagePicker;
    if (!picker) {
        co_return;
    }
    ImagePick pick = co_await picker->pickImage(this, kMaxPhotoBytes);
    if (!self) {
        co_return;
    }
    if (!pick) {
        const QString text =
            l10n().twin(u"Erreur lors du choix de la photo : ", u"Error picking photo: ") +
            pick.error();
        self->showSnackBar(text, true);
        co_return;
    }
    if (!pick->has_value()) {
        co_return;
    }
    const PickedImage image = **pick;
    if (image.bytes.size() > kMaxPhotoBytes) {
        self->showSnackBar(
            l10n().twin(u"Image trop volumineuse (max 5 Mo)", u"Image too large (max 5 MB)"),
            false);
        co_return;
    }
    UserFormPhoto photo;
    photo.bytes = image.bytes;
    photo.fileName = lastSegment(image.path);
    UserFormState next = self->state_;
    next.photo = photo;
    self->setState(next);
}

QCoro::Task<void> UserFormPage::submitForm() {
    QPointer<UserFormPage> self(this);
    if (saving_) {
        co_return;
    }
    saving_ = true;
    const std::shared_ptr<UserNotifier> users = deps_.users;
    const std::optional<int> id = user_ ? std::optional<int>(user_->id) : std::nullopt;
    UserPayload body = UserFormBody::build(input());
    SaveProgressOptions options;
    options.timings = timings_;
    const QString success =
        id ? l10n().twin(u"Utilisateur mis à jour avec succès", u"User updated successfully")
           : l10n().twin(u"Utilisateur créé avec succès", u"User created successfully");
    // The rules run first: a refused field never opens the dialog.
    const FormModel::Save save =
        formSave(this, saveAction(users, id, std::move(body)), success, std::move(options));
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
