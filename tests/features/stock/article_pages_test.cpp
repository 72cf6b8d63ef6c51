/*
 * Checks the stock pages for articles and movements as real widgets: the list, the detail with its
 * history, and the two forms, along with number formatting and the movement row. The fixture's
 * notifiers talk to a fake server and are shared by the pages of a test, so a save made in a form
 * shows on a detail already open. Each test scripts its replies, opens a page through a builder
 * that signs in and, for the list and the forms, waits for the first data, then reads widgets,
 * requests, state and recorders. French is set for the length of each fixture test, as most
 * expected texts depend on it.
 */
#include "core/theme/app_fonts.h"
#include "core/theme/tone_colours.h"
#include "core/time/fixed_clock.h"
#include "features/auth/recording_navigator.h"
#include "features/stock/presentation/article_detail_page.h"
#include "features/stock/presentation/article_form_page.h"
#include "features/stock/presentation/article_history.h"
#include "features/stock/presentation/article_list_page.h"
#include "features/stock/presentation/article_notifier.h"
#include "features/stock/presentation/magasin_notifier.h"
#include "features/stock/presentation/mouvement_form_page.h"
#include "features/stock/presentation/mouvement_notifier.h"
#include "features/stock/presentation/mouvement_tile.h"
#include "features/stock/presentation/stock_filter_notifier.h"
#include "features/stock/presentation/stock_format.h"
#include "l10n/app_localizations_en.h"
#include "shared/components/clamped_text.h"
#include "shared/components/debounced_search_bar.h"
#include "shared/components/detail_screen.h"
#include "shared/components/detail_sheet.h"
#include "shared/components/export_menu_button.h"
#include "shared/components/filter_bar.h"
#include "shared/components/filter_choice.h"
#include "shared/components/form_field.h"
#include "shared/components/hero_action_button.h"
#include "shared/components/list_card_view.h"
#include "shared/components/list_content.h"
#include "shared/components/list_page_scaffold.h"
#include "shared/components/theme_colors.h"
#include "stock_fixture.h"
#include "stock_page_support.h"
#include "support/coro.h"
#include "support/painted_texts.h"
#include "support/queued_file_picker.h"
#include "support/save_dialog_ending.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <chrono>
#include <functional>

namespace {

using namespace std::chrono_literals;

const QString kCreate = QStringLiteral("mouvements.creer");
const QString kEdit = QStringLiteral("mouvements.modifier");
const QString kDelete = QStringLiteral("mouvements.supprimer");
const QString kRead = QStringLiteral("mouvements.lire");
const QString kRequired = QStringLiteral("Champ obligatoire");

// "3 750" with the French grouping mark this Qt uses.
QString grouped(const char* digits) {
    // Replaces each space by the current locale's grouping mark, so it must be called while French
    // is in force and be given digits alone. Units such as " FCFA" are added afterwards with their
    // ordinary space.
    return QString::fromLatin1(digits).replace(u' ', QLocale().groupSeparator());
}

// Makes French the default locale for its own lifetime and then puts the former one back. Objects
// that format numbers have to be read while it lives, so it is declared first in a test or a
// fixture.
class FrenchLocale {
  public:
    FrenchLocale() : previous_(QLocale()) {
        QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    }
    ~FrenchLocale() { QLocale::setDefault(previous_); }

  private:
    QLocale previous_;
};

TEST(StockFormatTest, FrenchNumbersAndAFieldThatReadsOnlyAPoint) {
    FrenchLocale french;
    struct Shown {
        double value;
        const char* number;
        const char* amount;
    };
    // A number shows at most two decimals and drops trailing zeros, so 2.456 gives 2,46 and 2.999
    // gives 3. An amount is rounded to a whole: 7.5 gives 8 and 2.456 gives 2.
    for (const Shown& c :
         {Shown{3750, "3 750", "3 750"}, Shown{7.5, "7,5", "8"}, Shown{2.456, "2,46", "2"},
          Shown{0, "0", "0"}, Shown{1250000.25, "1 250 000,25", "1 250 000"},
          Shown{2.999, "3", "3"}}) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(StockFormat::number(c.value), grouped(c.number));
        EXPECT_EQ(StockFormat::amount(c.value), grouped(c.amount) + QStringLiteral(" FCFA"));
    }
    EXPECT_EQ(StockFormat::amount(500 * 7.5), grouped("3 750") + QStringLiteral(" FCFA"));
    // The text put in an input has two fixed decimals and a point, whatever the locale, so that
    // parse() can read it back.
    EXPECT_EQ(StockFormat::fieldText(12), QStringLiteral("12.00"));
    EXPECT_EQ(StockFormat::fieldText(3.5), QStringLiteral("3.50"));

    struct Read {
        const char* text;
        std::optional<double> value;
    };
    // Spaces around the number are accepted, but the comma is refused in both roles: "12,5" is not
    // read as 12.5, nor "1,000" as 1 or 1000. Infinity and a trailing unit are refused as well,
    // rather than read in part.
    for (const Read& c :
         {Read{"12.5", 12.5}, Read{" 7 ", 7.0}, Read{"-3", -3.0}, Read{"12,5", std::nullopt},
          Read{"1,000", std::nullopt}, Read{"abc", std::nullopt}, Read{"", std::nullopt},
          Read{"   ", std::nullopt}, Read{"inf", std::nullopt}, Read{"12.5kg", std::nullopt}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(StockFormat::parse(QString::fromLatin1(c.text)), c.value);
    }
}

// A movement with its required values alone. The article's name, the reference, the date and the
// author stay unset, which the first row below uses to check that missing details give empty
// texts.
StockMouvement mouvement(const QString& type, double quantite, double avant, double apres) {
    StockMouvement m;
    m.id = 1;
    m.articleId = 1;
    m.type = type;
    m.quantite = quantite;
    m.stockAvant = avant;
    m.stockApres = apres;
    return m;
}

TEST(MouvementTileTest, TheRowReadsTheMovementInTheUsersLanguage) {
    FrenchLocale french;
    StockMouvement transfer = mouvement(QStringLiteral("transfert"), 3, 10, 7);
    MouvementTile tile(transfer);
    EXPECT_EQ(tile.title(), QStringLiteral("Transfert"));
    EXPECT_EQ(tile.quantityLine(), QStringLiteral("Qté : 3 | Stock : 10 → 7"));
    EXPECT_EQ(tile.articleLine(), QString());
    EXPECT_EQ(tile.dateText(), QString());
    EXPECT_EQ(tile.authorText(), QString());
    EXPECT_EQ(MouvementTile::colourOf(QStringLiteral("transfert")), ToneColours::of(Tone::caution));

    struct Case {
        const char* type;
        std::optional<QString> article, reference;
        const char* title;
        const char* articleLine;
        QColor colour;
    };
    // The article line joins name and reference with a dash when both are known and otherwise
    // shows the one there is. An unknown type such as "perte" keeps its raw name as title and gets
    // the neutral colour.
    const Case cases[] = {
        {"entree", QStringLiteral("Souris USB"), QStringLiteral("SOU-USB"), "Entrée",
         "Souris USB — SOU-USB", ToneColours::of(Tone::success)},
        {"sortie", std::nullopt, QStringLiteral("SOU-USB"), "Sortie", "SOU-USB",
         ToneColours::of(Tone::danger)},
        {"ajustement", QStringLiteral("Souris USB"), std::nullopt, "Ajustement", "Souris USB",
         ToneColours::of(Tone::info)},
        {"perte", std::nullopt, std::nullopt, "perte", "", ToneColours::of(Tone::neutral)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        StockMouvement m = mouvement(QString::fromLatin1(c.type), 1250.5, 0, 1250.5);
        m.article = c.article;
        m.articleReference = c.reference;
        m.createdAt = QDateTime(QDate(2026, 3, 7), QTime(14, 5));
        m.realiseParNom = QStringLiteral("Awa Kouassi");
        MouvementTile row(m);
        EXPECT_EQ(row.title(), QString::fromUtf8(c.title));
        EXPECT_EQ(row.articleLine(), QString::fromUtf8(c.articleLine));
        // arg() fills both %1 marks with the same text, which fits because the movement goes from
        // 0 to 1250.5 by 1250.5.
        EXPECT_EQ(row.quantityLine(),
                  QStringLiteral("Qté : %1 | Stock : 0 → %1").arg(grouped("1 250,5")));
        EXPECT_EQ(row.dateText(), QStringLiteral("07/03/2026 14:05"));
        EXPECT_EQ(row.authorText(), QStringLiteral("Awa Kouassi"));
        EXPECT_EQ(MouvementTile::colourOf(m.type), c.colour);
    }

    // The row built in French above is read again in English without being rebuilt, so its texts
    // must be made when they are asked for, not stored at construction.
    ScopedLocalizations english(AppLocalizationsEn::instance());
    EXPECT_EQ(tile.title(), QStringLiteral("Transfer"));
    EXPECT_EQ(tile.quantityLine(), QStringLiteral("Qty: 3 | Stock: 10 → 7"));
}

// The date and the author are read whole on a wide row, whatever the digits' widths (the
// application's font, whose digits are not all as wide).
TEST(MouvementTileTest, AWideRowDrawsTheWholeDateAndAuthor) {
    FrenchLocale french;
    // The font must be loaded before a row is given its family; otherwise Qt would measure the
    // digits of a substitute.
    AppFonts::load();
    // The dates mix different digits on purpose, as a width measured on one date may be too small
    // for another.
    const QDateTime dates[] = {
        QDateTime(QDate(2026, 2, 9), QTime(10, 0)), QDateTime(QDate(2026, 2, 4), QTime(10, 0)),
        QDateTime(QDate(2026, 11, 8), QTime(8, 1)), QDateTime(QDate(2026, 12, 31), QTime(23, 59)),
        QDateTime(QDate(2026, 1, 1), QTime(0, 0)),  QDateTime(QDate(2026, 8, 28), QTime(18, 48)),
    };
    for (const QDateTime& at : dates) {
        StockMouvement m = mouvement(QStringLiteral("sortie"), 4, 10, 6);
        m.createdAt = at;
        m.realiseParNom = QStringLiteral("Aé");
        MouvementTile row(m);
        row.setFont(QFont(QString::fromLatin1(AppFonts::kFamily), 10));
        // The height is asked for after the font is set, since the size hint may depend on it.
        row.resize(940, row.sizeHint().height());
        SCOPED_TRACE(row.dateText().toStdString());
        // The list must hold the date as a complete item: a date cut short with an ellipsis would
        // be a different text. On failure, the texts that were painted are printed.
        EXPECT_TRUE(PaintedTexts::textsOf(&row).contains(row.dateText()))
            << PaintedTexts::textsOf(&row).join(u'|').toStdString();
    }
}

// An article as the server sends it, with what a case names.
QJsonObject articleJson(int id, double quantite, const QJsonValue& minimum, const QJsonValue& prix,
                        int magasinId = 1) {
    // The minimum and the price are JSON values so that a case can pass QJsonValue(), which sends
    // the key with null instead of a number. Label and reference follow from the id: 3 gives
    // "Article 3" and "REF-3".
    return QJsonObject{{"id", id},
                       {"magasin_id", magasinId},
                       {"libelle", QStringLiteral("Article %1").arg(id)},
                       {"reference", QStringLiteral("REF-%1").arg(id)},
                       {"categorie", "Réseau"},
                       {"emplacement", "Rayon A1"},
                       {"magasin", "Magasin central"},
                       {"quantite_actuelle", quantite},
                       {"quantite_minimale", minimum},
                       {"prix_unitaire", prix},
                       {"est_actif", true}};
}

// The quantity is derived from the two stocks and is never negative: from 10 to 6 it is 4, for an
// exit as for an entry.
QJsonObject mouvementJson(int id, int articleId, const QString& type, double avant, double apres) {
    return QJsonObject{{"id", id},
                       {"article_id", articleId},
                       {"type", type},
                       {"quantite", std::abs(apres - avant)},
                       {"stock_avant", avant},
                       {"stock_apres", apres}};
}

// Wires the article, store and movement notifiers to one repository over the fake server, and
// offers a builder for each page. Pages built in the same test share the notifiers, the session
// and the recorders, so signing in for one page changes the rights of the session the others hold.
class ArticlePagesTest : public StockFixture {
  protected:
    void SetUp() override {
        // The fixture's own setup comes first, as the repository and the server used below belong
        // to it.
        StockFixture::SetUp();
        auto repo = repository();
        // Articles and stores are given the same filter object, which a test can read to see what
        // the page has set.
        articles_ = std::make_shared<ArticleNotifier>(repo, filter_);
        magasins_ = std::make_shared<MagasinNotifier>(repo, filter_);
        mouvements_ = std::make_shared<MouvementNotifier>(repo);
        server_.on("GET", "/stock/articles/stats",
                   FakeReply::envelope(QJsonObject{{"total_magasins", 3},
                                                   {"total_articles", 42},
                                                   {"valeur_totale_stock", 1234567.5},
                                                   {"articles_en_alerte", 4}}));
        server_.on("GET", "/stock/articles/alerte", FakeReply::envelope(QJsonArray()));
        QJsonArray stores;
        // Three stores, the number that both form builders wait for before handing a form over. A
        // test that serves another count has to change those waits.
        for (int id = 1; id <= 3; ++id) {
            stores.append(
                QJsonObject{{"id", id}, {"libelle", QStringLiteral("Magasin %1").arg(id)}});
        }
        server_.on("GET", "/stock/magasins", FakeReply::page(stores, 3, 1, 15));
    }

    // Serves a catalogue of the given size in pages of 15, with ids starting at 1. With a total of
    // 3, page 1 gives ids 1 to 3, and page 2 would start at 16 and give none, the count being held
    // at 0. The request must carry a page number.
    void serveArticles(int total) {
        // The total is captured by value because the reply is made long after this method has
        // returned.
        server_.on("GET", "/stock/articles", [total](const RecordedRequest& r) {
            const int page = r.queryValue("page")->toInt();
            const int from = (page - 1) * 15 + 1;
            const int count = std::max(0, std::min(15, total - from + 1));
            QJsonArray rows;
            for (int id = from; id < from + count; ++id) {
                rows.append(articleJson(id, 10, 5, 2500));
            }
            return FakeReply::page(rows, total, page, 15);
        });
    }

    // Tests take this number after opening the page and compare later loads with it, so the loads
    // of the opening itself do not matter.
    int articleLoads() const {
        return static_cast<int>(server_.requestsTo("GET", "/stock/articles").size());
    }

    // Signs in before building the page, so that its rights are known from the start. It returns
    // once the articles and the statistics have both arrived; a test must have scripted the
    // article list beforehand.
    std::unique_ptr<ArticleListPage> listPage(QStringList rights, int width = 1280) {
        session_->signIn(std::move(rights));
        ArticleListPage::Dependencies deps{articles_, filter_,    session_,    clock_,
                                           picker_,   snackBars_, &navigator_, {}};
        // Stands in for the save dialog: the file is kept in saved_ and its name is given back as
        // the chosen path.
        deps.seams.save = [this](QByteArray bytes, QString name) -> QCoro::Task<Result<QString>> {
            saved_.append({name, bytes});
            // The name goes in as a parameter and not as a capture, because a coroutine keeps its
            // parameters in its own frame, while the captures of a temporary lambda would be gone
            // once it resumed.
            return [](QString n) -> QCoro::Task<Result<QString>> {
                co_return n;
            }(name);
        };
        auto p = std::make_unique<ArticleListPage>(std::move(deps));
        p->resize(width, 800);
        p->show();
        EXPECT_TRUE(QTest::qWaitFor([&] {
            return articleLoads() > 0 && !articles_->state().isLoading && articles_->state().stats;
        }));
        return p;
    }

    // Returns without waiting, unlike the other builders, because several tests look at the page
    // while it is still loading. Callers wait for the sheet themselves.
    std::unique_ptr<ArticleDetailPage> detailPage(int id, QStringList rights = {}) {
        session_->signIn(std::move(rights));
        auto p = std::make_unique<ArticleDetailPage>(
            ArticleDetailPage::Dependencies{articles_, mouvements_, session_, &navigator_}, id);
        p->resize(1280, 800);
        p->show();
        return p;
    }

    // No article means a creation. The default rights cover both modes, so a test about something
    // else need not name them.
    std::unique_ptr<ArticleFormPage> articleForm(std::optional<StockArticle> article,
                                                 QStringList rights = {kCreate, kEdit}) {
        session_->signIn(std::move(rights));
        auto p = std::make_unique<ArticleFormPage>(
            ArticleFormPage::Dependencies{articles_, magasins_, session_, snackBars_, &navigator_},
            std::move(article));
        p->resize(900, 900);
        p->show();
        // The stores are loaded after the form is shown, and a test that picks one by index needs
        // them all to be there.
        EXPECT_TRUE(QTest::qWaitFor([&] { return p->magasinChoice()->count() == 3; }));
        return p;
    }

    // With an article id the form is bound to that article; without one it has to ask for it.
    std::unique_ptr<MouvementFormPage> mouvementForm(std::optional<int> articleId,
                                                     QStringList rights = {kCreate}) {
        session_->signIn(std::move(rights));
        auto p = std::make_unique<MouvementFormPage>(
            MouvementFormPage::Dependencies{mouvements_, magasins_, articles_, session_, snackBars_,
                                            &navigator_},
            articleId);
        p->resize(900, 900);
        p->show();
        EXPECT_TRUE(QTest::qWaitFor([&] { return p->sourceChoice()->count() == 3; }));
        return p;
    }

    QList<QJsonObject> posted(const char* path) const {
        QList<QJsonObject> bodies;
        for (const RecordedRequest& r : server_.requestsTo("POST", QString::fromLatin1(path))) {
            bodies.append(r.json.toObject());
        }
        return bodies;
    }

    // Members are built in the order declared and destroyed in reverse, so French is set before
    // the others exist and lasts until they are gone.
    FrenchLocale french_;
    std::shared_ptr<StockFilterNotifier> filter_ = std::make_shared<StockFilterNotifier>();
    std::shared_ptr<ArticleNotifier> articles_;
    std::shared_ptr<MagasinNotifier> magasins_;
    std::shared_ptr<MouvementNotifier> mouvements_;
    std::shared_ptr<PageSession> session_ = std::make_shared<PageSession>();
    // The day held still here is the one that appears in the exported file's name.
    std::shared_ptr<FixedClock> clock_ =
        std::make_shared<FixedClock>(QDateTime(QDate(2026, 3, 7), QTime(10, 0)));
    // The page picks its imports through it; these tests import nothing.
    std::shared_ptr<FilePicker> picker_ = std::make_shared<QueuedFilePicker>();
    std::shared_ptr<RecordingSnackBars> snackBars_ = std::make_shared<RecordingSnackBars>();
    RecordingNavigator navigator_;
    QList<std::pair<QString, QByteArray>> saved_;
};

// ---- the list

TEST_F(ArticlePagesTest, TheActionRowFollowsTheWindowsWidthAndTheRights) {
    serveArticles(3);
    struct Case {
        const char* name;
        QStringList rights;
        int width;
        bool row, create, floating, transfer, exports, compact;
        QStringList cardActions;
    };
    // Rights choose what is there and width chooses its form. A creator gets the floating button
    // at 800 and the one in the row at 1000, never both. Labels shrink to icons at 800 and 1000
    // but not at 1300. Export follows the reading right, template and import the creating one, and
    // the row disappears when it would be empty.
    const Case cases[] = {
        {"creator at 800", {kCreate, kRead}, 800, true, false, true, true, true, true, {}},
        {"creator at 1000", {kCreate, kRead}, 1000, true, true, false, true, true, true, {}},
        {"creator at 1300", {kCreate, kRead}, 1300, true, true, false, true, true, false, {}},
        {"reader only", {kRead}, 1300, true, false, false, false, true, false, {}},
        {"editor and deleter",
         {kEdit, kDelete},
         1300,
         false,
         false,
         false,
         false,
         false,
         false,
         {"Modifier", "Supprimer"}},
        {"nothing", {}, 800, false, false, false, false, false, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto list = listPage(c.rights, c.width);
        EXPECT_EQ(list->actionsRow()->isVisible(), c.row);
        EXPECT_EQ(list->createButton()->isVisible(), c.create);
        EXPECT_EQ(list->floatingCreateButton()->isVisible(), c.floating);
        EXPECT_EQ(list->templateButton()->isVisible(), c.transfer);
        EXPECT_EQ(list->importButton()->isVisible(), c.transfer);
        EXPECT_EQ(list->exportButton()->isVisibleTo(list.get()), c.exports);
        EXPECT_EQ(list->templateButton()->isCompact(), c.compact);
        // The compact flag is compared with the style really applied to the button, and the
        // tooltip below must stay, since an icon alone no longer names the action.
        EXPECT_EQ(list->templateButton()->toolButtonStyle() == Qt::ToolButtonIconOnly, c.compact);
        EXPECT_EQ(list->importButton()->toolTip(), QStringLiteral("Importer les articles"));
        EXPECT_EQ(cardActionTexts(list->model(), 0), c.cardActions);
    }
}

TEST_F(ArticlePagesTest, ACardShowsTheAlertTheQuantitiesAndThePrice) {
    // The three articles sit around the alert's limit: 5 in stock for a minimum of 5, 5.5 for 5,
    // and 1250 with no minimum. The second has no price.
    server_.on(
        "GET", "/stock/articles",
        FakeReply::page(QJsonArray{articleJson(1, 5, 5, 7.5), articleJson(2, 5.5, 5, QJsonValue()),
                                   articleJson(3, 1250, QJsonValue(), 9500)},
                        3, 1, 15));
    auto list = listPage({kRead}, 800);
    ASSERT_EQ(list->model()->size(), 3);
    const ListCard inAlert = list->model()->card(0);
    EXPECT_EQ(inAlert.title, QStringLiteral("Article 1  #REF-1"));
    EXPECT_EQ(inAlert.subtitle, QStringLiteral("Réseau • Magasin central"));
    ASSERT_EQ(inAlert.chips.size(), 2);
    EXPECT_EQ(inAlert.chips[0].text, QStringLiteral("Qté : 5"));
    // A quantity equal to the minimum is already in alert.
    EXPECT_EQ(inAlert.chips[0].colour, QColor(0xC62828));
    EXPECT_EQ(inAlert.chips[1].text, QStringLiteral("Min : 5"));
    EXPECT_EQ(inAlert.lines, QStringList{QStringLiteral("7,5 FCFA")});
    ASSERT_TRUE(inAlert.avatar);
    EXPECT_EQ(inAlert.avatar->initials, QStringLiteral("!"));

    const ListCard justAbove = list->model()->card(1);
    EXPECT_EQ(justAbove.chips[0].text, QStringLiteral("Qté : 5,5"));
    // Half a unit above the minimum is enough to leave the alert, so quantities are not rounded
    // before they are compared.
    EXPECT_NE(justAbove.chips[0].colour, QColor(0xC62828));
    // An unknown price gives no line at all, rather than a price of 0.
    EXPECT_TRUE(justAbove.lines.isEmpty());

    const ListCard noThreshold = list->model()->card(2);
    EXPECT_EQ(noThreshold.chips.size(), 1);  // no "Min" without a threshold, never in alert
    EXPECT_EQ(noThreshold.chips[0].text, QStringLiteral("Qté : ") + grouped("1 250"));
    EXPECT_NE(noThreshold.avatar->initials, QStringLiteral("!"));
    EXPECT_EQ(noThreshold.lines, QStringList{grouped("9 500") + QStringLiteral(" FCFA")});

    // What is drawn: each price inside its own card, under the chips.
    ASSERT_FALSE(list->content()->isDesktop());
    ListCardView* cards = list->content()->cards();
    const QList<PaintedTexts::Item> drawn = PaintedTexts::of(cards->viewport());
    const std::pair<int, QString> prices[] = {{0, QStringLiteral("7,5 FCFA")},
                                              {2, grouped("9 500") + QStringLiteral(" FCFA")}};
    for (const auto& [row, price] : prices) {
        SCOPED_TRACE(price.toStdString());
        const QRect card = cards->visualRect(cards->model()->index(row, 0));
        bool inside = false;
        for (const PaintedTexts::Item& item : drawn) {
            // A price counts when its text was painted at a point inside the rectangle of its own
            // row. Both come from the same viewport, so they can be compared directly.
            inside = inside || (item.text == price && card.contains(item.at.toPoint()));
        }
        EXPECT_TRUE(inside);
    }

    // The argument is a row, not an id: row 2 holds article 3.
    list->model()->open(2);
    EXPECT_EQ(navigator_.pushed, QStringList{QStringLiteral("/stock/articles/3")});
}

TEST_F(ArticlePagesTest, SearchAndAlertFilterLoadThePageAgain) {
    serveArticles(3);
    auto list = listPage({kRead});
    const int first = articleLoads();
    auto* field = list->filterBar()->searchBar()->findChild<QLineEdit*>();
    ASSERT_NE(field, nullptr);
    // Typed and erased within the pause: one load, without a search.
    QTest::keyClicks(field, QStringLiteral("to"));
    field->clear();
    ASSERT_TRUE(QTest::qWaitFor([&] { return articleLoads() == first + 1; }));
    // The wait outlasts the first load on purpose, to show that no second one follows for the
    // letters that were erased.
    QTest::qWait(500);
    EXPECT_EQ(articleLoads(), first + 1);
    // A missing search parameter and an empty one are both accepted as no search.
    EXPECT_TRUE(server_.requestsTo("GET", "/stock/articles")
                    .last()
                    .queryValue("search")
                    .value_or(QString())
                    .isEmpty());
    EXPECT_FALSE(filter_->state().search);

    QTest::keyClicks(field, QStringLiteral("toner "));
    ASSERT_TRUE(QTest::qWaitFor([&] { return articleLoads() == first + 2; }));
    // The trailing space is sent as typed; the search text is not trimmed on the way.
    EXPECT_EQ(server_.requestsTo("GET", "/stock/articles").last().queryValue("search"),
              QStringLiteral("toner "));

    QComboBox* alert = list->alerteChoice()->box();
    alert->setCurrentIndex(alert->findText(QStringLiteral("En alerte")));
    // setCurrentIndex() does not emit activated, so the user's choice is completed by hand.
    Q_EMIT alert->activated(alert->currentIndex());
    ASSERT_TRUE(QTest::qWaitFor([&] { return articleLoads() == first + 3; }));
    EXPECT_EQ(server_.requestsTo("GET", "/stock/articles").last().queryValue("alerte"),
              QStringLiteral("true"));
    EXPECT_EQ(filter_->state().alerte, true);
    EXPECT_TRUE(list->filterBar()->resetButton()->isVisibleTo(list.get()));

    list->filterBar()->resetButton()->click();
    // Search and alert are cleared together and cost one load, not one each.
    ASSERT_TRUE(QTest::qWaitFor([&] { return articleLoads() == first + 4; }));
    EXPECT_EQ(filter_->state(), StockFilterState{});
    EXPECT_FALSE(server_.requestsTo("GET", "/stock/articles").last().queryValue("alerte"));
}

TEST_F(ArticlePagesTest, AFailedDownloadSaysItsOwnFailureNotAnOlderOne) {
    serveArticles(3);
    // The refused deletion leaves its message in the articles' state, where a careless download
    // failure would find it and show it.
    server_.on("DELETE", "/stock/articles/2",
               FakeReply::failure(409, QStringLiteral("Article lié à des mouvements")));
    server_.on("GET", "/stock/articles/template",
               FakeReply::raw(200, {}, "application/octet-stream"));
    server_.on("GET", "/stock/articles/export",
               FakeReply::raw(200, "libelle;quantite\n", "text/csv"));
    auto list = listPage({kCreate, kRead, kDelete, kEdit});
    // The question is checked inside the answer, so the wording is tested at the moment it would
    // appear.
    list->setConfirm([](QWidget*, ConfirmQuestion q) -> QCoro::Task<bool> {
        EXPECT_EQ(q.title, QStringLiteral("Supprimer cet article ?"));
        EXPECT_EQ(q.text, QStringLiteral("L'article \"Article 2\" sera supprimé."));
        co_return true;
    });
    // Shortens the steps of the progress dialog, which the end of the deletion is tied to, so that
    // the wait on busyKey() is brief.
    SaveProgressTimings quick;
    quick.gauge = 10ms;
    quick.successHold = 10ms;
    quick.failureHold = 10ms;
    quick.ring = 5ms;
    quick.fade = 5ms;
    list->confirmed().setTimings(quick);
    list->removeItem(list->model()->item(1));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !list->busyKey(); }));
    // Copied now, because the steps below go through the same notifier and may change its state.
    const std::optional<QString> deletionError = articles_->state().errorMessage;
    ASSERT_TRUE(deletionError);
    EXPECT_EQ(list->model()->size(), 3);

    // The template answered empty: its own text, not the deletion's left in the state.
    snackBars_->shown.clear();
    await(list->importer()->runTemplate());
    ASSERT_EQ(snackBars_->shown.size(), 1);
    EXPECT_NE(snackBars_->shown[0].first, *deletionError);
    EXPECT_TRUE(snackBars_->shown[0].first.contains(QStringLiteral("modèle")));
    EXPECT_EQ(snackBars_->shown[0].second, SnackBarKind::error);
    // An empty template is a failure, so no file must have been offered for saving.
    EXPECT_TRUE(saved_.isEmpty());

    snackBars_->shown.clear();
    // The second choice is the spreadsheet one, as the name below shows. The date in that name
    // comes from the fixed clock, 7 March 2026.
    list->exportButton()->choiceActions()[1]->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !saved_.isEmpty(); }));
    EXPECT_EQ(saved_.first().first, QStringLiteral("articles_2026-03-07.xlsx"));
}

// Offline, a deletion is kept in the offline queue: the dialog says so in the stock's words, as
// queued and not as a failure, and the article stays listed until the queue is sent.
TEST_F(ArticlePagesTest, AQueuedDeletionIsSaidAsQueued) {
    serveArticles(3);
    std::shared_ptr<UnreachableWritesClient> writes;
    // Replaced before the page is built, because the page takes its notifier when it is
    // constructed. The call also fills writes, through which the test later cuts the connection.
    articles_ = std::make_shared<ArticleNotifier>(repositoryWithCuttableWrites(&writes), filter_);
    auto list = listPage({kCreate, kRead, kDelete, kEdit});
    list->setConfirm([](QWidget*, ConfirmQuestion) -> QCoro::Task<bool> { co_return true; });
    SaveProgressTimings quick;
    quick.gauge = 10ms;
    quick.successHold = 10ms;
    quick.failureHold = 10ms;
    list->confirmed().setTimings(quick);
    // The list was loaded while the server still answered; from here on the device is offline and
    // writes no longer get through, so the deletion alone is affected.
    connectivity_->setOnline(false);
    writes->cut();
    list->removeItem(list->model()->item(1));
    // The dialog closes by itself after its hold time, so the helper watches for the queued phase
    // and returns how it ended instead of leaving the test to read the dialog later.
    const std::optional<SaveDialogEnding> queued =
        waitForSaveDialogEnding(list.get(), SaveProgressDialog::Phase::queued);
    ASSERT_TRUE(queued);
    EXPECT_EQ(queued->message,
              QStringLiteral("Suppression mise en file d'attente pour synchronisation"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !list->busyKey(); }));
    EXPECT_EQ(list->model()->size(), 3);
    // One write waits in the queue, so the deletion was kept and not merely reported.
    EXPECT_EQ(await(sync_->getPendingCount()), 1);
}

// ---- the detail

DetailFrame::Body bodyOf(const ArticleDetailPage& page) {
    return page.screen()->frame()->body();
}

// The frame and the sheet are both tested, so that a true result lets the caller use sheet()
// without a null check.
bool showsArticle(const ArticleDetailPage& page) {
    return bodyOf(page) == DetailFrame::Body::content && page.sheet() != nullptr;
}

TEST_F(ArticlePagesTest, TheDetailShowsTheAlertTheQuantitiesAndTheStockValue) {
    struct Case {
        const char* name;
        double quantite;
        QJsonValue minimum, prix;
        bool alert;
        QString current, minimumText, value;
    };
    // The value is quantity times price, rounded to two decimals: 500 × 7.5 gives 3 750, 3 × 2.75
    // gives 8,25 and 1 × 2.456 gives 2,46. Without a price it stays empty, while a missing minimum
    // reads as 0 and raises no alert.
    const Case cases[] = {
        {"at the threshold", 5, 5, QJsonValue(), true, "5", "5", ""},
        {"just above", 5.5, 5, QJsonValue(), false, "5,5", "5", ""},
        {"no threshold", 5, QJsonValue(), QJsonValue(), false, "5", "0", ""},
        {"priced", 500, QJsonValue(), 7.5, false, "500", "0", grouped("3 750") + " FCFA"},
        {"worth a fraction", 3, QJsonValue(), 2.75, false, "3", "0", "8,25 FCFA"},
        {"grouped with a decimal", 1250.5, QJsonValue(), 1, false, grouped("1 250,5"), "0",
         grouped("1 250,5") + " FCFA"},
        {"rounded to two decimals", 1, QJsonValue(), 2.456, false, "1", "0", "2,46 FCFA"},
    };
    int id = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own id, from 11 to 17. The notifier is shared by all the cases, so a
        // page still showing the previous article would fail on the reference checked below.
        ++id;
        server_.on("GET", QStringLiteral("/stock/articles/%1").arg(id),
                   FakeReply::envelope(articleJson(id, c.quantite, c.minimum, c.prix)));
        server_.on("GET", "/stock/mouvements", FakeReply::page(QJsonArray(), 0, 1, 15));
        auto page = detailPage(id);
        ASSERT_TRUE(QTest::qWaitFor([&] { return showsArticle(*page); }));
        DetailSheet* sheet = page->sheet();
        EXPECT_EQ(sheet->badgeTexts().contains(QStringLiteral("Stock en alerte")), c.alert);
        // The tone at the top must agree with the badge: both say whether the article is in alert.
        EXPECT_EQ(sheet->description().hero.tone, c.alert ? Tone::danger : Tone::success);
        EXPECT_EQ(sheet->rowValue(QStringLiteral("Quantité actuelle")), c.current);
        EXPECT_EQ(sheet->rowValue(QStringLiteral("Quantité minimale")), c.minimumText);
        EXPECT_EQ(sheet->rowValue(QStringLiteral("Valeur stockée")), c.value);
        EXPECT_TRUE(sheet->badgeTexts().contains(QStringLiteral("REF-%1").arg(id)));
        EXPECT_EQ(sheet->rowValue(QStringLiteral("Magasin")), QStringLiteral("Magasin central"));
    }
}

TEST_F(ArticlePagesTest, MissingFieldsShowADashAndTheRightsChooseTheActions) {
    // The store's name, category, location, reference and minimum are left out of the reply
    // altogether.
    server_.on(
        "GET", "/stock/articles/7",
        FakeReply::envelope(QJsonObject{
            {"id", 7}, {"magasin_id", 1}, {"libelle", "Clavier"}, {"quantite_actuelle", 2}}));
    server_.on("GET", "/stock/mouvements", FakeReply::page(QJsonArray(), 0, 1, 15));
    struct Case {
        const char* name;
        QStringList rights;
        bool edit, record;
    };
    for (const Case& c :
         {Case{"none", {kRead, kDelete}, false, false}, Case{"edit", {kEdit}, true, false},
          Case{"record", {kCreate}, false, true}, Case{"both", {kEdit, kCreate}, true, true}}) {
        SCOPED_TRACE(c.name);
        // The navigator outlives the page of each case, so what the case before pushed is cleared
        // first.
        navigator_.pushed.clear();
        auto page = detailPage(7, c.rights);
        ASSERT_TRUE(QTest::qWaitFor([&] { return showsArticle(*page); }));
        for (const char* label : {"Magasin", "Catégorie", "Emplacement"}) {
            EXPECT_EQ(page->sheet()->rowValue(QString::fromUtf8(label)), QStringLiteral("—"));
        }
        EXPECT_TRUE(page->sheet()->badgeTexts().isEmpty());  // no reference, no alert
        EXPECT_TRUE(QTest::qWaitFor([&] { return page->history()->isEmpty(); }));
        EXPECT_EQ(page->editButton() != nullptr, c.edit);
        EXPECT_EQ(page->mouvementButton() != nullptr, c.record);
        // A button that the rights do not allow is null and is skipped. The edit button is clicked
        // before the movement one, and the expected paths are built in that same order.
        for (QPushButton* button : {page->editButton(), page->mouvementButton()}) {
            if (button) {
                EXPECT_TRUE(button->isVisible());
                QTest::mouseClick(button, Qt::LeftButton);
            }
        }
        QStringList expected;
        if (c.edit) {
            expected.append(QStringLiteral("/stock/articles/7/modifier"));
        }
        if (c.record) {
            expected.append(QStringLiteral("/stock/articles/7/mouvement"));
        }
        EXPECT_EQ(navigator_.pushed, expected);
    }
}

TEST_F(ArticlePagesTest, AnotherArticleNeverShowsThePreviousArticlesMovements) {
    server_.on("GET", "/stock/articles/1", FakeReply::envelope(articleJson(1, 3, 5, 100)));
    // Article 2 answers after 100 ms and its movements after 600 ms, which leaves time to look at
    // the page in each of its two loading stages.
    server_.on("GET", "/stock/articles/2",
               FakeReply::envelope(articleJson(2, 7, 5, 100)).after(100ms));
    server_.on("GET", "/stock/articles/3", FakeReply::envelope(articleJson(3, 7, 5, 100)));
    server_.on("GET", "/stock/mouvements", [](const RecordedRequest& r) {
        const int article = r.queryValue("article_id")->toInt();
        // The history of article 3 fails, for the last part of the test.
        if (article == 3) {
            return FakeReply::failure(500, QStringLiteral("Erreur serveur"));
        }
        // The movement carries the id of the article asked for, which lets the test tell whose
        // history is shown.
        return FakeReply::page(QJsonArray{mouvementJson(article * 10, article, "entree", 0, 3)}, 1,
                               1, 15)
            .after(article == 2 ? 600ms : 0ms);
    });
    {
        // This page is closed at the end of the block, but the shared movement notifier still
        // holds article 1's movement when the next page opens.
        auto first = detailPage(1);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return first->history() && first->history()->tiles().size() == 1; }));
    }
    auto second = detailPage(2);
    // 50 ms falls before article 2's answer, so the page must still be loading and not show
    // article 1.
    QTest::qWait(50);
    EXPECT_EQ(bodyOf(*second), DetailFrame::Body::loading);
    ASSERT_TRUE(QTest::qWaitFor([&] { return showsArticle(*second); }));
    // The article came first: its history is still coming, the previous one is not shown.
    EXPECT_TRUE(second->history()->tiles().isEmpty());
    EXPECT_TRUE(second->history()->isLoading());
    ASSERT_TRUE(QTest::qWaitFor([&] { return second->history()->tiles().size() == 1; }));
    EXPECT_EQ(second->history()->tiles().first()->mouvement().articleId, 2);
    second.reset();

    // A history that cannot load shows none rather than the one before.
    auto third = detailPage(3);
    // The end of the failed load is waited for too; before that, an empty history would prove
    // nothing.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return showsArticle(*third) && !mouvements_->state().isLoading; }));
    EXPECT_TRUE(third->history()->tiles().isEmpty());
    EXPECT_TRUE(third->history()->isEmpty());
}

TEST_F(ArticlePagesTest, TheDetailKeepsLoadingWhileAListLoadEnds) {
    // The article is held back for 400 ms so that a list load started after it can end first.
    server_.on("GET", "/stock/articles/5",
               FakeReply::envelope(articleJson(5, 3, 5, 100)).after(400ms));
    server_.on("GET", "/stock/mouvements", FakeReply::page(QJsonArray(), 0, 1, 15));
    serveArticles(3);
    struct Case {
        const char* name;
        std::function<QCoro::Task<void>()> load;
    };
    const Case cases[] = {
        {"the article list",
         [this] {
             return articles_->loadArticles();
         }},
        {"the alert list",
         [this] {
             return articles_->loadArticlesEnAlerte();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto page = detailPage(5);
        // The article's request must be under way before the list load begins, or the two would
        // not overlap.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return !server_.requestsTo("GET", "/stock/articles/5").isEmpty(); }));
        // Cleared so that the next case waits for its own request and is not satisfied by this
        // one.
        server_.clearRequests();
        // Both loads go through the notifier that the page listens to, so their end must not be
        // taken for the end of the article's own load.
        await(c.load());  // answered long before the article
        EXPECT_EQ(bodyOf(*page), DetailFrame::Body::loading);
        ASSERT_TRUE(QTest::qWaitFor([&] { return showsArticle(*page); }));
        EXPECT_EQ(page->sheet()->description().hero.title, QStringLiteral("Article 5"));
    }
}

// An article that cannot load says why, in the stock's words, and offers to try again, which
// loads the article and its history once more.
TEST_F(ArticlePagesTest, AnArticleThatCannotLoadSaysWhy) {
    for (const int status : {404, 500}) {
        SCOPED_TRACE(status);
        const int id = status;  // one article per case
        // Captured by reference in the route below: turning it to true makes the same address
        // succeed for the retry.
        bool answers = false;
        server_.on("GET", QStringLiteral("/stock/articles/%1").arg(id),
                   [&answers, status, id](const RecordedRequest&) {
                       return answers ? FakeReply::envelope(articleJson(id, 3, 5, 100))
                                      : FakeReply::failure(status,
                                                           QStringLiteral("Article introuvable"));
                   });
        server_.on("GET", "/stock/mouvements", FakeReply::page(QJsonArray(), 0, 1, 15));
        auto page = detailPage(id, {kEdit, kCreate});
        ASSERT_TRUE(QTest::qWaitFor([&] { return bodyOf(*page) == DetailFrame::Body::error; }));
        EXPECT_FALSE(page->screen()->frame()->errorText()->text().isEmpty());
        // The page shows the notifier's own message; the line before makes sure that the two are
        // not equal just by being empty.
        EXPECT_EQ(page->screen()->frame()->errorText()->text(),
                  articles_->state().errorMessage.value_or(QString()));
        EXPECT_EQ(page->editButton(), nullptr);

        server_.clearRequests();
        answers = true;
        page->screen()->frame()->retryButton()->click();
        ASSERT_TRUE(QTest::qWaitFor([&] { return showsArticle(*page); }));
        // The requests were cleared before the retry, so this one is the retry's: it loads the
        // history again too, and once only.
        EXPECT_EQ(server_.requestsTo("GET", "/stock/mouvements").size(), 1);
    }
}

// An edit of the article shows on its detail at once, without loading it again.
TEST_F(ArticlePagesTest, ASavedEditShowsOnTheDetail) {
    server_.on("GET", "/stock/articles/7", FakeReply::envelope(articleJson(7, 12, 3, 100, 2)));
    server_.on("GET", "/stock/mouvements", FakeReply::page(QJsonArray(), 0, 1, 15));
    // Answers like a server that stores the edit: the fields sent are laid over the article and
    // the whole is returned. The detail can then show the new values only if they were really
    // sent.
    server_.on("PUT", "/stock/articles/7", [](const RecordedRequest& r) {
        QJsonObject saved = articleJson(7, 12, 3, 100, 2);
        const QJsonObject sent = r.json.toObject();
        for (auto it = sent.begin(); it != sent.end(); ++it) {
            saved.insert(it.key(), it.value());
        }
        return FakeReply::envelope(saved);
    });
    auto detail = detailPage(7, {kEdit});
    ASSERT_TRUE(QTest::qWaitFor([&] { return showsArticle(*detail); }));
    // The article comes from the state that the detail's load filled, so the detail must be shown
    // before this line.
    auto form = articleForm(*articles_->state().selectedArticle, {kEdit});
    form->edit(QStringLiteral("libelle"))->setText(QStringLiteral("Souris sans fil"));
    form->edit(QStringLiteral("quantite_actuelle"))->setText(QStringLiteral("2"));
    server_.clearRequests();
    ASSERT_TRUE(await(form->submit()));
    EXPECT_EQ(detail->sheet()->description().hero.title, QStringLiteral("Souris sans fil"));
    EXPECT_EQ(detail->sheet()->rowValue(QStringLiteral("Quantité actuelle")), QStringLiteral("2"));
    // The edit takes the quantity from 12 to 2, below the minimum of 3, so the alert must be
    // worked out again from the saved article.
    EXPECT_TRUE(detail->sheet()->badgeTexts().contains(QStringLiteral("Stock en alerte")));
    // The requests were cleared before the save, so the new values came through the shared
    // notifier and not from a second load.
    EXPECT_TRUE(server_.requestsTo("GET", "/stock/articles/7").isEmpty());
}

// ---- the article form

StockArticle twelveOfThree(int magasinId = 2) {
    // Article 7 with 12 in stock for a minimum of 3 and no price. Its store, 2 by default, is
    // among the three offered; a test passes another number to step outside them.
    StockArticle a;
    a.id = 7;
    a.magasinId = magasinId;
    a.libelle = QStringLiteral("Souris USB");
    a.quantiteActuelle = 12;
    a.quantiteMinimale = 3;
    return a;
}

TEST_F(ArticlePagesTest, AnEditStartsFromTheArticleAndKeepsAStoreNotOffered) {
    auto form = articleForm(twelveOfThree());
    EXPECT_EQ(form->edit(QStringLiteral("quantite_actuelle"))->text(), QStringLiteral("12.00"));
    EXPECT_EQ(form->edit(QStringLiteral("quantite_minimale"))->text(), QStringLiteral("3.00"));
    EXPECT_EQ(form->edit(QStringLiteral("prix_unitaire"))->text(), QString());
    EXPECT_EQ(form->magasinChoice()->currentData().toInt(), 2);

    // Store 40 is not among those offered, so nothing is selected, yet the body still sends 40.
    // Saving another field therefore cannot move the article or lose its store.
    auto elsewhere = articleForm(twelveOfThree(40));
    EXPECT_EQ(elsewhere->magasinChoice()->currentIndex(), -1);
    EXPECT_EQ(elsewhere->body().value("magasin_id").toInt(), 40);
}

TEST_F(ArticlePagesTest, ANumberThatDoesNotReadIsRefusedUnderItsField) {
    server_.on("PUT", "/stock/articles/7", [](const RecordedRequest& r) {
        // The base values differ from those of the form, and the fields sent are laid over them as
        // in the test above.
        QJsonObject saved = articleJson(7, 0, QJsonValue(), QJsonValue(), 2);
        const QJsonObject sent = r.json.toObject();
        for (auto it = sent.begin(); it != sent.end(); ++it) {
            saved.insert(it.key(), it.value());
        }
        return FakeReply::envelope(saved);
    });
    struct Case {
        const char* field;
        const char* text;
        bool refused;
        std::optional<double> sent;  // none: the key is not sent
    };
    // An empty field and an unreadable one are treated differently. Empty is accepted: the
    // quantity is sent as 0 and the minimum is not sent. Unreadable text such as "12,5" or "abc"
    // is refused, whether or not the field may be left empty.
    const Case cases[] = {
        {"quantite_actuelle", "", false, 0.0},        {"quantite_actuelle", "12,5", true, {}},
        {"quantite_actuelle", " 7.25 ", false, 7.25}, {"quantite_minimale", "4,5", true, {}},
        {"quantite_minimale", "", false, {}},         {"prix_unitaire", "abc", true, {}},
        {"prix_unitaire", "2500", false, 2500.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " = '" + c.text + "'");
        server_.clearRequests();
        // Form, requests and count start afresh, so each case is judged on its own save.
        navigator_.pops = 0;
        auto form = articleForm(twelveOfThree());
        const QString name = QString::fromLatin1(c.field);
        form->edit(name)->setText(QString::fromLatin1(c.text));
        const bool saved = await(form->submit());
        EXPECT_EQ(saved, !c.refused);
        if (c.refused) {
            EXPECT_EQ(form->field(name)->error(),
                      QStringLiteral("Nombre invalide : utilisez un point (ex. 12.5)"));
            // A refusal stops before the server: no request, and the form stays open.
            EXPECT_TRUE(server_.requestsTo("PUT", "/stock/articles/7").isEmpty());
            EXPECT_EQ(navigator_.pops, 0);
            continue;
        }
        ASSERT_EQ(server_.requestsTo("PUT", "/stock/articles/7").size(), 1);
        const QJsonObject body =
            server_.requestsTo("PUT", "/stock/articles/7").first().json.toObject();
        EXPECT_EQ(body.contains(name), c.sent.has_value());
        if (c.sent) {
            // The fallback of -1 makes a value that is not a number fail the comparison; the usual
            // fallback of 0 would have passed for the empty quantity.
            EXPECT_DOUBLE_EQ(body.value(name).toDouble(-1), *c.sent);
        }
        EXPECT_EQ(navigator_.pops, 1);
    }
}

TEST_F(ArticlePagesTest, ABlankLabelOrNoStoreIsRefusedAndACreatedArticleComesFirst) {
    serveArticles(3);
    // The three articles are loaded first, so that the new one has a list to lead and a total to
    // raise.
    await(articles_->loadArticles());
    server_.on("POST", "/stock/articles", [](const RecordedRequest& r) {
        // Returns what was sent with an id added, as the form sends none for a new article.
        QJsonObject saved = r.json.toObject();
        saved.insert("id", 99);
        return FakeReply::envelope(saved, 201);
    });
    auto form = articleForm(std::nullopt);
    form->edit(QStringLiteral("libelle"))->setText(QStringLiteral("   "));
    // Both missing fields are reported by the same attempt, not one after the other.
    EXPECT_FALSE(await(form->submit()));
    EXPECT_EQ(form->field(QStringLiteral("libelle"))->error(), kRequired);
    EXPECT_EQ(form->field(QStringLiteral("magasin_id"))->error(), kRequired);
    EXPECT_TRUE(server_.requestsTo("POST", "/stock/articles").isEmpty());

    form->edit(QStringLiteral("libelle"))->setText(QStringLiteral("  Câble HDMI  "));
    form->edit(QStringLiteral("reference"))->setText(QStringLiteral("  "));
    QComboBox* store = form->magasinChoice();
    // Index 2 is the third store, whose id is 3. The signal is emitted by hand because
    // setCurrentIndex() does not count as the user's choice.
    store->setCurrentIndex(2);
    Q_EMIT store->activated(2);
    EXPECT_TRUE(await(form->submit()));
    const QJsonObject body = server_.requestsTo("POST", "/stock/articles").first().json.toObject();
    // The label is trimmed, the reference made of spaces is left out, and the quantity left empty
    // is sent as 0. Comparing whole objects also shows that no other key is sent.
    EXPECT_EQ(body, (QJsonObject{
                        {"magasin_id", 3}, {"libelle", "Câble HDMI"}, {"quantite_actuelle", 0.0}}));
    EXPECT_EQ(articles_->state().articles.first().id, 99);
    // The total goes from 3 to 4 without a new load.
    EXPECT_EQ(articles_->state().total, 4);
    EXPECT_EQ(navigator_.pops, 1);
}

TEST_F(ArticlePagesTest, SavingNeedsTheRightOfItsModeAndAFailureKeepsTheForm) {
    struct Case {
        bool editing;
        QStringList rights;
        bool enabled;
    };
    // Each right opens its own mode and not the other: creating does not allow editing, nor
    // editing creating.
    for (const Case& c : {Case{true, {kEdit}, true}, Case{true, {kCreate}, false},
                          Case{false, {kCreate}, true}, Case{false, {kEdit}, false}}) {
        SCOPED_TRACE(std::to_string(c.editing) + c.rights.join(",").toStdString());
        auto form =
            articleForm(c.editing ? std::optional(twelveOfThree()) : std::nullopt, c.rights);
        EXPECT_EQ(form->submitButton()->isEnabled(), c.enabled);
        EXPECT_EQ(form->submitButton()->text(),
                  c.editing ? QStringLiteral("Enregistrer") : QStringLiteral("Créer"));
    }

    server_.on("PUT", "/stock/articles/7",
               FakeReply::failure(422, QStringLiteral("Le libellé existe déjà")));
    auto form = articleForm(twelveOfThree());
    EXPECT_FALSE(await(form->submit()));
    EXPECT_EQ(navigator_.pops, 0);
    // The fallback dash makes the comparison fail if the state holds no message, instead of
    // passing on two empty texts.
    EXPECT_EQ(snackBars_->shown.last().first, articles_->state().errorMessage.value_or("—"));
    EXPECT_EQ(snackBars_->shown.last().second, SnackBarKind::error);
    // The button must be usable again after a failure, or the user could not correct the form and
    // send it once more.
    EXPECT_TRUE(form->submitButton()->isEnabled());
    EXPECT_EQ(form->edit(QStringLiteral("libelle"))->text(), QStringLiteral("Souris USB"));
}

// ---- the movement form

TEST_F(ArticlePagesTest, AMovementStartsAsAnEntryForTheArticleGiven) {
    auto form = mouvementForm(4);
    EXPECT_EQ(form->type(), QStringLiteral("entree"));
    QStringList labels;
    for (QAbstractButton* chip : form->typeChips()) {
        labels.append(chip->text());
        // Checks each chip, so exactly one is on: the one for an entry.
        EXPECT_EQ(chip->isChecked(), chip->text() == QStringLiteral("Entrée"));
    }
    EXPECT_EQ(labels, (QStringList{"Entrée", "Sortie", "Transfert", "Ajustement"}));
    EXPECT_FALSE(form->field(QStringLiteral("article_id"))->isVisible());
    EXPECT_FALSE(form->field(QStringLiteral("magasin_source_id"))->isVisible());
    EXPECT_FALSE(form->field(QStringLiteral("magasin_destination_id"))->isVisible());
    // The article is known, so the form has no reason to load the list it would otherwise offer.
    EXPECT_TRUE(server_.requestsTo("GET", "/stock/articles").isEmpty());

    // Without an article the field to choose one appears. This form is also opened without any
    // right, which leaves its button disabled.
    auto without = mouvementForm(std::nullopt, {});
    EXPECT_TRUE(without->field(QStringLiteral("article_id"))->isVisible());
    EXPECT_FALSE(without->submitButton()->isEnabled());  // no "mouvements.creer"
}

TEST_F(ArticlePagesTest, ATransferAsksForBothStoresAndLeavingItSendsNone) {
    // The reply echoes the movement with an id and the two stock levels, which the form does not
    // send.
    server_.on("POST", "/stock/mouvements", [](const RecordedRequest& r) {
        QJsonObject saved = r.json.toObject();
        saved.insert("id", 500);
        saved.insert("stock_avant", 10);
        saved.insert("stock_apres", 7);
        return FakeReply::envelope(saved, 201);
    });
    auto form = mouvementForm(4);
    form->quantiteEdit()->setText(QStringLiteral("3"));
    // Chips are reached by position: 0 entry, 1 exit, 2 transfer, 3 adjustment, as listed in the
    // test above.
    form->typeChips()[2]->click();
    EXPECT_EQ(form->type(), QStringLiteral("transfert"));
    EXPECT_TRUE(form->field(QStringLiteral("magasin_source_id"))->isVisible());
    EXPECT_FALSE(await(form->submit()));
    EXPECT_EQ(form->field(QStringLiteral("magasin_source_id"))->error(), kRequired);
    EXPECT_EQ(form->field(QStringLiteral("magasin_destination_id"))->error(), kRequired);
    EXPECT_TRUE(server_.requestsTo("POST", "/stock/mouvements").isEmpty());

    for (QComboBox* choice : {form->sourceChoice(), form->destinationChoice()}) {
        // Two different stores are chosen: index 0 is store 1 for the source and index 1 is store
        // 2 for the destination.
        choice->setCurrentIndex(choice == form->sourceChoice() ? 0 : 1);
        Q_EMIT choice->activated(choice->currentIndex());
    }
    EXPECT_EQ(form->body(), (QJsonObject{{"article_id", 4},
                                         {"type", "transfert"},
                                         {"quantite", 3.0},
                                         {"magasin_source_id", 1},
                                         {"magasin_destination_id", 2}}));

    // Back to an exit: the stores hide, keep their choice, and are not sent.
    form->typeChips()[1]->click();
    EXPECT_FALSE(form->field(QStringLiteral("magasin_source_id"))->isVisible());
    // The choice is kept while hidden, so the body must leave the stores out according to the type
    // and not according to whether a store was chosen.
    EXPECT_EQ(form->sourceId(), 1);
    EXPECT_TRUE(await(form->submit()));
    EXPECT_EQ(posted("/stock/mouvements"),
              (QList<QJsonObject>{{{"article_id", 4}, {"type", "sortie"}, {"quantite", 3.0}}}));
    EXPECT_EQ(navigator_.pops, 1);
}

TEST_F(ArticlePagesTest, AQuantityMustReadAsMoreThanZero) {
    struct Case {
        const char* text;
        const char* error;
    };
    // Text that is blank counts as a missing value and gets the required message. Anything else
    // that does not read as a number above zero is invalid, including 0 itself and a decimal
    // comma.
    for (const Case& c : {Case{"0", "Quantité invalide"}, Case{"-3", "Quantité invalide"},
                          Case{"abc", "Quantité invalide"}, Case{"12,5", "Quantité invalide"},
                          Case{"", "Champ obligatoire"}, Case{"   ", "Champ obligatoire"}}) {
        SCOPED_TRACE(c.text);
        auto form = mouvementForm(4);
        form->quantiteEdit()->setText(QString::fromLatin1(c.text));
        EXPECT_FALSE(await(form->submit()));
        EXPECT_EQ(form->field(QStringLiteral("quantite"))->error(), QString::fromUtf8(c.error));
    }
    // Asked once after the loop, so it covers all the refused cases together.
    EXPECT_TRUE(server_.requestsTo("POST", "/stock/mouvements").isEmpty());

    auto form = mouvementForm(4);
    form->quantiteEdit()->setText(QStringLiteral(" 2.5 "));
    form->referenceEdit()->setText(QStringLiteral("  BL-12  "));
    form->notesEdit()->setPlainText(QStringLiteral("   "));
    // body() is read without submitting. The quantity and the reference are trimmed, and notes
    // made of spaces are left out rather than sent empty.
    EXPECT_EQ(form->body(), (QJsonObject{{"article_id", 4},
                                         {"type", "entree"},
                                         {"quantite", 2.5},
                                         {"reference_document", "BL-12"}}));
    form->referenceEdit()->setText(QStringLiteral("   "));
    EXPECT_FALSE(form->body().contains("reference_document"));
}

TEST_F(ArticlePagesTest, ARecordedMovementClosesTheFormAndLeadsTheHistory) {
    server_.on("GET", "/stock/articles/4", FakeReply::envelope(articleJson(4, 10, 5, 100)));
    server_.on("GET", "/stock/mouvements",
               FakeReply::page(QJsonArray{mouvementJson(1, 4, "entree", 0, 10)}, 1, 1, 15));
    server_.on("POST", "/stock/mouvements",
               FakeReply::envelope(mouvementJson(2, 4, "sortie", 10, 6), 201));
    // The detail is opened first and stays alive while the form works: both use the same movement
    // notifier, which is how the saved movement reaches the history.
    auto detail = detailPage(4, {kCreate});
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return detail->history() && detail->history()->tiles().size() == 1; }));
    auto form = mouvementForm(4);
    form->typeChips()[1]->click();
    form->quantiteEdit()->setText(QStringLiteral("4"));
    EXPECT_TRUE(await(form->submit()));
    EXPECT_EQ(navigator_.pops, 1);
    // Checked without waiting, as the list must already be updated when submit() returns. The old
    // movement and the new one make two, with the new one first.
    ASSERT_EQ(detail->history()->tiles().size(), 2);
    EXPECT_EQ(detail->history()->tiles().first()->title(), QStringLiteral("Sortie"));
    // The stock levels come from the server's reply; the form knew nothing but the quantity.
    EXPECT_EQ(detail->history()->tiles().first()->quantityLine(),
              QStringLiteral("Qté : 4 | Stock : 10 → 6"));

    // A refusal keeps the form open with what was typed, and says why.
    server_.on("POST", "/stock/mouvements",
               FakeReply::failure(422, QStringLiteral("Stock insuffisant")));
    form->quantiteEdit()->setText(QStringLiteral("400"));
    EXPECT_FALSE(await(form->submit()));
    // Still 1, from the first save: the refusal did not close the form.
    EXPECT_EQ(navigator_.pops, 1);
    EXPECT_EQ(form->quantiteEdit()->text(), QStringLiteral("400"));
    ASSERT_TRUE(mouvements_->state().errorMessage);
    EXPECT_EQ(snackBars_->shown.last(),
              std::make_pair(*mouvements_->state().errorMessage, SnackBarKind::error));
    EXPECT_TRUE(form->submitButton()->isEnabled());
    // A refused movement must not enter the history, not even for a moment that a listener could
    // see at the end of the save.
    EXPECT_EQ(detail->history()->tiles().size(), 2);
}

// The server's messages for named fields show under those fields; the forms stay open.
TEST_F(ArticlePagesTest, TheFormsShowTheServersFieldMessagesUnderTheirFields) {
    const QString tooMuch = QStringLiteral("La quantité dépasse le stock disponible");
    server_.on("POST", "/stock/mouvements",
               FakeReply::failure(422, QStringLiteral("Données invalides"),
                                  QJsonObject{{"quantite", QJsonArray{tooMuch}}}));
    auto movement = mouvementForm(4);
    movement->typeChips()[1]->click();
    movement->quantiteEdit()->setText(QStringLiteral("400"));
    EXPECT_FALSE(await(movement->submit()));
    // 400 is a valid number for the form's own rule, so this text can only come from the server.
    EXPECT_EQ(movement->field(QStringLiteral("quantite"))->error(), tooMuch);
    EXPECT_EQ(navigator_.pops, 0);

    const QString taken = QStringLiteral("Ce libellé existe déjà");
    // The same rule on the article form, with a field that the form itself accepts as filled.
    server_.on("PUT", "/stock/articles/7",
               FakeReply::failure(422, QStringLiteral("Données invalides"),
                                  QJsonObject{{"libelle", QJsonArray{taken}}}));
    auto article = articleForm(twelveOfThree());
    EXPECT_FALSE(await(article->submit()));
    EXPECT_EQ(article->field(QStringLiteral("libelle"))->error(), taken);
    EXPECT_EQ(navigator_.pops, 0);
}

TEST_F(ArticlePagesTest, AMovementQueuedOfflineClosesTheFormAndSaysSo) {
    // The same pages over a repository whose server cannot be reached, on a device offline.
    connectivity_->setOnline(false);
    auto repo = repository(false);
    // Replaced before the form is built. The stores keep the notifier from the setup, whose server
    // still answers, so mouvementForm() gets the three stores it waits for.
    mouvements_ = std::make_shared<MouvementNotifier>(repo);
    auto form = mouvementForm(4);
    form->quantiteEdit()->setText(QStringLiteral("2"));
    // Being queued is not a success, so submit() returns false. Yet the form closes, unlike after
    // a refusal: the movement is kept, and sending it again would record it twice.
    EXPECT_FALSE(await(form->submit()));
    EXPECT_EQ(navigator_.pops, 1);
    ASSERT_FALSE(snackBars_->shown.isEmpty());
    // Info and not error, which sets this false result apart from a real failure.
    EXPECT_EQ(snackBars_->shown.last().second, SnackBarKind::info);
    EXPECT_EQ(snackBars_->shown.last().first,
              QStringLiteral("Mouvement mis en file d'attente pour synchronisation"));
}

}  // namespace
