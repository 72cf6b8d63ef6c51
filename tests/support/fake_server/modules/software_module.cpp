// The software catalogue: the tools the IT department offers for download, a few pinned at the
// top, the whole list in one answer; managers create, update and delete entries.
#include "features/software/domain/software.h"
#include "features/software/domain/software_abilities.h"
#include "support/fake_server/fake_crud.h"
#include "support/fake_server/fake_module.h"

#include <QJsonArray>
#include <QJsonObject>

namespace {

// A seed entry made of pointers to string literals, so it owns nothing. The name and description
// are UTF-16 for their accents. Only the description may be null; the other pointers are converted
// without a test.
struct Tool {
    const char16_t* nom;
    const char16_t* description;
    const char* url;
    const char* categorie;
    const char* icone;
    bool enTete;
    // Smaller comes first, as the list is ordered by this value. The pinned tools have 1 and 2,
    // ahead of the others, which start at 10. The values repeat from one category to another, so
    // they are not unique.
    int ordre;
};

// Leaves a table that already has rows untouched, so a catalogue prepared beforehand is not mixed
// with these tools. The rows go straight into the table without passing the category check set up
// in installSoftwareModule(), so a category written here must be kept in step with
// softwareCategories by hand.
void seedSoftware(FakeWorld& world) {
    FakeTable& table = world.table(QStringLiteral("logiciels"));
    if (table.size() > 0) {
        return;
    }
    const Tool tools[] = {
        {u"KORVANE pour Windows",
         u"Le client de bureau de la plateforme, à installer sur chaque poste.",
         "https://downloads.korvane.example/korvane-setup.exe", "korvane", "windows", true, 1},
        {u"KORVANE Mobile", u"L'application Android pour les agents sur le terrain.",
         "https://downloads.korvane.example/korvane.apk", "korvane", "android", true, 2},
        {u"7-Zip", u"Compression et décompression d'archives (7z, zip, rar).",
         "https://www.7-zip.org/a/7z2301-x64.exe", "systeme", "archive", false, 10},
        {u"VLC", u"Lecteur multimédia pour les vidéos de formation.",
         "https://get.videolan.org/vlc/last/win64/", "systeme", "play", false, 20},
        {u"PuTTY", u"Client SSH et Telnet pour l'administration des équipements réseau.",
         "https://the.earth.li/~sgtatham/putty/latest/w64/putty.exe", "reseaux", "terminal", false,
         10},
        {u"Advanced IP Scanner", u"Inventaire rapide des appareils d'un réseau local.",
         "https://www.advanced-ip-scanner.com/download/", "reseaux", "radar", false, 20},
        {u"KeePassXC", u"Coffre-fort de mots de passe chiffré.", "https://keepassxc.org/download/",
         "securite", "key", false, 10},
        {u"LibreOffice", u"Suite bureautique : traitement de texte, tableur, présentations.",
         "https://www.libreoffice.org/download/", "bureautique", "description", false, 10},
        {u"SumatraPDF", nullptr, "https://www.sumatrapdfreader.org/download-free-pdf-viewer",
         "bureautique", "picture_as_pdf", false, 20},
        {u"Visual Studio Code", u"Éditeur de code pour les scripts d'administration.",
         "https://code.visualstudio.com/download", "developpement", "code", false, 10},
        {u"CrystalDiskInfo", u"État de santé des disques durs et SSD.",
         "https://crystalmark.info/en/software/crystaldiskinfo/", "maintenance", "storage", false,
         10},
        {u"MemTest86", u"Diagnostic de la mémoire vive au démarrage.",
         "https://www.memtest86.com/download.htm", "maintenance", "memory", false, 20},
    };
    // Taken once from the world's clock, so all the seeded tools share the same creation and
    // update time.
    const QString stamp = world.clock().stamp();
    for (const Tool& tool : tools) {
        // The pinned and active flags are stored as the numbers 1 and 0, not as JSON booleans.
        QJsonObject row{{QStringLiteral("nom"), QString::fromUtf16(tool.nom)},
                        {QStringLiteral("url"), QLatin1String(tool.url)},
                        {QStringLiteral("categorie"), QLatin1String(tool.categorie)},
                        {QStringLiteral("icone"), QLatin1String(tool.icone)},
                        {QStringLiteral("en_tete"), tool.enTete ? 1 : 0},
                        {QStringLiteral("ordre"), tool.ordre},
                        {QStringLiteral("actif"), 1},
                        {QStringLiteral("created_at"), stamp},
                        {QStringLiteral("updated_at"), stamp}};
        // SumatraPDF has no description: its key is absent from the row, which lets a client be
        // tried on an entry without one.
        if (tool.description) {
            row.insert(QStringLiteral("description"), QString::fromUtf16(tool.description));
        }
        table.insert(row);
    }
}

}  // namespace

// Seeds the catalogue, then describes it to FakeCrud, which provides the routes; no route is
// written by hand here.
void installSoftwareModule(FakeModule& module) {
    seedSoftware(module.world());
    FakeResource software;
    software.path = QStringLiteral("/logiciels");
    software.table = QStringLiteral("logiciels");
    software.notFound = QStringLiteral("Logiciel introuvable");
    software.list.orderBy = QStringLiteral("ordre");
    // Large enough for the whole catalogue to fit on one page; beyond 1000 entries it would be
    // split.
    software.list.perPage = 1000;
    software.required = {QStringLiteral("nom"), QStringLiteral("url")};
    // A category is one of the catalogue's own.
    software.validate = [](const QJsonObject& fields, const std::optional<QJsonObject>&) {
        QJsonObject errors;
        const QJsonValue categorie = fields.value(QStringLiteral("categorie"));
        // A request without a category passes, so an update can change another field alone. When
        // the key is present, its text must be found in softwareCategories, the list that the
        // application itself uses.
        if (!categorie.isUndefined() && !softwareCategories.find(categorie.toString())) {
            // Messages are given as an array under the field's name. When nothing is wrong the
            // object returned is empty.
            errors.insert(QStringLiteral("categorie"),
                          QJsonArray{QStringLiteral("Catégorie inconnue.")});
        }
        return errors;
    };
    // One permission, taken from the application's own definition, covers creation, update and
    // deletion. Reading is not given this condition.
    const FakeAccess managing{permissionOf(SoftwareAbility::manage).toString(), {}};
    software.create = managing;
    software.update = managing;
    software.remove = managing;
    FakeCrud::install(module, software);
}
