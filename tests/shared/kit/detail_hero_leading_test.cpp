#include "shared/components/detail_photo.h"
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

QCoro::Task<QPixmap> detailPhotoOf(QStringList* asked, QString key) {
    asked->append(key);
    QPixmap photo(40, 30);
    photo.fill(key == u"none" ? Qt::transparent : Qt::blue);
    co_return key == u"none" ? QPixmap() : photo;
}

// The glyph's square until a photo comes; a blank key asks nothing, a null photo keeps the glyph.
TEST(DetailPhoto, ShowsTheGlyphUntilThePhotoCoversTheSquare) {
    struct Case {
        const char* key;
        QStringList asked;
        bool covered;
    };
    const Case cases[] = {
        {"  ", {}, false},
        {"none", {"none"}, false},
        {" /photos/1.png ", {"/photos/1.png"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        QStringList asked;
        QPixmap glyph(16, 16);
        glyph.fill(Qt::black);
        DetailPhoto photo(100, QIcon(glyph));
        photo.load([&asked](QString key) { return detailPhotoOf(&asked, std::move(key)); },
                   QString::fromLatin1(c.key));
        QTest::qWait(20);
        EXPECT_EQ(asked, c.asked);
        const QImage shown = photo.grab().toImage();
        const QColor centre = shown.pixelColor(shown.width() / 2, shown.height() / 2);
        EXPECT_EQ(centre == QColor(Qt::blue), c.covered);
        EXPECT_GT(centre.alpha(), 0);  // the glyph's tint or the photo
        // Rounded: the photo leaves the corner.
        EXPECT_NE(shown.pixelColor(0, 0), QColor(Qt::blue));
    }
}

}  // namespace
