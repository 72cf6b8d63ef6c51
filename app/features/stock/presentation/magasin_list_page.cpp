/*
 * Sets up the generic list screen for stores. The constructor fills one ListScreenSpec, first with
 * what StockListScreen::describe adds, then with this page's titles, figures, columns and card,
 * and hands it to build. The columns and the card read each store through small lambdas. Creating
 * and editing both end in openForm, which turns an optional store into a route for the navigator.
 */
#include "features/stock/presentation/magasin_list_page.h"

#include "core/router/navigator.h"
#include "core/theme/tone_colours.h"
#include "features/stock/presentation/magasin_notifier.h"
#include "features/stock/presentation/stock_list_screen.h"
#include "features/stock/stock_paths.h"
#include "shared/shell/shell_icons.h"

namespace {

using StoreColumn = TableColumn<StockMagasin>;

// The avatar's text is the first two characters of the trimmed label in capitals: " depot nord"
// gives "DE", and a blank label gives an empty text.
ListAvatar storeAvatar(const StockMagasin& m) {
    return ListAvatar{QString(), m.libelle.trimmed().left(2).toUpper(),
                      ToneColours::of(Tone::progress), QColor()};
}

// "Région — adresse", each only when present.
QString storePlaceLine(const StockMagasin& m) {
    // Joining a list keeps the dash away from a missing part: region "Nord" without an address
    // reads "Nord" alone.
    QStringList parts;
    for (const std::optional<QString>& part : {m.region, m.adresse}) {
        if (part && !part->isEmpty()) {
            parts.append(*part);
        }
    }
    return parts.join(QStringLiteral(" — "));
}

}  // namespace

MagasinListPage::MagasinListPage(Dependencies dependencies, QWidget* parent)
    : ListScreen<StockMagasin>(parent), deps_(std::move(dependencies)) {
    const std::shared_ptr<MagasinNotifier> magasins = deps_.magasins;
    ListScreenSpec<StockMagasin> spec;
    // Runs before the assignments below, so a value set in both places ends up as this page's own.
    StockListScreen::describe(this, spec, magasins, deps_.seams,
                              [this](const std::optional<StockMagasin>& m) { openForm(m); });
    spec.objectName = QStringLiteral("magasinListPage");
    spec.title = l10n().twin(u"Magasins", u"Stores");
    spec.subtitle = l10n().twin(u"Gestion des magasins de stock", u"Stock store management");
    spec.icon = StockListScreen::iconOf(ShellGlyph::store);
    spec.actionsName = QStringLiteral("magasinActions");
    spec.emptyTitle = l10n().twin(u"Aucun magasin trouvé", u"No store found");
    spec.emptyText =
        l10n().twin(u"Ajoutez un magasin pour commencer", u"Add a store to get started");
    spec.stats = StockListScreen::figuresOf(
        magasins, {StockListScreen::Figure::stores, StockListScreen::Figure::articles,
                   StockListScreen::Figure::alert});
    spec.columns = {
        StoreColumn::twoLine(
            l10n().twin(u"MAGASIN", u"STORE"), {3, 220},
            [](const StockMagasin& m) {
                return ListTwoLine{m.libelle, m.responsable.value_or(QString()), storeAvatar(m)};
            }),
        StoreColumn::text(l10n().twin(u"RÉGION", u"REGION"), {2, 120, 1},
                          [](const StockMagasin& m) { return m.region.value_or(QString()); }),
        StoreColumn::text(l10n().twin(u"ADRESSE", u"ADDRESS"), {3, 160, 2},
                          [](const StockMagasin& m) { return m.adresse.value_or(QString()); }),
    };
    spec.card.content = [](const StockMagasin& m) {
        ListCard c;
        c.avatar = storeAvatar(m);
        c.title = m.libelle;
        c.subtitle = storePlaceLine(m);
        return c;
    };
    spec.card.height = 88;
    spec.card.minWidth = 320;
    // Opening a store is editing it, for those who may.
    spec.open = [this](const StockMagasin& m) {
        // Asked at each opening rather than when the page is built, so a right gained or lost
        // later counts from the next one.
        if (may(StockListScreen::permission(StockAbility::edit))) {
            openForm(m);
        }
    };
    // Has to come last: the spec is moved away here.
    build(std::move(spec));
}

void MagasinListPage::openForm(const std::optional<StockMagasin>& magasin) {
    if (!deps_.seams.navigator) {
        return;
    }
    // A store without an id has no edit route, so nothing opens; it must not fall through to the
    // creation form. The store itself travels with the route.
    if (magasin && magasin->id) {
        deps_.seams.navigator->push(StockPaths::editMagasin(*magasin->id), *magasin);
    } else if (!magasin) {
        deps_.seams.navigator->push(StockPaths::newMagasin());
    }
}
