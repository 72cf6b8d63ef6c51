/*
 * Checks what an edit route puts on screen for an item. When the request already carries the item,
 * the route returns the form itself and creates no controller; otherwise it returns a page that
 * shows a loading, error or not-found frame until the controller has the item, then builds the
 * form once in a later turn of the event loop. Fetches are scripted, so each test decides when a
 * load ends and with what. Counters for controllers and forms show that nothing was created too
 * early, twice or after closing.
 */
#include "shared/components/edit_route_page.h"

#include "scripted_call.h"
#include "shared/components/clamped_text.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

struct EditSite {
    int id = 0;
    QString name;
    bool operator==(const EditSite&) const = default;
};

// What a controller may hold besides the item itself.
struct ShownSite {
    EditSite site;
    bool fromCache = false;
    bool operator==(const ShownSite&) const = default;
};

class EditRouteTest : public ::testing::Test {
  protected:
    EditRouteTest() { window.resize(400, 300); }

    // Every controller made here fetches through the same scripted call, so call numbers run on
    // across the pages of one test. The last function reads an item's id, which lets an answer for
    // 5 be told apart from the 4 that was asked for.
    std::shared_ptr<DetailController<EditSite>> detail(int id) {
        ++detailsRead;
        return std::make_shared<DetailController<EditSite>>(
            id, [this](int i) { return fetches.call({i}); },
            [](const EditSite& s) { return s.id; });
    }

    // The page of the edit route at /sites/<id>/modifier, with `extra` handed over.
    QWidget* open(int id, std::any extra = {}) {
        // The request is kept in the fixture and reused; calling without `extra` empties what an
        // earlier call handed over.
        request.id = id;
        request.extra = std::move(extra);
        QWidget* page = EditRoute<EditSite>::page(
            request, [this, id] { return detail(id); }, QStringLiteral("Site introuvable"),
            [this](const EditSite& site) {
                ++forms;
                auto* form = new QLabel(site.name);
                form->setObjectName(QStringLiteral("siteForm"));
                return form;
            });
        // setParent hides a widget. The page appears with the window when that is shown
        // afterwards, but needs its own show() if the window is already up.
        page->setParent(&window);
        page->resize(window.size());
        return page;
    }

    // Empty when the form is missing or not visible on screen, so a matching text proves both that
    // it was built and that it is shown.
    static QString formText(QWidget* page) {
        auto* form = page->findChild<QLabel*>(QStringLiteral("siteForm"));
        return form && form->isVisible() ? form->text() : QString();
    }

    QWidget window;
    PageRequest request;
    ScriptedCall<Result<EditSite>> fetches;
    int detailsRead = 0;
    int forms = 0;
};

TEST_F(EditRouteTest, TheItemHandedOverGivesItsFormAtOnceWithNothingLoaded) {
    QWidget* page = open(4, EditSite{4, QStringLiteral("Nord")});
    // The returned widget is the form, not a page around it; the name set by the builder tells
    // them apart.
    EXPECT_EQ(page->objectName(), QStringLiteral("siteForm"));
    EXPECT_EQ(qobject_cast<QLabel*>(page)->text(), QStringLiteral("Nord"));
    EXPECT_EQ(detailsRead, 0);
    window.show();
    // Leaves time for a load started late to show up in the count below.
    QTest::qWait(50);
    EXPECT_EQ(fetches.count(), 0u);
}

TEST_F(EditRouteTest, ByItsAddressItLoadsTheItemThenShowsItsForm) {
    // The cast gives null if the route returned the bare form, so the next check also proves that
    // a page was made.
    auto* page = qobject_cast<EditRoutePage*>(open(4));
    ASSERT_NE(page, nullptr);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(page->frame()->body(), DetailFrame::Body::loading);
    ASSERT_TRUE(QTest::qWaitFor([&] { return fetches.count() == 1; }, 1000));
    EXPECT_EQ(fetches.args(0).at(0).toInt(), 4);
    fetches.answer(0, EditSite{4, QStringLiteral("Nord")});
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->form() != nullptr; }, 1000));
    EXPECT_EQ(formText(page), QStringLiteral("Nord"));
    EXPECT_FALSE(page->frame()->isVisible());
}

// An item the controller already holds (its detail page is open beneath) is not built in the
// turn that made the page.
TEST_F(EditRouteTest, AnItemAlreadyLoadedGivesItsFormInALaterTurn) {
    // Calls the route directly rather than through open(), which would make a new controller
    // without the item.
    auto held = detail(4);
    held->setItem(EditSite{4, QStringLiteral("Nord")});
    auto* page = qobject_cast<EditRoutePage*>(EditRoute<EditSite>::page(
        request, [held] { return held; }, QStringLiteral("Site introuvable"),
        [this](const EditSite& site) {
            ++forms;
            return new QLabel(site.name);
        }));
    ASSERT_NE(page, nullptr);
    page->setParent(&window);
    // The item is there, yet no form may exist when the call returns; until its turn comes the
    // page looks as if it were loading.
    EXPECT_EQ(forms, 0);
    EXPECT_EQ(page->frame()->body(), DetailFrame::Body::loading);
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->form() != nullptr; }, 1000));
    // Read from the form directly because the window is never shown in this test, and formText
    // would return an empty string.
    EXPECT_EQ(qobject_cast<QLabel*>(page->form())->text(), QStringLiteral("Nord"));
}

// Once up, the form owns the item: a later change of the loaded item does not replace it.
TEST_F(EditRouteTest, TheFormIsBuiltOnce) {
    // `this->` is needed because the local variable hides the method of the same name, even within
    // its own initializer.
    auto detail = this->detail(4);
    auto* page = qobject_cast<EditRoutePage*>(EditRoute<EditSite>::page(
        request, [detail] { return detail; }, QStringLiteral("Site introuvable"),
        [this](const EditSite& site) {
            ++forms;
            return new QLabel(site.name);
        }));
    ASSERT_NE(page, nullptr);
    page->setParent(&window);
    window.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return fetches.count() == 1; }, 1000));
    fetches.answer(0, EditSite{4, QStringLiteral("Nord")});
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->form() != nullptr; }, 1000));
    detail->setItem(EditSite{4, QStringLiteral("Nord, renommé")});
    // Gives a rebuild the time to happen, so that the count of 1 is not simply read too soon.
    QTest::qWait(20);
    EXPECT_EQ(forms, 1);
    EXPECT_EQ(qobject_cast<QLabel*>(page->form())->text(), QStringLiteral("Nord"));
}

TEST_F(EditRouteTest, AnItemGoneOrAnotherOneSaysNotFoundAndBuildsNoForm) {
    // Two ways to find nothing: the server says so, or it answers with item 5 when 4 was asked
    // for.
    const Result<EditSite> answers[] = {
        fail(ServerFailure(QStringLiteral("Introuvable"), FailureCode::notFound)),
        EditSite{5, QStringLiteral("Autre")},
    };
    window.show();
    size_t index = 0;
    for (const Result<EditSite>& answer : answers) {
        auto* page = qobject_cast<EditRoutePage*>(open(4));
        // The window was shown before the loop, so each new page has to be shown by itself.
        page->show();
        // Calls add up over the loop: the first page waits for a count of 1 and is answered as
        // call 0, the second waits for 2 and is answered as call 1.
        ASSERT_TRUE(QTest::qWaitFor([&] { return fetches.count() == index + 1; }, 1000));
        fetches.answer(index++, answer);
        QTest::qWait(20);
        // The index has already moved on, so a failure prints 1 for the first answer and 2 for the
        // second.
        EXPECT_EQ(page->frame()->body(), DetailFrame::Body::notFound) << index;
        EXPECT_EQ(page->frame()->notFoundLabel()->text(), QStringLiteral("Site introuvable"));
        EXPECT_EQ(page->form(), nullptr);
        delete page;
    }
    EXPECT_EQ(forms, 0);
}

TEST_F(EditRouteTest, AFailureOffersRetryWhichLoadsAgainAndThenGivesTheForm) {
    auto* page = qobject_cast<EditRoutePage*>(open(4));
    window.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return fetches.count() == 1; }, 1000));
    fetches.answer(0, fail(NetworkFailure{}));
    ASSERT_EQ(page->frame()->body(), DetailFrame::Body::error);
    // Compared with the shared message function rather than a fixed text, so a change of wording
    // there does not break this test.
    EXPECT_EQ(page->frame()->errorText()->text(),
              failureMessage(AppLocalizations::current(), NetworkFailure{}));
    EXPECT_EQ(page->frame()->retryButton()->text(), QStringLiteral("Réessayer"));
    QTest::mouseClick(page->frame()->retryButton(), Qt::LeftButton);
    // No waiting here: the click itself must start the second fetch and bring the loading state
    // back.
    ASSERT_EQ(fetches.count(), 2u);
    EXPECT_EQ(page->frame()->body(), DetailFrame::Body::loading);
    fetches.answer(1, EditSite{4, QStringLiteral("Nord")});
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->form() != nullptr; }, 1000));
    EXPECT_EQ(formText(page), QStringLiteral("Nord"));
}

// A page closed while its item loads, or before its form's turn, ends quietly.
TEST_F(EditRouteTest, APageClosedWhileLoadingOrBeforeItsFormBuildsNothing) {
    window.show();
    QPointer<EditRoutePage> loading = qobject_cast<EditRoutePage*>(open(4));
    loading->show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return fetches.count() == 1; }, 1000));
    // The answer below arrives for a page that no longer exists; it must neither crash nor build a
    // form.
    delete loading;
    fetches.answer(0, EditSite{4, QStringLiteral("Nord")});

    auto held = detail(4);
    held->setItem(EditSite{4, QStringLiteral("Nord")});
    // Deleted in the same turn that made it, while the item is already held, so the form's later
    // turn finds the page gone.
    delete EditRoute<EditSite>::page(
        request, [held] { return held; }, QStringLiteral("Site introuvable"),
        [this](const EditSite& site) {
            ++forms;
            return new QLabel(site.name);
        });
    // Lets the postponed turn pass before the count is read; without it, zero forms would prove
    // nothing.
    QTest::qWait(20);
    EXPECT_EQ(forms, 0);
}

// A controller holding more than the item gives the form the part `pick` says.
TEST_F(EditRouteTest, TheFormGetsThePickedPartOfWhatTheControllerHolds) {
    ScriptedCall<Result<ShownSite>> shown;
    // The first type is what the form takes, the second what the controller holds. The last
    // function, `pick`, leads from one to the other, so the form's builder never sees fromCache.
    auto* page = qobject_cast<EditRoutePage*>(EditRoute<EditSite, ShownSite>::page(
        request,
        [&shown] {
            return std::make_shared<DetailController<ShownSite>>(
                4, [&shown](int i) { return shown.call({i}); },
                [](const ShownSite& s) { return s.site.id; });
        },
        QStringLiteral("Site introuvable"),
        [](const EditSite& site) { return new QLabel(site.name); },
        [](const ShownSite& s) { return s.site; }));
    ASSERT_NE(page, nullptr);
    page->setParent(&window);
    window.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown.count() == 1; }, 1000));
    shown.answer(0, ShownSite{EditSite{4, QStringLiteral("Nord")}, true});
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->form() != nullptr; }, 1000));
    EXPECT_EQ(qobject_cast<QLabel*>(page->form())->text(), QStringLiteral("Nord"));
}

}  // namespace
