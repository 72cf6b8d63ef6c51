/*
 * Checks the user feature's data side from the bottom up: decoding a JSON account into a model,
 * the values derived from an entity, the list query, then the repository against a scripted
 * server. The repository tests set the server's replies first, run one call to its end with await,
 * and compare both the result and the request the server recorded. Expected failures depend on the
 * operation as well as on the reply, so the same kind of refusal can read differently for a list
 * and for an update. The offline tests also count the sync queue, since a write that was queued
 * still comes back as an error.
 */
#include "features/users/data/user_model.h"
#include "support/coro.h"
#include "users_fixture.h"

#include "core/json/json_document.h"

namespace {

// Nothing here reports malformed text, so the literals passed in have to be valid JSON.
JsonValue parse(const char* text) {
    return JsonDocument::parse(text).root();
}

TEST(UserModelFromJson, ReadsLenientNumbersAndDefaults) {
    struct Case {
        const char* json;
        int id;
        std::optional<int> regionId;
        int actif;
        bool active;
    };
    // Numbers may arrive as strings: "12" gives 12. Text that is no number falls back by field: id
    // to 0, region_id to no value, and actif to 1, the same as when actif is absent. So {"id":
    // "x", "actif": 2} gives id 0 and no region, but keeps the 2.
    const Case cases[] = {
        {R"({"id": "12", "region_id": 4})", 12, 4, 1, true},
        {R"({"region_id": "ab", "actif": 0})", 0, std::nullopt, 0, false},
        {R"({"id": 3, "region_id": "7", "actif": "1"})", 3, 7, 1, true},
        {R"({"id": "x", "actif": 2})", 0, std::nullopt, 2, false},
        {R"({"id": 5, "region_id": null, "actif": "oui"})", 5, std::nullopt, 1, true},
    };
    for (const Case& c : cases) {
        const UserModel model = UserModel::fromJson(parse(c.json));
        EXPECT_EQ(model.id, c.id) << c.json;
        EXPECT_EQ(model.regionId, c.regionId) << c.json;
        // The model keeps the integer as received, while the entity holds a bool that is true for
        // 1 in these cases. The row with 2 shows the difference: actif stays 2 and the entity
        // reads as inactive.
        EXPECT_EQ(model.actif, c.actif) << c.json;
        EXPECT_EQ(model.toEntity().actif, c.active) << c.json;
        EXPECT_EQ(model.nom, QString()) << c.json;
        EXPECT_FALSE(model.telephone) << c.json;
    }
}

TEST(UserModelFromJson, MfaIsOnOnlyForOneAndToJsonLeavesOutServerNames) {
    const UserModel model = UserModel::fromJson(parse(
        R"({"id": 4, "nom": "Traoré", "prenom": "Ali", "email": "a@k.ci", "role_code": "agent",
            "role_libelle": "Agent", "region_nom": "Abidjan", "signature": "s.png",
            "mfa_actif": 2, "structure_id": 9})"));
    EXPECT_FALSE(model.toEntity().mfaActif);
    EXPECT_TRUE(UserModel::fromJson(parse(R"({"mfa_actif": "1"})")).toEntity().mfaActif);
    const QJsonObject json = model.toJson();
    // QJsonObject returns its keys sorted, hence the alphabetical list. actif and role_id appear
    // although the input lacks them, because the model writes its defaults. The role and region
    // names, role_code, signature and mfa_actif are read but not sent back.
    EXPECT_EQ(json.keys(),
              (QStringList{"actif", "email", "id", "nom", "prenom", "role_id", "structure_id"}));
}

TEST(UserDerivedValues, AvatarHueFollowsTheHashedId) {
    struct Case {
        int id;
        int hue;
    };
    // 11601 leaves 1 when divided by 8, so for small ids the index is just the id modulo 8: 9 *
    // 11601 = 104409, which leaves 1.
    const Case cases[] = {{0, 0}, {8, 0}, {16, 0}, {9, 1}, {3, 3}};
    for (const Case& c : cases) {
        EXPECT_EQ(User::avatarPaletteIndex(c.id), c.hue) << c.id;
    }
    // A large id: 123456789 * 11601 fits in 64 bits, so the high half is 0.
    const quint64 product = 123456789ULL * 11601ULL;
    // The product is 1432222209189, above 32 bits, so the shift below yields 333 and changes the
    // low bits: 5 xor 5 is 0. The index is therefore 0, although 123456789 modulo 8 is 5. Without
    // the fold this case would give a different colour.
    quint64 h = product ^ 0;
    h ^= h >> 32;
    h &= 0x3FFFFFFF;
    EXPECT_EQ(User::avatarPaletteIndex(123456789), static_cast<int>(h % 8));
    // A negative id reads as its unsigned 64-bit form, whose product spills into the high half.
    EXPECT_GE(User::avatarPaletteIndex(-1), 0);
}

TEST(UserDerivedValues, InitialsTakeTheFirstTwoWords) {
    struct Case {
        const char* prenom;
        const char* nom;
        const char* initials;
    };
    // Words are taken from prenom first and then nom, so "Marie Claire" fills both places and Yao
    // adds nothing. Letters are put in upper case, a single word gives a single letter, and with
    // no word at all the result is a question mark.
    const Case cases[] = {{"awa", "kouassi", "AK"},
                          {"Marie Claire", "Yao", "MC"},
                          {"", "Yao", "Y"},
                          {"Ali", "", "A"},
                          {"", "", "?"}};
    for (const Case& c : cases) {
        User user;
        user.prenom = QString::fromUtf8(c.prenom);
        user.nom = QString::fromUtf8(c.nom);
        EXPECT_EQ(user.initials(), QString::fromUtf8(c.initials)) << c.prenom << "|" << c.nom;
    }
}

TEST(UserListQuery, SendsOnlyTheFiltersGivenInTheServersOrder) {
    using Q = QueryParams;
    // An empty search is left out just like a missing one, and a missing active filter sends no
    // actif at all, which differs from sending 0.
    EXPECT_EQ(UserRemoteDataSource::listQuery(std::nullopt, 2, std::nullopt, QString()),
              (Q{{"page", "2"}, {"per_page", "5"}}));
    // The active filter is the first argument but follows role_code in the query. The comparison
    // is on an ordered list, so moving a parameter fails the test even when the values are right.
    EXPECT_EQ(UserRemoteDataSource::listQuery(false, 1, QStringLiteral("admin_regional"),
                                              QStringLiteral("awa")),
              (Q{{"page", "1"},
                 {"per_page", "5"},
                 {"role_code", "admin_regional"},
                 {"actif", "0"},
                 {"search", "awa"}}));
    EXPECT_EQ(UserRemoteDataSource::listQuery(true, 1, std::nullopt, std::nullopt),
              (Q{{"page", "1"}, {"per_page", "5"}, {"actif", "1"}}));
}

using UserRepositoryTest = UsersFixture;

TEST_F(UserRepositoryTest, AListPageCarriesUsersTotalAndPage) {
    server_.on("GET", "/users", FakeReply::page(userList(6, 5), 12, 2, 5));
    const Result<PaginatedUsers> page =
        await(repository()->getUsers(true, 2, QStringLiteral("agent"), QStringLiteral("")));
    // The checks below dereference the result, so a failed call has to stop the test here.
    ASSERT_TRUE(page.has_value());
    EXPECT_EQ(page->total, 12);
    EXPECT_EQ(page->page, 2);
    ASSERT_EQ(page->items.size(), 5);
    EXPECT_EQ(page->items.first().id, 6);
    const RecordedRequest request = server_.requestsTo("GET", "/users").first();
    EXPECT_EQ(request.query,
              (QList<QPair<QString, QString>>{
                  {"page", "2"}, {"per_page", "5"}, {"role_code", "agent"}, {"actif", "1"}}));
}

TEST_F(UserRepositoryTest, FailuresFollowTheOperation) {
    struct Case {
        const char* name;
        QByteArray method;
        QString path;
        FakeReply reply;
        std::function<Result<void>(UserRepositoryImpl&)> run;
        std::optional<Failure> failure;  // none: success
    };
    // Drops the value of a successful result and keeps the error, so calls that return a page, a
    // user or nothing can share one table.
    auto asVoid = [](const auto& result) -> Result<void> {
        if (!result) {
            return fail(result.error());
        }
        return ok();
    };
    // The message for email has spaces around it on purpose: the expected failure holds it
    // trimmed, both as the main message and in the field's own list.
    const QJsonObject nameErrors{{"email", QJsonArray{"  Email déjà utilisé  ", "second"}},
                                 {"nom", QJsonArray{"Nom requis"}}};
    // A refused write keeps every field's messages, for the form to show under each field.
    const Failure refusedEmail(FailureKind::server, FailureCode::server,
                               QStringLiteral("Email déjà utilisé"),
                               {{QStringLiteral("email"), {u"Email déjà utilisé"_qs, u"second"_qs}},
                                {QStringLiteral("nom"), {u"Nom requis"_qs}}});
    // Lists and details drop the server's text: "Accès refusé" becomes an empty message with a
    // code. Writes keep it, and a refusal's " Interdit " is expected as "Interdit". A 200 with
    // success false is the exception: its three spaces are expected unchanged, whereas a 422 with
    // only spaces falls through to the field errors.
    const Case cases[] = {
        {"list refused", "GET", "/users", FakeReply::failure(403, "Accès refusé"),
         [&](UserRepositoryImpl& r) { return asVoid(await(r.getUsers({}, 1, {}, {}))); },
         ServerFailure(QString(), FailureCode::unknown)},
        {"list not a success", "GET", "/users",
         FakeReply::json(200, QJsonObject{{"success", false}}),
         [&](UserRepositoryImpl& r) { return asVoid(await(r.getUsers({}, 1, {}, {}))); },
         ServerFailure()},
        {"list without pagination", "GET", "/users", FakeReply::envelope(userList(1, 2)),
         [&](UserRepositoryImpl& r) { return asVoid(await(r.getUsers({}, 1, {}, {}))); },
         ServerFailure(QString(), FailureCode::unknown)},
        {"detail not a success", "GET", "/users/4",
         FakeReply::json(200, QJsonObject{{"success", false}, {"message", "Oups"}}),
         [&](UserRepositoryImpl& r) { return asVoid(await(r.getUserById(4))); },
         ServerFailure(QString(), FailureCode::notFound)},
        {"create 422, first field message trimmed", "POST", "/users",
         FakeReply::json(422, QJsonObject{{"success", false}, {"errors", nameErrors}}),
         [&](UserRepositoryImpl& r) {
             return asVoid(await(r.createUser(QJsonObject{{"nom", "A"}})));
         },
         refusedEmail},
        {"create 422, spaces-only message falls to errors", "POST", "/users",
         FakeReply::json(422, QJsonObject{{"message", "   "}, {"errors", nameErrors}}),
         [&](UserRepositoryImpl& r) {
             return asVoid(await(r.createUser(QJsonObject{{"nom", "A"}})));
         },
         refusedEmail},
        {"update answered 200 with a spaces-only message", "PUT", "/users/4",
         FakeReply::json(200, QJsonObject{{"success", false}, {"message", "   "}}),
         [&](UserRepositoryImpl& r) {
             return asVoid(await(r.updateUser(4, QJsonObject{{"actif", 0}})));
         },
         ServerFailure("   ")},
        {"update refused with a message", "PUT", "/users/4", FakeReply::failure(403, " Interdit "),
         [&](UserRepositoryImpl& r) {
             return asVoid(await(r.updateUser(4, QJsonObject{{"actif", 0}})));
         },
         ServerFailure("Interdit")},
        {"delete 204 without body", "DELETE", "/users/4", FakeReply::empty(204),
         [&](UserRepositoryImpl& r) { return await(r.deleteUser(4)); }, std::nullopt},
        {"delete refused without message", "DELETE", "/users/4",
         FakeReply::json(500, QJsonObject{}),
         [&](UserRepositoryImpl& r) { return await(r.deleteUser(4)); },
         ServerFailure(QString(), FailureCode::unknown)},
    };
    for (const Case& c : cases) {
        server_.enqueue(c.method, c.path, c.reply);
        // Each row gets its own repository, held in a local because the call borrows it by
        // reference until await returns.
        auto repo = repository();
        const Result<void> result = c.run(*repo);
        if (c.failure) {
            ASSERT_FALSE(result.has_value()) << c.name;
            EXPECT_EQ(result.error(), *c.failure) << c.name;
        } else {
            EXPECT_TRUE(result.has_value()) << c.name;
        }
    }
}

TEST_F(UserRepositoryTest, CreateAndUpdateSendJsonOrMultipartBodies) {
    server_.on("POST", "/users", FakeReply::envelope(userJson(40), 201));
    server_.on("PUT", "/users/40", FakeReply::envelope(userJson(40)));
    auto repo = repository();
    const Result<User> created = await(repo->createUser(QJsonObject{{"nom", "Yao"}}));
    ASSERT_TRUE(created.has_value());
    EXPECT_EQ(created->id, 40);
    MultipartForm form;
    form.fields = {{"nom", "Yao"}};
    // The escape \xD8 ends at the j because j is no hexadecimal digit. A letter from a to f there
    // would be read as part of the escape.
    form.files = {{"avatar", "photo.jpg", "image/jpeg", QByteArray("\xFF\xD8jpeg")}};
    ASSERT_TRUE(await(repo->updateUser(40, form)).has_value());

    EXPECT_EQ(server_.requestsTo("POST", "/users").first().json.toObject(),
              (QJsonObject{{"nom", "Yao"}}));
    const RecordedRequest put = server_.requestsTo("PUT", "/users/40").first();
    // Both parts are indexed below, so the count is asserted first. Text fields come before files.
    ASSERT_EQ(put.parts.size(), 2);
    EXPECT_EQ(put.parts[0].name, "nom");
    EXPECT_EQ(put.parts[1].name, "avatar");
    EXPECT_EQ(put.parts[1].contentType, "image/jpeg");
}

TEST_F(UserRepositoryTest, WritesWithoutNetworkAreQueuedOnlyWhenTheyCanBeStored) {
    connectivity_->setOnline(false);
    auto repo = repository(false);
    MultipartForm form;
    form.files = {{"avatar", "a.jpg", "image/jpeg", "x"}};

    // A form with a file is not queued, so the caller gets a plain NetworkFailure and the log
    // records that the write was not kept.
    const Result<User> multipart = await(repo->createUser(form));
    ASSERT_FALSE(multipart.has_value());
    EXPECT_EQ(multipart.error(), NetworkFailure{});
    EXPECT_TRUE(log_.tagged("USERS").join('\n').contains("NON mise en file"));

    // A JSON body could be queued, but one holding mot_de_passe is refused as well, which keeps
    // the password out of the stored queue.
    const Result<User> withPassword =
        await(repo->createUser(QJsonObject{{"nom", "Yao"}, {"mot_de_passe", "Secret123"}}));
    ASSERT_FALSE(withPassword.has_value());
    EXPECT_EQ(withPassword.error().kind(), FailureKind::network);

    // Taken before the accepted writes, so the count of 2 at the end comes from the toggle and the
    // deletion alone.
    EXPECT_EQ(await(sync_->getPendingCount()), 0);

    // OfflineFailure is how a queued write is reported: still an error to the caller, but distinct
    // from NetworkFailure, where nothing was kept.
    const Result<User> toggle = await(repo->updateUser(7, QJsonObject{{"actif", 0}}));
    ASSERT_FALSE(toggle.has_value());
    EXPECT_EQ(toggle.error(), OfflineFailure{});
    const Result<void> removal = await(repo->deleteUser(7));
    ASSERT_FALSE(removal.has_value());
    EXPECT_EQ(removal.error(), OfflineFailure{});
    EXPECT_EQ(await(sync_->getPendingCount()), 2);
}

TEST_F(UserRepositoryTest, AServerDownWhileTheDeviceIsOnlineQueuesNothing) {
    auto repo = repository(false);
    // The same kind of write is queued in the test above. The difference is that connectivity is
    // not set offline here, so the failure must be NetworkFailure and the queue must stay empty.
    const Result<User> toggle = await(repo->updateUser(7, QJsonObject{{"actif", 1}}));
    ASSERT_FALSE(toggle.has_value());
    EXPECT_EQ(toggle.error(), NetworkFailure{});
    EXPECT_EQ(await(sync_->getPendingCount()), 0);
}

}  // namespace
