#include "shared/components/detail_sheet.h"

#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A picture of the feature's own stands where the icon's tile would, once per sheet, and is
// painted in the hero; without one the tile shows.
TEST(DetailHeroLeading, TheFeaturesPictureTakesTheTilesPlace) {
    struct Case {
        const char* name;
        bool leading;
    };
    for (const Case c : {Case{"with a picture", true}, Case{"icon only", false}}) {
        SCOPED_TRACE(c.name);
        int made = 0;
        DetailDescription d;
        d.hero.title = QStringLiteral("Lycée");
        QPixmap glyph(16, 16);
        glyph.fill(Qt::black);
        d.hero.icon = QIcon(glyph);
        if (c.leading) {
            d.hero.leading = [&made] {
                ++made;
                auto* photo = new QLabel;
                photo->setFixedSize(60, 60);
                QPixmap red(60, 60);
                red.fill(Qt::red);
                photo->setPixmap(red);
                return photo;
            };
        }
        DetailSheet sheet(d, {});
        sheet.resize(900, 600);
        sheet.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&sheet));
        auto* leading = sheet.hero()->findChild<QWidget*>(QStringLiteral("heroLeading"));
        EXPECT_EQ(leading != nullptr, c.leading);
        EXPECT_EQ(made, c.leading ? 1 : 0);
        // The hero's first item: the picture, or the tile.
        const QImage shown = sheet.grab().toImage();
        QWidget* first = sheet.hero()->childAt(30, 30);
        ASSERT_NE(first, nullptr);
        if (c.leading) {
            EXPECT_EQ(first, leading);
            const QPoint centre = leading->mapTo(&sheet, leading->rect().center());
            EXPECT_EQ(shown.pixelColor(centre * shown.devicePixelRatio()), QColor(Qt::red));
        } else {
            EXPECT_EQ(first->objectName(), QString());
            EXPECT_EQ(first->width(), 56);
        }
    }
}

}  // namespace
