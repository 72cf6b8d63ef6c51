/*
 * Checks two things about detail pages: how a sheet spreads its sections over one or two columns
 * as its width changes, and how a screen rebuilds its description on request. The column test
 * reads the layout back from widget positions, so the sheet has to be shown and its events
 * processed before anything is measured. The refresh test answers a scripted fetch by hand and
 * counts how often the describing callback runs.
 */
#include "shared/components/detail_screen.h"

#include "scripted_call.h"
#include "support/coro.h"

#include <QLabel>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// The sections' titles, each column from top to bottom.
std::pair<QStringList, QStringList> columnsOf(const DetailSheet& sheet) {
    QList<QWidget*> sections = sheet.findChildren<QWidget*>(QStringLiteral("detailSection"));
    // Sorted by x, then y, which gives the left column from top to bottom, then the right one,
    // whatever order findChildren returned.
    std::sort(sections.begin(), sections.end(), [](QWidget* a, QWidget* b) {
        return std::pair(a->x(), a->y()) < std::pair(b->x(), b->y());
    });
    std::pair<QStringList, QStringList> columns;
    for (QWidget* section : sections) {
        // The first label found in a section is read as its title, so each section needs at least
        // one. Sections sharing the leftmost x form the first column; in a one-column layout they
        // all do, and the second list stays empty.
        const QString title = section->findChildren<QLabel*>().value(0)->text();
        (section->x() == sections.first()->x() ? columns.first : columns.second).append(title);
    }
    return columns;
}

DetailDescription columnsDescription(int share) {
    DetailDescription d;
    d.hero.title = QStringLiteral("Ticket");
    d.firstColumnShare = share;
    for (const auto& [title, column] :
         QList<std::pair<QString, int>>{{"Infos", 1}, {"Suivi", 1}, {"Équipe", 2}, {"Note", 0}}) {
        DetailSection section;
        section.title = title;
        section.text = QStringLiteral("Un paragraphe");
        section.column = column;
        d.sections.append(section);
    }
    return d;
}

TEST(DetailSheetColumns, SectionsKeepTheirColumnAndTheFirstTakesItsShare) {
    struct Case {
        int share;
        QStringList first, second;
        double ratio;  // first column's width over the second's
    };
    // "Note" has no column of its own: under the shorter one, the second.
    const Case cases[] = {
        {1, {"Infos", "Suivi"}, {"Équipe", "Note"}, 1.0},
        {2, {"Infos", "Suivi"}, {"Équipe", "Note"}, 2.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.share);
        // Two columns start at 900, so 1200 gives two and the later resize to 700 gives one.
        DetailSheet sheet(columnsDescription(c.share), {.twoColumnsFrom = 900});
        sheet.resize(1200, 800);
        sheet.show();
        QCoreApplication::processEvents();
        ASSERT_EQ(sheet.columnCount(), 2);
        EXPECT_EQ(columnsOf(sheet), std::pair(c.first, c.second));
        // Unlike columnsOf, this list is not sorted: it counts on the description's order, where 0
        // is "Infos" in the first column and 2 is "Équipe" in the second.
        const QList<QWidget*> sections =
            sheet.findChildren<QWidget*>(QStringLiteral("detailSection"));
        // The cast avoids an integer division, which would cut 1.95 down to 1; the tolerance
        // leaves room for whole-pixel widths.
        EXPECT_NEAR(double(sections[0]->width()) / sections[2]->width(), c.ratio, 0.1);
        // One column: the description's order, whatever the columns said.
        sheet.resize(700, 800);
        QCoreApplication::processEvents();
        EXPECT_EQ(columnsOf(sheet).first, (QStringList{"Infos", "Suivi", "Équipe", "Note"}));
        EXPECT_TRUE(columnsOf(sheet).second.isEmpty());
    }
}

struct ColumnsItem {
    int id = 0;
    QString name;
    bool operator==(const ColumnsItem&) const = default;
};

TEST(DetailScreenRefresh, DescribesTheShownItemAgainAndNothingBeforeIt) {
    ScriptedCall<Result<ColumnsItem>> fetches;
    auto detail = std::make_shared<DetailController<ColumnsItem>>(
        4, [&](int i) { return fetches.call({i}); }, [](const ColumnsItem& i) { return i.id; });
    QWidget page;
    auto* screen = new DetailScreen({.notFoundText = QStringLiteral("Introuvable")}, &page);
    (new QVBoxLayout(&page))->addWidget(screen);
    // Captured by reference and not part of the item, so changing it touches nothing the
    // controller holds; redescribe() is what makes the screen read it again.
    bool mayEdit = false;
    int described = 0;
    screen->bind<ColumnsItem>(detail, [&](const ColumnsItem& item) {
        ++described;
        DetailDescription d;
        d.hero.title = item.name;
        d.hero.actions = {{QStringLiteral("edit"),
                           QStringLiteral("Modifier"),
                           QIcon(),
                           DetailAction::Look::filled,
                           mayEdit,
                           {}}};
        return d;
    });
    screen->redescribe();  // nothing shown yet: nothing described
    EXPECT_EQ(described, 0);
    page.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return fetches.count() == 1; }, 2000));
    fetches.answer(0, ColumnsItem{4, QStringLiteral("Poste 4")});
    // Checked without waiting: the answer must reach the callback before answer() returns.
    ASSERT_EQ(described, 1);
    EXPECT_EQ(screen->sheet()->button(QStringLiteral("edit")), nullptr);
    mayEdit = true;
    screen->redescribe();
    EXPECT_EQ(described, 2);
    ASSERT_NE(screen->sheet()->button(QStringLiteral("edit")), nullptr);
    // The title still comes from the item loaded earlier, which the second description was given
    // again.
    EXPECT_EQ(screen->sheet()->description().hero.title, QStringLiteral("Poste 4"));
}

}  // namespace
