/*
 * Runs FakeListQuery, which turns a query string into searched, filtered, sorted and paged rows,
 * over six fixed equipment rows. equipmentQuery sets which parameters are understood and which
 * fields they act on; answer wraps the resulting page in the reply envelope, while select returns
 * rows directly. The expected ids follow from kRows, so a change to one row can alter many cases.
 */
#include "support/fake_server/fake_list_query.h"
#include "fake_server/kit_request.h"

#include <QJsonArray>

#include <gtest/gtest.h>

#include <ostream>

namespace {

// The structure id is a QJsonValue so that a row can hold it as a number or as text.
// toVariant().toInt() reads both 7 and "7", where QJsonValue's own toInt would give 0 for the
// text.
QJsonObject row(int id, const QString& nom, const QString& etat, QJsonValue structureId,
                const QString& date, double prix, bool actif) {
    return QJsonObject{{QStringLiteral("id"), id},
                       {QStringLiteral("nom"), nom},
                       {QStringLiteral("etat"), etat},
                       {QStringLiteral("structure_id"), structureId},
                       {QStringLiteral("structure_nom"), structureId.toVariant().toInt() == 7
                                                             ? QStringLiteral("CHR Bouaké")
                                                             : QStringLiteral("CHU Cocody")},
                       {QStringLiteral("date_achat"), date},
                       {QStringLiteral("prix"), prix},
                       {QStringLiteral("actif"), actif}};
}

// Some values sit on edges: row 2 holds its structure as text, row 3 falls in the last minute of
// February and row 4 on the first instant of March.
const QList<QJsonObject> kRows = {
    row(1, "Écran Dell", "bon", 7, "2025-01-10T08:00:00.000000Z", 150, true),
    row(2, "Imprimante HP", "panne", "7", "2025-02-03T14:30:00.000000Z", 320, true),
    row(3, "Routeur Cisco", "bon", 9, "2025-02-28T23:59:00.000000Z", 900, false),
    row(4, "Écran Samsung", "panne", 9, "2025-03-01T00:00:00.000000Z", 180, true),
    row(5, "Onduleur APC", "bon", 7, "2025-03-15T10:00:00.000000Z", 410.5, true),
    row(6, "Switch Netgear", "reforme", 9, "2025-04-02T09:00:00.000000Z", 75, false),
};

FakeListQuery equipmentQuery() {
    FakeListQuery query;
    query.search = {QStringLiteral("nom"), QStringLiteral("structure_nom")};
    // A lone name is both parameter and field; in a pair the parameter comes first, so structure=7
    // looks at structure_id.
    query.filters = {{QStringLiteral("etat")},
                     {QStringLiteral("structure"), QStringLiteral("structure_id")},
                     {QStringLiteral("actif")}};
    // The lower parameter, the upper one and the field they bound. Both ends are included, and
    // either may be left out.
    query.ranges = {
        {QStringLiteral("date_debut"), QStringLiteral("date_fin"), QStringLiteral("date_achat")},
        {QStringLiteral("prix_min"), QStringLiteral("prix_max"), QStringLiteral("prix")}};
    // etat is not listed, so sort=etat leaves the default order.
    query.sortable = {QStringLiteral("nom"), QStringLiteral("prix")};
    query.perPage = 3;
    return query;
}

struct QueryCase {
    const char* name;
    QString query;
    QList<int> ids;  // of the page answered
    // Counts the matches before paging, so it stays 6 on an empty third page.
    int total;
    int page;
    // The size actually used: per_page=0 is answered as 1.
    int perPage;
};

void PrintTo(const QueryCase& c, std::ostream* os) {
    *os << c.name;
}

class ListQuery : public ::testing::TestWithParam<QueryCase> {};

TEST_P(ListQuery, AnswersTheSelectedPageInTheEnvelope) {
    const QueryCase& c = GetParam();
    const FakeReply reply = equipmentQuery().answer(
        kRows, kitRequest("GET", QStringLiteral("/equipements?") + c.query));
    ASSERT_EQ(reply.status, 200);
    const QJsonObject body = bodyOf(reply);
    EXPECT_TRUE(body.value(QStringLiteral("success")).toBool());
    QList<int> ids;
    for (const QJsonValue& item : body.value(QStringLiteral("data")).toArray()) {
        ids.append(item.toObject().value(QStringLiteral("id")).toInt());
    }
    EXPECT_EQ(ids, c.ids);
    const QJsonObject pagination = body.value(QStringLiteral("pagination")).toObject();
    // -1 stands for a key that is absent or no number, a value no case expects.
    EXPECT_EQ(pagination.value(QStringLiteral("total")).toInt(-1), c.total);
    EXPECT_EQ(pagination.value(QStringLiteral("page")).toInt(-1), c.page);
    EXPECT_EQ(pagination.value(QStringLiteral("per_page")).toInt(-1), c.perPage);
}

// A search for "dell chr" finds row 1 because its fields are joined in order, "Écran Dell" then
// "CHR Bouaké". An end date of 2025-02-28 keeps row 3 at 23:59 and drops row 4 at midnight.
// Between 80 and 200 lie the prices 150 and 180; compared as text, "150" would come before "80"
// and be lost. Sorted by name, É counts as E, so rows 1 and 4 lead.
INSTANTIATE_TEST_SUITE_P(
    Cases, ListQuery,
    ::testing::Values(
        QueryCase{"DefaultPageAndSize", "", {1, 2, 3}, 6, 1, 3},
        QueryCase{"SecondPage", "page=2", {4, 5, 6}, 6, 2, 3},
        QueryCase{"PagePastTheEndIsEmpty", "page=3", {}, 6, 3, 3},
        QueryCase{"PageSizeAsked", "per_page=4&page=2", {5, 6}, 6, 2, 4},
        QueryCase{"NonsensePagingFallsToOne", "per_page=0&page=-2", {1}, 6, 1, 1},
        QueryCase{"SearchIgnoresCaseAndAccents", "search=ECRAN", {1, 4}, 2, 1, 3},
        QueryCase{"SearchLooksInEveryNamedField", "search=bouake", {1, 2, 5}, 3, 1, 3},
        QueryCase{"SearchSpansTheFieldsInOrder", "search=dell chr", {1}, 1, 1, 3},
        QueryCase{
            "EmptyParametersAreIgnored", "search=&etat=&per_page=10", {1, 2, 3, 4, 5, 6}, 6, 1, 10},
        QueryCase{"FilterByEquality", "etat=panne", {2, 4}, 2, 1, 3},
        QueryCase{
            "FilterMappedToAnotherFieldMatchesNumberAndText", "structure=7", {1, 2, 5}, 3, 1, 3},
        QueryCase{"FilterOnAFlag", "actif=0", {3, 6}, 2, 1, 3},
        QueryCase{"FiltersCombine", "etat=bon&structure=7", {1, 5}, 2, 1, 3},
        QueryCase{"DateRangeKeepsTheWholeLastDay",
                  "date_debut=2025-02-03&date_fin=2025-02-28",
                  {2, 3},
                  2,
                  1,
                  3},
        QueryCase{"DateFromOnly", "date_debut=2025-03-01", {4, 5, 6}, 3, 1, 3},
        QueryCase{"NumberRange", "prix_min=150&prix_max=320", {1, 2, 4}, 3, 1, 3},
        QueryCase{"NumberRangeComparesNumbersNotText", "prix_min=80&prix_max=200", {1, 4}, 2, 1, 3},
        QueryCase{
            "SortAskedDescending", "sort=prix&order=desc&per_page=6", {3, 5, 2, 4, 1, 6}, 6, 1, 6},
        QueryCase{"SortByTextIgnoresAccents", "sort=nom&per_page=6", {1, 4, 2, 5, 3, 6}, 6, 1, 6},
        QueryCase{"UnlistedSortFieldIsIgnored", "sort=etat&order=desc", {1, 2, 3}, 6, 1, 3}),
    [](const auto& info) { return std::string(info.param.name); });

// The request has no sort parameter, so orderBy and descending decide. Dates rise with the ids in
// kRows, hence the exact reverse.
TEST(FakeListQueryTest, TheDefaultOrderMayBeDescendingByAnotherField) {
    FakeListQuery query;
    query.orderBy = QStringLiteral("date_achat");
    query.descending = true;
    const QList<QJsonObject> rows = query.select(kRows, kitRequest("GET", u"/equipements"_qs));
    QList<int> ids;
    for (const QJsonObject& r : rows) {
        ids.append(r.value(QStringLiteral("id")).toInt());
    }
    EXPECT_EQ(ids, (QList<int>{6, 5, 4, 3, 2, 1}));
}

}  // namespace
