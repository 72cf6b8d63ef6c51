/*
 * Describes one intervention on a detail screen and runs its start, completion and deletion.
 * describe() builds everything shown from the intervention and the current session, so a change of
 * either leads to a new description. Writes go to the shared notifier, and a selected intervention
 * it publishes with this page's id is copied into the detail controller. busy_ is raised while a
 * start or a completion is being written and turns away the page's other entry points meanwhile.
 * The page can be destroyed during any await, so those two writes check a QPointer before touching
 * its members again.
 */
#include "features/interventions/presentation/intervention_detail_page.h"

#include "core/router/navigator.h"
#include "features/auth/domain/session_source.h"
#include "features/interventions/domain/intervention_l10n.h"
#include "features/interventions/intervention_paths.h"
#include "features/interventions/presentation/intervention_notifier.h"
#include "features/interventions/presentation/widgets/intervention_glyphs.h"
#include "features/interventions/presentation/widgets/intervention_rating_view.h"
#include "features/interventions/presentation/widgets/intervention_timeline.h"
#include "features/offline/presentation/snack_bar_presenter.h"
#include "l10n/app_localizations.h"
#include "shared/components/app_icons.h"
#include "shared/components/coded_value_views.h"
#include "shared/components/theme_colors.h"
#include "shared/kit/owner_guarded_call.h"
#include "shared/kit/write_notice.h"
#include "shared/shell/shell_icons.h"

namespace {

constexpr int kTitleCut = 90;

QString day(const std::optional<QDateTime>& date) {
    // An absent date and an invalid one both give an empty string, so describe() has a single case
    // to test before it picks its fallback.
    return date && date->isValid() ? date->toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

// confirmDelete() is not a coroutine itself, so it needs a finished task to return when it
// declines.
QCoro::Task<ConfirmedOutcome> noDeletion() {
    co_return ConfirmedOutcome::declined;
}

}  // namespace

InterventionDetailPage::InterventionDetailPage(Dependencies dependencies, int id, QWidget* parent)
    : QWidget(parent), deps_(std::move(dependencies)), id_(id) {
    setObjectName(QStringLiteral("interventionDetailPage"));
    completion_ = &InterventionCompleteDialog::ask;
    // Read before the screen is bound, because describe() asks the session, through may(), which
    // actions to offer.
    if (deps_.session) {
        session_ = deps_.session->currentSession();
    }
    if (const std::shared_ptr<SnackBarPresenter> snackBars = deps_.snackBars) {
        // The lambda shares ownership of the presenter, so the presenter lives as long as the
        // notice that uses it.
        notice_ = [snackBars](const QString& text, bool isError) {
            snackBars->showSnackBar(text, isError ? SnackBarKind::error : SnackBarKind::success);
        };
    }
    Navigator* navigator = deps_.navigator;
    screen_ = DetailScreen::fill(
        this, {.notFoundText = l10n().twin(u"Intervention introuvable", u"Intervention not found"),
               .close = [navigator] {
                   if (navigator) {
                       navigator->pop();
                   }
               }});
    if (deps_.detail) {
        screen_->bind<Intervention>(deps_.detail,
                                    [this](const Intervention& i) { return describe(i); });
    }
    if (deps_.interventions) {
        // A change saved elsewhere (the form, another page) replaces what this page shows.
        deps_.interventions->listen(this, [this](const InterventionState& s) {
            // The notifier is shared, so its selected intervention may belong to another page; the
            // id check leaves those out. The comparison avoids setting the controller to the value
            // it already holds.
            if (deps_.detail && s.selectedIntervention && s.selectedIntervention->id == id_ &&
                deps_.detail->state().item != s.selectedIntervention) {
                deps_.detail->setItem(*s.selectedIntervention);
            }
        });
    }
    if (deps_.session) {
        // The abilities come from the session, so a new session needs a new description even when
        // the intervention is unchanged.
        deps_.session->listenSession(this, [this](const std::optional<UserSession>& session) {
            session_ = session;
            screen_->redescribe();
        });
    }
}

InterventionDetailPage::~InterventionDetailPage() = default;

QString InterventionDetailPage::heroTitle(const QString& description) {
    // The length counts UTF-16 units. A description of 90 stays whole; one of 91 becomes its first
    // 90 followed by "…". The description section still shows the full text.
    if (description.size() <= kTitleCut) {
        return description;
    }
    return description.left(kTitleCut) + QStringLiteral("…");
}

bool InterventionDetailPage::may(InterventionAbility ability) const {
    // Without a session every ability is refused.
    return session_ && session_->may(ability);
}

DetailDescription InterventionDetailPage::describe(const Intervention& i) {
    const AppLocalizations& t = l10n();
    DetailDescription d;
    QString subtitle = InterventionL10n::interventionStatusLabel(t, i.statut);
    if (const QString date = day(i.dateIntervention); !date.isEmpty()) {
        subtitle += QStringLiteral(" • ") + date;
    }
    d.hero = {.title = heroTitle(i.description),
              .subtitle = subtitle,
              .icon = ShellIcons::icon(ShellGlyph::engineering, Qt::black),
              .tone = Tone::progress,
              .badges = {codedChip(interventionTypes, i.type),
                         codedChip(interventionStatuses, i.statut)}};
    // The action keeps its own copy of the intervention and pushes it along with the route, so
    // what travels is the version this description was built from.
    d.hero.actions = {{QStringLiteral("edit"), t.twin(u"Modifier", u"Edit"),
                       AppIcons::icon(AppIcon::edit, &ColorScheme::onPrimary),
                       DetailAction::Look::filled, may(InterventionAbility::edit), [this, i] {
                           if (deps_.navigator) {
                               deps_.navigator->push(InterventionPaths::edit(id_), i);
                           }
                       }}};

    DetailSection description{.text = i.description, .wide = true};
    // The widget is given as a factory that holds a copy of the intervention, because it may be
    // called after describe() has returned and its reference parameter is no longer valid.
    DetailSection progress{.title = t.twin(u"Avancement", u"Progress"),
                           .widget = [i] { return new InterventionTimeline(i); },
                           .wide = true,
                           .accent = true};
    DetailSection info{.title = t.twin(u"Informations", u"Information")};
    const QString date = day(i.dateIntervention);
    info.rows = {
        {QStringLiteral("Date"), date.isEmpty() ? t.twin(u"Non définie", u"Not set") : date},
        {t.twin(u"Heure début", u"Start time"), i.heureDebut.value_or(QStringLiteral("—"))},
        {t.twin(u"Heure fin", u"End time"), i.heureFin.value_or(QStringLiteral("—"))},
        {t.twin(u"Durée", u"Duration"), i.dureeFormatted()}};
    if (i.resultat) {
        info.rows.append({t.twin(u"Résultat", u"Result"), *i.resultat});
    }
    DetailSection assignee{.title = t.twin(u"Intervenant", u"Assignee")};
    assignee.rows = {{t.twin(u"Technicien", u"Technician"), i.technicienComplet()}};
    if (i.structureNom) {
        assignee.rows.append({QStringLiteral("Structure"), *i.structureNom});
    }
    if (i.ticketSujet) {
        assignee.rows.append({t.twin(u"Ticket associé", u"Related ticket"), *i.ticketSujet});
    }
    if (i.equipementId) {
        assignee.rows.append({t.twin(u"Équipement", u"Equipment"), *i.equipementId});
    }
    DetailSection satisfaction{.title = QStringLiteral("Satisfaction"),
                               .empty = t.twin(u"Aucune évaluation pour cette intervention",
                                               u"No rating for this intervention")};
    // The comment is handed over together with the rating, so without a rating the section has
    // only its empty text.
    if (i.satisfaction) {
        satisfaction.widget = [rating = *i.satisfaction, comment = i.feedback.value_or(QString())] {
            return new InterventionRatingView(rating, comment);
        };
    }
    d.sections = {description, progress, info, assignee, satisfaction};

    const std::shared_ptr<InterventionNotifier> notifier = deps_.interventions;
    // Deletion is allowed only when there is a notifier, because the action calls it without a
    // check. The action captures the notifier and the id by value, not the page, so it does not
    // depend on the page staying alive.
    d.footer = {screen_->deleteAction(
        {.name = QStringLiteral("delete"),
         .allowed = may(InterventionAbility::remove) && notifier,
         .question = {t.twin(u"Supprimer cette intervention ?", u"Delete this intervention?"),
                      t.twin(u"L'intervention sera supprimée.",
                             u"The intervention will be deleted."),
                      t.twin(u"Supprimer", u"Delete")},
         .action = [notifier, id = id_] { return notifier->deleteIntervention(id); },
         .done = t.twin(u"Intervention supprimée", u"Intervention deleted")})};
    // The next step, for those who may edit, while the intervention is still open.
    const QColor ink = ThemeColors::of(this).onPrimary;
    // A planned intervention gets the start action and one in progress the completion; any other
    // status sets no action here.
    if (i.statut == InterventionStatus::planifiee) {
        d.pinned = {{QStringLiteral("start"), t.twin(u"Démarrer", u"Start"),
                     InterventionGlyphs::icon(InterventionGlyph::play, ink),
                     DetailAction::Look::filled, may(InterventionAbility::edit), [this] {
                         startIntervention();
                     }}};
    } else if (i.statut == InterventionStatus::enCours) {
        d.pinned = {{QStringLiteral("complete"), t.twin(u"Terminer", u"Complete"),
                     AppIcons::icon(AppIcon::checkCircle, ink), DetailAction::Look::filled,
                     may(InterventionAbility::edit), [this] {
                         completeIntervention();
                     }}};
    }
    return d;
}

QCoro::Task<void> InterventionDetailPage::startIntervention() {
    if (busy_ || !deps_.interventions) {
        co_return;
    }
    QPointer<InterventionDetailPage> self(this);
    const ConfirmQuestion question{
        l10n().twin(u"Démarrer l'intervention ?", u"Start the intervention?"),
        l10n().twin(u"L'intervention passera au statut \"En cours\".",
                    u"The intervention will move to \"In progress\" status."),
        l10n().twin(u"Démarrer", u"Start"), false};
    // Held in a local so that the callable outlives the page, should the page go while the
    // question is open.
    const ConfirmSeam confirm = confirmed().confirm();
    const bool yes = co_await confirm(this, question);
    // The page is tested as well as the answer, since a yes may arrive after it was destroyed.
    if (!self || !yes) {
        co_return;
    }
    // This copy keeps the notifier alive through the await even if the page, and deps_ with it, is
    // destroyed.
    const std::shared_ptr<InterventionNotifier> notifier = deps_.interventions;
    busy_ = true;
    const Result<Intervention> started = co_await notifier->startIntervention(id_);
    // With the page gone there is no flag to lower and no notice to give.
    if (!self) {
        co_return;
    }
    self->busy_ = false;
    sayWriteEnding(self->notice_, started,
                   l10n().twin(u"Intervention démarrée", u"Intervention started"),
                   l10n().twin(u"Échec du démarrage de l'intervention",
                               u"The intervention could not be started"));
}

QCoro::Task<void> InterventionDetailPage::completeIntervention() {
    const std::optional<Intervention> current =
        deps_.detail ? deps_.detail->state().item : std::nullopt;
    // The dialog needs the item the controller holds now. When none is loaded, or the one held has
    // another id, nothing opens.
    if (busy_ || !deps_.interventions || !current || current->id != id_ || !completion_) {
        co_return;
    }
    // Copied so that the running call keeps its callable even if setCompletion() replaces the
    // member or the page goes.
    const CompletionSeam completion = completion_;
    // A completion confirmed after the page went sends nothing.
    const InterventionCompleteDialog::Submit submit =
        ownerGuardedCall(this, &InterventionDetailPage::submitCompletion);
    // The answer is not needed here: submitCompletion() writes the body and says how it ended
    // while the dialog waits.
    co_await completion(this, *current, submit);
}

QCoro::Task<Result<void>> InterventionDetailPage::submitCompletion(QJsonObject body) {
    // Answers a failure instead of silence, because the dialog is waiting for a result before it
    // closes or lets the person go on.
    if (busy_ || !deps_.interventions) {
        co_return fail(ServerFailure());
    }
    QPointer<InterventionDetailPage> self(this);
    const std::shared_ptr<InterventionNotifier> notifier = deps_.interventions;
    busy_ = true;
    const Result<Intervention> completed =
        co_await notifier->completeIntervention(id_, std::move(body));
    // Only the flag and the notice depend on the page; the outcome below is answered either way.
    if (self) {
        self->busy_ = false;
        sayWriteEnding(self->notice_, completed,
                       l10n().twin(u"Intervention terminée", u"Intervention completed"),
                       l10n().twin(u"Échec de la finalisation de l'intervention",
                                   u"The intervention could not be completed"));
    }
    // The error is passed on as it came, so the dialog can look for messages on its own fields.
    if (!completed) {
        co_return fail(completed.error());
    }
    co_return ok();
}

QCoro::Task<ConfirmedOutcome> InterventionDetailPage::confirmDelete() {
    // Declines while a start or a completion is being written. Otherwise the screen takes over
    // with the delete action that describe() gave it.
    if (busy_) {
        return noDeletion();
    }
    return screen_->remove();
}
