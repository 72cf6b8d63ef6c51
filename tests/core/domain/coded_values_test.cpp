/*
 * Checks two constant lookup tables over small sample enums: one ties a value to its wire text,
 * labels and tone, the other ties an ability to its code. Both answer unknown input without an
 * error, through a fallback value or an empty code.
 */
#include "core/domain/coded_values.h"
#include "core/domain/ability_table.h"
#include "support/qt_printers.h"

#include <gtest/gtest.h>

namespace {

enum class Level { low, high, urgent };

// The last argument is the value read when a wire text matches no row.
constexpr CodedValues<Level, 3> levels{
    {{
        {Level::low, u"basse", u"Basse", u"Low", Tone::neutral},
        {Level::high, u"haute", u"Haute", u"High", Tone::warning},
        {Level::urgent, u"urgente", u"Urgente", u"Urgent", Tone::danger},
    }},
    Level::low};

// unlisted has no row below, on purpose, to test the empty code.
enum class Right { read, remove, unlisted };
constexpr AbilityTable<Right, 2> rights{{{
    {Right::read, u"tickets.lire"},
    {Right::remove, u"tickets.supprimer"},
}}};

}  // namespace

TEST(CodedValuesTest, AValueReadsFromItsWireTextAndShowsItsLabelAndTone) {
    struct Case {
        QString wire;
        std::optional<Level> found;
        Level read;
        QString frenchLabel;
    };
    // Matching respects case: "Haute" is a label, not the wire text "haute", so it is not found
    // and reads as low. An unknown text is shown as its own label.
    const Case cases[] = {
        {QStringLiteral("haute"), Level::high, Level::high, QStringLiteral("Haute")},
        {QStringLiteral("urgente"), Level::urgent, Level::urgent, QStringLiteral("Urgente")},
        {QStringLiteral("Haute"), std::nullopt, Level::low, QStringLiteral("Haute")},
        {QStringLiteral("critique"), std::nullopt, Level::low, QStringLiteral("critique")},
        {QString(), std::nullopt, Level::low, QString()},
    };
    ScopedLocalizations french(*lookupAppLocalizations(QStringLiteral("fr")).value());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wire.toStdString());
        EXPECT_EQ(levels.find(c.wire), c.found);
        EXPECT_EQ(levels.fromWire(c.wire), c.read);
        EXPECT_EQ(levels.labelOfWire(c.wire), c.frenchLabel);
    }
    const AppLocalizations& english = *lookupAppLocalizations(QStringLiteral("en")).value();
    EXPECT_EQ(levels.label(Level::urgent, english), QStringLiteral("Urgent"));
    EXPECT_EQ(levels.wire(Level::high), QStringLiteral("haute"));
    EXPECT_EQ(levels.tone(Level::urgent), Tone::danger);
    // Fails at compile time if the table stops being usable in constant expressions.
    static_assert(levels.rows().size() == 3 && levels.row(Level::high).tone == Tone::warning);
}

TEST(CodedValuesTest, AnAbilityHasItsCodeAndOneOutsideTheTableHasNone) {
    EXPECT_EQ(rights.code(Right::remove), u"tickets.supprimer");
    EXPECT_TRUE(rights.code(Right::unlisted).isEmpty());
}
