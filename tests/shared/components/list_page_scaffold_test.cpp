/*
 * Checks that a list page shows the right body for its state and the right layout for its window.
 * The body is a loading view, an error view, an empty state or the content, chosen from the state
 * given to setBodyState(). The width of the window sets a desktop flag that reaches the hero and
 * the content. Content comes either from a builder, called again when the flag flips, or as one
 * widget that is kept and told of the change.
 */
#include "shared/components/list_page_scaffold.h"

#include "l10n/app_localizations_en.h"
#include "shared/components/clamped_text.h"
#include "shared/components/item_list.h"
#include "shared/components/list_card_view.h"
#include "shared/components/list_content.h"
#include "shared/components/list_model.h"
#include "shared/components/list_page_hero.h"
#include "shared/components/list_table_view.h"
#include "shared/components/tonal_button.h"
#include "shared/premium/premium_empty_state.h"

#include <QLabel>
#include <QPointer>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

using Body = ListPageScaffold::Body;

// The cases fix an order of precedence: loading, then error, then empty, then content. The first
// case sets all three at once and must still show loading.
TEST(ListPageScaffold, BodyShowsLoadingThenErrorThenEmptyThenContent) {
    struct Case {
        const char* name;
        ListBodyState state;
        Body body;
    };
    // The error is optional text, and its presence is what counts: an empty string is an error,
    // std::nullopt is none.
    const Case cases[] = {
        {"loading wins over an error", {true, QStringLiteral("Hors ligne"), true}, Body::loading},
        {"error wins over empty", {false, QStringLiteral("Hors ligne"), true}, Body::error},
        {"an empty error text is still an error", {false, QString(), false}, Body::error},
        {"empty", {false, std::nullopt, true}, Body::empty},
        {"content", {false, std::nullopt, false}, Body::content},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ListPageScaffold page(QStringLiteral("Tickets"));
        auto* empty = new QLabel(QStringLiteral("Aucun ticket"));
        auto* content = new QLabel(QStringLiteral("lignes"));
        page.setEmptyState(empty);
        page.setContentBuilder([content](bool) { return content; });
        page.setBodyState(c.state);
        page.show();
        EXPECT_EQ(page.body(), c.body);
        // Each branch checks the widget itself as well as the enum, so a page that reports one
        // body while showing another is caught.
        QWidget* shown = page.currentBodyWidget();
        switch (c.body) {
            case Body::loading:
                EXPECT_EQ(shown->objectName(), QStringLiteral("listPageLoading"));
                break;
            case Body::error:
                EXPECT_EQ(shown, page.errorView());
                break;
            case Body::empty:
                EXPECT_EQ(shown, empty);
                break;
            case Body::content:
                EXPECT_EQ(shown, content);
                break;
        }
    }
}

TEST(ListPageScaffold, ErrorViewSaysUnableToLoadAndRetries) {
    for (const bool english : {false, true}) {
        SCOPED_TRACE(english ? "en" : "fr");
        // Holds the language change for one pass of the loop. It is declared before the page, so
        // the page is destroyed while its language is still in force.
        std::optional<ScopedLocalizations> language;
        if (english) {
            language.emplace(AppLocalizationsEn::instance());
        }
        int retries = 0;
        ListPageScaffold page(QStringLiteral("Tickets"));
        page.setOnRetry([&] { ++retries; });
        // Naming only the error leaves the other members at their defaults.
        page.setBodyState({.error = QStringLiteral("Pas de connexion internet")});
        PremiumEmptyState* error = page.errorView();
        ASSERT_NE(error, nullptr);
        EXPECT_EQ(error->type(), PremiumEmptyStateType::error);
        EXPECT_EQ(error->titleText()->text(), english ? QStringLiteral("Unable to load")
                                                      : QStringLiteral("Chargement impossible"));
        EXPECT_EQ(error->messageText()->text(), QStringLiteral("Pas de connexion internet"));
        ASSERT_NE(error->actionButton(), nullptr);
        // Only the title is expected to follow the language here; the button's text is the same in
        // both passes.
        EXPECT_EQ(error->actionButton()->text(), QStringLiteral("Réessayer"));
        QTest::mouseClick(error->actionButton(), Qt::LeftButton);
        EXPECT_EQ(retries, 1);

        // A second error while the first is on show must replace the message. The view is asked
        // for again, so the check holds whether the page reuses it or makes a new one.
        page.setBodyState({.error = QStringLiteral("Délai dépassé")});
        EXPECT_EQ(page.errorView()->messageText()->text(), QStringLiteral("Délai dépassé"));
    }
}

// The limit applies to the window, not to the page. The layout here keeps its default margins, so
// in a 900 pixel window the page itself is narrower and must still count as desktop.
TEST(ListPageScaffold, DesktopLayoutStartsAtAWindow900PixelsWide) {
    struct Case {
        int width;
        bool desktop;
    };
    for (const Case& c : {Case{899, false}, Case{900, true}, Case{1000, true}}) {
        SCOPED_TRACE(c.width);
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* page = new ListPageScaffold(QStringLiteral("Tickets"));
        layout->addWidget(page);
        QList<bool> built;
        // Records the flag of each call, so both the number of builds and the values passed can be
        // checked.
        page->setContentBuilder([&](bool desktop) {
            built << desktop;
            return new QLabel;
        });
        window.resize(c.width, 700);
        window.show();
        QCoreApplication::processEvents();
        EXPECT_EQ(page->isDesktop(), c.desktop);
        EXPECT_EQ(page->hero()->isDesktop(), c.desktop);
        // A single entry means the flag was settled before the first build, with no build thrown
        // away for the wrong layout.
        EXPECT_EQ(built, QList<bool>{c.desktop}) << "built once, with the right flag";
    }
}

// The widths are 1200, 1100, 950, 700, 640 and 1300. The flag flips only at 700 and back at 1300,
// so with the first build there are three; moves within one side of 900 build nothing.
TEST(ListPageScaffold, ContentIsRebuiltOnlyWhenTheDesktopFlagFlips) {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* page = new ListPageScaffold(QStringLiteral("Tickets"));
    layout->addWidget(page);
    QList<bool> built;
    page->setContentBuilder([&](bool desktop) {
        built << desktop;
        return new QLabel;
    });
    window.resize(1200, 700);
    window.show();
    QCoreApplication::processEvents();
    for (const int width : {1100, 950, 700, 640, 1300}) {
        window.resize(width, 700);
        // Runs after each resize, so every width is handled on its own instead of only the last
        // one.
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(built, (QList<bool>{true, false, true}));
}

// With setContent() the page keeps one widget and switches its layout, unlike a builder, whose
// result is made anew on each flip.
TEST(ListPageScaffold, AnItemListSwitchesBetweenRowsAndCardsWithTheWindow) {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* page = new ListPageScaffold(QStringLiteral("Tickets"));
    layout->addWidget(page);
    // A QPointer turns null when its widget is deleted, so the later check can tell whether the
    // list survived the switch.
    QPointer<ItemList<int>> list = new ItemList<int>(
        {textColumn<int>(QStringLiteral("N°"), [](const int& n) { return QString::number(n); })},
        [](const int& n) { return new QLabel(QString::number(n)); });
    list->setItems({1, 2, 3});
    page->setContent(list);
    // Checked before show(), so the page must become its ancestor within setContent(); otherwise a
    // page that is never shown would leave the list without an owner.
    EXPECT_TRUE(page->isAncestorOf(list)) << "owned before it is ever shown";
    window.resize(1000, 700);
    window.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(page->currentBodyWidget(), list.data());
    EXPECT_TRUE(list->isDesktop());
    // 700 is below the 900 limit, so this crosses from desktop to the other layout.
    window.resize(700, 700);
    QCoreApplication::processEvents();
    ASSERT_TRUE(list) << "the same list serves both layouts";
    EXPECT_FALSE(list->isDesktop());
}

// Both views exist side by side in the ListContent, and the flag decides which one is visible.
TEST(ListPageScaffold, AListContentShowsATableOnDesktopAndCardsOtherwise) {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* page = new ListPageScaffold(QStringLiteral("Tickets"));
    layout->addWidget(page);
    auto* model = new ListModel<int>([](const int& n) { return ListKey(n); });
    model->setColumns({TableColumn<int>::text(QStringLiteral("N°"), {},
                                              [](const int& n) { return QString::number(n); })});
    model->setItems({1, 2, 3});
    // Watches for deletion, as in the test above.
    QPointer<ListContent> list = new ListContent(model);
    page->setContent(list);
    EXPECT_TRUE(page->isAncestorOf(list)) << "owned before it is ever shown";
    window.resize(1000, 700);
    window.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(page->currentBodyWidget(), list.data());
    EXPECT_TRUE(list->isDesktop());
    // isVisible() is true only when all ancestors are visible too, so these checks need the window
    // to be shown first.
    EXPECT_TRUE(list->table()->isVisible());
    EXPECT_FALSE(list->cards()->isVisible());
    window.resize(700, 700);
    QCoreApplication::processEvents();
    ASSERT_TRUE(list) << "the same list serves both layouts";
    EXPECT_FALSE(list->isDesktop());
    EXPECT_TRUE(list->cards()->isVisible());
    // Both views must read the same model after the switch, so items set once appear in either
    // layout.
    EXPECT_EQ(list->cards()->model(), model);
    EXPECT_EQ(list->table()->model(), model);
}

// Offsets are measured to the visible banner, not to the hero widget, which also holds room for
// its shadow. They are 32 and 24 on desktop, 16 and 16 otherwise.
TEST(ListPageScaffold, HeroMarginsWidenOnDesktop) {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    // Without margins the page fills the window, so its width is exactly the one set.
    layout->setContentsMargins(0, 0, 0, 0);
    auto* page = new ListPageScaffold(QStringLiteral("Tickets"));
    layout->addWidget(page);
    window.resize(1200, 700);
    window.show();
    QCoreApplication::processEvents();
    QWidget* banner = page->hero()->banner();
    const QPoint desktopAt = banner->mapTo(page, QPoint(0, 0));
    EXPECT_EQ(desktopAt, QPoint(32, 24));

    window.resize(600, 700);
    QCoreApplication::processEvents();
    // The banner pointer from before the resize is used again, so the hero has to keep its banner
    // when the layout changes.
    EXPECT_EQ(banner->mapTo(page, QPoint(0, 0)), QPoint(16, 16));
}

}  // namespace
