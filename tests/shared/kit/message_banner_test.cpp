#include "shared/components/message_banner.h"

#include "shared/components/theme_colors.h"

#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// Said, the banner shows its text on its tone's container colour and takes the height its lines
// need at the width it has; emptied, it goes.
TEST(MessageBanner, ShowsItsTextOnItsTonesContainerAndGoesWhenEmptied) {
    QWidget page;
    page.resize(420, 300);
    auto* column = new QVBoxLayout(&page);
    auto* banner = new MessageBanner;
    column->addWidget(banner);
    column->addStretch(1);
    page.show();
    EXPECT_FALSE(banner->isVisibleTo(&page));

    banner->say(QStringLiteral("Le technicien n'existe pas"));
    QTest::qWait(10);
    ASSERT_TRUE(banner->isVisibleTo(&page));
    EXPECT_EQ(banner->text(), QStringLiteral("Le technicien n'existe pas"));
    const ColorScheme& scheme = ThemeColors::of(banner);
    const QImage shot = banner->grab().toImage();
    const qreal ratio = shot.devicePixelRatio();
    // Under the text, inside the rounded corner: the container's colour.
    const QPoint inside = QPoint(banner->width() - 10, banner->height() - 6) * ratio;
    EXPECT_EQ(shot.pixelColor(inside).rgb(), scheme.errorContainer.rgb());

    const int oneLine = banner->height();
    banner->say(QString(60, QLatin1Char('m')).replace(10, 1, QLatin1Char(' ')) +
                    QStringLiteral(" ") + QString(40, QLatin1Char('w')),
                MessageBanner::Tone::info);
    QTest::qWait(10);
    EXPECT_GT(banner->height(), oneLine);  // wrapped
    const QImage info = banner->grab().toImage();
    EXPECT_EQ(info.pixelColor(QPoint(banner->width() - 10, banner->height() - 6) * ratio).rgb(),
              scheme.primaryContainer.rgb());

    banner->say(QString());
    EXPECT_FALSE(banner->isVisibleTo(&page));
}

}  // namespace
