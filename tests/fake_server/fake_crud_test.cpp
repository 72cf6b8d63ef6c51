/*
 * Checks the fake API's generic create, read, update, delete and list routes, its file store and
 * its access check by handing requests to FakeApiServer::answer. The CRUD fixture seeds a
 * FakeWorld, describes one resource and installs it; requests then change the world's tables, so a
 * test can look at the reply or at the table behind it. Validation and access rules run as
 * parameterised suites whose cases differ only in data. Tests that need a world and a server build
 * their own, so ids and the clock start afresh.
 */
#include "support/fake_server/fake_crud.h"
#include "fake_server/kit_request.h"
#include "support/fake_api_server.h"
#include "support/fake_server/fake_module.h"

#include <QJsonArray>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

namespace {

// A small equipment resource over a world with one structure, joined by name into every answer.
class FakeCrudTest : public ::testing::Test {
  protected:
    // The seeded equipment has id 1, so the first row a test creates gets 2. The local module and
    // resource are gone when SetUp returns, while the routes installed through them keep
    // answering.
    void SetUp() override {
        world_->table(u"structures"_qs)
            .insert({{u"id"_qs, 7}, {u"libelle"_qs, u"Centre hospitalier régional"_qs}});
        world_->table(u"equipements"_qs)
            .insert({{u"id"_qs, 1}, {u"nom"_qs, u"Écran Dell"_qs}, {u"structure_id"_qs, 7}});
        FakeModule module(server_, world_, u"equipments"_qs);
        FakeResource resource;
        resource.path = u"/equipements"_qs;
        resource.table = u"equipements"_qs;
        resource.notFound = u"Équipement introuvable"_qs;
        resource.required = {u"nom"_qs, u"structure_id"_qs};
        // Form fields arrive as text; those named here are stored as numbers.
        resource.numericFields = {u"structure_id"_qs};
        // No stored row has structure_nom; present adds it below. A search on it can only work
        // over the rows as they are shown.
        resource.list.search = {u"structure_nom"_qs};
        // The two hooks below capture the world by reference, so they are valid only while world_
        // lives.
        FakeWorld& world = *world_;
        // The second argument is ignored: the check depends only on the fields sent. An absent
        // structure_id passes, since the required list covers creation and an update may leave the
        // field out. An id that is no number reads as 0 through toInt, and no structure has that
        // id.
        resource.validate = [&world](const QJsonObject& fields, const std::optional<QJsonObject>&) {
            QJsonObject errors;
            if (fields.contains(u"structure_id"_qs) &&
                !world.table(u"structures"_qs).find(fields.value(u"structure_id"_qs).toInt())) {
                errors.insert(u"structure_id"_qs, QJsonArray{u"Structure inconnue"_qs});
            }
            return errors;
        };
        // Works on a copy, so the joined name does not enter the table. If the structure is not
        // found, the key is still there with a JSON null.
        resource.present = [&world](const QJsonObject& row) {
            QJsonObject shown = row;
            const auto structure =
                world.table(u"structures"_qs).find(row.value(u"structure_id"_qs).toInt());
            shown.insert(u"structure_nom"_qs,
                         structure ? structure->value(u"libelle"_qs) : QJsonValue());
            return shown;
        };
        FakeCrud::install(module, resource);
    }

    // The default is Undefined rather than null, so a request without a body can be told from one
    // whose body is the JSON null.
    FakeReply ask(const QByteArray& method, const QString& target,
                  const QJsonValue& json = QJsonValue(QJsonValue::Undefined)) {
        return server_.answer(kitRequest(method, target, json));
    }

    FakeApiServer server_;
    std::shared_ptr<FakeWorld> world_ = std::make_shared<FakeWorld>();
};

// Follows one row through its life, so the steps build on each other: their order, the id 2 and
// the moves of the clock all matter to the later checks.
TEST_F(FakeCrudTest, ARowIsCreatedReadUpdatedAndDeletedWithStampsFromTheClock) {
    const FakeReply created = ask("POST", u"/equipements"_qs,
                                  QJsonObject{{u"nom"_qs, u"Switch"_qs}, {u"structure_id"_qs, 7}});
    ASSERT_EQ(created.status, 201);
    const QJsonObject row = bodyOf(created).value(u"data"_qs).toObject();
    EXPECT_EQ(row.value(u"id"_qs).toInt(), 2);
    EXPECT_EQ(row.value(u"structure_nom"_qs).toString(), u"Centre hospitalier régional");
    EXPECT_EQ(row.value(u"created_at"_qs).toString(), u"2026-03-02T09:00:00.000000Z");

    // Reading must give the created row exactly, joined name and stamps included.
    EXPECT_EQ(bodyOf(ask("GET", u"/equipements/2"_qs)).value(u"data"_qs).toObject(), row);

    // The clock has stood at 2026-03-02 09:00 so far. Moving it is what makes a changed updated_at
    // distinguishable from a created_at that must stay.
    world_->clock().set(QDateTime(QDate(2026, 3, 5), QTime(16, 45), Qt::UTC));
    const FakeReply updated =
        ask("PATCH", u"/equipements/2"_qs, QJsonObject{{u"nom"_qs, u"Switch 48 ports"_qs}});
    ASSERT_EQ(updated.status, 200);
    const QJsonObject changed = bodyOf(updated).value(u"data"_qs).toObject();
    EXPECT_EQ(changed.value(u"nom"_qs).toString(), u"Switch 48 ports");
    EXPECT_EQ(changed.value(u"created_at"_qs).toString(), u"2026-03-02T09:00:00.000000Z");
    EXPECT_EQ(changed.value(u"updated_at"_qs).toString(), u"2026-03-05T16:45:00.000000Z");

    const FakeReply removed = ask("DELETE", u"/equipements/2"_qs);
    EXPECT_EQ(removed.status, 200);
    EXPECT_TRUE(bodyOf(removed).value(u"success"_qs).toBool());
    const FakeReply gone = ask("GET", u"/equipements/2"_qs);
    EXPECT_EQ(gone.status, 404);
    EXPECT_EQ(bodyOf(gone),
              (QJsonObject{{u"success"_qs, false}, {u"message"_qs, u"Équipement introuvable"_qs}}));
    // A repeated delete and an update of the lost row report its absence too; PUT does not create
    // it.
    EXPECT_EQ(ask("DELETE", u"/equipements/2"_qs).status, 404);
    EXPECT_EQ(ask("PUT", u"/equipements/2"_qs, QJsonObject{{u"nom"_qs, u"x"_qs}}).status, 404);
    // Ids are never given twice.
    EXPECT_EQ(bodyOf(ask("POST", u"/equipements"_qs,
                         QJsonObject{{u"nom"_qs, u"Routeur"_qs}, {u"structure_id"_qs, 7}}))
                  .value(u"data"_qs)
                  .toObject()
                  .value(u"id"_qs)
                  .toInt(),
              3);
}

TEST_F(FakeCrudTest, TheListSearchesTheJoinedFields) {
    // The word occurs in the structure's name and not in the seeded Écran Dell, so the hit comes
    // through the join.
    const QJsonObject body = bodyOf(ask("GET", u"/equipements?search=hospitalier"_qs));
    EXPECT_EQ(body.value(u"data"_qs).toArray().size(), 1);
    EXPECT_EQ(body.value(u"pagination"_qs).toObject().value(u"total"_qs).toInt(), 1);
    EXPECT_TRUE(
        bodyOf(ask("GET", u"/equipements?search=cocody"_qs)).value(u"data"_qs).toArray().isEmpty());
}

struct InvalidCase {
    // Becomes part of the test's name, so it may hold only letters, digits and underscores and
    // must be unique in the suite.
    const char* name;
    QByteArray method;
    QString path;
    QJsonObject body;
    // Compared whole, so an extra field or message fails the case as much as an absent one.
    QJsonObject errors;
};

// GoogleTest finds this function by argument-dependent lookup and prints the short name in place
// of the struct's bytes.
void PrintTo(const InvalidCase& c, std::ostream* os) {
    *os << c.name;
}

class FakeCrudValidation : public FakeCrudTest,
                           public ::testing::WithParamInterface<InvalidCase> {};

TEST_P(FakeCrudValidation, InvalidWritesAre422WithTheirFieldErrorsAndStoreNothing) {
    const InvalidCase& c = GetParam();
    const FakeReply reply = ask(c.method, c.path, c.body);
    EXPECT_EQ(reply.status, 422);
    EXPECT_EQ(bodyOf(reply), (QJsonObject{{u"success"_qs, false},
                                          {u"message"_qs, u"Données invalides"_qs},
                                          {u"errors"_qs, c.errors}}));
    // The size shows that no creation was stored, the name that no update touched the seeded row
    // before it was refused.
    EXPECT_EQ(world_->table(u"equipements"_qs).size(), 1);
    EXPECT_EQ(world_->table(u"equipements"_qs).find(1)->value(u"nom"_qs).toString(), u"Écran Dell");
}

// The same message serves a field that is absent, blank or emptied.
const QJsonArray kRequired{u"Ce champ est obligatoire."_qs};

// An empty creation reports both fields at once, and structure_id gets only the required message
// because validate skips a field that was not sent. Id 99 is present, so it passes the required
// check and is stopped by validate. Two spaces count as no name, and so does the empty text in a
// PUT.
INSTANTIATE_TEST_SUITE_P(
    Cases, FakeCrudValidation,
    ::testing::Values(InvalidCase{"CreationWithoutAnything",
                                  "POST",
                                  u"/equipements"_qs,
                                  {},
                                  {{u"nom"_qs, kRequired}, {u"structure_id"_qs, kRequired}}},
                      InvalidCase{"CreationWithABlankName",
                                  "POST",
                                  u"/equipements"_qs,
                                  {{u"nom"_qs, u"  "_qs}, {u"structure_id"_qs, 7}},
                                  {{u"nom"_qs, kRequired}}},
                      InvalidCase{"CreationWithAnUnknownStructure",
                                  "POST",
                                  u"/equipements"_qs,
                                  {{u"nom"_qs, u"Switch"_qs}, {u"structure_id"_qs, 99}},
                                  {{u"structure_id"_qs, QJsonArray{u"Structure inconnue"_qs}}}},
                      InvalidCase{"UpdateEmptyingARequiredField",
                                  "PUT",
                                  u"/equipements/1"_qs,
                                  {{u"nom"_qs, u""_qs}},
                                  {{u"nom"_qs, kRequired}}}),
    [](const auto& info) { return std::string(info.param.name); });

// PUT merges the fields it is sent into the row, as PATCH does, so nom survives although the body
// does not carry it.
TEST_F(FakeCrudTest, AnUpdateMayLeaveRequiredFieldsOut) {
    EXPECT_EQ(ask("PUT", u"/equipements/1"_qs, QJsonObject{{u"etat"_qs, u"panne"_qs}}).status, 200);
    EXPECT_EQ(world_->table(u"equipements"_qs).find(1)->value(u"nom"_qs).toString(), u"Écran Dell");
}

TEST_F(FakeCrudTest, AFormKeepsNumbersAsNumbersAndItsPhotoUnderTheUploads) {
    RecordedRequest form = kitRequest("POST", u"/equipements"_qs);
    // A part gives its field name, file name, content type and bytes; only the photo has a file
    // name and a type.
    form.parts = {{u"nom"_qs, {}, {}, "Onduleur"},
                  {u"structure_id"_qs, {}, {}, "7"},
                  {u"photo"_qs, u"onduleur.png"_qs, "image/png", "PNG bytes"}};
    const FakeReply created = server_.answer(form);
    ASSERT_EQ(created.status, 201);
    const QJsonObject row = bodyOf(created).value(u"data"_qs).toObject();
    // QJsonValue compares types as well, so a structure_id stored as the text "7" would fail here.
    EXPECT_EQ(row.value(u"structure_id"_qs), QJsonValue(7));
    EXPECT_EQ(row.value(u"photo"_qs).toString(), u"/uploads/equipements/2-1.png");

    // The path stored in the row is the one that serves the bytes back, with the content type the
    // form gave.
    const FakeReply photo = world_->files().serve(u"/uploads/equipements/2-1.png"_qs);
    EXPECT_EQ(photo.status, 200);
    EXPECT_EQ(photo.body, "PNG bytes");
    EXPECT_EQ(photo.contentType, "image/png");
    EXPECT_EQ(world_->files().serve(u"/uploads/equipements/9-9.png"_qs).status, 404);
}

// The content type is a field of its own, so the single header is the one with the file name, sent
// as UTF-8 for its é. Without a file name there is no header at all.
TEST(FakeFilesTest, ADownloadNamesItsFileWhenGivenOne) {
    const FakeReply named = FakeFiles::download("a;b\n", "text/csv", u"équipements.csv"_qs);
    EXPECT_EQ(named.contentType, "text/csv");
    EXPECT_EQ(named.body, "a;b\n");
    ASSERT_EQ(named.headers.size(), 1);
    EXPECT_EQ(named.headers.first().first, "Content-Disposition");
    EXPECT_EQ(named.headers.first().second,
              QStringLiteral("attachment; filename=\"équipements.csv\"").toUtf8());
    EXPECT_TRUE(FakeFiles::download("%PDF", "application/pdf").headers.isEmpty());
}

// Who may do what, through a route that asks for a permission, a role, or both.
struct GuardCase {
    const char* name;
    QString role;
    QStringList permissions;
    // An empty permission or role asks for nothing on that side; with both empty the route is
    // open.
    FakeAccess access;
    // When false, the request carries a token for which no session was opened.
    bool signedIn;
    int status;
};

void PrintTo(const GuardCase& c, std::ostream* os) {
    *os << c.name;
}

class FakeGuard : public ::testing::TestWithParam<GuardCase> {};

TEST_P(FakeGuard, AnAccountWithoutTheRightGets403) {
    const GuardCase& c = GetParam();
    FakeApiServer server;
    auto world = std::make_shared<FakeWorld>();
    world->table(u"users"_qs)
        .insert({{u"id"_qs, 4},
                 {u"role_code"_qs, c.role},
                 {u"permissions"_qs, QJsonArray::fromStringList(c.permissions)}});
    // Ties the token access-4 to user 4, whose row holds the role and permissions to be judged.
    world->accounts().openSession(4, u"access-4"_qs, u"refresh-4"_qs);
    FakeModule module(server, world, u"kit"_qs);
    // The handler answers 201, so that status means the request got past the access check.
    module.on("POST", u"/equipements"_qs, FakeReply::envelope(QJsonObject{}, 201), c.access);

    const FakeReply reply = server.answer(kitRequest("POST", u"/equipements"_qs, QJsonObject{},
                                                     c.signedIn ? u"access-4"_qs : u"other"_qs));
    EXPECT_EQ(reply.status, c.status);
    if (c.status == 403) {
        EXPECT_EQ(bodyOf(reply),
                  (QJsonObject{{u"success"_qs, false}, {u"message"_qs, u"Accès refusé"_qs}}));
    }
}

const QStringList kWriter{u"equipements.lire"_qs, u"equipements.ecrire"_qs};
// First the permission asked for, then the lowest role admitted.
const FakeAccess kWrite{u"equipements.ecrire"_qs, {}};
const FakeAccess kRegional{{}, u"admin_regional"_qs};
const FakeAccess kBoth{u"equipements.ecrire"_qs, u"admin_regional"_qs};

// Permission and role do not stand in for each other: admin_national without the write permission
// is refused, and chef_service with it still fails a route that asks for admin_regional. The role
// is a minimum, so higher ones pass, and kBoth needs the two together. An unknown token gets 403
// on a guarded route but does no harm on an open one.
INSTANTIATE_TEST_SUITE_P(
    Cases, FakeGuard,
    ::testing::Values(
        GuardCase{"OpenRouteForAnyone", u"agent"_qs, {}, {}, false, 201},
        GuardCase{"PermissionHeld", u"agent"_qs, kWriter, kWrite, true, 201},
        GuardCase{
            "PermissionLacking", u"admin_national"_qs, {u"equipements.lire"_qs}, kWrite, true, 403},
        GuardCase{"NoAccountBehindTheToken", u"admin_national"_qs, kWriter, kWrite, false, 403},
        GuardCase{"RoleBelowTheMinimum", u"chef_service"_qs, kWriter, kRegional, true, 403},
        GuardCase{"RoleAtTheMinimum", u"admin_regional"_qs, {}, kRegional, true, 201},
        GuardCase{"RoleAboveTheMinimum", u"superviseur_zolt"_qs, {}, kRegional, true, 201},
        GuardCase{"BothNeededRoleMissing", u"agent"_qs, kWriter, kBoth, true, 403},
        GuardCase{"BothNeededPermissionMissing", u"admin_national"_qs, {}, kBoth, true, 403},
        GuardCase{"BothHeld", u"admin_national"_qs, kWriter, kBoth, true, 201}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
