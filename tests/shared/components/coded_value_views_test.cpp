/*
 * Checks that one table of coded values can fill filters, drop-downs and chips, with labels in the
 * current language and the wire text as the value behind them.
 */
#include "shared/components/coded_value_views.h"

#include "support/qt_printers.h"

#include <gtest/gtest.h>

namespace {

enum class Stage { open, closed };
// The rows' order is also the order of the options and items, so index 1 below is the closed
// stage.
constexpr CodedValues<Stage, 2> kStages{
    {{
        {Stage::open, u"ouvert", u"Ouvert", u"Open", Tone::info},
        {Stage::closed, u"ferme", u"Fermé", u"Closed", Tone::neutral},
    }},
    Stage::open};

}  // namespace

TEST(CodedValueViewsTest, FiltersDropDownsAndChipsShowTheTablesLabelsWithTheWireAsValue) {
    // English applies while this object lives, hence "Closed" and not "Fermé"; the value stays
    // "ferme".
    ScopedLocalizations english(*lookupAppLocalizations(QStringLiteral("en")).value());
    const QList<FilterChoice::Option> options = codedOptions(kStages);
    ASSERT_EQ(options.size(), 2);
    EXPECT_EQ(options[1].label, QStringLiteral("Closed"));
    EXPECT_EQ(options[1].value, QVariant(QStringLiteral("ferme")));
    // A filter over a flag: the labels over the flag each value stands for.
    const QList<FilterChoice::Option> flags =
        codedOptions(kStages, [](Stage stage) { return stage == Stage::open; });
    // The function passed in replaces the wire as the value: open gives true and closed gives
    // false, in table order.
    ASSERT_EQ(flags.size(), 2);
    EXPECT_EQ(flags[0].label, QStringLiteral("Open"));
    EXPECT_EQ(flags[0].value, QVariant(true));
    EXPECT_EQ(flags[1].value, QVariant(false));

    QComboBox box;
    addCodedItems(box, kStages);
    ASSERT_EQ(box.count(), 2);
    EXPECT_EQ(box.itemText(0), QStringLiteral("Open"));
    EXPECT_EQ(box.itemData(0), QVariant(QStringLiteral("ouvert")));

    const ListChip chip = codedChip(kStages, Stage::closed);
    EXPECT_EQ(chip.text, QStringLiteral("Closed"));
    EXPECT_EQ(chip.colour, ToneColours::of(Tone::neutral));
}
