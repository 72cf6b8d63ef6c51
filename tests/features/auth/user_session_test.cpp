/*
 * Tests how a sign-in answer becomes a UserSession, how that session is stored and read back, and
 * what its own helpers return. parse() and read() feed JSON text to UserSessionModel::fromJson,
 * while sample() gives the storage, copy and validity tests a filled session to start from.
 * Reading converts some loose values and refuses others, so accepted and refused forms have
 * separate tables. The stored record must come back as an equal session, which ties toJson and
 * toJsonText to the reader.
 */
#include "features/auth/domain/user_session.h"
#include "core/json/json_document.h"
#include "features/auth/data/user_session_model.h"
#include "support/qt_printers.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

namespace {

AuthAnswer parse(const char* json) {
    return AuthAnswer(JsonDocument::parse(json).root());
}

// Reports a failure with the JSON text when the answer does not fit, then returns a default
// session, so the caller's checks go on instead of reading a missing value.
UserSession read(const char* json) {
    const Result<UserSession> session = UserSessionModel::fromJson(parse(json));
    EXPECT_TRUE(session.has_value()) << json;
    return session.value_or(UserSession{});
}

TEST(UserSessionModel, ASignInAnswerGivesTheUserAndItsTokens) {
    const UserSession session = read(R"({
        "user": {"id": "42", "email": "awa@korvane.example", "nom": "Kouassi", "prenom": "Awa",
                 "role_code": "admin_regional", "role_id": 2, "region_id": 3, "structure_id": 7,
                 "telephone": "+225 07", "fonction": "DSI", "matricule": null,
                 "changer_mdp": 1, "permissions": ["structures.lire", "equipements.lire"]},
        "token": "access-1", "refresh_token": "refresh-1",
        "mfa_required": false, "mfa_verified": true})");
    // The answer sends the id as the text "42"; it is converted to a number.
    EXPECT_EQ(session.id, 42);
    EXPECT_EQ(session.email, QStringLiteral("awa@korvane.example"));
    EXPECT_EQ(session.role, QStringLiteral("admin_regional"));
    EXPECT_EQ(session.roleId, 2);
    EXPECT_EQ(session.regionId, 3);
    // The opposite conversion: structure ids are text, because they may look like "S-7", so the
    // number 7 becomes "7".
    EXPECT_EQ(session.structureId, QStringLiteral("7"));
    EXPECT_EQ(session.telephone, QStringLiteral("+225 07"));
    // A null and an absent key read alike: matricule is sent as null, and avatar is not sent at
    // all.
    EXPECT_EQ(session.matricule, std::nullopt);
    EXPECT_EQ(session.avatar, std::nullopt);
    EXPECT_EQ(session.token, QStringLiteral("access-1"));
    EXPECT_EQ(session.refreshToken, QStringLiteral("refresh-1"));
    EXPECT_TRUE(session.changerMdp);
    EXPECT_FALSE(session.mfaRequired);
    EXPECT_TRUE(session.mfaVerified);
    EXPECT_EQ(session.permissions,
              (QStringList{QStringLiteral("structures.lire"), QStringLiteral("equipements.lire")}));
}

TEST(UserSessionModel, LooseValuesAreRead) {
    struct Case {
        const char* name;
        const char* json;
        std::function<void(const UserSession&)> check;
    };
    const Case cases[] = {
        {"an MFA token stands in for the token", R"({"id":1,"mfa_token":"mfa-9"})",
         [](const UserSession& s) {
             // The answer has no token key, so the value of mfa_token ends up in the token field.
             EXPECT_EQ(s.token, QStringLiteral("mfa-9"));
         }},
        {"no token at all", R"({"id":1})",
         [](const UserSession& s) {
             // A missing token is read as empty text and is no failure here. It is isValid() that
             // turns such a session down.
             EXPECT_EQ(s.token, QString());
         }},
        {"role id 16 without a code", R"({"id":1,"role_id":16})",
         [](const UserSession& s) {
             // Without role_code the role is derived from the id: 16 gives superviseur_zolt and 3
             // gives chef_service.
             EXPECT_EQ(s.role, QStringLiteral("superviseur_zolt"));
         }},
        {"role id 4 without a code", R"({"id":1,"role_id":4})",
         [](const UserSession& s) {
             EXPECT_EQ(s.role, QStringLiteral("agent"));
         }},
        {"role id as text", R"({"id":1,"role_id":"3"})",
         [](const UserSession& s) {
             EXPECT_EQ(s.role, QStringLiteral("chef_service"));
             EXPECT_EQ(s.roleId, 3);
         }},
        {"no role at all", R"({"id":1})",
         [](const UserSession& s) {
             EXPECT_EQ(s.role, QStringLiteral("agent"));
             // A missing or unreadable role id becomes 0, whereas an unreadable region becomes
             // nullopt. Code that uses roleId has to treat 0 as no role id.
             EXPECT_EQ(s.roleId, 0);
         }},
        {"a role id that is not a number", R"({"id":1,"role_id":"x"})",
         [](const UserSession& s) {
             EXPECT_EQ(s.roleId, 0);
         }},
        {"region as text", R"({"id":1,"region_id":"12"})",
         [](const UserSession& s) {
             EXPECT_EQ(s.regionId, 12);
         }},
        {"region that is not a number", R"({"id":1,"region_id":"x"})",
         [](const UserSession& s) {
             EXPECT_EQ(s.regionId, std::nullopt);
         }},
        {"structure as a number", R"({"id":1,"structure_id":7})",
         [](const UserSession& s) {
             EXPECT_EQ(s.structureId, QStringLiteral("7"));
         }},
        {"no permissions", R"({"id":1})",
         [](const UserSession& s) {
             EXPECT_TRUE(s.permissions.isEmpty());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.check(read(c.json));
    }
}

TEST(UserSessionModel, FlagsAcceptBooleansNumbersAndText) {
    struct Case {
        const char* value;
        bool flag;
    };
    // Numbers count as true when they are not zero, as 2 shows. Text is compared without regard to
    // case but is not trimmed: "TRUE" is true, while " true" with its leading space and "yes" are
    // false.
    const Case cases[] = {
        {"true", true},   {"1", true},          {"\"TRUE\"", true}, {"\"1\"", true},
        {"false", false}, {"0", false},         {"\"0\"", false},   {"\"yes\"", false},
        {"null", false},  {"\" true\"", false}, {"2", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // The value is pasted in unquoted, so the quotes in the table decide its JSON type: "1"
        // with quotes arrives as text, 1 without them as a number.
        const QByteArray json = QByteArray(R"({"id":1,"mfa_required":)") + c.value + "}";
        EXPECT_EQ(read(json.constData()).mfaRequired, c.flag);
    }
}

TEST(UserSessionModel, AnObjectThatDoesNotFitFails) {
    // The id must be present and whole. The other rows have the wrong type in one field: a number
    // is not turned into text for email, telephone, role_code or token, unlike for structure_id.
    const char* cases[] = {
        R"({"email":"a@b.c"})",
        R"({"id":"abc"})",
        R"({"id":4.5})",
        R"({"id":true})",
        R"({"id":1,"email":5})",
        R"({"id":1,"telephone":12})",
        R"({"id":1,"role_code":3})",
        R"({"id":1,"permissions":"structures.lire"})",
        R"({"id":1,"token":42})",
    };
    for (const char* json : cases) {
        SCOPED_TRACE(json);
        // fromJson is called directly because read() would report the expected failure as a test
        // error.
        const Result<UserSession> session = UserSessionModel::fromJson(parse(json));
        EXPECT_FALSE(session.has_value());
    }
}

// Leaves telephone, fonction and matricule unset, so the round trip covers empty fields as well as
// filled ones.
UserSession sample() {
    UserSession s;
    s.id = 9;
    s.email = QStringLiteral("chef@korvane.example");
    s.nom = QStringLiteral("Traoré");
    s.prenom = QStringLiteral("Ibrahim");
    s.role = QStringLiteral("super_admin");  // the id table would say otherwise
    // Id 3 alone would read as chef_service. An equal session after the round trip thus shows that
    // the stored role_code wins over the id.
    s.roleId = 3;
    s.regionId = 2;
    s.structureId = QStringLiteral("S-7");
    s.avatar = QStringLiteral("/storage/avatars/9.jpg");
    s.token = QStringLiteral("access-1");
    s.refreshToken = QStringLiteral("refresh-1");
    s.mfaRequired = true;
    s.mfaVerified = true;
    s.permissions = {QStringLiteral("structures.lire")};
    return s;
}

TEST(UserSessionModel, TheStoredRecordReadsBackToAnEqualSession) {
    const UserSession session = sample();
    const QJsonObject json = UserSessionModel::toJson(session);
    // A missing key would be undefined, for which isNull() is false, so the empty field has to be
    // written out as null.
    EXPECT_TRUE(json.value(QStringLiteral("telephone")).isNull());
    EXPECT_TRUE(json.value(QStringLiteral("mfa_required")).isBool());
    // QJsonObject sorts its keys by name, so this text has another field order than toJsonText()
    // below. Both must read back to the same session.
    EXPECT_EQ(UserSessionModel::fromJsonText(QJsonDocument(json).toJson()), session);

    const QByteArray text = UserSessionModel::toJsonText(session);
    EXPECT_EQ(UserSessionModel::fromJsonText(text), session);
    // The stored text keeps the fields' order.
    QList<qsizetype> positions;
    // The quotes belong to the search: without them "token" would also be found inside
    // "refresh_token", and "id" inside "role_id".
    for (const char* key :
         {"\"id\"", "\"email\"", "\"nom\"", "\"prenom\"", "\"role_code\"", "\"role_id\"",
          "\"region_id\"", "\"structure_id\"", "\"telephone\"", "\"fonction\"", "\"matricule\"",
          "\"avatar\"", "\"token\"", "\"refresh_token\"", "\"mfa_required\"", "\"mfa_verified\"",
          "\"changer_mdp\"", "\"permissions\""}) {
        positions.append(text.indexOf(key));
    }
    EXPECT_TRUE(std::is_sorted(positions.begin(), positions.end())) << text.toStdString();
    // indexOf() gives -1 for a missing key. If "id" were missing, the list would start with -1 and
    // still be sorted, so absence needs its own check.
    EXPECT_FALSE(positions.contains(-1));
}

TEST(UserSession, CopyWithReplacesOnlyWhatIsGiven) {
    const UserSession session = sample();
    UserSession::Changes changes;
    changes.token = QStringLiteral("access-2");
    // An empty list is a given value and clears the permissions; a field left unset in Changes
    // keeps the session's own value.
    changes.permissions = QStringList{};
    const UserSession copy = session.copyWith(changes);
    EXPECT_EQ(copy.token, QStringLiteral("access-2"));
    EXPECT_TRUE(copy.permissions.isEmpty());
    EXPECT_EQ(copy.avatar, session.avatar);
    EXPECT_EQ(copy.refreshToken, session.refreshToken);
    EXPECT_EQ(session.copyWith({}), session);

    UserSession::Changes clear;
    clear.avatar = QStringLiteral("/other.jpg");
    // An unset avatar already means "keep the old one", so removing it takes a flag of its own.
    // When both are given, the flag wins over the new path.
    clear.clearAvatar = true;
    EXPECT_EQ(session.copyWith(clear).avatar, std::nullopt);
}

TEST(UserSession, ValidityNameAndPermissions) {
    UserSession s = sample();
    EXPECT_TRUE(s.isValid());
    // Each function spoils one field of a fresh copy, so an id of 0, an empty email and an empty
    // token are each enough to make the session invalid.
    for (auto broken : std::initializer_list<std::function<void(UserSession&)>>{
             [](UserSession& x) { x.id = 0; }, [](UserSession& x) { x.email.clear(); },
             [](UserSession& x) {
                 x.token.clear();
             }}) {
        UserSession copy = s;
        broken(copy);
        EXPECT_FALSE(copy.isValid());
    }
    EXPECT_EQ(s.fullName(), QStringLiteral("Ibrahim Traoré"));
    s.prenom.clear();
    // The missing prenom leaves no leading space behind.
    EXPECT_EQ(s.fullName(), QStringLiteral("Traoré"));
    EXPECT_TRUE(s.hasPermission(QStringLiteral("structures.lire")));
    EXPECT_FALSE(s.hasPermission(QStringLiteral("Structures.lire")));
}

TEST(UserSession, RolePredicatesCompareTheCodeExactly) {
    struct Case {
        const char* role;
        bool adminNational, superviseur, national, technicien;
    };
    // super_admin and viewer satisfy none of the predicates, although UserRole gives them the same
    // roles as admin_national and agent. The predicates look at the raw code, so swapping in a
    // UserRole comparison would change their answers.
    const Case cases[] = {
        {"admin_national", true, false, true, false},
        {"superviseur_zolt", false, true, true, false},
        {"super_admin", false, false, false, false},
        {"agent", false, false, false, true},
        {"viewer", false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.role);
        UserSession s;
        s.role = QString::fromUtf8(c.role);
        EXPECT_EQ(s.isAdminNational(), c.adminNational);
        EXPECT_EQ(s.isSuperviseurZolt(), c.superviseur);
        EXPECT_EQ(s.isNationalUser(), c.national);
        EXPECT_EQ(s.isTechnicien(), c.technicien);
    }
}

}  // namespace
