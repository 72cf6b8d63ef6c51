// The supplier directory: the suppliers the equipment refer to, with their contacts, the whole
// directory in one answer (inactive ones too) with a search, and creation, update and deletion.
#include "features/suppliers/domain/supplier_abilities.h"
#include "support/fake_server/fake_crud.h"
#include "support/fake_server/fake_module.h"
#include "support/fake_server/fake_row.h"

#include <QJsonObject>

namespace {

using FakeRow::num;

// The equipment module seeds the names and phones; the directory adds who to call.
void seedSuppliers(FakeWorld& world) {
    // The rows must already be there: this function only completes existing suppliers and inserts
    // none, so on an empty table it does nothing.
    FakeTable& suppliers = world.table(QStringLiteral("fournisseurs"));
    const QList<std::tuple<const char16_t*, const char*, const char16_t*, const char*, bool>>
        details = {
            {u"Koné Adama", "ventes@bureautique-ivoire.example", u"Plateau, Abidjan",
             "CI-ABJ-2012-B-1001", true},
            {u"Diabaté Salif", "contact@sahel-info.example", u"Bouaké", "CI-BKE-2015-B-2044", true},
            {nullptr, "support@lagune-reseaux.example", u"Marcory, Abidjan", nullptr, true},
            {u"Ouattara Mariam", nullptr, nullptr, nullptr, false},
            {nullptr, nullptr, nullptr, nullptr, true},
            {u"N'Guessan Yves", "achats@akwaba-materiel.example", u"Yopougon, Abidjan", nullptr,
             true}};
    const QList<QJsonObject> rows = suppliers.rows();
    // Details are matched to suppliers by position, not by name or id, so changing the order of
    // the seeded suppliers moves the contacts to others. The loop ends with the shorter list.
    for (qsizetype i = 0; i < rows.size() && i < details.size(); ++i) {
        const auto& [contact, email, adresse, siret, actif] = details[i];
        // A supplier that already has an email or a contact is left untouched, so seeding does not
        // overwrite it.
        if (rows[i].contains(QStringLiteral("email")) ||
            rows[i].contains(QStringLiteral("contact"))) {
            continue;
        }
        QJsonObject changes{{QStringLiteral("actif"), actif}};
        // A null pointer leaves the key out of the row. The fifth entry has only nulls and so gets
        // nothing but its actif flag, a supplier without contact details.
        if (contact) {
            changes.insert(QStringLiteral("contact"), QString::fromUtf16(contact));
        }
        if (email) {
            changes.insert(QStringLiteral("email"), QLatin1String(email));
        }
        if (adresse) {
            changes.insert(QStringLiteral("adresse"), QString::fromUtf16(adresse));
        }
        if (siret) {
            changes.insert(QStringLiteral("siret"), QLatin1String(siret));
        }
        suppliers.update(num(rows[i], "id"), changes);
    }
}

}  // namespace

void installSuppliersModule(FakeModule& module) {
    FakeWorld& world = module.world();
    seedSuppliers(world);

    FakeResource suppliers;
    suppliers.path = QStringLiteral("/fournisseurs");
    suppliers.table = QStringLiteral("fournisseurs");
    suppliers.notFound = QStringLiteral("Fournisseur introuvable");
    suppliers.list.search = {QStringLiteral("nom"), QStringLiteral("contact"),
                             QStringLiteral("telephone"), QStringLiteral("email")};
    suppliers.list.orderBy = QStringLiteral("nom");
    // Large enough for the directory to come in one answer, as its page size is also its limit.
    suppliers.list.perPage = 1000;
    suppliers.required = {QStringLiteral("nom")};
    suppliers.createdStatus = 201;
    suppliers.present = [&world](const QJsonObject& row) {
        QJsonObject out = row;
        const QJsonValue flag = row.value(QStringLiteral("actif"));
        // The answer always holds a boolean, from a stored boolean or number. A missing or null
        // flag falls back to 1, hence true; a stored 0 gives false.
        out.insert(QStringLiteral("actif"), flag.isBool() ? flag.toBool() : flag.toInt(1) != 0);
        int linked = 0;
        const int id = num(row, "id");
        // The count is worked out at each answer from the equipment rows, so it follows equipment
        // being added, moved or removed.
        for (const QJsonObject& equipment : world.table(QStringLiteral("equipements")).rows()) {
            linked += num(equipment, "fournisseur_id") == id ? 1 : 0;
        }
        out.insert(QStringLiteral("equipements_count"), linked);
        return out;
    };
    suppliers.beforeStore = [](QJsonObject& row, bool) {
        // The count is derived, so one sent back by a client is dropped instead of being stored.
        row.remove(QStringLiteral("equipements_count"));
    };
    suppliers.create = {permissionOf(SupplierAbility::create).toString(), {}};
    suppliers.update = {permissionOf(SupplierAbility::edit).toString(), {}};
    suppliers.remove = {permissionOf(SupplierAbility::remove).toString(), {}};
    FakeCrud::install(module, suppliers);
}
