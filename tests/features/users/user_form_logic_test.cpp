/*
 * Tests the user form's logic without opening a window: the body a set of inputs produces, the
 * roles and starting values a session leads to, how the role, region and structure choices act on
 * each other, and the message each validator answers. The body tests start from filledInput() and
 * change what they examine. The state tests rely on choosing and listing calls returning a new
 * UserFormState, so several branches can start from one value. Table-driven tests name their
 * current row with SCOPED_TRACE, so a failure tells which row broke. Tests that compare French
 * labels or messages install ScopedLocalizations before asking for any text.
 */
#include "features/users/presentation/user_form_body.h"
#include "features/users/presentation/user_form_rules.h"
#include "features/users/presentation/user_form_validators.h"
#include "features/users/presentation/user_l10n.h"
#include "l10n/app_localizations_en.h"
#include "l10n/app_localizations_fr.h"
#include "support/qt_printers.h"

#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

// The padded and blank values let one input show two rules: "  Kone " must come out as "Kone",
// while the all-space telephone and the null fonction must both come out as null. The password,
// the photo and sendsRole keep their defaults, which give a body with a role_code but no
// mot_de_passe.
UserFormInput filledInput() {
    UserFormInput input;
    input.nom = QStringLiteral("  Kone ");
    input.prenom = QStringLiteral(" Jean");
    input.email = QStringLiteral(" jean@korvane.example ");
    input.telephone = QStringLiteral("   ");
    input.matricule = QStringLiteral(" KV-0042 ");
    input.fonction = QString();
    input.role = UserRole::viewer;
    input.actif = false;
    input.regionId = 2;
    input.structureId = 7;
    return input;
}

// Keeps the order of the list. A QJsonObject sorts its keys, so field order can be checked on
// UserFormBody::fields() but not on the finished JSON body.
QStringList keysOf(const QList<QPair<QString, QJsonValue>>& fields) {
    QStringList keys;
    for (const auto& field : fields) {
        keys.append(field.first);
    }
    return keys;
}

// The id is fixed at 1, so these sessions belong to somebody other than the account with id 9 used
// in the isSelf checks.
UserSession sessionWithRole(const QString& role, std::optional<int> regionId = std::nullopt) {
    UserSession session;
    session.id = 1;
    session.role = role;
    session.regionId = regionId;
    return session;
}

TEST(UserFormBodyTest, JsonKeepsNullsTrimsTextAndLeavesThePasswordAsTyped) {
    UserFormInput input = filledInput();
    // Spaces at both ends must survive here, unlike in the other text fields: trimming a password
    // would store something the user did not type.
    input.motDePasse = QStringLiteral("  secret 1 ");
    EXPECT_EQ(keysOf(UserFormBody::fields(input)),
              (QStringList{"nom", "prenom", "email", "telephone", "role_code", "actif", "region_id",
                           "structure_id", "matricule", "fonction", "mot_de_passe"}));
    const UserPayload payload = UserFormBody::build(input);
    // ASSERT stops the test on the wrong alternative, where the std::get below would throw.
    // Without a photo the payload is a JSON object.
    ASSERT_TRUE(std::holds_alternative<QJsonObject>(payload));
    // The comparison covers the whole object, so an extra or missing key fails as well. Types
    // count too: actif false must be the number 0, not the JSON value false, and UserRole::viewer
    // is written as "agent".
    EXPECT_EQ(std::get<QJsonObject>(payload), (QJsonObject{{"nom", "Kone"},
                                                           {"prenom", "Jean"},
                                                           {"email", "jean@korvane.example"},
                                                           {"telephone", QJsonValue::Null},
                                                           {"role_code", "agent"},
                                                           {"actif", 0},
                                                           {"region_id", 2},
                                                           {"structure_id", 7},
                                                           {"matricule", "KV-0042"},
                                                           {"fonction", QJsonValue::Null},
                                                           {"mot_de_passe", "  secret 1 "}}));
}

TEST(UserFormBodyTest, RoleCodeAndAssignmentFollowTheRoleAndWhoIsEdited) {
    struct Case {
        const char* name;
        std::optional<UserRole> role;
        bool sendsRole;
        std::optional<QString> roleCode;  // none: no key
        // Also stands for the structure: when null is expected here, structure_id must be null
        // too.
        QJsonValue regionId;
    };
    // The first two rows reach the same result from opposite sides: a role that may not be sent,
    // and permission to send when no role is chosen. Either way the key is absent, not null.
    const Case cases[] = {
        {"own account: no role_code", UserRole(UserRole::viewer), false, std::nullopt, 2},
        {"no role chosen: no role_code", std::nullopt, true, std::nullopt, 2},
        {"super admin: no region", UserRole(UserRole::superAdmin), true, "admin_national",
         QJsonValue::Null},
        {"zolt", UserRole(UserRole::superviseurZolt), true, "superviseur_zolt", 2},
        {"csi", UserRole(UserRole::admin), true, "admin_regional", 2},
        {"csia", UserRole(UserRole::chefService), true, "chef_service", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row starts again with region 2 and structure 7, so the nulls in the super admin row
        // come from the role and not from an empty input.
        UserFormInput input = filledInput();
        input.role = c.role;
        input.sendsRole = c.sendsRole;
        const QJsonObject body = std::get<QJsonObject>(UserFormBody::build(input));
        EXPECT_EQ(body.contains("role_code"), c.roleCode.has_value());
        if (c.roleCode) {
            EXPECT_EQ(body.value("role_code").toString(), *c.roleCode);
        }
        // A missing key reads as Undefined, which differs from Null, so the super admin row also
        // proves that region_id is present in the body.
        EXPECT_EQ(body.value("region_id"), c.regionId);
        EXPECT_EQ(body.value("structure_id").isNull(), c.regionId.isNull());
        EXPECT_FALSE(body.contains("mot_de_passe"));
    }
}

// Setting a photo is what turns the payload from JSON into a MultipartForm. Its fields are plain
// text, so actif becomes "1" and region 2 becomes "2", and the null telephone and fonction have no
// field at all.
TEST(UserFormBodyTest, MultipartLeavesNullsOutAndSendsThePictureAsJpeg) {
    UserFormInput input = filledInput();
    input.actif = true;
    input.motDePasse = QStringLiteral("Motdepasse1");
    // The backslash path must be cut down to "moi.png". The PNG name and bytes also show that the
    // image/jpeg type is fixed and not worked out from the picture.
    input.photo =
        PickedImage{QStringLiteral("C:\\Images\\moi.png"), QByteArray("\x89PNG\r\n\x1a\n", 8)};
    const UserPayload payload = UserFormBody::build(input);
    ASSERT_TRUE(std::holds_alternative<MultipartForm>(payload));
    const MultipartForm& form = std::get<MultipartForm>(payload);
    EXPECT_EQ(form.fields, (QList<MultipartForm::Field>{{"nom", "Kone"},
                                                        {"prenom", "Jean"},
                                                        {"email", "jean@korvane.example"},
                                                        {"role_code", "agent"},
                                                        {"actif", "1"},
                                                        {"region_id", "2"},
                                                        {"structure_id", "7"},
                                                        {"matricule", "KV-0042"},
                                                        {"mot_de_passe", "Motdepasse1"}}));
    // Must stop the test on failure, because first() may not be called on an empty list.
    ASSERT_EQ(form.files.size(), 1);
    EXPECT_EQ(form.files.first(),
              (MultipartForm::File{"avatar", "moi.png", "image/jpeg", input.photo->bytes}));

    // Without a path the file name falls back to avatar.jpg. The same pass switches to the super
    // admin role, whose null region and structure drop out of the form and leave seven fields.
    input.photo->path.clear();
    input.actif = false;
    input.role = UserRole::superAdmin;
    const MultipartForm unnamed = std::get<MultipartForm>(UserFormBody::build(input));
    EXPECT_EQ(unnamed.files.first().fileName, QStringLiteral("avatar.jpg"));
    QStringList names;
    for (const auto& field : unnamed.fields) {
        names.append(field.name);
    }
    EXPECT_EQ(names, (QStringList{"nom", "prenom", "email", "role_code", "actif", "matricule",
                                  "mot_de_passe"}));
    // Index 4 is actif in the order checked just above: nom 0, prenom 1, email 2, role_code 3,
    // actif 4. An inactive account is sent as "0" and is not left out like a null.
    EXPECT_EQ(unnamed.fields[4].value, QStringLiteral("0"));
}

// Comparing lists of labels checks the order in which roles are offered as well as which ones are.
TEST(UserFormRulesTest, OfferedRolesDependOnlyOnTheExactRegionalCode) {
    const ScopedLocalizations french(AppLocalizationsFr::instance());
    struct Case {
        const char* name;
        std::optional<UserSession> session;
        QStringList labels;
    };
    const QStringList all{"Super Admin", "Superviseur ZOLT", "CSI", "CSIA", "Agent"};
    // The short list needs the exact code admin_regional. The similar "admin", the national code
    // and a missing session all get the five roles.
    const Case cases[] = {
        {"admin_regional", sessionWithRole("admin_regional"), {"CSIA", "Agent"}},
        {"admin is not admin_regional", sessionWithRole("admin"), all},
        {"national", sessionWithRole("admin_national"), all},
        {"nobody signed in", std::nullopt, all},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList labels;
        for (const UserRole role : UserFormRules::availableRoles(c.session)) {
            labels.append(UserL10n::userRoleLabel(AppLocalizations::current(), role));
        }
        EXPECT_EQ(labels, c.labels);
    }
}

TEST(UserFormRulesTest, OpeningStateTakesTheAccountOrTheCreatorsRegion) {
    // Region 3 and structure 11 differ from the region 2 of the sessions below, so each expected
    // number tells whether it came from the account or from the signed-in user.
    User agent;
    agent.id = 9;
    agent.roleCode = QStringLiteral("agent");
    agent.regionId = 3;
    agent.structureId = 11;
    agent.actif = false;
    // Copied from agent, so it still carries region 3 and structure 11. The expected empty values
    // show that the role alone discards them.
    User national = agent;
    national.roleCode = QStringLiteral("admin_national");
    // Loses its region and role but keeps structure 11. Its opening state must combine the
    // editor's region 2 with the account's own structure 11.
    User unplaced = agent;
    unplaced.regionId.reset();
    unplaced.roleCode.reset();
    struct Case {
        const char* name;
        std::optional<User> user;
        std::optional<UserSession> session;
        std::optional<UserRole> role;
        bool actif;
        std::optional<int> region;
        std::optional<int> structure;
    };
    // In creation the session's region counts for a regional administrator only: the national row
    // also has region 2 in its session and must start without one. A new account starts active,
    // while an edited one keeps its own flag.
    const Case cases[] = {
        {"creation by a regional admin", std::nullopt, sessionWithRole("admin_regional", 2),
         std::nullopt, true, 2, std::nullopt},
        {"creation by a national admin", std::nullopt, sessionWithRole("admin_national", 2),
         std::nullopt, true, std::nullopt, std::nullopt},
        {"creation without a session", std::nullopt, std::nullopt, std::nullopt, true, std::nullopt,
         std::nullopt},
        {"edition keeps the account's values", agent, sessionWithRole("admin_regional", 2),
         UserRole(UserRole::viewer), false, 3, 11},
        {"edition without region takes the editor's", unplaced,
         sessionWithRole("admin_regional", 2), std::nullopt, false, 2, 11},
        {"a super admin has no assignment", national, sessionWithRole("admin_regional", 2),
         UserRole(UserRole::superAdmin), false, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const UserFormState state = UserFormRules::initialState(c.user, c.session);
        EXPECT_EQ(state.role, c.role);
        EXPECT_EQ(state.actif, c.actif);
        EXPECT_EQ(state.regionId, c.region);
        EXPECT_EQ(state.structureId, c.structure);
        // The opening state waits for the region and structure lists, whoever opens the form.
        EXPECT_TRUE(state.listsLoading);
    }
    // The ids decide: 9 matches 9 here. The next check uses a session with the same role code,
    // "agent", but id 1, and must be refused. A missing account or session is never oneself.
    EXPECT_TRUE(UserFormRules::isSelf(agent, [] {
        UserSession s;
        s.id = 9;
        return s;
    }()));
    EXPECT_FALSE(UserFormRules::isSelf(agent, sessionWithRole("agent")));
    EXPECT_FALSE(UserFormRules::isSelf(std::nullopt, sessionWithRole("agent")));
    EXPECT_FALSE(UserFormRules::isSelf(agent, std::nullopt));
}

// Both parts are trimmed before the test for emptiness, so a code of two spaces counts as absent
// and leaves no stray dash in the label.
TEST(UserFormRulesTest, StructureLabelJoinsCodeAndTitleWhenBothExist) {
    struct Case {
        QString code;
        QString libelle;
        QString label;
    };
    const Case cases[] = {
        {"CHR-BKE", "Centre hospitalier", "CHR-BKE — Centre hospitalier"},
        {"  ", " Centre hospitalier ", "Centre hospitalier"},
        {" DIR ", "", "DIR"},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label.toStdString());
        EXPECT_EQ(UserFormRules::structureLabel({1, c.code, c.libelle, {}, std::nullopt}), c.label);
    }
}

TEST(UserFormStateTest, RegionAndStructureChoicesFollowEachOther) {
    UserFormState state;
    // Set by hand to the value that listed() leaves after an answer.
    state.listsLoading = false;
    state.regions = {{1, "Abidjan"}, {2, "Bouaké"}, {3, "Korhogo"}};
    // The data holds both edge cases used below: region 3 has no structure, and structure 12 has
    // no region.
    state.structures = {{10, "CHU", "Cocody", "Abidjan", 1},
                        {7, "CHR", "Bouaké", "Bouaké", 2},
                        {12, "DIR", "Direction", "", std::nullopt}};
    state.role = UserRole::viewer;

    // No region: every structure, and a structure brings its region.
    EXPECT_EQ(state.visibleStructures().size(), 3);
    // Only next changes; state still has no region, which the check on structure 12 below depends
    // on.
    UserFormState next = state.choosingStructure(7);
    EXPECT_EQ(next.regionId, 2);
    EXPECT_EQ(next.structureId, 7);
    // A structure without region leaves the region alone.
    EXPECT_EQ(state.choosingStructure(12).regionId, std::nullopt);

    // A region narrows the list and a new region drops the structure.
    EXPECT_EQ(next.visibleStructures(), (QList<AssignmentStructure>{state.structures[1]}));
    // Structure 7 lies in region 2, so moving to region 1 has to drop it, or the form could send a
    // structure from outside its region.
    next = next.choosingRegion(1);
    EXPECT_EQ(next.structureId, std::nullopt);
    EXPECT_EQ(next.visibleStructures(), (QList<AssignmentStructure>{state.structures[0]}));
    EXPECT_TRUE(next.showsStructureChoice());
    next = next.choosingRegion(3);
    EXPECT_TRUE(next.visibleStructures().isEmpty());
    // An empty list withdraws the choice altogether, which is why an agent in such a region can be
    // saved without a structure.
    EXPECT_FALSE(next.showsStructureChoice());

    // A held id that is not listed is kept but not shown.
    UserFormState unknown = state;
    // Region 9 is in no list. Structure 7 is listed, but under region 2, so it is filtered out for
    // region 9 and is not shown either.
    unknown.regionId = 9;
    unknown.structureId = 7;
    EXPECT_EQ(unknown.shownRegion(), std::nullopt);
    EXPECT_EQ(unknown.shownStructure(), std::nullopt);
    EXPECT_EQ(unknown.regionId, 9);

    // Super Admin clears both; another role afterwards leaves them cleared.
    next = state.choosingStructure(7).choosingRole(UserRole::superAdmin);
    EXPECT_EQ(next.regionId, std::nullopt);
    EXPECT_EQ(next.structureId, std::nullopt);
    EXPECT_FALSE(next.showsStructureChoice());
    next = next.choosingRole(UserRole::chefService);
    EXPECT_EQ(next.regionId, std::nullopt);
    // Clearing is tied to the super admin role: a change to another role keeps the structure
    // already chosen.
    EXPECT_EQ(state.choosingStructure(7).choosingRole(UserRole::admin).structureId, 7);
}

TEST(UserFormStateTest, AFailedReloadKeepsTheListsAndTheChoicesHeld) {
    UserFormState state;
    // The ids are held before any list exists, as when an account is opened for editing. listed()
    // must then match them to their entries without changing them.
    state.regionId = 2;
    state.structureId = 7;
    const UserAssignmentOptions answer{{{2, "Bouaké"}}, {{7, "CHR", "Bouaké", "Bouaké", 2}}};

    UserFormState next = state.listed(answer);
    EXPECT_FALSE(next.listsLoading);
    EXPECT_FALSE(next.listsFailed);
    EXPECT_EQ(next.shownStructure(), answer.structures[0]);

    // Asked again: loading without the earlier failure; a failed answer keeps what was listed.
    next = next.listed(std::nullopt).loadingLists();
    EXPECT_TRUE(next.listsLoading);
    EXPECT_FALSE(next.listsFailed);
    next = next.listed(std::nullopt);
    EXPECT_TRUE(next.listsFailed);
    EXPECT_EQ(next.regions, answer.regions);
    EXPECT_EQ(next.structures, answer.structures);
    EXPECT_EQ(next.structureId, 7);
    EXPECT_FALSE(next.showsStructureChoice());
}

// An empty string means the value is accepted. The messages are produced while the table is being
// built, so French has to be installed before it.
TEST(UserFormValidatorsTest, EachRuleAnswersItsMessage) {
    const ScopedLocalizations french(AppLocalizationsFr::instance());
    const AppLocalizations& l = AppLocalizations::current();
    struct Case {
        const char* name;
        QString message;
        QString expected;
    };
    // The odd rows mark how far each rule goes. An email needs an @ and a dot in any order, so
    // ".@" passes. A password is counted without trimming: "Abcdef1" has 7 characters and fails,
    // eight spaces pass. The confirmation is only compared, so two empty texts agree. A structure
    // is demanded from the viewer role and not from chefService.
    const Case cases[] = {
        {"first name spaces", UserFormValidators::firstName(l, "   "), "Le prénom est requis"},
        {"first name", UserFormValidators::firstName(l, " Awa "), ""},
        {"last name empty", UserFormValidators::lastName(l, ""), "Le nom est requis"},
        {"email spaces", UserFormValidators::email(l, "  "), "L'email est requis"},
        {"email dot without at", UserFormValidators::email(l, "awa.korvane"), "Email invalide"},
        {"email at without dot", UserFormValidators::email(l, "awa@korvane"), "Email invalide"},
        {"email at and dot anywhere", UserFormValidators::email(l, ".@"), ""},
        {"no role", UserFormValidators::role(l, std::nullopt), "Le rôle est requis"},
        {"role", UserFormValidators::role(l, UserRole(UserRole::viewer)), ""},
        {"agent without structure", UserFormValidators::structure(l, UserRole::viewer, false),
         "La structure est obligatoire pour un agent"},
        {"agent with structure", UserFormValidators::structure(l, UserRole::viewer, true), ""},
        {"csia without structure", UserFormValidators::structure(l, UserRole::chefService, false),
         ""},
        {"empty password", UserFormValidators::password(l, ""), "Le mot de passe est requis"},
        {"seven characters", UserFormValidators::password(l, "Abcdef1"), "Minimum 8 caractères"},
        {"eight spaces", UserFormValidators::password(l, "        "), ""},
        {"empty confirmation of empty password", UserFormValidators::confirmation(l, "", ""), ""},
        {"confirmation with a trailing space",
         UserFormValidators::confirmation(l, "Motdepasse1", "Motdepasse1 "),
         "Les mots de passe ne correspondent pas"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.message, c.expected);
    }
    // Takes over from French for the rest of the scope. The check asks current() again because the
    // reference l was bound while French was installed.
    const ScopedLocalizations english(AppLocalizationsEn::instance());
    EXPECT_EQ(UserFormValidators::password(AppLocalizations::current(), "short"),
              QStringLiteral("Minimum 8 characters"));
}

}  // namespace
