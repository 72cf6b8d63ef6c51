// Stock: stores, articles across stores with their alert thresholds, movements that change the
// quantities (the stock before and after computed here), statistics and alerts computed from the
// rows at each request, imports of CSV files with a report, templates and exports.
//
// KORVANE_FAKE_STOCK_ARTICLES=N seeds N generated articles across the stores instead of the
// hand-written ones (korvane_fake_server --stock-articles N sets it), for long-list benchmarks.
#include "features/stock/domain/stock_abilities.h"
#include "features/stock/domain/stock_mouvement.h"
#include "support/fake_server/fake_crud.h"
#include "support/fake_server/fake_module.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QStringList>

#include <cmath>
#include <tuple>

using namespace Qt::Literals::StringLiterals;

namespace {

// Names of the three tables this module keeps in FakeWorld. Rows refer to each other by integer
// id: an article to its store through magasin_id, a movement to its article through article_id
// and, for a transfer, to two stores. The readable names are joined in only when a row is
// presented.
const QString kMagasins = QStringLiteral("stock_magasins");
const QString kArticles = QStringLiteral("stock_articles");
const QString kMouvements = QStringLiteral("stock_mouvements");
// Data lines handled per import, header not counted. Lines past it are ignored, and reportOf then
// sets tronque: a file of 620 data lines has its first 500 handled, while one of exactly 500 is
// not truncated.
const int kImportLimit = 500;

// Derives the permission text from the application's own StockAbility, so the routes below name
// abilities and hold no permission strings of their own.
FakeAccess access(StockAbility ability) {
    return FakeAccess{permissionOf(ability).toString(), {}};
}

// Lets a join survive a missing row: when the lookup found nothing the field becomes JSON null
// instead of dereferencing an empty optional.
QJsonValue orNull(const std::optional<QJsonObject>& row, const QString& field) {
    return row ? row->value(field) : QJsonValue(QJsonValue::Null);
}

// The single alert rule, shared by the statistics, the alert list and the en_alerte field, so that
// the three agree. The limit itself counts: 2 in stock with a minimum of 2 is in alert. An article
// whose minimum is null is not in alert, even at 0.
bool inAlert(const QJsonObject& article) {
    const QJsonValue minimum = article.value(QStringLiteral("quantite_minimale"));
    return minimum.isDouble() &&
           article.value(QStringLiteral("quantite_actuelle")).toDouble() <= minimum.toDouble();
}

// An article as the server shows it: its store's name joined, its alert computed.
QJsonObject presentArticle(const FakeWorld& world, QJsonObject row) {
    // The row is a by-value copy, so the fields added below reach the answer and not the table.
    // They are worked out again at each request, which means that renaming a store or changing a
    // quantity shows at once.
    const std::optional<QJsonObject> magasin =
        world.table(kMagasins).find(row.value(QStringLiteral("magasin_id")).toInt());
    row.insert(QStringLiteral("magasin"), orNull(magasin, QStringLiteral("libelle")));
    row.insert(QStringLiteral("fournisseur"), QJsonValue::Null);
    row.insert(QStringLiteral("en_alerte"), inAlert(row));
    return row;
}

// Gives an empty string when there is no user. Callers that need JSON null test the optional
// themselves before calling.
QString fullName(const std::optional<QJsonObject>& user) {
    if (!user) {
        return {};
    }
    return user->value(QStringLiteral("prenom")).toString() + u' ' +
           user->value(QStringLiteral("nom")).toString();
}

// Joins the region's name and the manager's full name from the tables "regions" and "users", which
// this module reads but does not seed. An id that finds no row gives null, not an error.
QJsonObject presentMagasin(const FakeWorld& world, QJsonObject row) {
    const std::optional<QJsonObject> region =
        world.table(QStringLiteral("regions")).find(row.value(QStringLiteral("region_id")).toInt());
    const std::optional<QJsonObject> responsable =
        world.table(QStringLiteral("users"))
            .find(row.value(QStringLiteral("responsable_id")).toInt());
    row.insert(QStringLiteral("region"), orNull(region, QStringLiteral("libelle")));
    row.insert(QStringLiteral("responsable"),
               responsable ? QJsonValue(fullName(responsable)) : QJsonValue(QJsonValue::Null));
    return row;
}

// Adds the names a movement list shows next to the stored ids. They come from the article and
// stores as they are now, whereas stock_avant and stock_apres are the figures recorded with the
// movement.
QJsonObject presentMouvement(const FakeWorld& world, QJsonObject row) {
    const std::optional<QJsonObject> article =
        world.table(kArticles).find(row.value(QStringLiteral("article_id")).toInt());
    // The id is tested before the lookup because movements other than transfers store null for
    // both stores, and toInt() would turn that null into a search for id 0.
    const auto storeName = [&world, &row](const char* field) {
        const QJsonValue id = row.value(QString::fromLatin1(field));
        return id.isDouble()
                   ? orNull(world.table(kMagasins).find(id.toInt()), QStringLiteral("libelle"))
                   : QJsonValue(QJsonValue::Null);
    };
    row.insert(QStringLiteral("article"), orNull(article, QStringLiteral("libelle")));
    row.insert(QStringLiteral("article_reference"), orNull(article, QStringLiteral("reference")));
    row.insert(QStringLiteral("magasin_source"), storeName("magasin_source_id"));
    row.insert(QStringLiteral("magasin_destination"), storeName("magasin_destination_id"));
    return row;
}

// Recomputes the totals from all rows on each call, so no counter has to be kept in step with
// movements, imports or removals. Articles count whether est_actif is true or not, and a null
// price adds 0 to the value.
QJsonObject statsOf(const FakeWorld& world) {
    const QList<QJsonObject> articles = world.table(kArticles).rows();
    double value = 0;
    int alerts = 0;
    for (const QJsonObject& a : articles) {
        value += a.value(QStringLiteral("quantite_actuelle")).toDouble() *
                 a.value(QStringLiteral("prix_unitaire")).toDouble();
        alerts += inAlert(a) ? 1 : 0;
    }
    // The value is rounded to two decimals by scaling: 1234.567 becomes 123456.7, rounds to 123457
    // and is returned as 1234.57. Rounding the sum once avoids adding up a rounding error per
    // article.
    return QJsonObject{{QStringLiteral("total_magasins"), world.table(kMagasins).size()},
                       {QStringLiteral("total_articles"), articles.size()},
                       {QStringLiteral("valeur_totale_stock"), std::round(value * 100) / 100},
                       {QStringLiteral("articles_en_alerte"), alerts}};
}

// Builds a complete article row, so that seeded and imported articles have the same keys. The
// minimum is a QJsonValue because it may be null, meaning no alert threshold. The two dates are
// fixed, which keeps seeded data the same from run to run; importArticles replaces them.
QJsonObject article(int magasin, const QString& libelle, const QString& reference,
                    const QString& categorie, double quantite, QJsonValue minimum, double prix,
                    const QString& emplacement) {
    return QJsonObject{
        {QStringLiteral("magasin_id"), magasin},
        {QStringLiteral("libelle"), libelle},
        {QStringLiteral("reference"), reference},
        {QStringLiteral("categorie"), categorie},
        {QStringLiteral("quantite_actuelle"), quantite},
        {QStringLiteral("quantite_minimale"), minimum},
        {QStringLiteral("prix_unitaire"), prix},
        {QStringLiteral("fournisseur_id"), QJsonValue::Null},
        {QStringLiteral("emplacement"), emplacement},
        {QStringLiteral("description"), QJsonValue::Null},
        {QStringLiteral("est_actif"), true},
        {QStringLiteral("created_at"), QStringLiteral("2026-01-12T08:00:00.000000Z")},
        {QStringLiteral("updated_at"), QStringLiteral("2026-02-20T16:30:00.000000Z")}};
}

// Insertion order matters: both article seeds refer to these stores as 1, 2 and 3. The last row
// has neither address nor manager, which exercises the null case of presentMagasin.
void seedMagasins(FakeTable& magasins) {
    const QList<std::tuple<QString, int, QJsonValue, QJsonValue>> rows = {
        {QStringLiteral("Magasin central Abidjan"), 1, QStringLiteral("Plateau, Abidjan"), 1},
        {QStringLiteral("Dépôt régional Bouaké"), 2, QStringLiteral("Quartier Commerce, Bouaké"),
         4},
        {QStringLiteral("Magasin du CHR de Bouaké"), 2, QJsonValue::Null, QJsonValue::Null}};
    for (const auto& [libelle, region, adresse, responsable] : rows) {
        magasins.insert(
            {{QStringLiteral("libelle"), libelle},
             {QStringLiteral("region_id"), region},
             {QStringLiteral("adresse"), adresse},
             {QStringLiteral("responsable_id"), responsable},
             {QStringLiteral("est_actif"), true},
             {QStringLiteral("created_at"), QStringLiteral("2025-11-03T09:00:00.000000Z")}});
    }
}

// The first row has to stay first, since seedMouvements attaches its history to article 1 and
// replaces its quantity. The rows also cover the edge cases: a fractional quantity (7.5), null
// minimums, an empty stock, and quantities equal to their minimum. References repeated across
// stores, such as HP-305-BK in stores 1 and 2, let a transfer find an article to add to.
void seedArticles(FakeTable& articles) {
    const QString toner = QStringLiteral("Consommables d'impression");
    const QString reseau = QStringLiteral("Réseau");
    const QString poste = QStringLiteral("Poste de travail");
    const QString energie = QStringLiteral("Énergie");
    const QJsonValue none = QJsonValue::Null;
    const QList<QJsonObject> rows = {
        article(1, QStringLiteral("Cartouche d'encre HP 305 noire"), QStringLiteral("HP-305-BK"),
                toner, 4, 10, 9500, QStringLiteral("Rayon A1")),
        article(1, QStringLiteral("Toner Brother TN-2420"), QStringLiteral("BR-TN2420"), toner, 12,
                5, 42000, QStringLiteral("Rayon A2")),
        article(1, QStringLiteral("Ramette papier A4 80 g"), QStringLiteral("PAP-A4-80"), toner,
                120, 50, 3500, QStringLiteral("Rayon B1")),
        article(1, QStringLiteral("Câble réseau Cat6 3 m"), QStringLiteral("CAB-C6-3M"), reseau, 35,
                20, 2500, QStringLiteral("Rayon C3")),
        article(1, QStringLiteral("Switch 8 ports Gigabit"), QStringLiteral("SW-8G"), reseau, 2, 2,
                27500, QStringLiteral("Armoire 1")),
        article(1, QStringLiteral("Souris USB optique"), QStringLiteral("SOU-USB"), poste, 18, 10,
                4500, QStringLiteral("Rayon D1")),
        article(1, QStringLiteral("Clavier AZERTY USB"), QStringLiteral("CLA-AZ-USB"), poste, 7.5,
                none, 7000, QStringLiteral("Rayon D2")),
        article(1, QStringLiteral("Onduleur 650 VA"), QStringLiteral("OND-650"), energie, 3, 4,
                55000, QStringLiteral("Armoire 2")),
        article(2, QStringLiteral("Cartouche d'encre HP 305 noire"), QStringLiteral("HP-305-BK"),
                toner, 15, 10, 9500, QStringLiteral("Étagère 1")),
        article(2, QStringLiteral("Ramette papier A4 80 g"), QStringLiteral("PAP-A4-80"), toner, 40,
                60, 3500, QStringLiteral("Étagère 2")),
        article(2, QStringLiteral("Connecteur RJ45 (sachet de 100)"), QStringLiteral("RJ45-100"),
                reseau, 6, 2, 8000, QStringLiteral("Étagère 3")),
        article(2, QStringLiteral("Disque SSD 512 Go"), QStringLiteral("SSD-512"), poste, 0, 3,
                38000, QStringLiteral("Armoire forte")),
        article(2, QStringLiteral("Barrette mémoire 8 Go DDR4"), QStringLiteral("RAM-8-D4"), poste,
                9, 4, 21000, QStringLiteral("Armoire forte")),
        article(2, QStringLiteral("Batterie onduleur 12 V 7 Ah"), QStringLiteral("BAT-12-7"),
                energie, 14, none, 12500, QStringLiteral("Sol, zone B")),
        article(3, QStringLiteral("Toner Brother TN-2420"), QStringLiteral("BR-TN2420"), toner, 1,
                2, 42000, QStringLiteral("Bureau informatique")),
        article(3, QStringLiteral("Souris USB optique"), QStringLiteral("SOU-USB"), poste, 5, 5,
                4500, QStringLiteral("Bureau informatique")),
        article(3, QStringLiteral("Multiprise parafoudre 6 prises"), QStringLiteral("MPF-6"),
                energie, 11, 3, 9000, QStringLiteral("Bureau informatique")),
    };
    for (const QJsonObject& row : rows) {
        articles.insert(row);
    }
}

// N articles across the three stores, a few in alert, for long lists.
void seedGeneratedArticles(FakeTable& articles, int count) {
    const QStringList categories = {QStringLiteral("Consommables d'impression"),
                                    QStringLiteral("Réseau"), QStringLiteral("Poste de travail"),
                                    QStringLiteral("Énergie")};
    for (int n = 1; n <= count; ++n) {
        // Quantities follow a fixed pattern from 0 to 199, without randomness, so each run gives
        // the same list: n = 1 gives 37, n = 6 gives 222 % 200 = 22, n = 11 gives 407 % 200 = 7.
        // With a minimum of 20, or none when n is a multiple of 4, 15 articles in each 200 are in
        // alert.
        const double quantite = (n * 37) % 200;
        // For n = 1 this gives store 2, "Article de stock 00001", reference ART-00001, category
        // Réseau, a price of 750 and Rayon B. The store is 1 + n % 3, so it stays within the three
        // seeded stores, and the zero padding makes text order follow number order up to 99999.
        articles.insert(article(
            1 + n % 3, QStringLiteral("Article de stock %1").arg(n, 5, 10, QLatin1Char('0')),
            QStringLiteral("ART-%1").arg(n, 5, 10, QLatin1Char('0')),
            categories.at(n % categories.size()), quantite,
            n % 4 == 0 ? QJsonValue(QJsonValue::Null) : QJsonValue(20), 500 + (n % 50) * 250,
            QStringLiteral("Rayon %1").arg(QChar(u'A' + n % 8))));
    }
}

// The history of the first article: more movements than one page shows.
void seedMouvements(FakeWorld& world) {
    FakeTable& mouvements = world.table(kMouvements);
    FakeTable& articles = world.table(kArticles);
    // Without article 1 there is nothing to attach a history to, so nothing is inserted.
    const std::optional<QJsonObject> first = articles.find(1);
    if (!first) {
        return;
    }
    // Running stock, carried from one movement to the next so that each stock_avant equals the
    // previous stock_apres.
    double stock = 0;
    for (int n = 1; n <= 18; ++n) {
        // Two entries of 3 then one exit of 4, a net gain of 2 for each group of three: 3, 6, 2,
        // 5, 8, 4 and so on. The stock never goes below zero, and after 18 movements it stands at
        // 12.
        const QString type = n % 3 == 0 ? QStringLiteral("sortie") : QStringLiteral("entree");
        const double quantite = type == u"sortie" ? 4 : 3;
        const double after = type == u"sortie" ? stock - quantite : stock + quantite;
        mouvements.insert(
            {{QStringLiteral("article_id"), 1},
             {QStringLiteral("type"), type},
             {QStringLiteral("quantite"), quantite},
             {QStringLiteral("stock_avant"), stock},
             {QStringLiteral("stock_apres"), after},
             {QStringLiteral("realise_par"), 1},
             {QStringLiteral("realise_par_nom"), QStringLiteral("Awa Kouassi")},
             {QStringLiteral("reference_document"),
              QStringLiteral("BL-2026-%1").arg(n, 3, 10, QLatin1Char('0'))},
             {QStringLiteral("notes"), QJsonValue::Null},
             {QStringLiteral("created_at"),
              QStringLiteral("2026-02-%1T10:00:00.000000Z").arg(n, 2, 10, QLatin1Char('0'))}});
        stock = after;
    }
    // Brings the article in line with the last movement's stock_apres. The quantity seeded as 4
    // becomes 12, which is above its minimum of 10, so this article starts out of alert.
    articles.update(1, {{QStringLiteral("quantite_actuelle"), stock}});
}

// ---- imports

// The lines of a CSV file (";" or "," between fields), without blank lines.
QList<QStringList> csvLines(const QByteArray& bytes) {
    QList<QStringList> lines;
    const QString text = QString::fromUtf8(bytes);
    for (QString line : text.split(u'\n')) {
        // Trimming also drops the carriage return of Windows line endings, which would otherwise
        // stick to the last field and, in the header, keep that column from being found.
        line = line.trimmed();
        if (line.isEmpty()) {
            continue;
        }
        // Chosen line by line, with the semicolon winning when both appear. "Magasin
        // central;Plateau, Abidjan" therefore gives two fields and the comma stays in the address.
        // Quotes have no special meaning here.
        const QChar separator = line.contains(u';') ? u';' : u',';
        // Empty fields are kept, so "a;;c" gives three fields and later values stay under their
        // own header.
        QStringList fields = line.split(separator);
        for (QString& field : fields) {
            field = field.trimmed();
        }
        lines.append(fields);
    }
    return lines;
}

// Running totals of one import. Each handled line adds to exactly one of the three: a creation, an
// update or an error entry.
struct ImportRun {
    int crees = 0;
    int misAJour = 0;
    QJsonArray erreurs;
};

// The counts cover the lines handled, but total_lignes covers the whole file, so with more than
// kImportLimit lines the three outcomes add up to 500 and not to the total.
QJsonObject reportOf(const ImportRun& run, int totalLignes) {
    return QJsonObject{{QStringLiteral("crees"), run.crees},
                       {QStringLiteral("mis_a_jour"), run.misAJour},
                       {QStringLiteral("erreurs"), run.erreurs},
                       {QStringLiteral("total_lignes"), totalLignes},
                       {QStringLiteral("limite"), kImportLimit},
                       {QStringLiteral("tronque"), totalLignes > kImportLimit}};
}

void lineError(ImportRun& run, int line, const QString& message) {
    run.erreurs.append(
        QJsonObject{{QStringLiteral("ligne"), line}, {QStringLiteral("message"), message}});
}

// The file of a request, or the refusal to show.
std::optional<FakeReply> unreadableFile(const RecordedRequest& r, QList<QStringList>& lines) {
    // An empty result means success, with lines filled in; a reply means the caller must return it
    // as it is. Both imports call this first.
    const std::optional<RecordedPart> file = r.part(QStringLiteral("fichier"));
    if (!file) {
        return FakeReply::failure(422, QStringLiteral("Aucun fichier reçu"));
    }
    // "PK" opens a ZIP archive, and so an xlsx workbook. It is refused before any decoding,
    // because its bytes read as text would only produce meaningless lines. The xlsx answers of
    // exportFile begin the same way and are refused too.
    if (file->bytes.startsWith("PK")) {
        return FakeReply::failure(422, QStringLiteral("Seuls les fichiers CSV sont lus ici"));
    }
    lines = csvLines(file->bytes);
    // The header and at least one data line are required. This is also what allows the callers to
    // call takeFirst() on the list without testing it.
    if (lines.size() < 2) {
        return FakeReply::failure(422, QStringLiteral("Le fichier ne contient aucune ligne"));
    }
    return std::nullopt;
}

std::optional<double> numberField(const QString& text) {
    if (text.isEmpty()) {
        return std::nullopt;
    }
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok ? std::optional<double>(value) : std::optional<double>(std::nan(""));
}

// Handles each line on its own: a bad line adds an error and the loop goes on, so the lines before
// and after it are still stored. The answer is a success carrying the report even if every line
// failed; only an unreadable file is refused as a whole.
FakeReply importArticles(FakeWorld& world, const RecordedRequest& r) {
    QList<QStringList> lines;
    if (std::optional<FakeReply> refusal = unreadableFile(r, lines)) {
        return *refusal;
    }
    const QStringList header = lines.takeFirst();
    // Fields are found by header name, so columns may come in any order. A column missing from the
    // header, or a line shorter than the header, gives an empty string and is treated like an
    // empty cell.
    const auto column = [&header](const QStringList& line, const char* name) {
        const qsizetype at = header.indexOf(QString::fromLatin1(name));
        return at >= 0 && at < line.size() ? line.at(at) : QString();
    };
    FakeTable& articles = world.table(kArticles);
    ImportRun run;
    const int total = static_cast<int>(lines.size());
    for (int n = 0; n < std::min(total, kImportLimit); ++n) {
        const QStringList& line = lines.at(n);
        const int lineNumber = n + 2;
        const QString libelle = column(line, "libelle");
        // Text that is not an integer gives 0, which then goes through the store lookup below like
        // any other id.
        const int magasin = column(line, "magasin_id").toInt();
        const std::optional<double> quantite = numberField(column(line, "quantite_actuelle"));
        const std::optional<double> minimum = numberField(column(line, "quantite_minimale"));
        const std::optional<double> prix = numberField(column(line, "prix_unitaire"));
        // The checks run in a fixed order and stop at the first failure, so a line yields at most
        // one error. Nothing is written until all of them have passed.
        if (libelle.isEmpty()) {
            lineError(run, lineNumber, QStringLiteral("Le libellé est obligatoire"));
            continue;
        }
        if (!world.table(kMagasins).find(magasin)) {
            lineError(run, lineNumber, QStringLiteral("Magasin introuvable"));
            continue;
        }
        if ((quantite && std::isnan(*quantite)) || (minimum && std::isnan(*minimum)) ||
            (prix && std::isnan(*prix))) {
            lineError(run, lineNumber, QStringLiteral("Nombre invalide"));
            continue;
        }
        // These are the fields written on both creation and update. A blank quantity counts as 0,
        // while a blank reference, minimum or price becomes null. The category and location are
        // not among them, so an update does not carry them.
        QJsonObject fields{{QStringLiteral("magasin_id"), magasin},
                           {QStringLiteral("libelle"), libelle},
                           {QStringLiteral("quantite_actuelle"), quantite.value_or(0)},
                           {QStringLiteral("updated_at"), world.clock().stamp()}};
        const QString reference = column(line, "reference");
        fields.insert(QStringLiteral("reference"),
                      reference.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(reference));
        fields.insert(QStringLiteral("quantite_minimale"),
                      minimum ? QJsonValue(*minimum) : QJsonValue(QJsonValue::Null));
        fields.insert(QStringLiteral("prix_unitaire"),
                      prix ? QJsonValue(*prix) : QJsonValue(QJsonValue::Null));
        std::optional<int> existing;
        // An article is recognised by its reference within one store; the same reference in
        // another store is a different article. A line without a reference always creates. The
        // rows are read again for each line, so a second line with the same reference and store
        // updates the article the first one created.
        for (const QJsonObject& row : articles.rows()) {
            if (!reference.isEmpty() && row.value(QStringLiteral("reference")) == reference &&
                row.value(QStringLiteral("magasin_id")).toInt() == magasin) {
                existing = row.value(QStringLiteral("id")).toInt();
            }
        }
        if (existing) {
            articles.update(*existing, fields);
            ++run.misAJour;
        } else {
            // Starts from the full set of keys and then lays the checked fields over it. That
            // order matters: the placeholders passed here (null minimum, price 0) and the fixed
            // updated_at must give way to the values of the line.
            QJsonObject row =
                article(magasin, libelle, reference, column(line, "categorie"),
                        quantite.value_or(0), QJsonValue::Null, 0, column(line, "emplacement"));
            for (auto it = fields.begin(); it != fields.end(); ++it) {
                row.insert(it.key(), it.value());
            }
            // Set after the overlay because fields has no created_at, and the fixed date from
            // article() would otherwise remain.
            row.insert(QStringLiteral("created_at"), world.clock().stamp());
            articles.insert(row);
            ++run.crees;
        }
    }
    return FakeReply::envelope(reportOf(run, total));
}

// Same course as importArticles, with the name as the only required field. It reads only libelle
// and adresse, so a region or manager has to be set through the store's own routes.
FakeReply importMagasins(FakeWorld& world, const RecordedRequest& r) {
    QList<QStringList> lines;
    if (std::optional<FakeReply> refusal = unreadableFile(r, lines)) {
        return *refusal;
    }
    const QStringList header = lines.takeFirst();
    const auto column = [&header](const QStringList& line, const char* name) {
        const qsizetype at = header.indexOf(QString::fromLatin1(name));
        return at >= 0 && at < line.size() ? line.at(at) : QString();
    };
    FakeTable& magasins = world.table(kMagasins);
    ImportRun run;
    const int total = static_cast<int>(lines.size());
    for (int n = 0; n < std::min(total, kImportLimit); ++n) {
        const QStringList& line = lines.at(n);
        const QString libelle = column(line, "libelle");
        if (libelle.isEmpty()) {
            lineError(run, n + 2, QStringLiteral("Le libellé est obligatoire"));
            continue;
        }
        const QString adresse = column(line, "adresse");
        const QJsonObject fields{
            {QStringLiteral("libelle"), libelle},
            {QStringLiteral("adresse"),
             adresse.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(adresse)}};
        std::optional<int> existing;
        // Stores have no reference, so the name identifies them, ignoring case: "MAGASIN CENTRAL
        // ABIDJAN" updates the seeded store. Its stored name then takes the spelling of the file,
        // because libelle is part of the written fields.
        for (const QJsonObject& row : magasins.rows()) {
            if (row.value(QStringLiteral("libelle"))
                    .toString()
                    .compare(libelle, Qt::CaseInsensitive) == 0) {
                existing = row.value(QStringLiteral("id")).toInt();
            }
        }
        if (existing) {
            magasins.update(*existing, fields);
            ++run.misAJour;
        } else {
            QJsonObject row = fields;
            row.insert(QStringLiteral("est_actif"), true);
            row.insert(QStringLiteral("created_at"), world.clock().stamp());
            magasins.insert(row);
            ++run.crees;
        }
    }
    return FakeReply::envelope(reportOf(run, total));
}

// ---- exports

QByteArray stockCsv(const QStringList& header, const QList<QStringList>& rows) {
    QByteArray csv = header.join(u';').toUtf8() + '\n';
    for (const QStringList& row : rows) {
        csv += row.join(u';').toUtf8() + '\n';
    }
    return csv;
}

// Null gives an empty cell and not "0", the same distinction numberField makes when reading: no
// minimum is different from a minimum of 0.
QString numberText(const QJsonValue& value) {
    return value.isDouble() ? QString::number(value.toDouble()) : QString();
}

// CSV as asked, or for "xlsx" a stand-in workbook: a ZIP signature before the same text.
FakeReply exportFile(const RecordedRequest& r, const QByteArray& csv, const QString& base) {
    // There is no default format: a request without the parameter gets the same 422 as an unknown
    // one.
    const QString format = r.queryValue(QStringLiteral("format")).value_or(QString());
    if (format == u"csv") {
        return FakeFiles::download(csv, "text/csv", base + QStringLiteral(".csv"));
    }
    if (format == u"xlsx") {
        return FakeFiles::download(
            QByteArrayLiteral("PK\x03\x04") + csv,
            "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet",
            base + QStringLiteral(".xlsx"));
    }
    return FakeReply::failure(422, QStringLiteral("Format d'export non pris en charge"));
}

// ---- movements

QJsonObject movementErrors(const FakeWorld& world, const QJsonObject& body,
                           const std::optional<QJsonObject>& article) {
    // Collects the messages by field and, unlike the imports, does not stop at the first one. An
    // empty object means the movement is accepted. Each field keeps one message, since a second
    // insert under the same key replaces the first.
    QJsonObject errors;
    const auto refuse = [&errors](const char* field, const QString& message) {
        errors.insert(QString::fromLatin1(field), QJsonArray{message});
    };
    const QString type = body.value(QStringLiteral("type")).toString();
    const QJsonValue quantite = body.value(QStringLiteral("quantite"));
    if (!article) {
        refuse("article_id", QStringLiteral("Article introuvable"));
    }
    if (!stockMovementTypes.find(type)) {
        refuse("type", QStringLiteral("Type de mouvement invalide"));
    }
    // An adjustment states the counted stock, so 0 is valid there: the shelf is empty. For the
    // other types a quantity of 0 would move nothing and is refused. A quantity sent as text is
    // refused for every type.
    const bool adjusting = type == u"ajustement";
    if (!quantite.isDouble() || quantite.toDouble() < 0 ||
        (!adjusting && quantite.toDouble() == 0)) {
        // Only exits and transfers take goods out, so only they are compared with the stock.
        // Taking all of it is allowed: 12 out of 12 passes, 13 does not. Without an article there
        // is no stock to compare, and article_id already carries the error.
        refuse("quantite", QStringLiteral("La quantité doit être supérieure à 0"));
    } else if (article && (type == u"sortie" || type == u"transfert") &&
               quantite.toDouble() >
                   article->value(QStringLiteral("quantite_actuelle")).toDouble()) {
        refuse("quantite", QStringLiteral("Stock insuffisant"));
    }
    if (type == u"transfert") {
        const int source = body.value(QStringLiteral("magasin_source_id")).toInt();
        const int destination = body.value(QStringLiteral("magasin_destination_id")).toInt();
        if (!world.table(kMagasins).find(source)) {
            refuse("magasin_source_id", QStringLiteral("Magasin source requis"));
        }
        if (!world.table(kMagasins).find(destination)) {
            refuse("magasin_destination_id", QStringLiteral("Magasin de destination requis"));
        } else if (source == destination) {
            refuse("magasin_destination_id",
                   QStringLiteral("Les magasins source et destination doivent différer"));
        }
    }
    return errors;
}

// The goods reach the destination store: its article of the same reference, else a copy.
void receiveTransfer(FakeWorld& world, const QJsonObject& article, int destination,
                     double quantite) {
    // Handles the receiving side only; createMouvement has already lowered the source. Moving 5 of
    // the seeded HP-305-BK from store 1 to store 2 takes the source from 12 to 7 and the
    // destination from 15 to 20. Store 3 has no such reference and would get a copy holding 5.
    FakeTable& articles = world.table(kArticles);
    const QJsonValue reference = article.value(QStringLiteral("reference"));
    for (const QJsonObject& row : articles.rows()) {
        // A null reference cannot identify the same goods, so isString() keeps two articles
        // without a reference from being merged. Such an article always arrives as a copy.
        if (row.value(QStringLiteral("magasin_id")).toInt() == destination &&
            reference.isString() && row.value(QStringLiteral("reference")) == reference) {
            articles.update(
                row.value(QStringLiteral("id")).toInt(),
                {{QStringLiteral("quantite_actuelle"),
                  row.value(QStringLiteral("quantite_actuelle")).toDouble() + quantite}});
            return;
        }
    }
    QJsonObject copy = article;
    // The source's id must not travel with the copy, which is a new row. The quantity is replaced
    // as well: the article passed in still holds the source's stock from before the transfer.
    copy.remove(QStringLiteral("id"));
    copy.insert(QStringLiteral("magasin_id"), destination);
    copy.insert(QStringLiteral("quantite_actuelle"), quantite);
    copy.insert(QStringLiteral("created_at"), world.clock().stamp());
    articles.insert(copy);
}

// Checks the request, changes the stock, then records the movement. Everything that can refuse
// comes before the first write, so a refused movement leaves both quantities and history
// untouched.
FakeReply createMouvement(FakeWorld& world, const RecordedRequest& r) {
    const QJsonObject body = r.json.toObject();
    FakeTable& articles = world.table(kArticles);
    const int articleId = body.value(QStringLiteral("article_id")).toInt();
    const std::optional<QJsonObject> article = articles.find(articleId);
    // A missing article is among the errors, so past this point the optional holds a value and can
    // be dereferenced.
    if (const QJsonObject errors = movementErrors(world, body, article); !errors.isEmpty()) {
        return FakeReply::failure(422, QStringLiteral("Données invalides"), errors);
    }
    const QString type = body.value(QStringLiteral("type")).toString();
    const double quantite = body.value(QStringLiteral("quantite")).toDouble();
    const double before = article->value(QStringLiteral("quantite_actuelle")).toDouble();
    // Adding is the default, for entree and any accepted type not named below. From a stock of 12,
    // an entry of 3 gives 15, an exit or transfer of 4 gives 8, and an adjustment to 20 gives 20,
    // whatever the stock was.
    double after = before + quantite;
    if (type == u"sortie" || type == u"transfert") {
        after = before - quantite;
    } else if (type == u"ajustement") {
        after = quantite;
    }
    articles.update(articleId, {{QStringLiteral("quantite_actuelle"), after},
                                {QStringLiteral("updated_at"), world.clock().stamp()}});
    if (type == u"transfert") {
        receiveTransfer(world, *article,
                        body.value(QStringLiteral("magasin_destination_id")).toInt(), quantite);
    }
    const std::optional<QJsonObject> user = world.signedIn(r);
    // A transfer is recorded as a single movement, on the source article, with the source's stock
    // before and after. The receiving article's quantity changes without a movement of its own.
    QJsonObject row{{QStringLiteral("article_id"), articleId},
                    {QStringLiteral("type"), type},
                    {QStringLiteral("quantite"), quantite},
                    {QStringLiteral("stock_avant"), before},
                    {QStringLiteral("stock_apres"), after},
                    {QStringLiteral("maintenance_id"), QJsonValue::Null},
                    {QStringLiteral("realise_par"), orNull(user, QStringLiteral("id"))},
                    {QStringLiteral("realise_par_nom"),
                     user ? QJsonValue(fullName(user)) : QJsonValue(QJsonValue::Null)},
                    {QStringLiteral("created_at"), world.clock().stamp()}};
    // Optional fields are copied from the body, or stored as null when absent, so that each row
    // has the same keys.
    for (const char* field :
         {"magasin_source_id", "magasin_destination_id", "reference_document", "notes"}) {
        const QString key = QString::fromLatin1(field);
        row.insert(key, body.contains(key) ? body.value(key) : QJsonValue(QJsonValue::Null));
    }
    // Must come after the copy above: a client may send stores with any type, but they have a
    // meaning only for a transfer and are cleared otherwise.
    if (type != u"transfert") {
        row.insert(QStringLiteral("magasin_source_id"), QJsonValue::Null);
        row.insert(QStringLiteral("magasin_destination_id"), QJsonValue::Null);
    }
    return FakeReply::envelope(presentMouvement(world, world.table(kMouvements).insert(row)), 201);
}

}  // namespace

// Seeds the tables, then registers the routes. The handlers keep a reference to the module's
// world, which must therefore outlive them. Special routes are written out here; the ordinary
// list, read, create, update and remove go through FakeCrud.
void installStockModule(FakeModule& module) {
    FakeWorld& world = module.world();
    seedMagasins(world.table(kMagasins));
    // Gives 0 when the variable is unset or is not a number, which selects the hand-written
    // articles. Generated articles come without movements, as the seeded history belongs to the
    // hand-written first article.
    const int generated = qEnvironmentVariableIntValue("KORVANE_FAKE_STOCK_ARTICLES");
    if (generated > 0) {
        seedGeneratedArticles(world.table(kArticles), generated);
    } else {
        seedArticles(world.table(kArticles));
        seedMouvements(world);
    }

    // Literal routes first in the table's eyes: they beat /stock/articles/:id whatever the order.
    module.on(
        "GET", QStringLiteral("/stock/articles/stats"),
        [&world](const RecordedRequest&) { return FakeReply::envelope(statsOf(world)); },
        access(StockAbility::read));
    // Answers with the same object as the article statistics: statsOf covers stores and articles
    // together.
    module.on(
        "GET", QStringLiteral("/stock/magasins/stats"),
        [&world](const RecordedRequest&) { return FakeReply::envelope(statsOf(world)); },
        access(StockAbility::read));
    // Returns every article in alert as a plain array in table order, without reading any query
    // parameter.
    module.on(
        "GET", QStringLiteral("/stock/articles/alerte"),
        [&world](const RecordedRequest&) {
            QJsonArray alerts;
            for (const QJsonObject& row : world.table(kArticles).rows()) {
                if (inAlert(row)) {
                    alerts.append(presentArticle(world, row));
                }
            }
            return FakeReply::envelope(alerts);
        },
        access(StockAbility::read));
    // The header uses the column names importArticles looks up, so the two must change together.
    // Imported unchanged over the hand-written articles, its line updates SOU-USB in store 1, from
    // 18 in stock to 10, and creates nothing.
    module.on(
        "GET", QStringLiteral("/stock/articles/template"),
        [](const RecordedRequest&) {
            return FakeFiles::download(
                stockCsv({u"libelle"_qs, u"reference"_qs, u"categorie"_qs, u"magasin_id"_qs,
                          u"quantite_actuelle"_qs, u"quantite_minimale"_qs, u"prix_unitaire"_qs,
                          u"emplacement"_qs},
                         {{u"Souris USB optique"_qs, u"SOU-USB"_qs, u"Poste de travail"_qs, u"1"_qs,
                           u"10"_qs, u"5"_qs, u"4500"_qs, u"Rayon D1"_qs}}),
                "text/csv", QStringLiteral("modele_articles.csv"));
        },
        access(StockAbility::read));
    module.on(
        "GET", QStringLiteral("/stock/magasins/template"),
        [](const RecordedRequest&) {
            // The comma in the sample address shows why the semicolon is the separator. These two
            // columns are the ones importMagasins reads.
            return FakeFiles::download(stockCsv({u"libelle"_qs, u"adresse"_qs},
                                                {{u"Magasin central"_qs, u"Plateau, Abidjan"_qs}}),
                                       "text/csv", QStringLiteral("modele_magasins.csv"));
        },
        access(StockAbility::read));
    module.on(
        "GET", QStringLiteral("/stock/articles/export"),
        [&world](const RecordedRequest& r) {
            FakeListQuery query;
            query.search = {u"libelle"_qs, u"reference"_qs, u"categorie"_qs, u"magasin"_qs};
            QList<QJsonObject> rows;
            // Rows are presented before the search because "magasin" is one of the searched fields
            // and exists only after the join. The query sets no filters and no order, unlike the
            // list of the articles resource below.
            for (const QJsonObject& row : world.table(kArticles).rows()) {
                rows.append(presentArticle(world, row));
            }
            QList<QStringList> lines;
            for (const QJsonObject& a : query.select(rows, r)) {
                lines.append(
                    {QString::number(a.value(u"id"_qs).toInt()), a.value(u"libelle"_qs).toString(),
                     a.value(u"reference"_qs).toString(), a.value(u"magasin"_qs).toString(),
                     numberText(a.value(u"quantite_actuelle"_qs)),
                     numberText(a.value(u"quantite_minimale"_qs)),
                     numberText(a.value(u"prix_unitaire"_qs))});
            }
            return exportFile(
                r,
                stockCsv({u"id"_qs, u"libelle"_qs, u"reference"_qs, u"magasin"_qs,
                          u"quantite_actuelle"_qs, u"quantite_minimale"_qs, u"prix_unitaire"_qs},
                         lines),
                QStringLiteral("articles"));
        },
        access(StockAbility::read));
    module.on(
        "GET", QStringLiteral("/stock/magasins/export"),
        [&world](const RecordedRequest& r) {
            FakeListQuery query;
            query.search = {u"libelle"_qs, u"adresse"_qs, u"region"_qs};
            QList<QJsonObject> rows;
            for (const QJsonObject& row : world.table(kMagasins).rows()) {
                // Presented first for the same reason: the region's name is searched and exported,
                // but the stored row holds only region_id.
                rows.append(presentMagasin(world, row));
            }
            QList<QStringList> lines;
            for (const QJsonObject& m : query.select(rows, r)) {
                lines.append({QString::number(m.value(u"id"_qs).toInt()),
                              m.value(u"libelle"_qs).toString(), m.value(u"adresse"_qs).toString(),
                              m.value(u"region"_qs).toString()});
            }
            return exportFile(
                r, stockCsv({u"id"_qs, u"libelle"_qs, u"adresse"_qs, u"region"_qs}, lines),
                QStringLiteral("magasins"));
        },
        access(StockAbility::read));
    module.on(
        "POST", QStringLiteral("/stock/articles/import"),
        [&world](const RecordedRequest& r) { return importArticles(world, r); },
        access(StockAbility::create));
    module.on(
        "POST", QStringLiteral("/stock/magasins/import"),
        [&world](const RecordedRequest& r) { return importMagasins(world, r); },
        access(StockAbility::create));

    FakeResource articles;
    articles.path = QStringLiteral("/stock/articles");
    articles.table = kArticles;
    articles.notFound = QStringLiteral("Article introuvable");
    // Search and filters name magasin and en_alerte, which stored rows do not carry:
    // presentArticle computes them and beforeStore strips them. Renaming either there means
    // renaming it here.
    articles.list.search = {u"libelle"_qs, u"reference"_qs, u"categorie"_qs, u"magasin"_qs};
    articles.list.filters = {{QStringLiteral("alerte"), QStringLiteral("en_alerte")},
                             {QStringLiteral("magasin_id")}};
    articles.list.descending = true;  // the newest first
    articles.required = {QStringLiteral("libelle"), QStringLiteral("magasin_id")};
    articles.validate = [&world](const QJsonObject& fields, const std::optional<QJsonObject>&) {
        QJsonObject errors;
        // Tested only when the field is sent, so an update that leaves the store alone is not
        // refused. Its presence on creation is left to the required list above.
        if (fields.contains(u"magasin_id"_qs) &&
            !world.table(kMagasins).find(fields.value(u"magasin_id"_qs).toInt())) {
            errors.insert(u"magasin_id"_qs, QJsonArray{QStringLiteral("Magasin introuvable")});
        }
        return errors;
    };
    // Fills in what a client may leave out. est_actif is set only on creation, whereas a missing
    // quantity becomes 0 in either case, so the stock arithmetic has a number to start from.
    articles.beforeStore = [](QJsonObject& row, bool creating) {
        if (creating && !row.contains(u"est_actif"_qs)) {
            row.insert(u"est_actif"_qs, true);
        }
        if (!row.contains(u"quantite_actuelle"_qs)) {
            row.insert(u"quantite_actuelle"_qs, 0);
        }
        // A client may send back an article just as it received it. The computed fields are
        // removed so that the table holds only ids and source values.
        for (const char* joined : {"magasin", "fournisseur", "en_alerte"}) {
            row.remove(QString::fromLatin1(joined));
        }
    };
    articles.present = [&world](const QJsonObject& row) {
        return presentArticle(world, row);
    };
    articles.beforeRemove = [&world](const QJsonObject& row,
                                     const RecordedRequest&) -> std::optional<FakeReply> {
        // Its history goes with it.
        const int id = row.value(u"id"_qs).toInt();
        FakeTable& mouvements = world.table(kMouvements);
        for (const QJsonObject& m : mouvements.rows()) {
            if (m.value(u"article_id"_qs).toInt() == id) {
                mouvements.remove(m.value(u"id"_qs).toInt());
            }
        }
        return std::nullopt;
    };
    articles.read = access(StockAbility::read);
    articles.create = access(StockAbility::create);
    articles.update = access(StockAbility::edit);
    articles.remove = access(StockAbility::remove);
    FakeCrud::install(module, articles);

    FakeResource magasins;
    magasins.path = QStringLiteral("/stock/magasins");
    magasins.table = kMagasins;
    magasins.notFound = QStringLiteral("Magasin introuvable");
    magasins.list.search = {u"libelle"_qs, u"adresse"_qs, u"region"_qs};
    magasins.list.orderBy = QStringLiteral("libelle");
    magasins.required = {QStringLiteral("libelle")};
    magasins.beforeStore = [](QJsonObject& row, bool creating) {
        if (creating && !row.contains(u"est_actif"_qs)) {
            row.insert(u"est_actif"_qs, true);
        }
        // The joined names are dropped as for articles; region_id and responsable_id are what is
        // stored.
        row.remove(u"region"_qs);
        row.remove(u"responsable"_qs);
    };
    magasins.present = [&world](const QJsonObject& row) {
        return presentMagasin(world, row);
    };
    magasins.beforeRemove = [&world](const QJsonObject& row,
                                     const RecordedRequest&) -> std::optional<FakeReply> {
        // A store is kept as long as an article points to it, whatever that article's quantity,
        // even 0. Movements are not looked at: a past transfer keeps the id of a removed store and
        // shows null for its name.
        const int id = row.value(u"id"_qs).toInt();
        for (const QJsonObject& a : world.table(kArticles).rows()) {
            if (a.value(u"magasin_id"_qs).toInt() == id) {
                return FakeReply::failure(
                    422, QStringLiteral("Ce magasin contient encore des articles"));
            }
        }
        return std::nullopt;
    };
    magasins.read = access(StockAbility::read);
    magasins.create = access(StockAbility::create);
    magasins.update = access(StockAbility::edit);
    magasins.remove = access(StockAbility::remove);
    FakeCrud::install(module, magasins);

    // Movements have only this list and the creation below, with no route to edit or remove one. A
    // wrong count is put right by recording an ajustement, which leaves the earlier entries in the
    // history.
    module.on(
        "GET", QStringLiteral("/stock/mouvements"),
        [&world](const RecordedRequest& r) {
            FakeListQuery query;
            query.filters = {{QStringLiteral("article_id")}, {QStringLiteral("type")}};
            query.descending = true;  // the newest first
            QList<QJsonObject> rows;
            for (const QJsonObject& row : world.table(kMouvements).rows()) {
                rows.append(presentMouvement(world, row));
            }
            return query.answer(rows, r);
        },
        access(StockAbility::read));
    module.on(
        "POST", QStringLiteral("/stock/mouvements"),
        [&world](const RecordedRequest& r) { return createMouvement(world, r); },
        access(StockAbility::create));
}
