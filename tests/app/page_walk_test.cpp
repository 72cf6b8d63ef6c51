/*
 * Walks the application's pages, signed in against a seeded fake server, and checks how each one
 * shows text that contains HTML. The markup is appended to the seeded rows before the server
 * listens, so the answers to sign-in and to page loads already carry it. At each location the walk
 * looks at what the windows paint and at what their labels hold, then runs the openers registered
 * under that page's name and looks again. Painted text may contain the fed markup, since a plain
 * label draws it literally; it is taken out first, and markup that remains fails the test. A count
 * of sightings shows that the markup did reach the screen.
 */
#include "app/app_providers.h"
#include "app/korvane_app.h"
#include "core/providers/provider_container.h"
#include "core/router/router.h"
#include "features/auth/auth_providers.h"
#include "features/dashboard/presentation/dashboard_page.h"
#include "features/interventions/presentation/intervention_complete_dialog.h"
#include "features/interventions/presentation/intervention_detail_page.h"
#include "features/maintenances/presentation/maintenance_detail_page.h"
#include "features/maintenances/presentation/widgets/maintenance_status_dialog.h"
#include "features/structures/presentation/structure_list_page.h"
#include "features/tickets/presentation/ticket_detail_page.h"
#include "features/tickets/presentation/ticket_form_page.h"
#include "features/tickets/presentation/widgets/ticket_assign_dialog.h"
#include "features/tickets/presentation/widgets/ticket_resolve_dialog.h"
#include "shared/components/list_model.h"
#include "shared/components/modal_overlay.h"
#include "shared/components/plain_text_labels.h"
#include "shared/navigation/module_registry.h"
#include "support/fake_api_server.h"
#include "support/fake_seed_data.h"
#include "support/fake_server/fake_world.h"
#include "support/loopback_api.h"
#include "support/painted_texts.h"
#include "support/seeded_locations.h"

#include <QApplication>
#include <QDialog>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace {

// Markup that would show as bold text, and try to load a local file, if a label read it.
const QString kMarkup = QStringLiteral("<b>kv</b><img src=\"file:///etc/hostname\">");

// Tables whose rows are given the markup; a table not named here keeps its seeded texts as they
// are. The list is built on the first call and shared afterwards.
const QStringList& walkedTables() {
    static const QStringList tables = {
        u"users"_qs,          u"regions"_qs,        u"structures"_qs,       u"equipements"_qs,
        u"tickets"_qs,        u"interventions"_qs,  u"maintenances"_qs,     u"formations"_qs,
        u"stock_articles"_qs, u"stock_magasins"_qs, u"stock_mouvements"_qs, u"fournisseurs"_qs,
        u"services"_qs,       u"logiciels"_qs,      u"categories"_qs};
    return tables;
}

// Every human text of the seeded world carries the markup.
void feedMarkup(FakeWorld& world) {
    // One list serves all the tables: a row is changed only in the fields it has, so a name that
    // belongs to a single table does no harm in the others.
    static const QStringList fields = {u"nom"_qs,
                                       u"prenom"_qs,
                                       u"fonction"_qs,
                                       u"titre"_qs,
                                       u"message"_qs,
                                       u"description"_qs,
                                       u"libelle"_qs,
                                       u"contenu"_qs,
                                       u"commentaire"_qs,
                                       u"adresse"_qs,
                                       u"ville"_qs,
                                       u"sujet"_qs,
                                       u"title"_qs,
                                       u"name"_qs,
                                       u"designation"_qs,
                                       u"solution"_qs,
                                       u"observations"_qs,
                                       u"agent_qelt_nom"_qs,
                                       u"agent_qelt_contact"_qs,
                                       u"diagnostic"_qs,
                                       u"resultat"_qs,
                                       u"motif"_qs,
                                       u"nom_client"_qs,
                                       u"marque"_qs,
                                       u"modele"_qs,
                                       u"description_panne"_qs};
    for (const QString& name : walkedTables()) {
        FakeTable& table = world.table(name);
        for (const QJsonObject& row : table.rows()) {
            QJsonObject changes;
            for (const QString& field : fields) {
                // A missing, null or numeric field is left alone, so the row keeps its shape and
                // no text appears where the seed had none. A ville of "Bouaké" becomes "Bouaké"
                // followed directly by the markup.
                if (row.value(field).isString()) {
                    changes.insert(field, row.value(field).toString() + kMarkup);
                }
            }
            table.update(row.value(u"id"_qs).toInt(), changes);
        }
    }
}

// The text without the fed markup: whole, or a piece of it where a label wrapped or cut it (a
// line that starts with its end, or ends with its start, or holds nothing else).
QString withoutFedMarkup(QString text) {
    // Blank text also ends here, because the markup contains the empty string.
    if (kMarkup.contains(text.trimmed())) {
        return {};
    }
    // Handles a line that begins with the end of the markup, trying the longest ending first. A
    // wrapped line 'hostname"> Abidjan' matches its 10-character ending and leaves " Abidjan". The
    // shortest ending tried is the last two characters, so a lone ">" at the start of a line is
    // kept.
    for (qsizetype from = 1; from + 1 < kMarkup.size(); ++from) {
        if (text.startsWith(QStringView(kMarkup).mid(from))) {
            text.remove(0, kMarkup.size() - from);
            break;
        }
    }
    // Compares the text with the markup from each "<" on. After a removal the position stays,
    // since the following text has moved into it; after a mismatch it moves on by one, otherwise
    // the same "<" would be found forever.
    for (qsizetype i = text.indexOf(u'<'); i >= 0; i = text.indexOf(u'<', i)) {
        qsizetype common = 0;
        while (common < kMarkup.size() && i + common < text.size() &&
               text[i + common] == kMarkup[common]) {
            ++common;
        }
        const bool whole = common == kMarkup.size();
        // A partial match counts as the fed markup only where the text stops or an ellipsis
        // follows. "Panne <b>k" loses its last four characters, while in "<i>note" only the "<"
        // matches and an "i" follows, so that tag stays and is reported.
        const bool cut = common > 0 && (i + common == text.size() || text[i + common] == u'…');
        if (whole || cut) {
            text.remove(i, common);
        } else {
            ++i;
        }
    }
    return text;
}

// Every text the window and its dialogs draw, and every label's own text: none may show markup
// as characters, and none may read the server's markup as markup.
int expectNoMarkupShown(KorvaneApp& app) {
    // Counts only drawn items that hold the bold part in full; a piece split by wrapping is
    // checked but not counted.
    int markupSeen = 0;
    QList<QWidget*> windows{&app};
    for (QWidget* top : QApplication::topLevelWidgets()) {
        // Dialogs that are windows of their own are not among the app's painted texts, so each
        // visible one is scanned separately.
        if (top != &app && top->isVisible() && top->isAncestorOf(&app) == false &&
            !top->isHidden()) {
            windows.append(top);
        }
    }
    for (QWidget* window : windows) {
        for (const PaintedTexts::Item& item : PaintedTexts::of(window)) {
            markupSeen += item.text.contains(u"<b>kv</b>") ? 1 : 0;
            // With the fed markup gone, tags found here come from elsewhere, such as an
            // application text written as HTML but drawn literally.
            const std::optional<QString> markup = markupIn(withoutFedMarkup(item.text));
            EXPECT_FALSE(markup.has_value()) << "drawn: \"" << item.text.toStdString() << "\" in "
                                             << window->metaObject()->className();
        }
        // The painted texts cannot show this case: a label that reads markup draws a bold "kv"
        // without its tags. The label's own text still holds them, so its format is checked
        // instead.
        for (QLabel* label : window->findChildren<QLabel*>()) {
            if (!label->isVisible() || !label->text().contains(u"<b>kv</b>")) {
                continue;
            }
            // Qt::AutoText is refused as well, since it lets Qt choose rich text from the content.
            EXPECT_EQ(label->textFormat(), Qt::PlainText)
                << label->objectName().toStdString() << " " << label->text().toStdString();
            EXPECT_FALSE(PlainTextLabels::allowsRichText(label));
        }
    }
    return markupSeen;
}

// The dialogs and sheets a page opens, opened as its buttons open them; each answers a way to
// close what it opened.
using Opener = std::function<std::function<void()>(KorvaneApp& app, FakeWorld& world)>;

// The pointer turns null if the overlay is destroyed before the closing function runs, which then
// does nothing.
std::function<void()> dismissing(QPointer<ModalOverlay> overlay) {
    return [overlay] {
        if (overlay) {
            overlay->dismiss();
        }
    };
}

// Rejecting ends the dialog as a cancel, so the walk does not confirm the action it offers.
std::function<void()> closing(QPointer<QDialog> dialog) {
    return [dialog] {
        if (dialog) {
            dialog->reject();
        }
    };
}

// A list of pairs rather than a map, because a page may have several entries: ticket-detail has
// two, run in this order. An empty function means there is nothing to close, either because the
// page changed in place or because the opener found nothing to act on.
const std::vector<std::pair<QString, Opener>>& openers() {
    static const std::vector<std::pair<QString, Opener>> table = {
        {u"ticket-detail"_qs,
         [](KorvaneApp& app, FakeWorld&) {
             auto* page = app.findChild<TicketDetailPage*>();
             return page ? closing(page->showAssignDialog()) : std::function<void()>();
         }},
        {u"ticket-detail"_qs,
         [](KorvaneApp& app, FakeWorld&) {
             auto* page = app.findChild<TicketDetailPage*>();
             return page ? closing(page->showResolveDialog()) : std::function<void()>();
         }},
        {u"ticket-nouveau"_qs,
         [](KorvaneApp& app, FakeWorld&) {
             // Typing shows the keyword analysis and its suggestion.
             if (auto* form = app.findChild<TicketFormPage*>()) {
                 form->subjectEdit()->setText(u"Panne totale du wifi, imprimante bloquée"_qs);
             }
             return std::function<void()>();
         }},
        {u"maintenance-detail"_qs,
         [](KorvaneApp& app, FakeWorld&) -> std::function<void()> {
             auto* page = app.findChild<MaintenanceDetailPage*>();
             // The record is dereferenced just below, so it must be there first.
             if (!page || !page->shownMaintenance()) {
                 return {};
             }
             // Picks a status other than the present one, so that the choice is a change: repare
             // leads to livre, and every other status to repare.
             const MaintenanceStatus now = page->shownMaintenance()->statut;
             page->chooseStatus(now == MaintenanceStatus::repare ? MaintenanceStatus::livre
                                                                 : MaintenanceStatus::repare);
             return closing(page->statusDialog());
         }},
        {u"intervention-detail"_qs,
         [](KorvaneApp& app, FakeWorld&) -> std::function<void()> {
             auto* page = app.findChild<InterventionDetailPage*>();
             if (!page) {
                 return {};
             }
             page->completeIntervention();
             // The dialog is looked up under the page once the action has been called; the pointer
             // is null if none is there.
             QPointer<InterventionCompleteDialog> dialog =
                 page->findChild<InterventionCompleteDialog*>();
             return [dialog] {
                 if (dialog) {
                     dialog->reject();
                 }
             };
         }},
        {u"parametres-structures"_qs,
         [](KorvaneApp& app, FakeWorld&) {
             auto* page = app.findChild<StructureListPage*>();
             if (page && page->model()->size() > 0) {
                 page->showDetail(page->model()->item(0));
             }
             return std::function<void()>();
         }},
        {u"dashboard"_qs,
         [](KorvaneApp& app, FakeWorld& world) {
             auto* page = app.findChild<DashboardPage*>();
             const int region = SeededLocations::richestRow(world.table(u"regions"_qs));
             // An id below 1 is taken as no region. The lookup that follows relies on the id
             // coming from this same table.
             if (!page || region < 1) {
                 return std::function<void()>();
             }
             page->openRegion(
                 region, world.table(u"regions"_qs).find(region)->value(u"libelle"_qs).toString());
             return dismissing(page->drillDown());
         }},
    };
    return table;
}

// Walks every page the module registry declares (pages added later are walked too), the pages
// of a record with the richest seeded record, and the dialogs and sheets the pages open, signed
// in against a server whose every text carries markup: no text may show markup as characters,
// and no label may read the server's markup as markup.
TEST(PageWalk, NoPageOrDialogShowsMarkupAndServerTextStaysPlain) {
    FakeApiServer server(TestCertificates::instance().trusted());
    const std::shared_ptr<FakeWorld> world = FakeSeedData::install(server);
    // Must come before sign-in, or the user's name would arrive without the markup.
    feedMarkup(*world);
    ASSERT_TRUE(server.listen());
    ProviderContainer container;
    useLoopbackServer(container, server);
    KorvaneApp app(container);
    app.resize(1280, 800);
    app.show();
    Router& router = app.router();
    // Pages replace each other at once, so a scan does not catch two of them in mid-transition.
    router.setTransitionDurations(0, 0);
    QCoro::waitFor(
        container.read(authProvider)->login(u"admin@korvane.example"_qs, u"Korvane2025!"_qs));
    ASSERT_TRUE(QTest::qWaitFor([&] { return router.isShellShown(); }, 5000));

    const auto modules = container.read(moduleRegistryProvider);
    QStringList unseeded;
    const QList<SeededLocation> locations = SeededLocations::of(*modules, *world, &unseeded);
    // A declared page without seeded data fails the test here instead of dropping out of the walk
    // unnoticed.
    EXPECT_TRUE(unseeded.isEmpty()) << "no seeded table for " << unseeded.join(u' ').toStdString();
    int markupSeen = 0;
    int recordPages = 0;
    for (const SeededLocation& page : locations) {
        // Looks at the declared path, because the location already has a real id in place of
        // ":id".
        recordPages += page.path.contains(u":id") ? 1 : 0;
        SCOPED_TRACE(page.location.toStdString());
        router.go(page.location);
        QTest::qWait(300);  // the page's loads answer
        markupSeen += expectNoMarkupShown(app);
        for (const auto& [name, open] : openers()) {
            if (name != page.name) {
                continue;
            }
            SCOPED_TRACE("a dialog of " + name.toStdString());
            const std::function<void()> close = open(app, *world);
            QTest::qWait(300);
            markupSeen += expectNoMarkupShown(app);
            if (close) {
                close();
            }
            // Gives the closing time to take effect, so that the next opener's scan does not meet
            // this dialog again.
            QTest::qWait(50);
        }
    }
    // The walk met server text (the signed-in user's name at least) and pages of records.
    EXPECT_GT(markupSeen, 0);
    // Guards against a walk that passes because few record pages were visited: at least 11 are
    // required.
    EXPECT_GT(recordPages, 10);
}

}  // namespace
