/*
 * Checks the software catalogue's data rules: reading and writing its JSON, the category table,
 * the icon keys, the download links and the wording of repository failures. The TEST cases work on
 * plain values, with parse and read turning JSON text into an entity. The TEST_F cases go through
 * a repository from SoftwareFixture, which talks to a loopback server or to a closed port and
 * hands offline writes to a recording queue. Tables of cases are walked by a loop that names the
 * failing row through SCOPED_TRACE or streamed text.
 */
#include "core/json/json_document.h"
#include "core/theme/tone_colours.h"
#include "features/software/data/software_model.h"
#include "features/software/presentation/software_glyphs.h"
#include "features/software/presentation/software_links.h"
#include "l10n/app_localizations_en.h"
#include "l10n/app_localizations_fr.h"
#include "software_fixture.h"

namespace {

JsonValue parse(const QByteArray& text) {
    return JsonDocument::parse(text).root();
}

// An unreadable model is reported with its JSON and gives a default Software, so the caller's
// checks still run. EXPECT is used because ASSERT cannot stand in a function that returns a value.
Software read(const QByteArray& json) {
    const std::optional<SoftwareModel> model = SoftwareModel::fromJson(parse(json));
    EXPECT_TRUE(model) << json.toStdString();
    return model ? model->toEntity() : Software{};
}

TEST(SoftwareModelFromJson, IdsAndOrdersAsTextOrNot) {
    struct Case {
        const char* json;
        std::optional<int> id;
        int ordre;
    };
    // Numbers may come as JSON numbers or as text, but must be whole. "12" reads as 12, while
    // "abc" and 12.5 leave the id unset; an unusable or missing ordre becomes 10. A negative order
    // is kept: "-5" gives -5.
    const Case cases[] = {
        {R"({"id": 12, "ordre": 3})", 12, 3},
        {R"({"id": "12", "ordre": "7"})", 12, 7},
        {R"({"id": "abc", "ordre": "x"})", std::nullopt, 10},
        {R"({"id": 12.5, "ordre": 3.5})", std::nullopt, 10},
        {R"({"ordre": null})", std::nullopt, 10},
        {R"({})", std::nullopt, 10},
        {R"({"ordre": "-5"})", std::nullopt, -5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // Every row must still be readable: a bad number costs only its own field, unlike a text
        // of the wrong kind.
        const Software s = read(c.json);
        EXPECT_EQ(s.id, c.id);
        EXPECT_EQ(s.ordre, c.ordre);
    }
}

TEST(SoftwareModelFromJson, FlagsAreTrueOnlyForOneOrTrue) {
    struct Case {
        const char* value;
        bool expected;
    };
    // The number 1, also written 1.0, and the literal true count as set. The same values in quotes
    // do not, nor does any other number such as 2.
    const Case cases[] = {{"1", true},         {"true", true}, {"1.0", true}, {"\"1\"", false},
                          {"\"true\"", false}, {"0", false},   {"2", false},  {"null", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // The value is pasted into the JSON as it stands, so 1.0 stays a number and "\"1\""
        // becomes a JSON string.
        const Software s =
            read(QByteArray(R"({"en_tete": )") + c.value + R"(, "actif": )" + c.value + "}");
        EXPECT_EQ(s.enTete, c.expected);
        EXPECT_EQ(s.actif, c.expected);
    }
    // Absent flags read as false, although a Software made in code starts with actif true. An
    // entry from the server is therefore active only when the server says so.
    const Software bare = read("{}");
    EXPECT_FALSE(bare.enTete);
    EXPECT_FALSE(bare.actif);
    EXPECT_EQ(bare.nom, QString());
    EXPECT_EQ(bare.url, QString());
}

TEST(SoftwareModelFromJson, TextsOfAnotherKindMakeItUnreadable) {
    // One text field of the wrong kind rejects the whole entry, and so does a root that is not an
    // object.
    for (const char* json : {R"({"nom": 3})", R"({"url": ["x"]})", R"({"categorie": 1})",
                             R"({"description": {}})", R"([])"}) {
        EXPECT_FALSE(SoftwareModel::fromJson(parse(json))) << json;
    }
    // Dates are more lenient than the other texts: "hier" is no date, so updatedAt stays unset and
    // the entry is still read.
    const Software dated = read(R"({"created_at": "2026-03-02T09:00:00.000000Z",
                                    "updated_at": "hier"})");
    ASSERT_TRUE(dated.createdAt);
    EXPECT_EQ(dated.createdAt->date(), QDate(2026, 3, 2));
    EXPECT_FALSE(dated.updatedAt);
}

TEST(SoftwareCategoryFromValue, OnlyTheExactNameCounts) {
    struct Case {
        const char* value;
        SoftwareCategory expected;
    };
    // Case and accents both count: "Reseaux" and "réseaux" are unknown names, and an unknown or
    // empty name falls back to systeme.
    const Case cases[] = {
        {"reseaux", SoftwareCategory::reseaux},
        {"Reseaux", SoftwareCategory::systeme},
        {"réseaux", SoftwareCategory::systeme},
        {"", SoftwareCategory::systeme},
        {"jeux", SoftwareCategory::systeme},
        {"korvane", SoftwareCategory::korvane},
        {"maintenance", SoftwareCategory::maintenance},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(softwareCategories.fromWire(QString::fromUtf8(c.value)), c.expected) << c.value;
    }
    // A null category takes the fallback too, whereas a number in its place makes the entry
    // unreadable.
    EXPECT_EQ(read(R"({"categorie": null})").categorie, SoftwareCategory::systeme);
    EXPECT_EQ(read(R"({"categorie": "Securite"})").categorie, SoftwareCategory::systeme);
}

TEST(SoftwareCategoryLabels, EachCategoryInBothLanguages) {
    const AppLocalizationsFr fr;
    const AppLocalizationsEn en;
    struct Case {
        SoftwareCategory category;
        const char* french;
        const char* english;
    };
    const Case cases[] = {
        {SoftwareCategory::korvane, "KORVANE", "KORVANE"},
        {SoftwareCategory::reseaux, "Réseau & connectivité", "Network & connectivity"},
        {SoftwareCategory::bureautique, "Bureautique", "Office & productivity"},
        {SoftwareCategory::maintenance, "Maintenance & diagnostic", "Maintenance & diagnostics"},
    };
    for (const Case& c : cases) {
        // The expected labels are UTF-8 bytes, so they are decoded explicitly for the accents to
        // compare equal.
        EXPECT_EQ(softwareCategories.label(c.category, fr), QString::fromUtf8(c.french));
        EXPECT_EQ(softwareCategories.label(c.category, en), QString::fromUtf8(c.english));
    }
    EXPECT_EQ(ToneColours::of(softwareCategories.tone(SoftwareCategory::securite)),
              QColor(0xC6, 0x28, 0x28));
    // Each category keeps a colour of its own.
    QSet<QRgb> colours;
    for (const CodedValue<SoftwareCategory>& row : softwareCategories) {
        colours.insert(ToneColours::of(row.tone).rgb());
    }
    // A set drops duplicates, so two categories sharing a colour would make it smaller than the
    // table.
    EXPECT_EQ(colours.size(), static_cast<qsizetype>(softwareCategories.size()));
}

TEST(SoftwareModelToJson, OptionalKeysOnlyWhenSetAndNeverTheDates) {
    Software s;
    s.nom = QStringLiteral("7-Zip");
    s.url = QStringLiteral("https://www.7-zip.org");
    s.categorie = SoftwareCategory::systeme;
    // Set only to prove that the date is left out of the JSON.
    s.createdAt = QDateTime::currentDateTimeUtc();
    // The whole object is compared, so an extra key, even a null id or description, would fail.
    // The flags and the order are written even at their defaults, and the flags go out as booleans
    // although the server may send 1 and 0.
    EXPECT_EQ(SoftwareModel::fromEntity(s).toJson(), (QJsonObject{{"nom", "7-Zip"},
                                                                  {"url", "https://www.7-zip.org"},
                                                                  {"categorie", "systeme"},
                                                                  {"en_tete", false},
                                                                  {"ordre", 10},
                                                                  {"actif", true}}));
    // Once set, the id and the two optional texts must appear as keys.
    s.id = 4;
    s.description = QStringLiteral("Archives");
    s.icone = QStringLiteral("archive");
    const QJsonObject full = SoftwareModel::fromEntity(s).toJson();
    EXPECT_EQ(full.value("id"), 4);
    EXPECT_EQ(full.value("description"), QStringLiteral("Archives"));
    EXPECT_EQ(full.value("icone"), QStringLiteral("archive"));
    EXPECT_FALSE(full.contains("created_at"));
}

TEST(SoftwareGlyphs, TheIconKeyIsMatchedExactly) {
    struct Case {
        std::optional<QString> key;
        SoftwareGlyph expected;
    };
    // Several keys have a glyph under another name, such as windows for desktop and deploy for
    // rocket. Note that description gives the article glyph while document has its own. An unknown
    // key, a missing one or one in another case gives apps.
    const Case cases[] = {
        {QStringLiteral("pie_chart"), SoftwareGlyph::pieChart},
        {QStringLiteral("PIE_CHART"), SoftwareGlyph::apps},
        {std::nullopt, SoftwareGlyph::apps},
        {QStringLiteral("windows"), SoftwareGlyph::desktop},
        {QStringLiteral("description"), SoftwareGlyph::article},
        {QStringLiteral("document"), SoftwareGlyph::document},
        {QStringLiteral("deploy"), SoftwareGlyph::rocket},
        {QStringLiteral("content_copy"), SoftwareGlyph::copy},
        {QStringLiteral("inconnu"), SoftwareGlyph::apps},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SoftwareGlyphs::glyphFor(c.key), c.expected)
            << c.key.value_or("none").toStdString();
    }
}

// A link from the server is handed to the desktop only when it is a web address.
TEST(SoftwareLinks, OnlyWebLinksWithAHostAreOpened) {
    struct Case {
        const char* text;
        bool opened;
    };
    // Spaces around the link are ignored and the scheme may be in capitals. A link without a
    // scheme, with a scheme other than http or https, or without a host is refused.
    const Case cases[] = {
        {"https://www.7-zip.org/a/7z.exe", true},
        {"  http://example.org/outil.zip ", true},
        {"HTTPS://EXAMPLE.ORG/x", true},
        {"www.7-zip.org/a/7z.exe", false},
        {"file:///C:/Windows/System32/cmd.exe", false},
        {"smb://serveur/partage/outil.exe", false},
        {"ms-settings:network", false},
        {"javascript:alert(1)", false},
        {"https://", false},
        {"", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SoftwareLinks::downloadUrl(QString::fromUtf8(c.text)).has_value(), c.opened)
            << c.text;
    }
}

using SoftwareRepositoryTest = SoftwareFixture;

TEST_F(SoftwareRepositoryTest, FailuresAreWordedByOperationAndCause) {
    using Reply = FakeReply;
    // Holds both a general message and a field message, so one reply shows the difference between
    // the operations: create answers "Lien déjà présent", update answers "Données invalides".
    const QJsonObject fieldMap{
        {"success", false},
        {"message", "Données invalides"},
        {"errors", QJsonObject{{"url", QJsonArray{"Lien déjà présent", "Autre"}}}}};
    struct Case {
        const char* name;
        QByteArray method;
        QString path;
        Reply reply;
        QString expected;
    };
    // A 200 whose body says success false is a failure too. Loading keeps its own wording and
    // ignores the server's "Non", while writes prefer the server's message and use their own text
    // only when there is none.
    const Case cases[] = {
        {"load refused", "GET", "/logiciels",
         Reply::json(200, QJsonObject{{"success", false}, {"message", "Non"}}),
         "Erreur lors du chargement des logiciels"},
        {"create refused with a message", "POST", "/logiciels",
         Reply::json(200, QJsonObject{{"success", false}, {"message", "Quota atteint"}}),
         "Quota atteint"},
        {"create refused without one", "POST", "/logiciels",
         Reply::json(200, QJsonObject{{"success", false}}), "Erreur lors de la création"},
        {"create: the first field message first", "POST", "/logiciels", Reply::json(422, fieldMap),
         "Lien déjà présent"},
        {"create: an empty field map gives the message", "POST", "/logiciels",
         Reply::json(422, QJsonObject{{"message", "Données invalides"}, {"errors", QJsonObject{}}}),
         "Données invalides"},
        {"update does not read the fields", "PUT", "/logiciels/4", Reply::json(422, fieldMap),
         "Données invalides"},
        {"update refused without a message", "PUT", "/logiciels/4",
         Reply::json(200, QJsonObject{{"success", false}}), "Erreur lors de la modification"},
        {"delete refused by status", "DELETE", "/logiciels/4",
         Reply::failure(403, QStringLiteral("Accès refusé")), "Accès refusé"},
    };
    auto repo = repository();
    Software entry;
    // The id has to match the /logiciels/4 path of the PUT rows, or the scripted reply would not
    // be reached.
    entry.id = 4;
    entry.nom = QStringLiteral("X");
    entry.url = QStringLiteral("https://x.org");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Scripting the same route again replaces its reply, so each POST row gets its own answer
        // from the one shared repository.
        server_.on(c.method, c.path, c.reply);
        // A success leaves this empty, which equals none of the expected texts, so a call that
        // wrongly succeeds fails the row as well.
        std::optional<QString> failure;
        if (c.method == "GET") {
            const auto r = await(repo->getSoftwares());
            failure = r ? std::nullopt : std::optional<QString>(r.error().message());
        } else if (c.method == "POST") {
            const auto r = await(repo->createSoftware(entry));
            failure = r ? std::nullopt : std::optional<QString>(r.error().message());
        } else if (c.method == "PUT") {
            const auto r = await(repo->updateSoftware(entry));
            failure = r ? std::nullopt : std::optional<QString>(r.error().message());
        } else {
            const auto r = await(repo->deleteSoftware(4));
            failure = r ? std::nullopt : std::optional<QString>(r.error().message());
        }
        EXPECT_EQ(failure, c.expected);
    }
    // A delete answered 2xx succeeds whatever its body.
    server_.on("DELETE", "/logiciels/5", Reply::raw(200, "ok", "text/plain"));
    EXPECT_TRUE(await(repo->deleteSoftware(5)));
}

TEST_F(SoftwareRepositoryTest, WritesWithoutNetworkAreQueuedOnlyWhenTheDeviceIsOffline) {
    Software entry;
    entry.id = 4;
    entry.nom = QStringLiteral("PuTTY");
    entry.url = QStringLiteral("https://putty.org");
    struct Case {
        const char* name;
        int which;  // 0 create, 1 update, 2 delete
        QString method, endpoint, text;
    };
    const Case cases[] = {
        {"create", 0, "POST", "/logiciels", "Logiciel mis en file d'attente pour synchronisation"},
        {"update", 1, "PUT", "/logiciels/4",
         "Modification mise en file d'attente pour synchronisation"},
        {"delete", 2, "DELETE", "/logiciels/4",
         "Suppression mise en file d'attente pour synchronisation"},
    };
    // Points at a closed port, so every write fails to connect in both passes. Only the queue's
    // online flag differs, and it decides between a queued write and a plain network failure.
    auto repo = repository(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const bool online : {false, true}) {
            // Cleared for each pass, so that the count of 1 below is this write alone.
            queue_->rows.clear();
            queue_->online = online;
            std::optional<Failure> failure;
            if (c.which == 0) {
                const auto r = await(repo->createSoftware(entry));
                failure = r ? std::nullopt : std::optional<Failure>(r.error());
            } else if (c.which == 1) {
                const auto r = await(repo->updateSoftware(entry));
                failure = r ? std::nullopt : std::optional<Failure>(r.error());
            } else {
                const auto r = await(repo->deleteSoftware(4));
                failure = r ? std::nullopt : std::optional<Failure>(r.error());
            }
            // A queued write is still reported as a failure, with a code of its own, so there must
            // be a failure in both passes. The check also guards the dereferences below.
            ASSERT_TRUE(failure);
            if (online) {
                // With the device online, the unreachable server is an ordinary network error and
                // the queue checks below do not apply.
                EXPECT_EQ(failure->code(), FailureCode::network);
                continue;
            }
            EXPECT_EQ(failure->code(), FailureCode::offlineQueued);
            EXPECT_EQ(failure->message(), c.text);
            ASSERT_EQ(queue_->rows.size(), 1);
            EXPECT_EQ(queue_->rows[0].method, c.method);
            EXPECT_EQ(queue_->rows[0].endpoint, c.endpoint);
            // Create and update must queue the entry's fields for sending later; a delete needs
            // only its endpoint, so its body has no nom.
            EXPECT_EQ(queue_->rows[0].body.contains("nom"), c.which != 2);
        }
    }
    // Loading is never queued.
    queue_->online = false;
    queue_->rows.clear();
    // Reading fails outright when offline: there is no change to send later, so the queue must
    // stay empty.
    EXPECT_FALSE(await(repo->getSoftwares()));
    EXPECT_TRUE(queue_->rows.isEmpty());
}

}  // namespace
