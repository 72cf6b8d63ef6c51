/*
 * Shows one article with its movement history, and offers editing and recording a movement. The
 * constructor hands a DetailController a fetch that goes through the shared notifiers, and binds
 * the controller to a DetailScreen, which calls describe() to turn the article into a hero,
 * actions and sections. A watch on the article notifier feeds later saves back into the same
 * controller. The buttons and the history live in the screen's sheet, so their accessors look them
 * up there and give null while there is no sheet.
 */
#include "features/stock/presentation/article_detail_page.h"

#include "core/router/navigator.h"
#include "core/theme/color_scheme.h"
#include "core/theme/tone_colours.h"
#include "features/auth/domain/session_source.h"
#include "features/stock/domain/stock_abilities.h"
#include "features/stock/presentation/article_history.h"
#include "features/stock/presentation/article_notifier.h"
#include "features/stock/presentation/mouvement_notifier.h"
#include "features/stock/presentation/stock_format.h"
#include "features/stock/presentation/stock_glyphs.h"
#include "features/stock/stock_paths.h"
#include "l10n/app_localizations.h"
#include "shared/components/app_icons.h"
#include "shared/components/detail_screen.h"
#include "shared/components/detail_sheet.h"
#include "shared/shell/shell_icons.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The article through the shared notifier (which keeps it for the edit form), its history
// asked at the same time.
DetailController<StockArticle>::Fetch articleFetch(std::shared_ptr<ArticleNotifier> articles,
                                                   std::shared_ptr<MouvementNotifier> mouvements) {
    // The closure holds both notifiers by shared pointer, so they live as long as the controller
    // keeps the fetch.
    return [articles, mouvements](int id) {
        mouvements->loadMouvements(id);
        return articles->loadArticleById(id);
    };
}

}  // namespace

ArticleDetailPage::ArticleDetailPage(Dependencies dependencies, int articleId, QWidget* parent)
    : QWidget(parent), deps_(std::move(dependencies)), articleId_(articleId) {
    setObjectName(QStringLiteral("articleDetailPage"));
    // The last function tells the controller which article an item is; an article without an id
    // reads as 0.
    detail_ = std::make_shared<DetailController<StockArticle>>(
        articleId, articleFetch(deps_.articles, deps_.mouvements),
        [](const StockArticle& a) { return a.id.value_or(0); });
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Copied to a local so that the closure holds the pointer itself, not the page; without a
    // navigator, closing does nothing.
    Navigator* navigator = deps_.navigator;
    screen_ =
        new DetailScreen({.notFoundText = l10n().twin(u"Article introuvable", u"Article not found"),
                          .close = [navigator] {
                              if (navigator) {
                                  navigator->pop();
                              }
                          }});
    layout->addWidget(screen_);
    screen_->bind<StockArticle>(detail_, [this](const StockArticle& a) { return describe(a); });
    // A save of this article (the edit form) shows at once.
    deps_.articles->watch(this, [this](const ArticleState& s) {
        // The notifier's state is shared, so an article counts only when its id is this page's: on
        // the page of article 7, a selected article 9 is ignored, and so is one without an id.
        // Nothing is set before the controller has started.
        if (detail_->state().started && s.selectedArticle && s.selectedArticle->id == articleId_) {
            detail_->setItem(*s.selectedArticle);
        }
    });
}

DetailDescription ArticleDetailPage::describe(const StockArticle& a) {
    // The session is read each time the article is described; without a source or a session both
    // actions get false as their permission.
    const std::optional<UserSession> session =
        deps_.session ? deps_.session->currentSession() : std::nullopt;
    // One flag decides icon, tone and badge, so they always agree. With a minimum of 5, a quantity
    // of 5 is already in alert and 5.5 is not.
    const bool alert = a.isInAlert();
    DetailDescription d;
    d.blank = QStringLiteral("—");
    d.hero.title = a.libelle;
    d.hero.subtitle = l10n().twin(u"Détail article", u"Article details");
    d.hero.icon = alert ? AppIcons::icon(AppIcon::warning, Qt::black)
                        : ShellIcons::icon(ShellGlyph::inventory, Qt::black, 32);
    d.hero.tone = alert ? Tone::danger : Tone::success;
    if (alert) {
        d.hero.badges = {{l10n().twin(u"Stock en alerte", u"Low stock"),
                          ToneColours::of(Tone::danger), QIcon()}};
    }
    d.hero.code = a.reference.value_or(QString()).trimmed();
    Navigator* navigator = deps_.navigator;
    // The names given here are the keys by which editButton() and mouvementButton() find their
    // buttons. The edit closure takes its own copy of the article and hands it on with the path,
    // while a movement needs only the id; neither goes anywhere for an article without an id.
    d.hero.actions = {
        {QStringLiteral("editArticle"), l10n().twin(u"Modifier", u"Edit"),
         AppIcons::icon(AppIcon::edit, &ColorScheme::primary), DetailAction::Look::outlined,
         session && session->may(StockAbility::edit),
         [navigator, a] {
             if (navigator && a.id) {
                 navigator->push(StockPaths::editArticle(*a.id), a);
             }
         }},
        {QStringLiteral("newMouvement"), l10n().twin(u"Mouvement", u"Movement"),
         StockGlyphs::icon(StockGlyphs::Glyph::swap, Qt::white, 20), DetailAction::Look::filled,
         session && session->may(StockAbility::create), [navigator, a] {
             if (navigator && a.id) {
                 navigator->push(StockPaths::newMouvement(*a.id));
             }
         }}};

    DetailSection stock{.title = l10n().twin(u"Stock", u"Stock"), .accent = true};
    stock.rows = {{l10n().twin(u"Quantité actuelle", u"Current quantity"),
                   StockFormat::number(a.quantiteActuelle),
                   {}},
                  {l10n().twin(u"Quantité minimale", u"Minimum quantity"),
                   StockFormat::number(a.quantiteMinimale.value_or(0)),
                   {}}};
    // The value is quantity times unit price, so 12 at 2.5 gives 30. The row is left out when
    // there is no price, but a price of 0 still shows it.
    if (a.prixUnitaire) {
        stock.rows.append({l10n().twin(u"Valeur stockée", u"Stock value"),
                           StockFormat::money(a.quantiteActuelle * *a.prixUnitaire),
                           {}});
    }
    DetailSection place{.title = l10n().twin(u"Informations", u"Information")};
    place.rows = {{l10n().twin(u"Magasin", u"Store"), a.magasin, {}},
                  {l10n().twin(u"Catégorie", u"Category"), a.categorie, {}},
                  {l10n().twin(u"Emplacement", u"Location"), a.emplacement, {}}};
    place.text = a.description.value_or(QString()).trimmed();
    DetailSection history{.title = l10n().twin(u"Historique des mouvements", u"Movement history")};
    // The history factory captures the notifier and the id rather than the page, and makes a new
    // widget each time it is called.
    const std::shared_ptr<MouvementNotifier> mouvements = deps_.mouvements;
    const int id = articleId_;
    history.widget = [mouvements, id] {
        return new ArticleHistory(mouvements, id);
    };
    d.sections = {stock, place, history};
    return d;
}

DetailSheet* ArticleDetailPage::sheet() const {
    return screen_->sheet();
}

QPushButton* ArticleDetailPage::editButton() const {
    return sheet() ? sheet()->button(QStringLiteral("editArticle")) : nullptr;
}

QPushButton* ArticleDetailPage::mouvementButton() const {
    return sheet() ? sheet()->button(QStringLiteral("newMouvement")) : nullptr;
}

// Searches the sheet's whole widget tree by type, since the widget is made by the factory and the
// page keeps no pointer to it.
ArticleHistory* ArticleDetailPage::history() const {
    return sheet() ? sheet()->findChild<ArticleHistory*>() : nullptr;
}
