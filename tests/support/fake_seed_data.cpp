/*
 * Fills a new FakeWorld with user accounts, two regions and a structure, then makes the server
 * demand tokens and installs the module routes over that world. accounts() builds the user rows
 * with their passwords, and seed() stores the rows in the users table and the sign-in data in the
 * world's account store. The ids are fixed and the rows refer to each other by them, so a changed
 * id must be changed wherever it is used.
 */
#include "support/fake_seed_data.h"

#include "features/equipments/domain/equipment_abilities.h"
#include "features/software/domain/software_abilities.h"
#include "features/stock/domain/stock_abilities.h"
#include "features/structures/domain/structure_abilities.h"
#include "support/fake_api_server.h"
#include "support/fake_server/fake_world.h"
#include "support/fake_server/modules/fake_modules.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QUuid>

#include <cstddef>
#include <tuple>

namespace {

// The password and the mfa flag stay outside the user row, so the users table doesn't hold them.
struct Account {
    QJsonObject user;
    QString password;
    bool mfa = false;
};

// The telephone and matricule are derived from the id, padded with zeros: id 6 gives "+225 07 00
// 00 06" and "KV-0006". The region and structure are JSON values so that an account can have null
// for them. The row starts with actif at 1.
QJsonObject user(int id, const QString& email, const QString& nom, const QString& prenom,
                 const QString& role, int roleId, QJsonValue regionId, QJsonValue structureId,
                 const QString& fonction, bool changerMdp, const QStringList& permissions) {
    return QJsonObject{
        {QStringLiteral("id"), id},
        {QStringLiteral("email"), email},
        {QStringLiteral("nom"), nom},
        {QStringLiteral("prenom"), prenom},
        {QStringLiteral("role_code"), role},
        {QStringLiteral("role_id"), roleId},
        {QStringLiteral("region_id"), regionId},
        {QStringLiteral("structure_id"), structureId},
        {QStringLiteral("telephone"),
         QStringLiteral("+225 07 00 00 %1").arg(id, 2, 10, QLatin1Char('0'))},
        {QStringLiteral("fonction"), fonction},
        {QStringLiteral("matricule"), QStringLiteral("KV-%1").arg(id, 4, 10, QLatin1Char('0'))},
        {QStringLiteral("avatar"), QJsonValue::Null},
        {QStringLiteral("actif"), 1},
        {QStringLiteral("changer_mdp"), changerMdp},
        {QStringLiteral("permissions"), QJsonArray::fromStringList(permissions)},
        {QStringLiteral("created_at"), QStringLiteral("2025-01-06T08:30:00.000000Z")}};
}

// Every code of an ability table.
template <typename Ability, std::size_t N>
QStringList seededGrantsOf(const AbilityTable<Ability, N>& table) {
    QStringList codes;
    for (const AbilityCode<Ability>& row : table) {
        codes << row.code.toString();
    }
    return codes;
}

// Takes the code from the ability's own declaration, so a code changed there changes here too.
template <typename Ability>
QString seededGrant(Ability ability) {
    return permissionOf(ability).toString();
}

// Codes the server grants that no ability table declares: no screen reads them.
const QString kUsersRead = QStringLiteral("utilisateurs.lire");
const QString kUsersWrite = QStringLiteral("utilisateurs.ecrire");
const QString kReportsRead = QStringLiteral("rapports.lire");
const QString kEquipmentWrite = QStringLiteral("equipements.ecrire");

QList<Account> accounts() {
    // Built from the whole ability tables, so an ability added to one of these four reaches the
    // first account with no edit here. The codes the tables don't declare are added by hand.
    const QStringList all = seededGrantsOf(structureAbilities) +
                            seededGrantsOf(equipmentAbilities) + seededGrantsOf(stockAbilities) +
                            seededGrantsOf(softwareAbilities) +
                            QStringList{kEquipmentWrite, kUsersRead, kUsersWrite, kReportsRead};
    // These accounts differ on purpose-bearing points: the second alone sets mfa, which is false
    // when left out, the third alone has changer_mdp true, and the first and fifth have neither
    // region nor structure. Their permissions range from the full list down to a single code.
    QList<Account> accounts = {
        {user(1, QStringLiteral("admin@korvane.example"), QStringLiteral("Kouassi"),
              QStringLiteral("Awa"), QStringLiteral("admin_national"), 1, QJsonValue::Null,
              QJsonValue::Null, QStringLiteral("Directrice des systèmes d'information"), false,
              all),
         QStringLiteral("Korvane2025!")},
        {user(2, QStringLiteral("chef@korvane.example"), QStringLiteral("Traoré"),
              QStringLiteral("Ibrahim"), QStringLiteral("chef_service"), 3, 2, QStringLiteral("7"),
              QStringLiteral("Chef du service informatique"), false,
              {seededGrant(StructureAbility::read), seededGrant(EquipmentAbility::read)}),
         QStringLiteral("Korvane2025!"), true},
        {user(3, QStringLiteral("agent@korvane.example"), QStringLiteral("Yao"),
              QStringLiteral("Koffi"), QStringLiteral("agent"), 5, 2, QStringLiteral("7"),
              QStringLiteral("Technicien"), true, {seededGrant(EquipmentAbility::read)}),
         QStringLiteral("Temporaire1")},
        {user(4, QStringLiteral("regional@korvane.example"), QStringLiteral("Bamba"),
              QStringLiteral("Mariam"), QStringLiteral("admin_regional"), 2, 2, QJsonValue::Null,
              QStringLiteral("Administratrice régionale"), false,
              {seededGrant(StructureAbility::read), kUsersRead}),
         QStringLiteral("Korvane2025!")},
        {user(5, QStringLiteral("superviseur@korvane.example"), QStringLiteral("Diallo"),
              QStringLiteral("Fatou"), QStringLiteral("superviseur_zolt"), 16, QJsonValue::Null,
              QJsonValue::Null, QStringLiteral("Superviseuse"), false, {kReportsRead}),
         QStringLiteral("Korvane2025!")},
    };
    // Further accounts for the user list (two pages and a bit); nobody signs in with them.
    const QList<std::tuple<QString, QString, QString, int>> staff = {
        {QStringLiteral("Koné"), QStringLiteral("Aminata"), QStringLiteral("agent"), 1},
        {QStringLiteral("Ouattara"), QStringLiteral("Serge"), QStringLiteral("chef_service"), 1},
        {QStringLiteral("N'Guessan"), QStringLiteral("Esther"), QStringLiteral("agent"), 0},
        {QStringLiteral("Coulibaly"), QStringLiteral("Drissa"), QStringLiteral("admin_regional"),
         1},
        {QStringLiteral("Kouamé"), QStringLiteral("Brice"), QStringLiteral("agent"), 1},
        {QStringLiteral("Touré"), QStringLiteral("Salimata"), QStringLiteral("superviseur_zolt"),
         1},
        {QStringLiteral("Adjoumani"), QStringLiteral("Paul"), QStringLiteral("agent"), 0}};
    // The accounts above hold ids 1 to 5, so these seven get 6 to 12. An account added above must
    // move this start, or two rows would share an id.
    int nextId = 6;
    for (const auto& [nom, prenom, role, actif] : staff) {
        const int id = nextId++;
        QJsonObject u = user(id, QStringLiteral("user%1@korvane.example").arg(id), nom, prenom,
                             role, 5, 2, 7, QStringLiteral("Technicien"), false, {});
        // Replaces the 1 that user() wrote, which gives the list inactive users as well.
        u.insert(QStringLiteral("actif"), actif);
        // The names are written out as text, not looked up: they repeat the labels of region 2 and
        // structure 7 in seed() and must change with them.
        u.insert(QStringLiteral("region_nom"), QStringLiteral("Bouaké"));
        u.insert(QStringLiteral("structure_nom"), QStringLiteral("Centre hospitalier régional"));
        // A random password, new on each call and kept nowhere else, is what stops a sign-in with
        // these accounts.
        accounts.append({u, QUuid::createUuid().toString()});
    }
    return accounts;
}

void seed(FakeWorld& world) {
    FakeTable& users = world.table(QStringLiteral("users"));
    for (const Account& account : accounts()) {
        // The id is read back from the row the table returns, so the password and mfa flag are
        // filed under the id in the stored row.
        const int id = users.insert(account.user).value(QStringLiteral("id")).toInt();
        world.accounts().setPassword(id, account.password);
        world.accounts().setMfa(id, account.mfa);
    }
    FakeTable& regions = world.table(QStringLiteral("regions"));
    regions.insert({{QStringLiteral("id"), 1},
                    {QStringLiteral("code"), QStringLiteral("ABJ")},
                    {QStringLiteral("libelle"), QStringLiteral("Abidjan")}});
    // Region 2 is the one the structure below and the user rows with a region refer to.
    regions.insert({{QStringLiteral("id"), 2},
                    {QStringLiteral("code"), QStringLiteral("BKE")},
                    {QStringLiteral("libelle"), QStringLiteral("Bouaké")}});
    // Id 7 is the structure named in the user rows, and its region_id matches theirs.
    world.table(QStringLiteral("structures"))
        .insert({{QStringLiteral("id"), 7},
                 {QStringLiteral("code"), QStringLiteral("CHR-BKE")},
                 {QStringLiteral("libelle"), QStringLiteral("Centre hospitalier régional")},
                 {QStringLiteral("ville"), QStringLiteral("Bouaké")},
                 {QStringLiteral("region_id"), 2}});
}

}  // namespace

// From here on the server answers 401 to a request without a valid token unless its path is open
// or a queued reply takes it. The same world goes to the modules and to the caller, so a test can
// reach the seeded tables and accounts. Each call makes a separate world.
std::shared_ptr<FakeWorld> FakeSeedData::install(FakeApiServer& server) {
    auto world = std::make_shared<FakeWorld>();
    seed(*world);
    server.setRequireToken(true);
    installFakeModules(server, world);
    return world;
}
