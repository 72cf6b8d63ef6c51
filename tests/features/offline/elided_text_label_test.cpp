/*
 * Checks that a label limited to two lines cuts a long text with an ellipsis inside the given
 * width, and that its height follows the lines really used.
 */
#include "features/offline/presentation/elided_text_label.h"

#include <gtest/gtest.h>

namespace {

TEST(ElidedTextLabel, ALongTextTakesTwoLinesAndTheSecondEndsWithAnEllipsis) {
    ElidedTextLabel label(2);
    const QString longText =
        QStringLiteral(
            "Le serveur a répondu 422 : le champ numéro de série est déjà utilisé par "
            "un autre équipement de la même structure, veuillez en choisir un autre. ")
            .repeated(4);
    label.setText(longText);
    const QStringList lines = label.linesForWidth(300);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[1].endsWith(QChar(0x2026)));
    EXPECT_LE(label.fontMetrics().horizontalAdvance(lines[1]), 300);
    EXPECT_EQ(label.heightForWidth(300), 2 * label.fontMetrics().lineSpacing());

    // The same label is reused, so the new text must replace the cut lines, and the height drops
    // from two line spacings to one.
    label.setText(QStringLiteral("Délai dépassé"));
    EXPECT_EQ(label.linesForWidth(300), QStringList{QStringLiteral("Délai dépassé")});
    EXPECT_EQ(label.heightForWidth(300), label.fontMetrics().lineSpacing());
}

}  // namespace
