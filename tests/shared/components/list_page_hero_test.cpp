/*
 * Checks how the hero banner arranges its title, leading icon, actions and statistics as its width
 * changes, and how its back button and glow border behave. The tests set the parts first and then
 * call showAt(), which gives the banner an exact width and lets the layout settle before geometry
 * is read.
 */
#include "shared/components/list_page_hero.h"

#include "shared/components/animation_ticker.h"
#include "shared/components/app_icons.h"
#include "shared/components/clamped_text.h"
#include "shared/components/hero_glow_border.h"
#include "shared/components/hero_icon_box.h"
#include "shared/components/round_icon_button.h"
#include "shared/components/scroll_strip.h"

#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Shows a hero whose banner is `width` pixels wide.
void showAt(ListPageHero& hero, int width) {
    // The widget is larger than its banner by the room kept for the shadow, so that room is added
    // to get the wanted banner width.
    const QMargins room = ListPageHero::kShadowMargins;
    hero.resize(width + room.left() + room.right(), 400);
    hero.show();
    QCoreApplication::processEvents();
    // The first pass, with an arbitrary height of 400, settles the layout at this width. Only then
    // is the height for that width asked for and applied, so tests can compare heights.
    hero.resize(width + room.left() + room.right(), hero.heightForWidth(hero.width()));
    QCoreApplication::processEvents();
    ASSERT_EQ(hero.banner()->width(), width);
}

// Fills every part whose place depends on the width. The caller owns the result.
ListPageHero* fullHero() {
    auto* hero = new ListPageHero(QStringLiteral("Utilisateurs"));
    hero->setLeading(new HeroIconBox(AppIcons::icon(AppIcon::people, Qt::black)));
    hero->setActions(new QPushButton(QStringLiteral("Nouveau")));
    hero->setStats({{QIcon(), QStringLiteral("au total"), QStringLiteral("42")}});
    return hero;
}

// The cases sit on both sides of each limit: 379 and 380 for the leading icon, 559 and 560 for the
// actions. The statistics start wrapping at 560 too.
TEST(ListPageHero, LeadingFrom380AndActionsBesideTheTitleFrom560) {
    struct Case {
        int width;
        bool leading;
        bool actionsInline;
        bool statsWrap;
    };
    const Case cases[] = {
        {340, false, false, false}, {379, false, false, false}, {380, true, false, false},
        {559, true, false, false},  {560, true, true, true},    {900, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        // A new hero for each width, so no case inherits the layout of the one before.
        std::unique_ptr<ListPageHero> hero(fullHero());
        showAt(*hero, c.width);
        EXPECT_EQ(hero->leadingShown(), c.leading);
        EXPECT_EQ(hero->actionsInline(), c.actionsInline);
        EXPECT_EQ(hero->statsWrap(), c.statsWrap);
        const QRect title = hero->titleText()->geometry();
        // Widgets report their geometry relative to their own parent, so both rectangles are
        // mapped into the banner before they are compared. Of the title's own geometry only the
        // size is used.
        const QRect actions(hero->actions()->mapTo(hero->banner(), QPoint(0, 0)),
                            hero->actions()->size());
        const QRect titleInBanner(hero->titleText()->mapTo(hero->banner(), QPoint(0, 0)),
                                  title.size());
        if (c.actionsInline) {
            EXPECT_LT(actions.top(), titleInBanner.bottom()) << "actions share the title's line";
            EXPECT_GT(actions.left(), titleInBanner.right());
        } else {
            EXPECT_GT(actions.top(), titleInBanner.bottom()) << "actions sit under the title";
        }
    }
}

// At 600 the banner is past the 560 limit, so it is the long label and subtitle, not the width,
// that send the actions under the title.
TEST(ListPageHero, ActionsThatDoNotFitBesideTheTitleWrapUnderIt) {
    ListPageHero hero(QStringLiteral("Utilisateurs"));
    hero.setActions(new QPushButton(QStringLiteral("Une action au libellé vraiment très long")));
    hero.setSubtitle(QStringLiteral("Un sous-titre lui aussi assez long pour remplir la ligne"));
    showAt(hero, 600);
    EXPECT_FALSE(hero.actionsInline());
}

// An empty list must behave as if setStats() had never been called: no statistics area and the
// same height. All three heroes are 700 wide, which makes their heights comparable.
TEST(ListPageHero, NoStatisticsAddNoSpace) {
    ListPageHero none(QStringLiteral("Utilisateurs"));
    showAt(none, 700);
    ListPageHero empty(QStringLiteral("Utilisateurs"));
    empty.setStats({});
    showAt(empty, 700);
    EXPECT_EQ(empty.statsArea(), nullptr);
    EXPECT_EQ(empty.height(), none.height());

    ListPageHero some(QStringLiteral("Utilisateurs"));
    some.setStats({{QIcon(), QStringLiteral("actifs"), QStringLiteral("3")}});
    showAt(some, 700);
    EXPECT_GT(some.height(), none.height());
}

// 420 is below the width at which statistics wrap, so eight of them must stay on one line and
// overflow the strip.
TEST(ListPageHero, StatisticsScrollOnOneLineWhenNarrow) {
    ListPageHero hero(QStringLiteral("Utilisateurs"));
    QList<ListPageHeroStat> stats;
    for (int i = 0; i < 8; ++i) {
        stats << ListPageHeroStat{QIcon(), QStringLiteral("éléments"), QString::number(i * 111)};
    }
    hero.setStats(stats);
    showAt(hero, 420);
    auto* strip = hero.statsArea()->findChild<ScrollStrip*>();
    ASSERT_NE(strip, nullptr);
    EXPECT_TRUE(strip->overflows());
}

TEST(ListPageHero, GlowBorderLetsClicksThroughToTheBanner) {
    int backs = 0;
    ListPageHero hero(QStringLiteral("Utilisateurs"));
    // Setting a callback is what makes the back button exist; the empty one set at the end takes
    // it away again.
    hero.setOnBack([&] { ++backs; });
    showAt(hero, 700);
    RoundIconButton* back = hero.backButton();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->toolTip(), QStringLiteral("Retour"));
    const QPoint centre = back->mapTo(hero.banner(), back->rect().center());
    // childAt() passes over widgets that are transparent for mouse events. The border covers the
    // whole banner, so without that attribute it would be found here instead of the button.
    EXPECT_EQ(hero.banner()->childAt(centre), back);
    EXPECT_TRUE(hero.glowBorder()->testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_EQ(hero.glowBorder()->geometry(), hero.banner()->rect());
    // This click is sent straight to the button, so it proves the callback only; the childAt()
    // check above covers what lies on top.
    QTest::mouseClick(back, Qt::LeftButton);
    EXPECT_EQ(backs, 1);

    hero.setOnBack({});
    EXPECT_EQ(hero.backButton(), nullptr);
}

TEST(ListPageHero, AFrameOfTheGlowRepaintsOnlyTheBorderStrips) {
    ListPageHero hero(QStringLiteral("Utilisateurs"));
    showAt(hero, 800);
    const QRegion ring = hero.glowBorder()->ring();
    const QRect banner = hero.banner()->rect();
    // Points two pixels inside opposite corners belong to the ring and the centre does not, so
    // repainting that region leaves the middle of the banner alone.
    EXPECT_TRUE(ring.contains(QPoint(2, 2)));
    EXPECT_TRUE(ring.contains(QPoint(banner.right() - 2, banner.bottom() - 2)));
    EXPECT_FALSE(ring.contains(banner.center()));
}

TEST(ListPageHero, SubtitleIsCutToFourLinesOffDesktop) {
    QString longText;
    // Forty words are far more than four lines hold at a width of 400.
    for (int i = 0; i < 40; ++i) {
        longText += QStringLiteral("indicateur ");
    }
    ListPageHero hero(QStringLiteral("Rapports"));
    hero.setSubtitle(longText);
    showAt(hero, 400);
    EXPECT_EQ(hero.subtitleText()->maxLines(), 4);
    EXPECT_TRUE(hero.subtitleText()->isCut());

    hero.setDesktop(true);
    // Zero stands for no limit, so the same text is no longer cut. Both values are read without
    // running the event loop, so setDesktop() must apply them at once.
    EXPECT_EQ(hero.subtitleText()->maxLines(), 0);
    EXPECT_FALSE(hero.subtitleText()->isCut());
}

}  // namespace
