/*
 * Checks how a location is matched against a tree of routes and what each matched level reports.
 * One sample table serves both tests; it mixes fixed segments, an id parameter, and patterns of
 * several segments that overlap with nested routes. The first test compares the chain of route
 * names for many locations, and the second looks at the location and id of each level. Nothing is
 * displayed, so the routes carry no page factory.
 */
#include "core/router/route_table.h"

#include <gtest/gtest.h>

namespace {

// The empty braces stand for the page factory, which matching does not need.
Route leaf(const char* pattern, const char* name, std::vector<Route> children = {}) {
    return Route{QString::fromLatin1(pattern), QString::fromLatin1(name), {}, true,
                 TransitionType::slide,        std::move(children)};
}

RouteTable sampleTable() {
    // The order matters: "nouveau" comes before ":id", which would otherwise accept it as an id.
    // The last two entries repeat prefixes of earlier ones, so the match has to give up a branch
    // that cannot use the whole path and go on down the table.
    return RouteTable({
        leaf("login", "login"),
        leaf("equipements", "equipements",
             {leaf("nouveau", "equipement-nouveau"),
              leaf(":id", "equipement-detail", {leaf("modifier", "equipement-modifier")})}),
        leaf("documents", "documents",
             {leaf("logiciels", "logiciels"), leaf("upload", "document-upload")}),
        leaf("parametres", "parametres"),
        leaf("parametres/offline", "parametres-offline"),
        leaf("documents/logiciels/nouveau", "logiciel-nouveau"),
    });
}

TEST(RouteTable, MatchesNestedChainsInTableOrder) {
    struct Case {
        const char* location;
        QStringList names;  // outermost first; empty = no match
        // Compared only when the innermost route is the detail page; in the other rows the 0 is a
        // filler, as for "/equipements/5/modifier".
        int id;
    };
    // An id that is not a number still matches and reads as 0, and "007" reads as 7. A trailing
    // slash and a query are ignored, while a location without its leading slash matches nothing.
    // "/documents/logiciels/nouveau" yields one level, because the nested branch ends at
    // "logiciels" and the later top-level route takes the whole path.
    const Case cases[] = {
        {"/login", {"login"}, 0},
        {"/equipements", {"equipements"}, 0},
        {"/equipements/nouveau", {"equipements", "equipement-nouveau"}, 0},
        {"/equipements/42", {"equipements", "equipement-detail"}, 42},
        {"/equipements/007", {"equipements", "equipement-detail"}, 7},
        {"/equipements/abc", {"equipements", "equipement-detail"}, 0},
        {"/equipements/5/modifier", {"equipements", "equipement-detail", "equipement-modifier"}, 0},
        {"/equipements/5/?tab=2", {"equipements", "equipement-detail"}, 5},
        {"/documents/logiciels", {"documents", "logiciels"}, 0},
        {"/documents/logiciels/nouveau", {"logiciel-nouveau"}, 0},
        {"/parametres/offline", {"parametres-offline"}, 0},
        {"/parametres/inconnu", {}, 0},
        {"/nulle-part", {}, 0},
        {"/", {}, 0},
        {"equipements", {}, 0},
    };
    const RouteTable table = sampleTable();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.location);
        const auto match = table.match(QString::fromLatin1(c.location));
        if (c.names.isEmpty()) {
            EXPECT_FALSE(match.has_value());
            continue;
        }
        // A failure here leaves the whole test, as the levels below cannot be read without a
        // match.
        ASSERT_TRUE(match.has_value());
        QStringList names;
        for (const auto& level : match->levels) {
            names << level.route->name;
        }
        EXPECT_EQ(names, c.names);
        if (c.names.last() == u"equipement-detail") {
            EXPECT_EQ(match->leaf().id, c.id);
        }
    }
}

TEST(RouteTable, EachLevelKnowsItsLocationAndId) {
    const auto match = sampleTable().match(QStringLiteral("/equipements/9/modifier"));
    ASSERT_TRUE(match.has_value());
    ASSERT_EQ(match->levels.size(), 3u);
    // Each level reports the path consumed so far, with the real segment in place of the
    // parameter: "/equipements/9", not "/equipements/:id".
    EXPECT_EQ(match->levels[0].location, QStringLiteral("/equipements"));
    EXPECT_EQ(match->levels[1].location, QStringLiteral("/equipements/9"));
    EXPECT_EQ(match->levels[1].id, 9);
    EXPECT_EQ(match->levels[2].location, QStringLiteral("/equipements/9/modifier"));
    EXPECT_EQ(match->levels[2].id, 9) << "the edit level sees the id of its detail level";
}

}  // namespace
