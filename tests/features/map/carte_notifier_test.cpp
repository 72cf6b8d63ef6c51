/*
 * Exercises the map's state without any widget: a test registers answers, awaits the notifier's
 * coroutines and reads the state they leave. An answer set with on() stands until another replaces
 * it, while one given to enqueue() is used up by a single request first, which is how one load is
 * made to fail or lag while the next succeeds.
 */
#include "carte_fixture.h"
#include "support/coro.h"

namespace {

using CarteNotifierTest = CarteFixture;

TEST_F(CarteNotifierTest, ALoadJoinsTheThreeKindsInOrderWithTheFigures) {
    serveWorld(2);
    CarteNotifier notifier(repository());
    await(notifier.loadPoints());
    const CarteState& s = notifier.state();
    // 2 equipments + 1 intervention + 1 structure; the assert stops the test before a shorter list
    // is indexed.
    ASSERT_EQ(s.points.size(), 4);
    EXPECT_EQ(s.points[0].type, QStringLiteral("equipement"));
    EXPECT_EQ(s.points[2].type, QStringLiteral("intervention"));
    EXPECT_EQ(s.points[3].type, QStringLiteral("structure"));
    EXPECT_EQ(s.stats->totalEquipements, 2);
    EXPECT_FALSE(s.isLoading);
    EXPECT_FALSE(s.error);
}

TEST_F(CarteNotifierTest, AFailedLoadKeepsThePreviousPointsAndTheNextClearsTheError) {
    CarteNotifier notifier(repository());
    server_.on("GET", QStringLiteral("/carte/stats"), FakeReply::failure(500, "Panne"));
    serveWorld();
    // Only the first load's figures fail. The three lists are answered normally, yet no point is
    // kept: one failed request fails the whole load.
    server_.enqueue("GET", QStringLiteral("/carte/stats"), FakeReply::failure(500, "Panne"));
    await(notifier.loadPoints());
    EXPECT_TRUE(notifier.state().points.isEmpty());
    EXPECT_FALSE(notifier.state().stats);
    EXPECT_EQ(notifier.state().error, QStringLiteral("Panne"));

    await(notifier.loadPoints());
    EXPECT_EQ(notifier.state().points.size(), 3);
    EXPECT_FALSE(notifier.state().error);

    // A 200 whose body says success is false also counts as a failure; with no message in it, the
    // error is a default text.
    server_.enqueue("GET", QStringLiteral("/carte/interventions"),
                    FakeReply::json(200, QJsonObject{{"success", false}}));
    // The end state can't show what was published on the way, so the listener records a loading
    // state that still held the 3 old points.
    bool sawLoadingWithoutError = false;
    Subscription sub = notifier.listen([&](const CarteState& s) {
        if (s.isLoading && !s.error && s.points.size() == 3) {
            sawLoadingWithoutError = true;
        }
    });
    await(notifier.loadPoints());
    EXPECT_TRUE(sawLoadingWithoutError);
    EXPECT_EQ(notifier.state().points.size(), 3);
    EXPECT_EQ(notifier.state().stats->totalEquipements, 1);
    EXPECT_EQ(notifier.state().error,
              QStringLiteral("Exception: Erreur de récupération des données"));
}

TEST_F(CarteNotifierTest, AnOlderSlowLoadNeverOverwritesANewerOne) {
    serveWorld(1);
    // The first load's equipment answer comes late and holds 5 points; the second load's at once.
    QJsonArray five;
    for (int i = 1; i <= 5; ++i) {
        five.append(cartePointJson(i, "equipement"));
    }
    server_.enqueue("GET", QStringLiteral("/carte/equipements"),
                    FakeReply::envelope(five).after(std::chrono::milliseconds(400)));
    CarteNotifier notifier(repository());
    // QCoro tasks start when called, so both loads are under way before either is awaited, and the
    // first takes the queued late answer.
    QCoro::Task<void> first = notifier.loadPoints();
    QCoro::Task<void> second = notifier.loadPoints();
    await(std::move(second));
    EXPECT_EQ(notifier.state().points.size(), 3);
    EXPECT_FALSE(notifier.state().isLoading);
    // Listening starts once the second load is done, so a change could only come from the first,
    // whose result would have been 5 + 1 + 1 = 7 points.
    bool changed = false;
    Subscription sub = notifier.listen([&](const CarteState&) { changed = true; });
    await(std::move(first));
    EXPECT_FALSE(changed);
    EXPECT_EQ(notifier.state().points.size(), 3);
}

TEST_F(CarteNotifierTest, TheFilterKeepsOnlyItsTypeDirectoratesIncluded) {
    serveWorld(2);
    server_.on("GET", QStringLiteral("/carte/structures"),
               FakeReply::envelope(QJsonArray{cartePointJson(1, "structure"), [] {
                                                  // Its type stays "structure" and only type_structure
                                                  // marks it, so the structure filter must keep it
                                                  // along with the plain one.
                                                  QJsonObject dren = cartePointJson(2, "structure");
                                                  dren.insert("type_structure", "dren");
                                                  return dren;
                                              }()}));
    CarteNotifier notifier(repository());
    await(notifier.loadPoints());
    EXPECT_EQ(notifier.state().filteredPoints().size(), 5);
    notifier.setFilterType("structure");
    const QList<CartePoint> structures = notifier.state().filteredPoints();
    ASSERT_EQ(structures.size(), 2);
    EXPECT_TRUE(structures[1].isDren());
    notifier.setFilterType("intervention");
    EXPECT_EQ(notifier.state().filteredPoints().size(), 1);
}

TEST_F(CarteNotifierTest, TheRegionTableIsReadOnceFailureIncluded) {
    server_.on("GET", QStringLiteral("/users/regions"), FakeReply::failure(500, "Panne"));
    CarteNotifier notifier(repository());
    // The second call comes before the first is answered, and both share one request. The failure
    // is remembered too: the good answer set later is not asked for.
    QCoro::Task<Result<QHash<QString, int>>> a = notifier.regionCodes();
    QCoro::Task<Result<QHash<QString, int>>> b = notifier.regionCodes();
    EXPECT_FALSE(await(std::move(a)));
    EXPECT_FALSE(await(std::move(b)));
    server_.on("GET", QStringLiteral("/users/regions"),
               FakeReply::envelope(QJsonArray{QJsonObject{{"id", 1}, {"code", "abj"}}}));
    EXPECT_FALSE(await(notifier.regionCodes()));
    EXPECT_EQ(server_.requestsTo("GET", QStringLiteral("/users/regions")).size(), 1);

    // A new notifier remembers nothing, so it asks again; the code "abj" comes back as the key
    // "ABJ".
    CarteNotifier fresh(repository());
    const Result<QHash<QString, int>> codes = await(fresh.regionCodes());
    ASSERT_TRUE(codes);
    EXPECT_EQ(codes->value("ABJ"), 1);
}

}  // namespace
