// The equipment inventory: its paged list with filters, the detail, creation, update and
// deletion, the fleet's figures, the categories and suppliers the screens offer, the export, the
// import of a CSV file with its report and the import template, and photos. A few hundred rows are
// seeded over the world's regions and structures; the environment variable KORVANE_FAKE_EQUIPMENTS
// (or korvane_fake_server --equipments N) seeds another number, 10,000 for the benchmarks.
#include "features/equipments/domain/equipment_abilities.h"
#include "features/equipments/domain/equipment_status.h"
#include "support/fake_server/fake_crud.h"
#include "support/fake_server/fake_module.h"
#include "support/fake_server/fake_row.h"

#include <QBuffer>
#include <QDate>
#include <QHash>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QPainter>
#include <QSet>

namespace {

using FakeRow::num;
using FakeRow::str;

// The size used when KORVANE_FAKE_EQUIPMENTS is unset, is not a whole number or is negative.
constexpr int kDemoRows = 240;

// Zero is accepted and gives an empty inventory, while -5 or "many" falls back to kDemoRows. The
// ok flag is what tells a real 0 from a failed read, which also returns 0.
int seededCount() {
    bool ok = false;
    const int count = qEnvironmentVariableIntValue("KORVANE_FAKE_EQUIPMENTS", &ok);
    return ok && count >= 0 ? count : kDemoRows;
}

// Reads one column of the row an id points to, for the joins in presentedEquipment. An id with no
// row gives an explicit JSON null, so the joined field stays in the answer instead of vanishing.
QJsonValue nameOf(const FakeTable& table, int id, const char* key) {
    const std::optional<QJsonObject> row = table.find(id);
    return row ? row->value(QLatin1String(key)) : QJsonValue(QJsonValue::Null);
}

// Fills the two lookup tables that seedEquipments draws ids from, so it has to run first. Each
// table is filled only when empty, which keeps rows that were already put in the shared world.
void seedLookups(FakeWorld& world) {
    FakeTable& categories = world.table(QStringLiteral("categories"));
    if (categories.size() == 0) {
        // The order matters: Model::category is a position in this list. The EcoTank's 2 means the
        // third entry, "Imprimante", so an entry added in the middle would move the later models
        // to another category; add new ones at the end.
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
    // Tested apart from the categories, so a world that already has suppliers still gets its
    // categories, and the other way round.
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

// One catalogue entry that seeded rows are made from. The price is a base: seedEquipments adds 0
// to 19,500 in steps of 500, so a ProBook costs between 650,000 and 669,500.
struct Model {
    const char* marque;
    const char* modele;
    int category;  // index in the seeded categories
    int price;
};

// The first six are the models the dashboard's repair jobs name, in the order of their
// equipment ids.
const QList<Model>& models() {
    // seedEquipments gives rows 0 to 5 the first six entries by position and draws the other rows
    // from the whole list. New models therefore go after the sixth, and adding one still changes
    // what the later draws pick, because the draw is taken modulo the list's size.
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

// The repeats are weights for a uniform draw over eight places: "bon" has three chances in eight,
// "neuf" two, and "moyen", "mauvais" and "hors_service" one each.
const QStringList& etats() {
    static const QStringList all = {QStringLiteral("neuf"), QStringLiteral("bon"),
                                    QStringLiteral("bon"),  QStringLiteral("moyen"),
                                    QStringLiteral("bon"),  QStringLiteral("mauvais"),
                                    QStringLiteral("neuf"), QStringLiteral("hors_service")};
    return all;
}

// Builds the rows from a fixed sequence of pseudo-random draws, so the same count, lookup tables
// and clock day give the same inventory at each start. The draws share one sequence: adding,
// removing or moving a call to next changes the values of what follows it. Optional fields are
// left out on a regular pattern of i, so that screens also meet incomplete rows.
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
    // Dates are counted back from the world's clock rather than the machine's, so they keep their
    // distance from what the fake server calls today.
    const QDate today = world.clock().now().date();
    quint32 seed = 20260302;
    // A linear congruential generator that relies on unsigned wrap-around at 32 bits. The low
    // eight bits are dropped because the low bits of such a generator repeat quickly. The result
    // lies in 0 to bound - 1, and a bound of 0 is raised to 1 to avoid a division by zero.
    const auto next = [&seed](int bound) {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<int>((seed >> 8) % static_cast<quint32>(std::max(1, bound)));
    };
    for (int i = 0; i < count; ++i) {
        // The first six rows take their model without a draw, so their ids line up with the models
        // the dashboard names.
        const Model& model = models()[i < 6 ? i : next(models().size())];
        const QString etat = etats()[next(etats().size())];
        // The inventory number joins three letters of a service, taken in turn, and the row's
        // rank: i = 7 gives services[1], hence "QELT-URG-00008". The service_utilisateur column is
        // a separate draw, so the two need not agree. est_actif follows the condition and is false
        // for "hors_service" alone, the same rule the import applies.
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
        // The empty test protects the modulo from a zero size. With the eight categories of
        // seedLookups the modulo changes nothing; with a shorter table that was already there, it
        // wraps the position back into range.
        if (!categories.isEmpty()) {
            row.insert(QStringLiteral("categorie_id"),
                       categories[model.category % categories.size()].value(QStringLiteral("id")));
        }
        // Rows 3, 10, 17 and so on have no supplier. The draw sits inside the block, so these rows
        // do not use up a number of the sequence.
        if (!suppliers.isEmpty() && i % 7 != 3) {
            row.insert(QStringLiteral("fournisseur_id"),
                       suppliers[next(suppliers.size())].value(QStringLiteral("id")));
        }
        // The region is copied from the drawn structure, so a row's two places agree. A region is
        // drawn by itself only in a world without structures.
        if (!structures.isEmpty()) {
            const QJsonObject& structure = structures[next(structures.size())];
            row.insert(QStringLiteral("structure_id"), structure.value(QStringLiteral("id")));
            row.insert(QStringLiteral("region_id"), structure.value(QStringLiteral("region_id")));
        } else if (!regions.isEmpty()) {
            row.insert(QStringLiteral("region_id"),
                       regions[next(regions.size())].value(QStringLiteral("id")));
        }
        // Every fifth row, from i = 4, has neither a purchase date nor a warranty. The others were
        // bought 30 to 1,529 days ago with one to three years of cover, which mixes running and
        // expired warranties: 30 days and one year leave 335 days, while 1,529 days and three
        // years ended 434 days ago.
        if (i % 5 != 4) {
            const QDate bought = today.addDays(-30 - next(1500));
            const int days = (1 + next(3)) * 365;
            row.insert(QStringLiteral("date_acquisition"), bought.toString(Qt::ISODate));
            row.insert(QStringLiteral("garantie_jours"), days);
            // The end date is stored beside the length, so whoever changes the date or the length
            // here must keep the three fields consistent. The import derives it in the same way.
            row.insert(QStringLiteral("garantie_fin"), bought.addDays(days).toString(Qt::ISODate));
        }
        // Every third row, from i = 2, has no agent. Each drawn group of the phone number lies
        // between 10 and 98, which keeps it at two digits without padding.
        if (i % 3 != 2) {
            row.insert(QStringLiteral("agent_qelt_nom"), agents[next(agents.size())]);
            row.insert(QStringLiteral("agent_qelt_contact"), QStringLiteral("+225 07 %1 %2 %3")
                                                                 .arg(10 + next(89))
                                                                 .arg(10 + next(89))
                                                                 .arg(10 + next(89)));
        }
        // Rows 1, 7, 13 and so on carry a short history, oldest first: a reception, then an
        // assignment 60 days later. The other rows leave the key out, and presentedEquipment turns
        // that into an empty list.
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
        // The file name is the model's category position, not the row's id, so rows of one
        // category share a picture: a printer gets "2.png". The photos route parses the number
        // back out of the name.
        if (i % 4 == 0) {
            row.insert(QStringLiteral("photo_url"),
                       QStringLiteral("/equipements/photos/%1.png").arg(model.category));
        }
        equipments.insert(row);
    }
}

// A small picture for a category's photos: a tinted tile with a pictogram of a screen.
QByteArray photoPng(int category) {
    // Draws the picture in memory, so the server needs no image files. There are six tints for
    // eight categories, so positions 6 and 7 reuse the tints of 0 and 1.
    static const QList<QColor> tints = {QColor(0x2879C0), QColor(0x0B6E4F), QColor(0xF77F00),
                                        QColor(0x7B4C9A), QColor(0x1E8E5A), QColor(0xE8A317)};
    QImage image(144, 144, QImage::Format_ARGB32);
    // The route takes its number from the address, so it can be negative, and in C++ the remainder
    // of a negative number is negative or zero. Without abs, -1 would index before the list.
    image.fill(tints[std::abs(category) % tints.size()]);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::white, 8));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(QRectF(28, 34, 88, 58), 8, 8);
    painter.drawLine(QPointF(56, 110), QPointF(88, 110));
    painter.drawLine(QPointF(72, 92), QPointF(72, 110));
    // Painting is ended before the image is read for encoding.
    painter.end();
    QByteArray bytes;
    // The buffer writes into bytes without owning it; bytes is declared first, so it outlives the
    // buffer.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Works on a copy: the stored row keeps the ids, and names are looked up again for each answer. A
// renamed category or supplier therefore shows at once, with no equipment row to rewrite.
QJsonObject presentedEquipment(FakeWorld& world, const QJsonObject& row) {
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
    // service and service_code come from service_id, which seeded and imported rows do not carry.
    // Those hold the free text service_utilisateur instead, and it is passed through unchanged.
    const FakeTable& services = world.table(QStringLiteral("services"));
    out.insert(QStringLiteral("service"), nameOf(services, num(row, "service_id"), "libelle"));
    out.insert(QStringLiteral("service_code"), nameOf(services, num(row, "service_id"), "code"));
    // Gives clients a list in each answer, so they need not tell an absent history from an empty
    // one.
    if (!out.contains(QStringLiteral("mouvements"))) {
        out.insert(QStringLiteral("mouvements"), QJsonArray());
    }
    return out;
}

// The inventory number the next equipment of a service gets: its region's code, the service's
// code and a four-digit sequence ("BKE-INF-0004"); none for an unknown service.
std::optional<QString> nextNumber(FakeWorld& world, int serviceId) {
    // Computes the number from the current rows and reserves nothing: two calls with no change in
    // between return the same one. The next-numero route uses it as a preview, and beforeStore
    // calls it again at creation, so the stored number can differ from the preview if the service
    // gained a row meanwhile.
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
    // A service whose structure or region cannot be found still gets a number, with the general
    // prefix: "QELT-INF-0001" for a first equipment of service INF.
    const QString regionCode = region ? str(*region, "code") : QStringLiteral("QELT");
    int count = 0;
    // Scans the whole inventory on each call, which counts when the world is seeded with 10,000
    // rows for a benchmark.
    for (const QJsonObject& row : world.table(QStringLiteral("equipements")).rows()) {
        count += num(row, "service_id") == serviceId ? 1 : 0;
    }
    // Both codes are passed to a single arg call, so a percent sign inside the first cannot be
    // taken for a place marker. Three existing rows give 0004; a sequence past 9999 grows wider
    // instead of being cut.
    return QStringLiteral("%1-%2-%3")
        .arg(regionCode, str(*service, "code"))
        .arg(count + 1, 4, 10, QLatin1Char('0'));
}

// The rows an export selects: the ids when given, else the category and condition filters.
QList<QJsonObject> exported(FakeWorld& world, const RecordedRequest& request) {
    // Absent parameters become empty strings, which below mean "no restriction". With none of the
    // three given, the export holds the whole inventory.
    const QString ids = request.queryValue(QStringLiteral("ids")).value_or(QString());
    const QString category = request.queryValue(QStringLiteral("categorie_id")).value_or(QString());
    const QString etat = request.queryValue(QStringLiteral("etat")).value_or(QString());
    QSet<int> wanted;
    // Empty parts are skipped, so "4,,9" selects 4 and 9 and "," counts as no ids at all. A part
    // that is not a number becomes 0 but still makes the set non-empty, so the filters stay
    // unused.
    for (const QString& id : ids.split(u',', Qt::SkipEmptyParts)) {
        wanted.insert(id.toInt());
    }
    QList<QJsonObject> rows;
    for (const QJsonObject& row : world.table(QStringLiteral("equipements")).rows()) {
        // Ids replace the filters rather than narrowing them: a row picked by id is exported even
        // when its category or condition differs from the filters sent with it.
        if (!wanted.isEmpty()
                ? wanted.contains(num(row, "id"))
                : (category.isEmpty() || num(row, "categorie_id") == category.toInt()) &&
                      (etat.isEmpty() || str(row, "etat") == etat)) {
            rows.append(row);
        }
    }
    return rows;
}

// ---- import

// The import template: the columns the import reads, and one example line.
QByteArray importTemplate() {
    // The byte order mark in front lets spreadsheets recognise UTF-8 and show the accents;
    // csvRecords removes it on the way back. The hexadecimal escape ends only because "n" is not a
    // hexadecimal digit, so a first column starting with a letter from a to f would be swallowed
    // by it. The example line has to stay importable: its category is a seeded one and its date is
    // in ISO form.
    return QStringLiteral(
               "\xFEFFnumero_serie;marque;modele;categorie;etat;service_utilisateur;emplacement;"
               "date_acquisition;garantie_jours;valeur_achat\n"
               "SN123456;HP;ProBook 450 G8;Ordinateur portable;bon;Comptabilité;Bâtiment A;"
               "2025-01-15;365;650000\n")
        .toUtf8();
}

// The records of a ";" (or ",") separated text, quotes doubled inside quoted fields, line
// breaks kept inside them; a UTF-8 mark in front is dropped.
QList<QStringList> csvRecords(const QByteArray& bytes) {
    // Walks the text once, collecting characters into field, fields into record and records into
    // the result, with quoted telling whether separators and line breaks are plain text. An empty
    // line stays in the result as a record with one empty field, which keeps later lines at their
    // own numbers in the import report.
    QString text = QString::fromUtf8(bytes);
    if (text.startsWith(QChar(0xFEFF))) {
        text.remove(0, 1);
    }
    // The first line alone decides: one semicolon in it makes the semicolon the separator for the
    // whole text, and commas further down are then ordinary characters. A text without a line
    // break is judged as a whole.
    const qsizetype firstLine = text.indexOf(u'\n');
    const QChar separator =
        text.left(firstLine < 0 ? text.size() : firstLine).contains(u';') ? u';' : u',';
    QList<QStringList> records;
    QStringList record;
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            // Tested before the closing quote, since both start with the same character. Skipping
            // the second quote makes "a ""b""" read as a "b" instead of ending the field early.
            if (c == u'"' && i + 1 < text.size() && text[i + 1] == u'"') {
                field += u'"';
                ++i;
            } else if (c == u'"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == u'"') {
            // A quote opens quoted text in the middle of a field too and is not kept: ab"c;d"e
            // reads as the one field abc;de.
            quoted = true;
        } else if (c == separator) {
            record.append(field);
            field.clear();
        } else if (c == u'\n' || c == u'\r') {
            // A carriage return and line feed pair is one line end. Without the skip, each line of
            // a Windows file would be followed by an empty record and the reported line numbers
            // would drift. A lone carriage return also ends a line.
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
                ++i;
            }
            record.append(field);
            field.clear();
            records.append(record);
            record.clear();
        } else {
            field += c;
        }
    }
    // Keeps a last line that has no line break after it, including one ending in a separator,
    // whose final empty field is added here. A text that ends with a line break leaves both empty,
    // so no extra record appears.
    if (!field.isEmpty() || !record.isEmpty()) {
        record.append(field);
        records.append(record);
    }
    return records;
}

// Creates one equipment per accepted line; a refused line is reported with its number in the
// file (the header is line 1).
FakeReply importEquipments(FakeWorld& world, const RecordedRequest& request) {
    // The checks go from the whole file to the single line. An absent, empty or zipped file is
    // answered 422, and missing columns 200 with success false. After that each line stands alone:
    // refused lines are reported while the accepted ones are created, so a file can be imported in
    // part.
    const std::optional<RecordedPart> file = request.part(QStringLiteral("fichier"));
    if (!file || file->bytes.isEmpty()) {
        return FakeReply::failure(422, QStringLiteral("Aucun fichier reçu"));
    }
    // "PK" opens a ZIP archive, which is what an .xlsx workbook is, so a spreadsheet sent without
    // conversion gets a clear message instead of a complaint about columns.
    if (file->bytes.startsWith("PK")) {
        return FakeReply::failure(422, QStringLiteral("Le fichier doit être un texte CSV"));
    }
    const QList<QStringList> records = csvRecords(file->bytes);
    QStringList header = records.isEmpty() ? QStringList() : records.first();
    // Columns are found by name, so their order is free and " Marque " matches "marque". The names
    // used further down must stay in lower case for this to work.
    for (QString& name : header) {
        name = name.trimmed().toLower();
    }
    if (!header.contains(u"marque") || !header.contains(u"modele")) {
        // Answered 200 with success false, as the server does for a file it cannot use at all.
        return FakeReply::json(
            200,
            QJsonObject{{QStringLiteral("success"), false},
                        {QStringLiteral("message"),
                         QStringLiteral("Colonnes obligatoires manquantes : marque, modele")}});
    }
    FakeTable& equipments = world.table(QStringLiteral("equipements"));
    const QList<QJsonObject> categories = world.table(QStringLiteral("categories")).rows();
    int created = 0;
    QJsonArray errors;
    // Records the error and nothing more; the caller must still continue, or the refused line
    // would be created as well.
    const auto refuse = [&errors](int line, const QString& message) {
        errors.append(
            QJsonObject{{QStringLiteral("ligne"), line}, {QStringLiteral("message"), message}});
    };
    for (qsizetype i = 1; i < records.size(); ++i) {
        const int line = static_cast<int>(i) + 1;
        QHash<QString, QString> values;
        bool blank = true;
        // Stops at the shorter of the header and the record: a short line lacks its last columns,
        // and cells beyond the header are ignored. If a column name appears twice, the later cell
        // wins.
        for (qsizetype c = 0; c < header.size() && c < records[i].size(); ++c) {
            values.insert(header[c], records[i][c].trimmed());
            blank = blank && records[i][c].trimmed().isEmpty();
        }
        // A blank line, such as those a spreadsheet leaves at the end, is neither created nor
        // reported.
        if (blank) {
            continue;
        }
        if (values.value(QStringLiteral("marque")).isEmpty() ||
            values.value(QStringLiteral("modele")).isEmpty()) {
            refuse(line, QStringLiteral("La marque et le modèle sont obligatoires"));
            continue;
        }
        // The default covers a missing column or a short line. An empty cell is in the hash as an
        // empty string, so it passes the check below and becomes "bon" when the row is built.
        const QString etat = values.value(QStringLiteral("etat"), QStringLiteral("bon"));
        if (!etat.isEmpty() && !equipmentStatuses.find(etat)) {
            refuse(line, QStringLiteral("État inconnu : ") + etat);
            continue;
        }
        QJsonObject row{
            {QStringLiteral("marque"), values.value(QStringLiteral("marque"))},
            {QStringLiteral("modele"), values.value(QStringLiteral("modele"))},
            {QStringLiteral("numero_serie"), values.value(QStringLiteral("numero_serie"))},
            {QStringLiteral("etat"), etat.isEmpty() ? QStringLiteral("bon") : etat},
            {QStringLiteral("est_actif"), etat != u"hors_service"},
            {QStringLiteral("service_utilisateur"),
             values.value(QStringLiteral("service_utilisateur"))},
            {QStringLiteral("emplacement"), values.value(QStringLiteral("emplacement"))}};
        const QString category = values.value(QStringLiteral("categorie"));
        if (!category.isEmpty()) {
            // Labels are compared without regard to case, but accents count. The search does not
            // stop at a match, so among equal labels the last one wins. An unknown label refuses
            // the line rather than adding a category.
            std::optional<QJsonValue> id;
            for (const QJsonObject& c : categories) {
                if (str(c, "libelle").compare(category, Qt::CaseInsensitive) == 0) {
                    id = c.value(QStringLiteral("id"));
                }
            }
            if (!id) {
                refuse(line, QStringLiteral("Catégorie inconnue : ") + category);
                continue;
            }
            row.insert(QStringLiteral("categorie_id"), *id);
        }
        const QString bought = values.value(QStringLiteral("date_acquisition"));
        if (!bought.isEmpty()) {
            // An impossible day such as 2025-02-30 gives an invalid date and refuses the line,
            // whereas an empty cell merely leaves the date out.
            const QDate date = QDate::fromString(bought, Qt::ISODate);
            if (!date.isValid()) {
                refuse(line, QStringLiteral("Date d'acquisition invalide : ") + bought);
                continue;
            }
            row.insert(QStringLiteral("date_acquisition"), date.toString(Qt::ISODate));
            // The warranty is read only with a purchase date, because its end is counted from it:
            // 2025-01-15 and 365 days give 2026-01-15. Text that is not a number reads as 0 and
            // leaves the warranty out.
            const int days = values.value(QStringLiteral("garantie_jours")).toInt();
            if (days > 0) {
                row.insert(QStringLiteral("garantie_jours"), days);
                row.insert(QStringLiteral("garantie_fin"),
                           date.addDays(days).toString(Qt::ISODate));
            }
        }
        // An empty cell leaves the value absent, which is not the same as a purchase for 0.
        if (const QString value = values.value(QStringLiteral("valeur_achat")); !value.isEmpty()) {
            row.insert(QStringLiteral("valeur_achat"), value.toDouble());
        }
        // Imported lines carry no service_id, so nextNumber cannot serve them; the number is built
        // from the id about to be given, 241 becoming "QELT-IMP-00241". nextId therefore has to be
        // read before the insertion.
        row.insert(QStringLiteral("numero_inventaire"),
                   QStringLiteral("QELT-IMP-%1").arg(equipments.nextId(), 5, 10, QLatin1Char('0')));
        equipments.insert(row);
        ++created;
    }
    return FakeReply::envelope(
        QJsonObject{{QStringLiteral("crees"), created}, {QStringLiteral("erreurs"), errors}});
}

}  // namespace

// Seeds first, lookups before equipments, then registers the special routes and finally the common
// ones. Seeded rows get a structure and a region only if those tables are filled by now. The
// handlers capture the world by reference, so it must outlive the server's use of them; they must
// not capture module, which installFakeModules destroys after this call.
void installEquipmentsModule(FakeModule& module) {
    FakeWorld& world = module.world();
    seedLookups(world);
    seedEquipments(world, seededCount());

    const FakeAccess reading{permissionOf(EquipmentAbility::read).toString(), {}};

    module.on(
        "GET", QStringLiteral("/equipements/stats"),
        [&world](const RecordedRequest&) {
            QJsonObject byEtat;
            const QList<QJsonObject> rows = world.table(QStringLiteral("equipements")).rows();
            for (const QJsonObject& row : rows) {
                const QString etat = str(row, "etat");
                // An absent key reads as 0, so the first row of a condition sets it to 1. A
                // condition no row has does not appear in by_etat.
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
            // The list is cut down to id and name; the supplier's phone number is sent with an
            // equipment instead, through presentedEquipment.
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
                  // An absent format compares unequal to "pdf", so CSV is the default. The PDF
                  // body is a few lines of text giving the number of rows selected, enough for a
                  // download but not a laid-out document.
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
              {permissionOf(EquipmentAbility::exportList).toString(), {}});
    module.on("POST", QStringLiteral("/equipements/import"),
              [&world](const RecordedRequest& request) { return importEquipments(world, request); },
              {permissionOf(EquipmentAbility::import).toString(), {}});
    module.on(
        "GET", QStringLiteral("/equipements/template"),
        [](const RecordedRequest&) { return FakeReply::raw(200, importTemplate(), "text/csv"); },
        reading);
    module.on(
        "GET", QStringLiteral("/equipements/next-numero"),
        [&world](const RecordedRequest& request) {
            // An absent or non-numeric service_id becomes 0 and normally ends in the 404 below,
            // like an unknown service.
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
        // The part before the first dot is the category position that seedEquipments wrote:
        // "2.png" gives 2. A name that is not a number gives 0, so the route answers with a
        // picture for unknown names too.
        const QString name = r.param(QStringLiteral("name"));
        return FakeReply::raw(200, photoPng(name.section(u'.', 0, 0).toInt()), "image/png");
    });

    // Describes the inventory to FakeCrud, which provides the common routes; the hooks below add
    // what is particular to equipments. Fields are filled in first and handed over at the end.
    FakeResource equipments;
    equipments.path = QStringLiteral("/equipements");
    equipments.table = QStringLiteral("equipements");
    equipments.notFound = QStringLiteral("Équipement introuvable");
    equipments.list.search = {QStringLiteral("numero_inventaire"), QStringLiteral("numero_serie"),
                              QStringLiteral("marque"), QStringLiteral("modele")};
    equipments.list.filters = {{QStringLiteral("categorie_id")}, {QStringLiteral("etat")}};
    equipments.list.perPage = 8;
    equipments.required = {QStringLiteral("marque"), QStringLiteral("modele")};
    // A condition is one of the inventory's own.
    equipments.validate = [](const QJsonObject& fields, const std::optional<QJsonObject>&) {
        // An absent condition passes, so an update can leave it out. A null one is not absent: it
        // is looked up as an empty string. The object returned holds one list of messages per
        // refused field and is empty when the fields are accepted.
        QJsonObject errors;
        const QJsonValue etat = fields.value(QStringLiteral("etat"));
        if (!etat.isUndefined() && !equipmentStatuses.find(etat.toString())) {
            errors.insert(QStringLiteral("etat"), QJsonArray{QStringLiteral("État inconnu.")});
        }
        return errors;
    };
    equipments.numericFields = {QStringLiteral("categorie_id"), QStringLiteral("fournisseur_id"),
                                QStringLiteral("service_id"), QStringLiteral("garantie_jours")};
    // A new equipment gets its number from its service (never from the client).
    equipments.beforeStore = [&world](QJsonObject& row, bool creating) {
        // An update leaves the number alone, so an equipment moved to another service keeps the
        // one it was created with.
        if (!creating) {
            return;
        }
        // The insertion replaces a number the client may have sent. Without a known service the
        // number comes from the row's own id, 241 giving "QELT-NEW-00241", so the row must already
        // have its id when this hook runs.
        const std::optional<QString> number = nextNumber(world, num(row, "service_id"));
        row.insert(QStringLiteral("numero_inventaire"),
                   number.value_or(
                       QStringLiteral("QELT-NEW-%1").arg(num(row, "id"), 5, 10, QLatin1Char('0'))));
    };
    equipments.present = [&world](const QJsonObject& row) {
        return presentedEquipment(world, row);
    };
    equipments.read = reading;
    equipments.create = {permissionOf(EquipmentAbility::create).toString(), {}};
    equipments.update = {permissionOf(EquipmentAbility::edit).toString(), {}};
    equipments.remove = {permissionOf(EquipmentAbility::remove).toString(), {}};
    // Comes last because the description has to be complete when it is handed over.
    FakeCrud::install(module, equipments);
}
