/*
 * Checks which body a DetailFrame shows while its DetailController loads, holds an item, finds
 * none or fails. The controller fetches through a ScriptedCall, so a test decides when, and in
 * which order, the loads are answered. DetailBinding ties the two together and builds the content
 * through a callback that counts its runs. Showing the page starts the first load a moment later,
 * from the event loop.
 */
#include "shared/components/detail_frame.h"
#include "shared/kit/detail_binding.h"

#include "scripted_call.h"
#include "shared/components/clamped_text.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

struct DetailSite {
    int id = 0;
    QString name;
    // Compares id and name; setting an item equal to the one shown must not build the content
    // again.
    bool operator==(const DetailSite&) const = default;
};

using SiteDetail = DetailController<DetailSite>;

class DetailFrameTest : public ::testing::Test {
  protected:
    std::shared_ptr<SiteDetail> make(int id) {
        // The last callback reads an item's own id, which lets the controller compare it with the
        // id it was made for.
        return std::make_shared<SiteDetail>(
            id, [this](int i) { return fetches.call({i}); },
            [](const DetailSite& s) { return s.id; });
    }
    // The frame belongs to `page`, so a test need not delete it.
    DetailFrame* bound(std::shared_ptr<SiteDetail> detail) {
        auto* frame = new DetailFrame(QStringLiteral("DetailSite introuvable"), &page);
        DetailBinding<DetailSite>::bind(frame, detail, [this](const DetailSite& s) {
            ++builds;
            auto* label = new QLabel(s.name);
            label->setObjectName(QStringLiteral("siteName"));
            return label;
        });
        return frame;
    }
    QWidget page;
    ScriptedCall<Result<DetailSite>> fetches;
    int builds = 0;
};

TEST_F(DetailFrameTest, TheFirstFrameShowsLoadingAndTheLoadStartsJustAfterIt) {
    auto detail = make(4);
    DetailFrame* frame = bound(detail);
    EXPECT_EQ(frame->body(), DetailFrame::Body::loading);
    page.show();
    EXPECT_EQ(fetches.count(), 0u);  // not inside the show
    ASSERT_TRUE(QTest::qWaitFor([&] { return fetches.count() == 1; }, 1000));
    EXPECT_EQ(fetches.args(0).at(0).toInt(), 4);
    fetches.answer(0, DetailSite{4, QStringLiteral("Nord")});
    EXPECT_EQ(frame->body(), DetailFrame::Body::content);
    EXPECT_EQ(frame->content()->objectName(), QStringLiteral("siteName"));
    detail->setItem(DetailSite{4, QStringLiteral("Nord")});  // the same item: not built again
    EXPECT_EQ(builds, 1);
}

TEST_F(DetailFrameTest, EachAnswerLeadsToItsBody) {
    struct Case {
        Result<DetailSite> answer;
        DetailFrame::Body body;
    };
    const Case cases[] = {
        {DetailSite{4, QStringLiteral("Nord")}, DetailFrame::Body::content},
        {fail(ServerFailure(QStringLiteral("Introuvable"), FailureCode::notFound)),
         DetailFrame::Body::notFound},
        {DetailSite{5, QStringLiteral("Autre")}, DetailFrame::Body::notFound},  // not its own id
        {fail(NetworkFailure{}), DetailFrame::Body::error},
    };
    page.show();
    size_t index = 0;
    for (const Case& c : cases) {
        auto detail = make(4);
        DetailFrame* frame = bound(detail);
        // The page is already visible here, and Qt does not show a child added to a visible parent
        // by itself.
        frame->show();
        // Fetches add up over the cases: the first waits for a count of 1, the fourth for 4.
        ASSERT_TRUE(QTest::qWaitFor([&] { return fetches.count() == index + 1; }, 1000));
        fetches.answer(index++, c.answer);
        // `index` has already moved on, so the number printed on a failure is the case's position
        // counted from 1.
        EXPECT_EQ(frame->body(), c.body) << index;
        delete frame;
    }
}

TEST_F(DetailFrameTest, RetryLoadsAgainAndAnItemShownStaysThroughAFailedReload) {
    auto detail = make(4);
    DetailFrame* frame = bound(detail);
    page.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return fetches.count() == 1; }, 1000));
    fetches.answer(0, fail(NetworkFailure{}));
    ASSERT_EQ(frame->body(), DetailFrame::Body::error);
    EXPECT_EQ(frame->errorText()->text(),
              failureMessage(AppLocalizations::current(), NetworkFailure{}));
    QTest::mouseClick(frame->retryButton(), Qt::LeftButton);
    // The click starts the reload directly, unlike the first load, so no wait is needed.
    ASSERT_EQ(fetches.count(), 2u);
    EXPECT_EQ(frame->body(), DetailFrame::Body::loading);
    fetches.answer(1, DetailSite{4, QStringLiteral("Nord")});
    // With an item on show, a failed reload keeps the content instead of switching to the error
    // body.
    detail->load();
    fetches.answer(2, fail(NetworkFailure{}));
    EXPECT_EQ(frame->body(), DetailFrame::Body::content);
}

TEST_F(DetailFrameTest, AnOlderLoadAnsweringLastIsDroppedAndClearLeavesNotFound) {
    auto detail = make(4);
    detail->load();
    detail->load();
    // The second load is answered first; the late answer to the first must not replace it.
    fetches.answer(1, DetailSite{4, QStringLiteral("Récent")});
    fetches.answer(0, DetailSite{4, QStringLiteral("Ancien")});
    EXPECT_EQ(detail->state().item->name, QStringLiteral("Récent"));
    // An item with id 9 is ignored by a controller made for id 4.
    detail->setItem(DetailSite{9, QStringLiteral("Autre")});
    EXPECT_EQ(detail->state().item->id, 4);
    detail->clear();
    // Bound after clear(), the frame starts at not found instead of loading.
    DetailFrame* frame = bound(detail);
    EXPECT_EQ(frame->body(), DetailFrame::Body::notFound);
    EXPECT_EQ(frame->notFoundLabel()->text(), QStringLiteral("DetailSite introuvable"));
}

}  // namespace
