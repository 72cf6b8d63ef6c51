/*
 * Checks an empty-state widget made of a type, an icon and two texts: when it offers a button,
 * which colours its icon tile takes, and how its entrance gives way to a floating icon. The button
 * and colour checks work on widgets that are not shown. The floating check needs a shown, active
 * window and samples the icon's shift over time.
 */
#include "shared/premium/premium_empty_state.h"

#include "shared/components/app_icons.h"
#include "shared/components/clamped_text.h"
#include "shared/components/icon_tile.h"
#include "shared/components/tonal_button.h"

#include <QGraphicsEffect>
#include <QTest>

#include <gtest/gtest.h>

namespace {

TEST(PremiumEmptyState, TheButtonNeedsBothALabelAndAnAction) {
    struct Case {
        const char* name;
        QString label;
        bool action;
        bool button;
    };
    const Case cases[] = {
        {"label and action", QStringLiteral("Ajouter"), true, true},
        {"label without action", QStringLiteral("Ajouter"), false, false},
        {"action without label", QString(), true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared before the widget, so it is still alive while the widget is being destroyed
        // with a callback that refers to it.
        int pressed = 0;
        PremiumEmptyState state(PremiumEmptyStateType::empty,
                                AppIcons::icon(AppIcon::inbox, Qt::black),
                                QStringLiteral("Aucun fournisseur"), QStringLiteral("Rien ici."));
        // Left unassigned, a std::function is empty and tests false, which is how a row without an
        // action is expressed.
        std::function<void()> action;
        if (c.action) {
            action = [&] {
                ++pressed;
            };
        }
        state.setAction(c.label, action);
        EXPECT_EQ(state.actionButton() != nullptr, c.button);
        // Counting the children too catches a button that was created although the accessor
        // returns null.
        EXPECT_EQ(state.findChildren<TonalButton*>().size(), c.button ? 1 : 0);
        if (c.button) {
            QTest::mouseClick(state.actionButton(), Qt::LeftButton);
            EXPECT_EQ(pressed, 1);
        }
    }
}

TEST(PremiumEmptyState, ErrorsTakeTheErrorColourOthersTheMutedOne) {
    PremiumEmptyState error(PremiumEmptyStateType::error, QIcon(), QStringLiteral("Erreur"),
                            QString());
    PremiumEmptyState search(PremiumEmptyStateType::search, QIcon(), QStringLiteral("Rien"),
                             QString());
    EXPECT_EQ(error.iconTile()->iconColor(), QColor(0xC6, 0x28, 0x28));
    // Alpha 20 of 255 is about 8 %, a faint tint behind the icon.
    EXPECT_EQ(error.iconTile()->fillColor().alpha(), 20);
    EXPECT_EQ(search.iconTile()->iconColor(), QColor(0x3F, 0x44, 0x4B));
}

TEST(PremiumEmptyState, StaysFullyVisibleAfterItsEntranceWhileTheIconFloats) {
    PremiumEmptyState state(
        PremiumEmptyStateType::search, AppIcons::icon(AppIcon::searchOff, Qt::black),
        QStringLiteral("Aucun résultat"), QStringLiteral("Essayez autre chose."));
    state.resize(500, 500);
    state.show();
    state.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&state));
    ASSERT_NE(state.content()->graphicsEffect(), nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return state.isFloating(); }, 2000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return state.content()->graphicsEffect() == nullptr; }, 500));

    QList<double> shifts;
    // Eight samples 120 ms apart span about a second. A single one may fall where the shift is
    // near zero, so motion is proved by the spread between the highest and the lowest sample,
    // which must exceed 1.0.
    for (int i = 0; i < 8; ++i) {
        QTest::qWait(120);
        shifts << state.iconTile()->shift();
        EXPECT_LE(std::abs(shifts.last()), PremiumEmptyState::kFloatReach);
    }
    EXPECT_GT(*std::max_element(shifts.begin(), shifts.end()) -
                  *std::min_element(shifts.begin(), shifts.end()),
              1.0);
    // Checked again after the sampling: floating must move the icon without bringing an effect
    // back onto the content.
    EXPECT_EQ(state.content()->graphicsEffect(), nullptr);
}

}  // namespace
