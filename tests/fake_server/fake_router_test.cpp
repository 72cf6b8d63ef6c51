/*
 * Checks how the fake server picks a route: by segments, by how literal a pattern is, by layer and
 * by age. Handlers made by named answer with their own name and captured parameters, so one string
 * shows both which route won and what it was given. Routes set through FakeModule form the seeded
 * layer, and those set on the server itself form the test layer above it. Queued replies come
 * before both, and requests are recorded for later lookup by pattern.
 */
#include "fake_server/kit_request.h"
#include "support/fake_api_server.h"
#include "support/fake_server/fake_module.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

namespace {

// A handler that answers its own name and the parameters it was given, as "name id=12".
FakeHandler named(const QString& name) {
    // The name is captured by value, since the handler runs after this function has returned.
    // Parameters are listed in the order of the pattern: structure=4 comes before id=9.
    return [name](const RecordedRequest& r) {
        QString text = name;
        for (const auto& [key, value] : r.params) {
            text += QStringLiteral(" %1=%2").arg(key, value);
        }
        return FakeReply::envelope(text);
    };
}

// Any status other than 200 comes back as its number, so an expected "404" can stand in the same
// column as a handler's text.
QString answerOf(FakeApiServer& server, const QByteArray& method, const QString& path) {
    const FakeReply reply = server.answer(kitRequest(method, path));
    return reply.status == 200 ? bodyOf(reply).value(QStringLiteral("data")).toString()
                               : QStringLiteral("%1").arg(reply.status);
}

struct MatchCase {
    const char* name;
    // The order matters where two patterns are equally literal, as the later one then wins.
    QStringList patterns;  // installed in this order, each answering its own pattern
    QString path;
    QString expected;  // the pattern that answers and what it captured, or the status
};

void PrintTo(const MatchCase& c, std::ostream* os) {
    *os << c.name;
}

class RouteMatching : public ::testing::TestWithParam<MatchCase> {};

// Installs the patterns in the order given and asks once, so a case shows the choice among all of
// them.
TEST_P(RouteMatching, TheMostLiteralPatternAnswersWithItsParameters) {
    const MatchCase& c = GetParam();
    FakeApiServer server;
    for (const QString& pattern : c.patterns) {
        server.on("GET", pattern, named(pattern));
    }
    EXPECT_EQ(answerOf(server, "GET", c.path), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RouteMatching,
    ::testing::Values(
        MatchCase{
            "ParameterCaptured", {"/equipements/:id"}, "/equipements/12", "/equipements/:id id=12"},
        MatchCase{"NestedParameter",
                  {"/structures/:id/services"},
                  "/structures/4/services",
                  "/structures/:id/services id=4"},
        MatchCase{"TwoParameters",
                  {"/structures/:structure/services/:id"},
                  "/structures/4/services/9",
                  "/structures/:structure/services/:id structure=4 id=9"},
        MatchCase{"LiteralBeatsAnEarlierParameter",
                  {"/equipements/:id", "/equipements/export"},
                  "/equipements/export",
                  "/equipements/export"},
        MatchCase{"LiteralBeatsALaterParameter",
                  {"/equipements/export", "/equipements/:id"},
                  "/equipements/export",
                  "/equipements/export"},
        MatchCase{"ParameterStillTakesOtherValues",
                  {"/equipements/export", "/equipements/:id"},
                  "/equipements/7",
                  "/equipements/:id id=7"},
        MatchCase{"FirstDifferingSegmentDecides", {"/a/b/:y", "/a/:x/c"}, "/a/b/c", "/a/b/:y y=c"},
        MatchCase{"StarMatchesOneSegment", {"/users/*"}, "/users/3", "/users/*"},
        MatchCase{"StarMatchesNoMoreThanOne", {"/users/*"}, "/users/3/photo", "404"},
        MatchCase{"LiteralBeatsStar", {"/users/3", "/users/*"}, "/users/3", "/users/3"},
        MatchCase{"SameShapeNewestWins", {"/users/:id", "/users/*"}, "/users/3", "/users/*"},
        MatchCase{"SegmentCountsMustAgree", {"/users/:id"}, "/users", "404"}),
    [](const auto& info) { return std::string(info.param.name); });

// The seeded world's routes and a test's own, installed in either order.
struct LayerCase {
    const char* name;
    // Whether the test's route is installed before the seeded one; the result must not depend on
    // it.
    bool testFirst;
    QString seeded;
    QString test;
    QString path;
    QString expected;
};

void PrintTo(const LayerCase& c, std::ostream* os) {
    *os << c.name;
}

class OverrideLayer : public ::testing::TestWithParam<LayerCase> {};

TEST_P(OverrideLayer, ATestRouteBeatsEverySeededOne) {
    const LayerCase& c = GetParam();
    FakeApiServer server;
    // The module gets a world of its own, which these handlers do not use.
    FakeModule module(server, std::make_shared<FakeWorld>(), QStringLiteral("kit"));
    if (c.testFirst) {
        server.on("GET", c.test, named(QStringLiteral("test")));
    }
    module.on("GET", c.seeded, named(QStringLiteral("seeded")));
    if (!c.testFirst) {
        server.on("GET", c.test, named(QStringLiteral("test")));
    }
    EXPECT_EQ(answerOf(server, "GET", c.path), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OverrideLayer,
    ::testing::Values(LayerCase{"SamePatternTestAfter", false, "/users/:id", "/users/:id",
                                "/users/3", "test id=3"},
                      LayerCase{"SamePatternTestBefore", true, "/users/:id", "/users/:id",
                                "/users/3", "test id=3"},
                      LayerCase{"TestStarOverSeededLiteral", true, "/users/export", "/users/*",
                                "/users/export", "test"},
                      LayerCase{"TestLiteralOverSeededParameter", true, "/users/:id", "/users/40",
                                "/users/40", "test"},
                      LayerCase{"SeededAnswersWhatTheTestDoesNot", true, "/users/:id", "/users/40",
                                "/users/41", "seeded id=41"}),
    [](const auto& info) { return std::string(info.param.name); });

// Within a layer the newest route for a pattern wins; the first test route then takes over from
// the seeded one without having to remove it.
TEST(FakeRouterTest, ALaterRouteForTheSamePatternReplacesTheEarlierInItsLayerOnly) {
    FakeApiServer server;
    FakeModule module(server, std::make_shared<FakeWorld>(), QStringLiteral("kit"));
    module.on("GET", QStringLiteral("/health"), named(QStringLiteral("seeded 1")));
    module.on("GET", QStringLiteral("/health"), named(QStringLiteral("seeded 2")));
    EXPECT_EQ(answerOf(server, "GET", QStringLiteral("/health")), u"seeded 2");
    server.on("GET", QStringLiteral("/health"), named(QStringLiteral("test 1")));
    server.on("GET", QStringLiteral("/health"), named(QStringLiteral("test 2")));
    EXPECT_EQ(answerOf(server, "GET", QStringLiteral("/health")), u"test 2");
}

// The queued failure is used up by the first request, so the second falls through to the routes,
// where the test's own beats the seeded one.
TEST(FakeRouterTest, AQueuedReplyAnswersOnceBeforeAnyRoute) {
    FakeApiServer server;
    FakeModule module(server, std::make_shared<FakeWorld>(), QStringLiteral("kit"));
    module.on("GET", QStringLiteral("/users/:id"), named(QStringLiteral("seeded")));
    server.on("GET", QStringLiteral("/users/:id"), named(QStringLiteral("test")));
    // The queue takes a pattern as well: this entry for /users/:id answers the request for
    // /users/5.
    server.enqueue("GET", QStringLiteral("/users/:id"), FakeReply::failure(500, u"panne"_qs));
    EXPECT_EQ(answerOf(server, "GET", QStringLiteral("/users/5")), u"500");
    EXPECT_EQ(answerOf(server, "GET", QStringLiteral("/users/5")), u"test id=5");
}

// No route is installed here, so requests are recorded whether or not anything answers them.
TEST(FakeRouterTest, RecordedRequestsAreFoundByPattern) {
    FakeApiServer server;
    for (const char* path : {"/users/3", "/users/export", "/users/3/photo"}) {
        server.answer(kitRequest("GET", QString::fromLatin1(path)));
    }
    // A lookup has no contest between patterns: :id takes both 3 and export, while /users/3/photo
    // has one segment too many. The method must agree too, so the same pattern finds nothing under
    // POST.
    EXPECT_EQ(server.requestsTo("GET", QStringLiteral("/users/:id")).size(), 2);
    EXPECT_EQ(server.requestsTo("GET", QStringLiteral("/users/*/photo")).size(), 1);
    EXPECT_EQ(server.requestsTo("POST", QStringLiteral("/users/:id")).size(), 0);
}

}  // namespace
