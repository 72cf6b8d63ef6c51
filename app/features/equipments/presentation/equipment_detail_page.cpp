/*
 * Shows one equipment through a DetailScreen and lets a permitted user edit or delete it. The
 * constructor binds the screen to the detail state; for each equipment it delivers, the binding
 * stores it in `shown_` and describe() turns it into a title block, actions and sections. Edit
 * pushes the edit address with the equipment, while delete goes through confirmDelete(), which
 * works from `shown_`. The navigator, snack bars and auth may be null, but the clock must be set.
 */
#include "features/equipments/presentation/equipment_detail_page.h"

#include "core/router/navigator.h"
#include "core/time/clock.h"
#include "features/auth/presentation/auth_notifier.h"
#include "features/equipments/domain/equipment_abilities.h"
#include "features/equipments/equipment_paths.h"
#include "features/equipments/presentation/equipment_deletion.h"
#include "features/equipments/presentation/equipment_detail.h"
#include "features/equipments/presentation/equipment_formats.h"
#include "features/offline/presentation/snack_bar_presenter.h"
#include "l10n/app_localizations.h"
#include "shared/components/app_icons.h"
#include "shared/components/coded_value_views.h"
#include "shared/shell/shell_icons.h"

#include <QPointer>
#include <QVBoxLayout>

namespace {

// The French wording agrees with feminine labels such as "Date", "Valeur" or "Durée"; the page's
// general blank text is the masculine form.
QString notProvidedFeminine() {
    return l10n().twin(u"Non renseignée", u"Not provided");
}

// Called only when an end date is set. With 12 days left it gives "Expires soon (12 days)" in
// English.
QString warrantyText(const Equipment& e, const QDateTime& now) {
    switch (e.warrantyStatus(now)) {
        case WarrantyStatus::valid:
            return l10n().twin(u"Valide", u"Valid");
        case WarrantyStatus::expiringSoon:
            return l10n().twin(u"Expire bientôt (", u"Expires soon (") +
                   QString::number(e.joursGarantieRestants(now).value_or(0)) +
                   l10n().twin(u" jours)", u" days)");
        default:
            return l10n().twin(u"Expirée", u"Expired");
    }
}

// A task that ends at once as declined, so confirmDelete() can return the same type when there is
// nothing to delete.
QCoro::Task<ConfirmedOutcome> notShown() {
    co_return ConfirmedOutcome::declined;
}

}  // namespace

EquipmentDetailPage::EquipmentDetailPage(Dependencies dependencies, QWidget* parent)
    : QWidget(parent), deps_(std::move(dependencies)) {
    setObjectName(QStringLiteral("equipmentDetailPage"));
    // The callbacks given to the screen hold this guarded pointer, which turns null when the page
    // is destroyed, so a late call does nothing.
    const QPointer<EquipmentDetailPage> self(this);
    DetailScreen::Options options;
    options.notFoundText = l10n().twin(u"Équipement introuvable", u"Equipment not found");
    options.close = [self] {
        if (self && self->deps_.navigator) {
            self->deps_.navigator->pop();  // back to the list
        }
    };
    options.notice = [self](const QString& text, bool isError) {
        if (self && self->deps_.snackBars) {
            self->deps_.snackBars->showSnackBar(
                text, isError ? SnackBarKind::error : SnackBarKind::success);
        }
    };
    options.clock = deps_.clock;
    screen_ = new DetailScreen(std::move(options), this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(screen_);
    screen_->bind<Equipment, int>(deps_.detail, [this](const Equipment& e) {
        // Kept before describing, so that confirmDelete() acts on the equipment last shown,
        // including one that replaced the first load.
        shown_ = e;
        return describe(e);
    });
}

DetailDescription EquipmentDetailPage::describe(const Equipment& e) {
    // Read once, so the warranty badge and the status row are judged at the same instant.
    const QDateTime now = deps_.clock->now();
    DetailDescription d;
    d.blank = l10n().twin(u"Non renseigné", u"Not provided");
    d.hero.title = e.nomComplet();
    d.hero.subtitle = l10n().twin(u"N° inventaire : ", u"Inventory no.: ") + e.numeroInventaire;
    if (e.numeroSerie) {
        d.hero.subtitle +=
            QStringLiteral("  ·  ") + l10n().twin(u"N° série : ", u"Serial no.: ") + *e.numeroSerie;
    }
    d.hero.icon = ShellIcons::icon(ShellGlyph::devices, Qt::black);
    d.hero.tone = Tone::progress;
    // The screen calls this to make the photo widget, so it captures copies of the fetch and the
    // address rather than the page or `e`. With no photo the address is empty.
    d.hero.leading = [fetch = deps_.fetchPhoto, url = e.photoUrl.value_or(QString())] {
        auto* photo = new DetailPhoto(kPhotoSize, ShellIcons::icon(ShellGlyph::devices, Qt::black));
        photo->load(fetch, url);
        return photo;
    };
    d.hero.badges = {codedChip(equipmentStatuses, e.etat)};
    // As on the list's card, no badge appears without an end date.
    if (e.garantieFin) {
        d.hero.badges.append(codedChip(warrantyStatuses, e.warrantyStatus(now)));
    }
    d.hero.code = e.categorie.value_or(QString());

    // Without an auth notifier a default state stands in; binding the result to a const reference
    // keeps the temporary alive to the end of the function.
    const AuthState& auth = deps_.auth ? deps_.auth->state() : AuthState{};
    // Tested before each `auth.user->may(...)` below, which must not run without a user.
    const bool signedIn = auth.isAuthenticated && auth.user;
    const QPointer<EquipmentDetailPage> self(this);
    d.hero.actions = {
        {QStringLiteral("editEquipment"), l10n().twin(u"Modifier", u"Edit"),
         AppIcons::icon(AppIcon::edit, &ColorScheme::primary), DetailAction::Look::outlined,
         signedIn && auth.user->may(EquipmentAbility::edit),
         [self, navigator = deps_.navigator, e] {
             // An equipment without an id has no address to edit, so the click is ignored. The
             // equipment travels along as the extra, which lets the edit route open on it without
             // loading it again.
             if (self && navigator && e.id) {
                 navigator->push(EquipmentPaths::edit(*e.id), e);
             }
         }},
        {QStringLiteral("deleteEquipment"), l10n().twin(u"Supprimer", u"Delete"),
         AppIcons::icon(AppIcon::deleteOutline, &ColorScheme::error), DetailAction::Look::danger,
         signedIn && auth.user->may(EquipmentAbility::remove),
         [self] {
             if (self) {
                 // Reads `shown_` at the time of the click. The returned task is dropped: a QCoro
                 // task starts when called and runs to its end without being held.
                 self->confirmDelete();
             }
         }},
    };

    DetailSection general{.title = l10n().twin(u"Informations générales", u"General information")};
    // The two dates and amounts with feminine labels bring their own "not provided" text; the
    // brand and the model are passed as they are.
    general.rows = {
        {l10n().twin(u"Marque", u"Brand"), e.marque, {}},
        {l10n().twin(u"Modèle", u"Model"), e.modele, {}},
        {l10n().twin(u"Date d'acquisition", u"Acquisition date"),
         e.dateAcquisition ? EquipmentFormats::date(*e.dateAcquisition) : notProvidedFeminine(),
         {}},
        {l10n().twin(u"Valeur d'achat", u"Purchase value"),
         e.valeurAchat ? EquipmentFormats::amount(*e.valeurAchat) : notProvidedFeminine(),
         {}},
    };
    // Unlike the rows above, the location is left out altogether when unset.
    if (e.emplacement) {
        general.rows.append({l10n().twin(u"Emplacement", u"Location"), e.emplacement, {}});
    }
    general.text = e.description.value_or(QString());

    DetailSection warranty{.title = l10n().twin(u"Garantie", u"Warranty")};
    warranty.rows = {
        {l10n().twin(u"Durée de garantie", u"Warranty duration"),
         e.garantieJours ? QString::number(*e.garantieJours) + l10n().twin(u" jours", u" days")
                         : notProvidedFeminine(),
         {}},
        {l10n().twin(u"Fin de garantie", u"Warranty end"),
         e.garantieFin ? EquipmentFormats::date(*e.garantieFin) : notProvidedFeminine(),
         {}},
    };
    // The status depends on the end date, so it has a row only when that date is there.
    if (e.garantieFin) {
        warranty.rows.append({l10n().twin(u"Statut", u"Status"), warrantyText(e, now), {}});
    }

    DetailSection supplier{.title = l10n().twin(u"Fournisseur", u"Supplier")};
    // The name keeps its row even when unset, so the section is never empty; phone and email
    // appear only when known.
    supplier.rows = {{l10n().twin(u"Nom", u"Name"), e.fournisseur, {}}};
    if (e.fournisseurTelephone) {
        supplier.rows.append({l10n().twin(u"Téléphone", u"Phone"), e.fournisseurTelephone, {}});
    }
    if (e.fournisseurEmail) {
        supplier.rows.append({QStringLiteral("Email"), e.fournisseurEmail, {}});
    }

    DetailSection assignment{.title = l10n().twin(u"Affectation", u"Assignment")};
    if (e.region) {
        assignment.rows.append({l10n().twin(u"Région", u"Region"), e.region, {}});
    }
    if (e.structure) {
        assignment.rows.append({QStringLiteral("Structure"), e.structure, {}});
    }
    assignment.rows.append(
        {l10n().twin(u"Service utilisateur", u"User department"), e.serviceUtilisateur, {}});
    // The contact belongs to the agent: without a name, neither row is shown.
    if (e.agentQeltNom) {
        assignment.rows.append({l10n().twin(u"Agent QELT", u"QELT agent"), e.agentQeltNom, {}});
        if (e.agentQeltContact) {
            assignment.rows.append({l10n().twin(u"Contact Agent QELT", u"QELT agent contact"),
                                    e.agentQeltContact,
                                    {}});
        }
    }

    DetailSection movements{
        .title = l10n().twin(u"Mouvements", u"Movements"),
        .empty = l10n().twin(u"Aucun mouvement enregistré", u"No movements recorded")};
    // Movements keep the order in which the equipment carries them; nothing is sorted here. A
    // reason "Panne" with reference "B12" reads "Panne · Réf : B12" in French.
    for (const EquipmentMovement& m : e.mouvements) {
        QStringList detail;
        if (m.motif && !m.motif->isEmpty()) {
            detail.append(*m.motif);
        }
        if (m.reference) {
            detail.append(l10n().twin(u"Réf : ", u"Ref: ") + *m.reference);
        }
        // find() is used so that a type missing from the table gets a neutral tone, not the green
        // of `entree`, the table's fallback.
        const std::optional<EquipmentMovementType> type = equipmentMovementTypes.find(m.type);
        movements.timeline.append({equipmentMovementTypes.labelOfWire(m.type),
                                   detail.join(QStringLiteral(" · ")),
                                   EquipmentFormats::date(m.dateMouvement),
                                   type ? equipmentMovementTypes.tone(*type) : Tone::neutral});
    }
    // The order of this list is the order of the sections.
    d.sections = {general, warranty, supplier, assignment, movements};
    return d;
}

// Not a coroutine itself: it prepares the question and the write, then returns the screen's task.
// What it hands over is copied, the texts and the id alike, so a reload that replaces `shown_`
// while the dialog is open does not change what gets deleted.
QCoro::Task<ConfirmedOutcome> EquipmentDetailPage::confirmDelete() {
    if (!shown_ || !shown_->id) {
        return notShown();
    }
    const Equipment& e = *shown_;
    const std::shared_ptr<EquipmentNotifier> notifier = deps_.equipment;
    SaveProgressOptions options;
    options.refusalMessage = equipmentDeletionFailure;
    const ConfirmQuestion question{
        l10n().twin(u"Supprimer cet équipement ?", u"Delete this equipment?"),
        l10n().twin(u"L'équipement ", u"Equipment ") + e.nomComplet() + QStringLiteral(" (") +
            e.numeroInventaire + l10n().twin(u") sera supprimé.", u") will be deleted."),
        l10n().twin(u"Supprimer", u"Delete")};
    // Holds the notifier by shared pointer, so the deletion can finish even if the page closes
    // first.
    const SaveAction action = [notifier, id = *e.id] {
        return equipmentDeletion(notifier, id);
    };
    return screen_->remove(question, action,
                           l10n().twin(u"Équipement supprimé", u"Equipment deleted"), options);
}
