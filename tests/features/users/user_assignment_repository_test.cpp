/*
 * Runs the user assignment repository against a fake server with canned replies for two GET
 * routes, regions and structures, and checks the single result that loadAssignmentOptions() builds
 * from them. Each test registers its replies on server_ first, then awaits a load through a
 * repository and data source wired to the fixture's client. Together the tests pin down how
 * leniently fields are read, which bodies count as failures, that both requests overlap, and which
 * error a lost connection gives.
 */
#include "features/users/data/user_assignment_remote_data_source.h"
#include "features/users/data/user_assignment_repository_impl.h"
#include "support/coro.h"
#include "users_fixture.h"

#include <QElapsedTimer>
#include <QJsonDocument>

namespace {

QJsonValue parseQt(const char* text) {
    // object() yields an empty object when the text is malformed or its top level is an array, so
    // a non-object body has to be sent with FakeReply::raw instead.
    return QJsonDocument::fromJson(QByteArray(text)).object();
}

class UserAssignmentRepositoryTest : public UsersFixture {
  protected:
    std::shared_ptr<UserAssignmentRepositoryImpl> assignments() {
        return std::make_shared<UserAssignmentRepositoryImpl>(
            std::make_shared<UserAssignmentRemoteDataSource>(client()), AppLogger::instance());
    }
};

TEST_F(UserAssignmentRepositoryTest, ReadsBothListsAsTheServerOrdersThem) {
    // The reply says success false yet must still load, since a 200 with a list is enough. Ids are
    // cut to whole numbers (2.9 gives 2) and accepted as text ("1" gives 1), while a numeric
    // libelle becomes "45".
    server_.on("GET", "/users/regions", FakeReply::json(200, parseQt(R"({"success": false, "data": [
                   {"id": 2.9, "libelle": "Bouaké", "code": "BKE"},
                   {"id": "1", "libelle": 45},
                   {"id": 3}]})")));
    server_.on("GET", "/users/structures",
               FakeReply::json(200, parseQt(R"({"success": true, "data": [
                   {"id": 7, "code": " CHR-BKE ", "libelle": " Centre ", "ville": " Bouaké ",
                    "region_id": 2},
                   {"id": 8, "libelle": "Direction", "region_id": null},
                   {"id": 9, "code": 12, "region_id": 1.5}]})")));
    const Result<UserAssignmentOptions> options = await(assignments()->loadAssignmentOptions());
    ASSERT_TRUE(options.has_value());
    // The order 2, 1, 3 proves that nothing sorts by id. QString() compares equal to "", so a
    // missing libelle may come back null or empty.
    EXPECT_EQ(options->regions,
              (QList<AssignmentRegion>{{2, "Bouaké"}, {1, "45"}, {3, QString()}}));
    // Texts are trimmed, a null or missing region_id would differ from 0 by being nullopt, and 1.5
    // is cut to 1.
    EXPECT_EQ(options->structures,
              (QList<AssignmentStructure>{{7, "CHR-BKE", "Centre", "Bouaké", 2},
                                          {8, "", "Direction", "", std::nullopt},
                                          {9, "12", "", "", 1}}));
}

TEST_F(UserAssignmentRepositoryTest, DataIsAListOrNothingElseReadsAsAFailure) {
    struct Case {
        const char* name;
        FakeReply regions;
        bool ok;
    };
    // An element holding only an id is valid for either route, so this one reply serves both.
    const FakeReply list = FakeReply::envelope(QJsonArray{QJsonObject{{"id", 1}}});
    const Case cases[] = {
        {"absent data", FakeReply::json(200, parseQt(R"({"success": true})")), true},
        {"null data", FakeReply::json(200, parseQt(R"({"data": null})")), true},
        {"object data", FakeReply::json(200, parseQt(R"({"data": {"id": 1}})")), false},
        {"element not an object", FakeReply::json(200, parseQt(R"({"data": [1, 2]})")), false},
        {"region without id", FakeReply::json(200, parseQt(R"({"data": [{"libelle": "X"}]})")),
         false},
        {"body not an object", FakeReply::raw(200, "[]", "application/json"), false},
        {"server error", FakeReply::failure(500, "Erreur"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server_.on("GET", "/users/regions", c.regions);
        // Structures stay valid in every round, so the outcome depends on the regions reply alone.
        server_.on("GET", "/users/structures", list);
        const Result<UserAssignmentOptions> options = await(assignments()->loadAssignmentOptions());
        // A fatal assertion, because the lines below dereference options.
        ASSERT_EQ(options.has_value(), c.ok);
        if (c.ok) {
            EXPECT_TRUE(options->regions.isEmpty());
            EXPECT_EQ(options->structures.size(), 1);
        }
    }
    // Either list failing fails the whole load.
    server_.on("GET", "/users/regions", list);
    server_.on("GET", "/users/structures", FakeReply::failure(403, "Refusé"));
    EXPECT_FALSE(await(assignments()->loadAssignmentOptions()).has_value());
}

TEST_F(UserAssignmentRepositoryTest, BothRequestsLeaveTogether) {
    QElapsedTimer sinceRegions;
    // Stays at -1 if the structures route is never asked, which the lower bound below catches.
    qint64 structuresAfter = -1;
    server_.on("GET", "/users/regions", [&](const RecordedRequest&) {
        sinceRegions.start();
        return FakeReply::envelope(QJsonArray{}).after(std::chrono::milliseconds(1500));
    });
    server_.on("GET", "/users/structures", [&](const RecordedRequest&) {
        // The timer is invalid until regions are asked for, so structures arriving first count as
        // 0.
        structuresAfter = sinceRegions.isValid() ? sinceRegions.elapsed() : 0;
        return FakeReply::envelope(QJsonArray{});
    });
    ASSERT_TRUE(await(assignments()->loadAssignmentOptions()).has_value());
    // Asked one after the other, the structures would wait for the regions' slow answer.
    EXPECT_GE(structuresAfter, 0);
    // Sequential requests would measure about 1500 ms, overlapping ones close to 0; 1000 leaves
    // room for a slow machine.
    EXPECT_LT(structuresAfter, 1000);
}

TEST_F(UserAssignmentRepositoryTest, UnreachableServerIsANetworkFailure) {
    // Built by hand because assignments() always uses the default client().
    auto repository = std::make_shared<UserAssignmentRepositoryImpl>(
        std::make_shared<UserAssignmentRemoteDataSource>(client(false)), AppLogger::instance());
    const Result<UserAssignmentOptions> options = await(repository->loadAssignmentOptions());
    ASSERT_FALSE(options.has_value());
    EXPECT_EQ(options.error(), NetworkFailure{});
}

}  // namespace
