/*
 * Runs the page that creates or edits one user account. The constructor works out the state from
 * the account and the session, builds the fields, loads them and starts fetching the regions and
 * structures. Later choices go through setState, which stores the new state and redraws the
 * dependent editors when it differs. Saving reads the fields and the state into one input, builds
 * the body and hands it to the form's model. The list fetch and the save are coroutines that may
 * resume after the page is gone, so they check a QPointer after each wait.
 */
#include "features/users/presentation/user_form_page.h"

#include "core/errors/failure_message.h"
#include "core/router/navigator.h"
#include "features/auth/domain/session_source.h"
#include "features/offline/presentation/snack_bar_presenter.h"
#include "features/users/domain/user_assignment_repository.h"
#include "features/users/presentation/user_actions.h"
#include "features/users/presentation/user_form_fields.h"
#include "features/users/presentation/user_form_rules.h"
#include "features/users/presentation/user_l10n.h"
#include "features/users/presentation/user_notifier.h"
#include "features/users/presentation/widgets/user_icons.h"
#include "l10n/app_localizations.h"
#include "shared/components/form_page_frame.h"
#include "shared/components/hero_icon_box.h"
#include "shared/components/list_page_hero.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

UserFormPage::UserFormPage(Dependencies dependencies, std::optional<User> user, QWidget* parent)
    : QWidget(parent), deps_(std::move(dependencies)), user_(std::move(user)) {
    setObjectName(QStringLiteral("userFormPage"));
    const std::optional<UserSession> session =
        deps_.session ? deps_.session->currentSession() : std::nullopt;
    // self_ and state_ have to be set before describe, which picks the fields by self_ and hands
    // out a pointer to state_.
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

    // The editors are filled after describe has connected them. A toggle raised here carries the
    // state's own activation, so setState finds no change.
    form_.load(UserFormFields::shown(user_, state_));
    // setState redraws on a change alone, so the first drawing is asked for explicitly.
    render();
    // The returned task is dropped: the coroutine runs at once up to its first wait and resumes by
    // itself later.
    loadLists();
}

UserFormPage::~UserFormPage() = default;

// The fields come from their list; the page links the role, the switch and the assignment to its
// state.
void UserFormPage::describe(const std::optional<UserSession>& session) {
    // Created first because the region and structure fields are built from its two pickers.
    assignment_ = new LinkedPickers(UserFormFields::assignmentTexts(), this);
    const UserFormFields::Notes notes =
        UserFormFields::describe(form_, {user_, self_, session, deps_.imagePicker,
                                         deps_.fetchAvatar, kMaxPhotoBytes, &state_, assignment_});
    activeLine_ = notes.activeLine;
    superAdminNotice_ = notes.superAdminNotice;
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
    if (!self_) {
        // activated is emitted for a user's choice and not when render sets the index, so drawing
        // the state does not feed back into it.
        connect(roleBox(), &QComboBox::activated, this, [this] {
            const QString code = roleBox()->currentData().toString();
            if (!code.isEmpty()) {
                setState(state_.choosingRole(UserRole::fromValue(code)));
            }
        });
        connect(activeSwitch(), &QCheckBox::toggled, this, [this](bool actif) {
            UserFormState next = state_;
            next.actif = actif;
            setState(next);
        });
    }
    connect(assignment_, &LinkedPickers::parentChosen, this,
            [this](const QVariant& id) { setState(state_.choosingRegion(id.toInt())); });
    connect(assignment_, &LinkedPickers::childChosen, this,
            [this](const QVariant& id) { setState(state_.choosingStructure(id.toInt())); });
    connect(assignment_, &LinkedPickers::retryRequested, this, [this] { loadLists(); });
}

void UserFormPage::setState(const UserFormState& next) {
    // An editor's signal can come back with a value already held; the comparison keeps that from
    // causing a redraw.
    if (next != state_) {
        state_ = next;
        render();
    }
}

// The choices follow the state: the role and its switch, the notice standing in for the
// assignment of a Super Admin, and the lists loading, failed, or narrowed to the chosen region.
void UserFormPage::render() {
    // No role box means one's own account, where activeLine_ is null as well, so its text is set
    // inside this test.
    if (QComboBox* role = roleBox()) {
        const QSignalBlocker blocker(role);
        // For a held role missing from the options, findData gives -1, which clears the selection;
        // the placeholder then shows that role's label, so the box does not look unanswered.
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
    const bool listed = !state_.listsLoading && !state_.listsFailed;
    superAdminNotice_->setVisible(superAdmin);
    // The region field stays on screen while the lists load or after they fail, since the pickers
    // show that status; the structure field waits for the lists.
    field(QStringLiteral("region_id"))->setVisible(!superAdmin);
    field(QStringLiteral("structure_id"))->setVisible(!superAdmin && listed);
    UserFormFields::showAssignment(*assignment_, state_);
    // Read after showAssignment, which has just updated the picker. With no structure to choose,
    // an error from an earlier submit could not be answered, so its text is emptied.
    if (listed && structurePicker()->shown() == PickerField::Shown::empty) {
        field(QStringLiteral("structure_id"))->setError(QString());
    }
}

void UserFormPage::showSnackBar(const QString& text, bool error) {
    if (deps_.snackBars) {
        deps_.snackBars->showSnackBar(text, error ? SnackBarKind::error : SnackBarKind::info);
    }
}

void UserFormPage::finish(bool saved) {
    // The signal goes out before the pop, and also when there is no navigator or nothing to pop.
    Q_EMIT closed(saved);
    if (deps_.navigator && deps_.navigator->canPop()) {
        deps_.navigator->pop();
    }
}

QCoro::Task<void> UserFormPage::loadLists() {
    QPointer<UserFormPage> self(this);
    setState(state_.loadingLists());
    // This copy of the shared pointer lives in the coroutine, so the repository survives the wait
    // even if the page and its deps_ are destroyed.
    const std::shared_ptr<UserAssignmentRepository> repository = deps_.assignment;
    std::optional<UserAssignmentOptions> options;
    if (repository) {
        const Result<UserAssignmentOptions> answer = co_await repository->loadAssignmentOptions();
        // A failed answer and an absent repository both leave options empty, and listed receives
        // that.
        if (answer) {
            options = *answer;
        }
    }
    if (!self) {
        co_return;
    }
    // The state is taken as it is now, not as it was before the wait, so listed starts from any
    // role chosen meanwhile.
    self->setState(self->state_.listed(options));
}

QCoro::Task<void> UserFormPage::submitForm() {
    QPointer<UserFormPage> self(this);
    // A press during a running save is dropped, since it would send the same write again.
    if (saving_) {
        co_return;
    }
    saving_ = true;
    const std::optional<int> id = user_ ? std::optional<int>(user_->id) : std::nullopt;
    const UserFormInput input = UserFormFields::read(form_, state_, self_);
    // The rules run first: a refused field never opens the dialog.
    const FormModel::Save save =
        UserActions::save(this, deps_.users, id, UserFormBody::build(input), timings_);
    const bool saved = co_await form_.model().submit(save);
    if (!self) {
        co_return;
    }
    if (!saved) {
        self->saving_ = false;
        // Without a failure no message is shown here, and the page stays open so the fields can be
        // corrected.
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
        // saving_ stays true during the refresh, so a press in the meantime does not send the edit
        // again. The page may go during this wait too, hence the second check.
        co_await session->refreshSession();
        if (!self) {
            co_return;
        }
    }
    self->saving_ = false;
    self->finish(true);
}
