/*
 * Fits the software catalogue into the generic list screen: the constructor fills one spec with
 * texts, feed, view and deletion, and hands it to build last. Entries flow from the notifier's
 * state through the feed, which filters them by the typed text, to the sections widget, which
 * groups and draws them. Card clicks come back through callbacks that open the form, ask for a
 * deletion or open a link. The typed text is shared by the filter, the feed's status and the title
 * shown when nothing is found.
 */
#include "features/software/presentation/software_list_page.h"

#include "core/router/navigator.h"
#include "features/auth/domain/session_source.h"
#include "features/offline/presentation/snack_bar_presenter.h"
#include "features/software/domain/software_abilities.h"
#include "features/software/presentation/software_card.h"
#include "features/software/presentation/software_glyphs.h"
#include "features/software/software_paths.h"
#include "shared/components/clamped_text.h"
#include "shared/premium/premium_empty_state.h"

#include <QDesktopServices>

ListFeed<Software> SoftwareListPage::feed() {
    // The closures below co-own the notifier, but those that need the typed text hold the page as
    // a bare pointer, so they must not run once the page is gone.
    const std::shared_ptr<SoftwareNotifier> softwares = deps_.softwares;
    ListFeed<Software> feed;
    feed.items = [this, softwares] {
        // The match compares lower-cased names with the query as it stands, so the query must be
        // lowered first: "VPN" becomes "vpn" and finds "Client VPN".
        const QString query = typed_.toLower();
        QList<Software> shown;
        for (const Software& s : softwares->state().softwares) {
            if (matches(s, query)) {
                shown.append(s);
            }
        }
        return shown;
    };
    feed.status = [this, softwares] {
        const SoftwareState& s = softwares->state();
        ListFeedStatus status;
        status.isLoading = s.isLoading;
        status.error = s.errorMessage;
        status.search = typed_;
        return status;
    };
    feed.listen = [softwares](QObject* context, std::function<void()> changed) {
        softwares->listen(context, [changed](const SoftwareState&) { changed(); });
    };
    // Every visit loads again; the list of an earlier visit stays shown meanwhile.
    feed.load = [softwares] {
        // The returned task is dropped on purpose of the design: a QCoro task starts at once and
        // goes on without its handle, and its outcome arrives through the state's listeners.
        softwares->loadSoftwares();
    };
    feed.search = [this](const QString& text) {
        // Stored before the refresh, because both the filter and the empty title read it.
        typed_ = text;
        showItems();
    };
    return feed;
}

SoftwareListPage::SoftwareListPage(Dependencies dependencies, QWidget* parent)
    : ListScreen<Software>(parent), deps_(std::move(dependencies)) {
    openUrl_ = [](const QUrl& url) {
        QDesktopServices::openUrl(url);
    };
    const std::shared_ptr<SoftwareNotifier> softwares = deps_.softwares;
    const QString manage = permissionOf(SoftwareAbility::manage).toString();

    ListScreenSpec<Software> spec;
    spec.objectName = QStringLiteral("softwareListPage");
    spec.title = l10n().twin(u"Logiciels", u"Software");
    spec.subtitle =
        l10n().twin(u"Centre de téléchargement des outils IT", u"IT tools download center");
    spec.icon = [](const QColor& colour) {
        return SoftwareGlyphs::icon(SoftwareGlyph::apps, colour);
    };
    spec.create = {l10n().twin(u"Ajouter un logiciel", u"Add software"),
                   QStringLiteral("addSoftwareButton"), manage, [this] {
                       openForm(std::nullopt);
                   }};
    spec.searchHint = l10n().twin(u"Rechercher un logiciel...", u"Search for software...");
    // The catalogue is all here: every change filters at once.
    spec.searchPause = std::chrono::milliseconds(0);
    spec.emptyText = spec.searchHint;
    if (deps_.snackBars) {
        spec.notice = noticeThrough(deps_.snackBars, SnackBarKind::success, SnackBarKind::error);
        spec.queuedNotice = queuedNoticeThrough(deps_.snackBars, SnackBarKind::info);
    }
    spec.abilities = abilitiesOf(deps_.session);
    spec.feed = feed();
    spec.key = [](const Software& s) {
        return ListKey(s.id.value_or(0));
    };
    spec.view = ListScreenView<Software>{
        [this](bool desktop) {
            // Only a QPointer is kept to the view handed over, so it turns null by itself when
            // that widget is destroyed and the callback below then draws nothing.
            sections_ = new SoftwareSections(
                desktop, [this](const Software& s, bool manage) { return cardActions(s, manage); });
            return sections_.data();
        },
        [this](const QList<Software>& shown) {
            if (sections_) {
                // The right to manage is asked again at each showing, so a change of rights
                // reaches the cards with the next refresh.
                sections_->showEntries(shown,
                                       may(permissionOf(SoftwareAbility::manage).toString()));
            }
        }};
    ListScreenDeletion<Software> deletion;
    deletion.question = [](const Software& s) {
        return ConfirmQuestion{
            l10n().twin(u"Supprimer le logiciel", u"Delete software"),
            l10n().twin(u"Voulez-vous vraiment supprimer « ", u"Do you really want to delete \"") +
                s.nom + l10n().twin(u" » ?", u"\"?"),
            l10n().twin(u"Supprimer", u"Delete")};
    };
    deletion.remove = [softwares](const Software& s) {
        // Dereferences the id unchecked, so it must run only for entries that the removable test
        // below accepts.
        return softwares->deleteSoftware(*s.id);
    };
    deletion.done = l10n().twin(u"Logiciel supprimé", u"Software deleted");
    deletion.refused = l10n().twin(u"Erreur lors de la suppression", u"Delete failed");
    deletion.removable = [](const Software& s) {
        return s.id.has_value();
    };
    spec.deletion = deletion;
    build(std::move(spec));
}

// Sets the empty title at each refresh, whether or not entries remain, then lets the base class
// show them. The text is quoted as typed, not in the lower case used for matching.
void SoftwareListPage::showItems() {
    emptyState()->titleText()->setText(
        typed_.isEmpty() ? l10n().twin(u"Aucun logiciel disponible", u"No software available")
                         : l10n().twin(u"Aucun résultat pour « ", u"No result for \"") + typed_ +
                               l10n().twin(u" »", u"\""));
    ListScreen<Software>::showItems();
}

// Builds one card's callbacks. Each holds the page through a QPointer, so a late click after the
// page's end does nothing, and edit and delete hold their own copy of the entry, since the
// reference may not outlast this call. Without the right to manage, those two stay empty
// functions.
SoftwareCard::Actions SoftwareListPage::cardActions(const Software& entry, bool manage) {
    const QPointer<SoftwareListPage> self(this);
    SoftwareCard::Actions actions;
    if (manage) {
        actions.onEdit = [self, entry] {
            if (self) {
                self->openForm(entry);
            }
        };
        actions.onDelete = [self, entry] {
            if (self) {
                self->removeItem(entry);
            }
        };
    }
    actions.openUrl = [self](const QUrl& url) {
        // The opener is looked up at the click, not copied into the card, so one set after the
        // cards were built still applies.
        if (self && self->openUrl_) {
            self->openUrl_(url);
        }
    };
    actions.notice = [self](const QString& text) {
        if (self) {
            self->notice(text, true);
        }
    };
    return actions;
}

QList<SoftwareCard*> SoftwareListPage::cards() const {
    return sections_ ? sections_->cards() : QList<SoftwareCard*>();
}

QList<QPair<QString, QString>> SoftwareListPage::sectionHeaders() const {
    return sections_ ? sections_->headers() : QList<QPair<QString, QString>>();
}

// An entry travels to the form inside a std::any, and an empty one means creation. The form's
// route must ask for exactly the type Software to get it back.
void SoftwareListPage::openForm(std::optional<Software> software) {
    if (deps_.navigator) {
        deps_.navigator->push(SoftwarePaths::create(), software ? std::any(*software) : std::any());
    }
}
