// The equipment inventory: its paged list with filters, the detail, creation, update and
// deletion, the fleet's figures, the categories and suppliers the screens offer, the export, and
// photos. A few hundred rows are seeded over the world's regions and structures; the
// environment variable KORVANE_FAKE_EQUIPMENTS (or korvane_fake_server --equipments N) seeds
// another number, 10,000 for the benchmarks.
#include "support/fake_server/fake_crud.h"
#include "support/fake_server/fake_module.h"

#include <QBuffer>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QPainter>
#include <QSet>

namespace {

constexpr int kDemoRows = 240;

int seededCount() {
    bool ok = false;
    const int count = qEnvironmentVariableIntValue("KORVANE_FAKE_EQUIPMENTS", &ok);
    return ok && count >= 0 ? count : kDemoRows;
}

QString str(const QJsonObject& row, const char* key) {
    return row.value(QLatin1String(key)).toString();
}

int num(const QJsonObject& row, const char* key) {
    const QJsonValue v = row.value(QLatin1String(key));
    return v.isString() ? v.toString().toInt() : v.toInt();
}

QJsonValue nameOf(const FakeTable& table, int id, const char* key) {
    const std::optional<QJsonObject> row = table.find(id);
    return row ? row->value(QLatin1String(key)) : QJsonValue(QJsonValue::Null);
}

void seedLookups(FakeWorld& world) {
    FakeTable& categories = world.table(QStringLiteral("categories"));
    if (categories.size() == 0) {
        const QList<std::pair<const char16_t*, const char*>> names = {
            {u"Ordinateur portable", "laptop"},
            {u"Ordinateur de bureau", "desktop"},
            {u"Imprimante", "print"},
            {u"Onduleur", "battery"},
            {u"Écran", "monitor"},
            {u"Réseau", "lan"},
            {u"Serveur", "storage"},
            {u"Scanner", "scanner"}};
        for (const auto& [name, icon] : names) {
            categories.insert({{QStringLiteral("libelle"), QString::fromUtf16(name)},
                               {QStringLiteral("icone"), QLatin1String(icon)},
                               {QStringLiteral("actif"), true}});
        }
    }
    FakeTable& suppliers = world.table(QStringLiteral("fournisseurs"));
    if (suppliers.size() == 0) {
        const QList<std::pair<const char16_t*, const char*>> names = {
            {u"Bureautique Ivoire", "+225 27 20 30 40 50"},
            {u"Sahel Informatique", "+225 27 22 44 10 10"},
            {u"Lagune Réseaux", "+225 07 08 09 10 11"},
            {u"Énergie Plus", "+225 05 55 66 77 88"},
            {u"TechnoPro CI", "+225 01 02 03 04 05"},
            {u"Groupe Akwaba Matériel", "+225 27 31 63 00 00"}};
        for (const auto& [name, phone] : names) {
            suppliers.insert({{QStringLiteral("nom"), QString::fromUtf16(name)},
                              {QStringLiteral("telephone"), QLatin1String(phone)},
                              {QStringLiteral("actif"), 1}});
        }
    }
}

struct Model {
    const char* marque;
    const char* modele;
    int category;  // index in the seeded categories
    int price;
};

// The first six are the models the dashboard's repair jobs name, in the order of their
// equipment ids.
const QList<Model>& models() {
    static const QList<Model> all = {
        {"HP", "ProBook 450 G8", 0, 650000},    {"Dell", "OptiPlex 7090", 1, 480000},
        {"Epson", "EcoTank L3250", 2, 145000},  {"Lenovo", "ThinkPad E14", 0, 590000},
        {"APC", "Back-UPS 700", 3, 85000},      {"Canon", "i-SENSYS MF445", 2, 310000},
        {"Samsung", "S24R350", 4, 120000},      {"Cisco", "Catalyst 2960", 5, 900000},
        {"Dell", "PowerEdge T150", 6, 1850000}, {"Fujitsu", "fi-7160", 7, 760000},
        {"HP", "LaserJet Pro M404", 2, 230000}, {"Lenovo", "ThinkCentre M70q", 1, 520000},
        {"TP-Link", "TL-SG1024", 5, 95000},     {"Eaton", "5E 1100i", 3, 110000},
        {"LG", "24MK430H", 4, 98000},           {"Asus", "ExpertBook B1", 0, 540000}};
    return all;
}

const QStringList& etats() {
    static const QStringList all = {QStringLiteral("neuf"), QStringLiteral("bon"),
                                    QStringLiteral("bon"),  QStringLiteral("moyen"),
                                    QStringLiteral("bon"),  QStringLiteral("mauvais"),
                                    QStringLiteral("neuf"), QStringLiteral("hors_service")};
    return all;
}

void seedEquipments(FakeWorld& world, int count) {
    FakeTable& equipments = world.table(QStringLiteral("equipements"));
    if (equipments.size() > 0) {
        return;
    }
    const QList<QJsonObject> structures = world.table(QStringLiteral("structures")).rows();
    const QList<QJsonObject> regions = world.table(QStringLiteral("regions")).rows();
    const QList<QJsonObject> categories = world.table(QStringLiteral("categories")).rows();
    const QList<QJsonObject> suppliers = world.table(QStringLiteral("fournisseurs")).rows();
    const QStringList services = {QStringLiteral("Comptabilité"), QStringLiteral("Urgences"),
                                  QStringLiteral("Direction"),    QStringLiteral("Laboratoire"),
                                  QStringLiteral("Accueil"),      QStringLiteral("Pharmacie")};
    const QStringList agents = {QStringLiteral("Yao Koffi"), QStringLiteral("Koné Aminata"),
                                QStringLiteral("Kouamé Brice")};
    const QDate today = world.clock().now().date();
    quint32 seed = 20260302;
    const auto next = [&seed](int bound) {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<int>((seed >> 8) % static_cast<quint32>(std::max(1, bound)));
    };
    for (int i = 0; i < count; ++i) {
        const Model& model = models()[i < 6 ? i : next(models().size())];
        const QString etat = etats()[next(etats().size())];
        QJsonObject row{
            {QStringLiteral("numero_inventaire"),
             QStringLiteral("QELT-%1-%2")
                 .arg(services[i % services.size()].left(3).toUpper())
                 .arg(i + 1, 5, 10, QLatin1Char('0'))},
            {QStringLiteral("numero_serie"), QStringLiteral("SN%1").arg(100000 + next(900000))},
            {QStringLiteral("marque"), QLatin1String(model.marque)},
            {QStringLiteral("modele"), QLatin1String(model.modele)},
            {QStringLiteral("etat"), etat},
            {QStringLiteral("est_actif"), etat != u"hors_service"},
            {QStringLiteral("service_utilisateur"), services[next(services.size())]},
            {QStringLiteral("valeur_achat"), model.price + 500 * next(40)},
            {QStringLiteral("emplacement"),
             QStringLiteral("Bâtiment %1").arg(QChar(u'A' + next(4)))}};
        if (!categories.isEmpty()) {
            row.insert(QStringLiteral("categorie_id"),
                       categories[model.category % categories.size()].value(QStringLiteral("id")));
        }
        if (!suppliers.isEmpty() && i % 7 != 3) {
            row.insert(QStringLiteral("fournisseur_id"),
                       suppliers[next(suppliers.size())].value(QStringLiteral("id")));
        }
        if (!structures.isEmpty()) {
            const QJsonObject& structure = structures[next(structures.size())];
            row.insert(QStringLiteral("structure_id"), structure.value(QStringLiteral("id")));
            row.insert(QStringLiteral("region_id"), structure.value(QStringLiteral("region_id")));
        } else if (!regions.isEmpty()) {
            row.insert(QStringLiteral("region_id"),
                       regions[next(regions.size())].value(QStringLiteral("id")));
        }
        if (i % 5 != 4) {
            const QDate bought = today.addDays(-30 - next(1500));
            const int days = (1 + next(3)) * 365;
            row.insert(QStringLiteral("date_acquisition"), bought.toString(Qt::ISODate));
            row.insert(QStringLiteral("garantie_jours"), days);
            row.insert(QStringLiteral("garantie_fin"), bought.addDays(days).toString(Qt::ISODate));
        }
        if (i % 3 != 2) {
            row.insert(QStringLiteral("agent_qelt_nom"), agents[next(agents.size())]);
            row.insert(QStringLiteral("agent_qelt_contact"), QStringLiteral("+225 07 %1 %2 %3")
                                                                 .arg(10 + next(89))
                                                                 .arg(10 + next(89))
                                                                 .arg(10 + next(89)));
        }
        if (i % 6 == 1) {
            const QDate moved = today.addDays(-10 - next(200));
            row.insert(
                QStringLiteral("mouvements"),
                QJsonArray{
                    QJsonObject{
                        {QStringLiteral("type"), QStringLiteral("entree")},
                        {QStringLiteral("motif"), QStringLiteral("Réception")},
                        {QStringLiteral("reference"), QStringLiteral("BL-%1").arg(2000 + i)},
                        {QStringLiteral("date_mouvement"),
                         moved.addDays(-60).toString(Qt::ISODate)}},
                    QJsonObject{
                        {QStringLiteral("type"), QStringLiteral("affectation")},
                        {QStringLiteral("motif"), QStringLiteral("Mise à disposition du service")},
                        {QStringLiteral("date_mouvement"), moved.toString(Qt::ISODate)}}});
        }
        if (i % 4 == 0) {
            row.insert(QStringLiteral("photo_url"),
                       QStringLiteral("/equipements/photos/%1.png").arg(model.category));
        }
        equipments.insert(row);
    }
}

// A small picture for a category's photos: a tinted tile with a pictogram of a screen.
QByteArray photoPng(int category) {
    static const QList<QColor> tints = {QColor(0x2879C0), QColor(0x0B6E4F), QColor(0xF77F00),
                                        QColor(0x7B4C9A), QColor(0x1E8E5A), QColor(0xE8A317)};
    QImage image(144, 144, QImage::Format_ARGB32);
    image.fill(tints[std::abs(category) % tints.size()]);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::white, 8));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(QRectF(28, 34, 88, 58), 8, 8);
    painter.drawLine(QPointF(56, 110), QPointF(88, 110));
    painter.drawLine(QPointF(72, 92), QPointF(72, 110));
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QJsonObject presented(FakeWorld& world, const QJsonObject& row) {
    QJsonObject out = row;
    const FakeTable& categories = world.table(QStringLiteral("categories"));
    const FakeTable& suppliers = world.table(QStringLiteral("fournisseurs"));
    const FakeTable& structures = world.table(QStringLiteral("structures"));
    const FakeTable& regions = world.table(QStringLiteral("regions"));
    out.insert(QStringLiteral("categorie"),
               nameOf(categories, num(row, "categorie_id"), "libelle"));
    out.insert(QStringLiteral("categorie_icone"),
               nameOf(categories, num(row, "categorie_id"), "icone"));
    out.insert(QStringLiteral("fournisseur"), nameOf(suppliers, num(row, "fournisseur_id"), "nom"));
    out.insert(QStringLiteral("fournisseur_telephone"),
               nameOf(suppliers, num(row, "fournisseur_id"), "telephone"));
    out.insert(QStringLiteral("structure"),
               nameOf(structures, num(row, "structure_id"), "libelle"));
    out.insert(QStringLiteral("region"), nameOf(regions, num(row, "region_id"), "libelle"));
    const FakeTable& services = world.table(QStringLiteral("services"));
    out.insert(QStringLiteral("service"), nameOf(services, num(row, "service_id"), "libelle"));
    out.insert(QStringLiteral("service_code"), nameOf(services, num(row, "service_id"), "code"));
    if (!out.contains(QStringLiteral("mouvements"))) {
        out.insert(QStringLiteral("mouvements"), QJsonArray());
    }
    return out;
}

// The inventory number the next equipment of a service gets: its region's code, the service's
// code and a four-digit sequence ("BKE-INF-0004"); none for an unknown service.
std::optional<QString> nextNumber(FakeWorld& world, int serviceId) {
    const std::optional<QJsonObject> service =
        world.table(QStringLiteral("services")).find(serviceId);
    if (!service) {
        return std::nullopt;
    }
    const std::optional<QJsonObject> structure =
        world.table(QStringLiteral("structures")).find(num(*service, "structure_id"));
    const std::optional<QJsonObject> region =
        structure ? world.table(QStringLiteral("regions")).find(num(*structure, "region_id"))
                  : std::nullopt;
    const QString regionCode = region ? str(*region, "code") : QStringLiteral("QELT");
    int count = 0;
    for (const QJsonObject& row : world.table(QStringLiteral("equipements")).rows()) {
        count += num(row, "service_id") == serviceId ? 1 : 0;
    }
    return QStringLiteral("%1-%2-%3")
        .arg(regionCode, str(*service, "code"))
        .arg(count + 1, 4, 10, QLatin1Char('0'));
}

// The rows an export selects: the ids when given, else the category and condition filters.
QList<QJsonObject> exported(FakeWorld& world, const RecordedRequest& request) {
    const QString ids = request.queryValue(QStringLiteral("ids")).value_or(QString());
    const QString category = request.queryValue(QStringLiteral("categorie_id")).value_or(QString());
    const QString etat = request.queryValue(QStringLiteral("etat")).value_or(QString());
    QSet<int> wanted;
    for (const QString& id : ids.split(u',', Qt::SkipEmptyParts)) {
        wanted.insert(id.toInt());
    }
    QList<QJsonObject> rows;
    for (const QJsonObject& row : world.table(QStringLiteral("equipements")).rows()) {
        if (!wanted.isEmpty()
                ? wanted.contains(num(row, "id"))
                : (category.isEmpty() || num(row, "categorie_id") == category.toInt()) &&
                      (etat.isEmpty() || str(row, "etat") == etat)) {
            rows.append(row);
        }
    }
    return rows;
}

}  // namespace

void installEquipmentsModule(FakeModule& module) {
    FakeWorld& world = module.world();
    seedLookups(world);
    seedEquipments(world, seededCount());

    const FakeAccess reading{QStringLiteral("equipements.lire"), {}};

    module.on(
        "GET", QStringLiteral("/equipements/stats"),
        [&world](const RecordedRequest&) {
            QJsonObject byEtat;
            const QList<QJsonObject> rows = world.table(QStringLiteral("equipements")).rows();
            for (const QJsonObject& row : rows) {
                const QString etat = str(row, "etat");
                byEtat.insert(etat, byEtat.value(etat).toInt() + 1);
            }
            return FakeReply::envelope(
                QJsonObject{{QStringLiteral("total"), static_cast<int>(rows.size())},
                            {QStringLiteral("by_etat"), byEtat}});
        },
        reading);
    module.on(
        "GET", QStringLiteral("/equipements/categories"),
        [&world](const RecordedRequest&) {
            return FakeReply::envelope(world.table(QStringLiteral("categories")).toArray());
        },
        reading);
    module.on(
        "GET", QStringLiteral("/equipements/fournisseurs"),
        [&world](const RecordedRequest&) {
            QJsonArray out;
            for (const QJsonObject& row : world.table(QStringLiteral("fournisseurs")).rows()) {
                out.append(QJsonObject{{QStringLiteral("id"), row.value(QStringLiteral("id"))},
                                       {QStringLiteral("nom"), row.value(QStringLiteral("nom"))}});
            }
            return FakeReply::envelope(out);
        },
        reading);
    module.on("GET", QStringLiteral("/equipements/export"),
              [&world](const RecordedRequest& request) {
                  const QList<QJsonObject> rows = exported(world, request);
                  if (request.queryValue(QStringLiteral("format")) == QStringLiteral("pdf")) {
                      QByteArray pdf = "%PDF-1.4\n% Point des équipements\n";
                      pdf += QByteArray::number(rows.size()) + " équipement(s)\n%%EOF\n";
                      return FakeReply::raw(200, pdf, "application/pdf");
                  }
                  QByteArray csv = "numero_inventaire;marque;modele;etat\n";
                  for (const QJsonObject& row : rows) {
                      csv += (str(row, "numero_inventaire") + u';' + str(row, "marque") + u';' +
                              str(row, "modele") + u';' + str(row, "etat") + u'\n')
                                 .toUtf8();
                  }
                  return FakeReply::raw(200, csv, "text/csv");
              },
              {QStringLiteral("equipements.exporter"), {}});
    module.on(
        "GET", QStringLiteral("/equipements/next-numero"),
        [&world](const RecordedRequest& request) {
            const int serviceId =
                request.queryValue(QStringLiteral("service_id")).value_or(QString()).toInt();
            const std::optional<QString> number = nextNumber(world, serviceId);
            if (!number) {
                return FakeReply::failure(404, QStringLiteral("Service introuvable"));
            }
            return FakeReply::envelope(QJsonObject{{QStringLiteral("numero_inventaire"), *number}});
        },
        reading);
    module.on("GET", QStringLiteral("/equipements/photos/:name"), [](const RecordedRequest& r) {
        const QString name = r.param(QStringLiteral("name"));
        return FakeReply::raw(200, photoPng(name.section(u'.', 0, 0).toInt()), "image/png");
    });

    FakeResource equipments;
    equipments.path = QStringLiteral("/equipements");
    equipments.table = QStringLiteral("equipements");
    equipments.notFound = QStringLiteral("Équipement introuvable");
    equipments.list.search = {QStringLiteral("numero_inventaire"), QStringLiteral("numero_serie"),
                              QStringLiteral("marque"), QStringLiteral("modele")};
    equipments.list.filters = {{QStringLiteral("categorie_id")}, {QStringLiteral("etat")}};
    equipments.list.perPage = 8;
    equipments.required = {QStringLiteral("marque"), QStringLiteral("modele")};
    equipments.numericFields = {QStringLiteral("categorie_id"), QStringLiteral("fournisseur_id"),
                                QStringLiteral("service_id"), QStringLiteral("garantie_jours")};
    // A new equipment gets its number from its service (never from the client).
    equipments.beforeStore = [&world](QJsonObject& row, bool creating) {
        if (!creating) {
            return;
        }
        const std::optional<QString> number = nextNumber(world, num(row, "service_id"));
        row.insert(QStringLiteral("numero_inventaire"),
                   number.value_or(
                       QStringLiteral("QELT-NEW-%1").arg(num(row, "id"), 5, 10, QLatin1Char('0'))));
    };
    equipments.present = [&world](const QJsonObject& row) {
        return presented(world, row);
    };
    equipments.read = reading;
    equipments.create = {QStringLiteral("equipements.creer"), {}};
    equipments.update = {QStringLiteral("equipements.modifier"), {}};
    equipments.remove = {QStringLiteral("equipements.supprimer"), {}};
    FakeCrud::install(module, equipments);
}
