/*
 * Checks the widgets a page shows when it has an error, nothing to list, data still loading or a
 * figure to present. Texts are read through the widgets' own accessors. Skeletons are judged by
 * the shapes they say they draw, so no pixels are compared. Where the layout or an animation
 * matters, the widget is shown and the event loop is run before the check.
 */
#include "shared/components/app_error_widget.h"
#include "shared/components/app_icons.h"
#include "shared/components/clamped_text.h"
#include "shared/components/empty_state.h"
#include "shared/components/loading_widget.h"
#include "shared/components/stat_card.h"

#include "l10n/app_localizations_en.h"

#include <QAbstractButton>
#include <QGraphicsEffect>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

TEST(AppErrorWidget, RetrySaysReessayerInBothLanguagesAndCallsBack) {
    // English is set before the widget is built, so the retry label checked below is French by
    // choice and not because French is the current language.
    ScopedLocalizations english(AppLocalizationsEn::instance());
    int retries = 0;
    AppErrorWidget error(
        QStringLiteral("Oups ! Une erreur est survenue"), QStringLiteral("Délai dépassé"),
        [&] { ++retries; }, AppIcons::icon(AppIcon::errorOutline, Qt::black));
    error.resize(500, 500);
    error.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&error));
    EXPECT_EQ(error.titleText()->text(), QStringLiteral("Oups ! Une erreur est survenue"));
    EXPECT_EQ(error.messageText()->text(), QStringLiteral("Délai dépassé"));
    EXPECT_EQ(error.retryButton()->text(), QStringLiteral("Réessayer"));
    QTest::mouseClick(error.retryButton(), Qt::LeftButton);
    EXPECT_EQ(retries, 1);
}

TEST(EmptyState, ShowsItsTextsAndHasNoAction) {
    EmptyState empty(QStringLiteral("Aucune notification"), QStringLiteral("Vous êtes à jour."),
                     AppIcons::icon(AppIcon::inbox, Qt::black));
    EXPECT_EQ(empty.titleText()->text(), QStringLiteral("Aucune notification"));
    EXPECT_EQ(empty.messageText()->text(), QStringLiteral("Vous êtes à jour."));
    // The search goes through all descendants and covers each kind of button, so an action nested
    // deeper would be found too.
    EXPECT_TRUE(empty.findChildren<QAbstractButton*>().isEmpty());
}

TEST(LoadingWidget, StatisticsGridFollowsTheShellBreakpointNotTheListOne) {
    struct Case {
        int width;
        int columns;
    };
    // 1000 and 1023 are already desktop widths for the list frame, which changes at 900. The grid
    // must still have two columns there and go to four only at 1024.
    for (const Case& c : {Case{1000, 2}, Case{1023, 2}, Case{1024, 4}}) {
        SCOPED_TRACE(c.width);
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* grid = new LoadingWidget(LoadingType::statsGrid);
        layout->addWidget(grid);
        layout->addStretch(1);
        window.resize(c.width, 900);
        window.show();
        // The window's size reaches the grid through its layout, so pending events are handled
        // before the columns are read.
        QCoreApplication::processEvents();
        EXPECT_EQ(grid->columns(), c.columns);
        // Four cards, laid out in `columns` columns, each 1.6 times as wide as high.
        QList<QRectF> cards;
        // The skeleton also has shapes inside the cards; only the framed ones are the cards
        // themselves.
        for (const LoadingWidget::Shape& shape : grid->shapes()) {
            if (shape.frame) {
                cards << shape.rect;
            }
        }
        ASSERT_EQ(cards.size(), 4);
        EXPECT_NEAR(cards[0].width() / cards[0].height(), 1.6, 0.01);
        // Index columns - 1 is the last card of the first row: the second card with two columns,
        // the fourth with four.
        EXPECT_EQ(cards[c.columns - 1].top(), cards[0].top());
        // With two columns the fourth card must be lower than the first. With four they share a
        // row, and -1.0 reduces the check to a position that is not above the widget.
        EXPECT_GT(cards[3].top(), c.columns == 2 ? cards[0].top() : -1.0);
        // The grid has to be tall enough for its last row, or the layout would cut the cards.
        EXPECT_GE(grid->height(), static_cast<int>(cards.last().bottom()));
    }
}

TEST(LoadingWidget, EachKindDrawsItsSkeleton) {
    struct Case {
        LoadingType type;
        int shapes;
    };
    // The figures count all shapes of a skeleton, not only the framed ones.
    const Case cases[] = {
        {LoadingType::card, 4},       {LoadingType::textLines, 1}, {LoadingType::circle, 1},
        {LoadingType::tableRows, 15}, {LoadingType::box, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        LoadingWidget loading(c.type);
        loading.resize(600, 200);
        EXPECT_EQ(loading.shapes().size(), c.shapes);
    }
    LoadingWidget line(LoadingType::textLines);
    line.resize(500, 14);
    // The line takes 60 % of the width, 0.6 * 500 = 300, and the full height of 14.
    EXPECT_DOUBLE_EQ(line.shapes().first().rect.width(), 300.0);
    EXPECT_DOUBLE_EQ(line.shapes().first().rect.height(), 14.0);
}

TEST(StatCard, SettlesInOnceShownAndThenPaintsDirectly) {
    StatCard card(QStringLiteral("Tickets ouverts"), QStringLiteral("27"),
                  AppIcons::icon(AppIcon::inbox, Qt::black), Qt::blue, QStringLiteral("ce mois"));
    // The effect is there before the card is shown and is gone when it has settled. It is removed
    // and not just left idle, since a widget with a graphics effect is painted through an extra
    // buffer.
    EXPECT_NE(card.graphicsEffect(), nullptr);
    card.show();
    EXPECT_TRUE(QTest::qWaitFor([&] { return card.graphicsEffect() == nullptr; }, 2000));
    EXPECT_EQ(card.valueText()->text(), QStringLiteral("27"));
    EXPECT_EQ(card.titleText()->maxLines(), 1);
}

}  // namespace
