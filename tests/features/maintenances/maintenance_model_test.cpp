/*
 * Checks how loosely typed server JSON becomes a maintenance job and how it is written back. The
 * model keeps status, priority and dates as the text received; toEntity() turns them into enums
 * and date values, and toJson() writes the job's own fields. Tables of cases feed small JSON texts
 * through one reading helper, and further tests cover the values a job derives, its equality and
 * its labels in French and English.
 */
#include "features/maintenances/data/maintenance_model.h"
#include "core/json/json_document.h"
#include "features/maintenances/presentation/maintenance_l10n.h"
#include "l10n/app_localizations.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Goes through the project's own parser, the one the model reads from, so the cases also depend on
// how it hands over numbers and text.
MaintenanceModel read(const char* json) {
    return MaintenanceModel::fromJson(JsonDocument::parse(QByteArray(json)).root());
}

// A value that cannot be read never fails the whole job. Optional fields are left without a value,
// while those that must hold something take a default: 0 for the equipment, 1 for a part's
// quantity.
TEST(MaintenanceModel, ReadsLooseServerValuesByTheirOwnRules) {
    struct Case {
        const char* name;
        const char* json;
        // A function for each case, since each looks at different fields.
        std::function<void(const MaintenanceModel&)> check;
    };
    const Case cases[] = {
        {"id as an integer", R"({"id": 12})",
         [](const MaintenanceModel& m) {
             EXPECT_EQ(m.id, 12);
         }},
        {"id as text", R"({"id": "12"})",
         [](const MaintenanceModel& m) {
             EXPECT_EQ(m.id, 12);
         }},
        {"id as other text", R"({"id": "abc"})",
         [](const MaintenanceModel& m) {
             EXPECT_EQ(m.id, std::nullopt);
         }},
        {"id as a real", R"({"id": 3.0})",
         [](const MaintenanceModel& m) {
             // Refused although 3.0 is a whole number: an id must be written as an integer or as
             // its text.
             EXPECT_EQ(m.id, std::nullopt);
         }},
        {"equipment missing", R"({})",
         [](const MaintenanceModel& m) {
             EXPECT_EQ(m.equipementId, 0);
         }},
        {"equipment as text", R"({"equipement_id": "12"})",
         [](const MaintenanceModel& m) {
             EXPECT_EQ(m.equipementId, 12);
         }},
        {"equipment not a number", R"({"equipement_id": "x12"})",
         [](const MaintenanceModel& m) {
             // Text is read whole or not at all, so the 12 in "x12" is not picked out.
             EXPECT_EQ(m.equipementId, 0);
         }},
        {"technician and structure as text", R"({"technicien_id": "4", "structure_id": null})",
         [](const MaintenanceModel& m) {
             EXPECT_EQ(m.technicienId, 4);
             EXPECT_EQ(m.structureId, std::nullopt);
         }},
        {"cost as an integer", R"({"cout": 15000})",
         [](const MaintenanceModel& m) {
             EXPECT_EQ(m.cout, 15000.0);
         }},
        {"cost as text", R"({"cout": "15000"})",
         [](const MaintenanceModel& m) {
             EXPECT_EQ(m.cout, 15000.0);
         }},
        {"cost with a group space", R"({"cout": "15 000"})",
         [](const MaintenanceModel& m) {
             // The space makes the text unreadable as a number; it must not be cut short and read
             // as 15.
             EXPECT_EQ(m.cout, std::nullopt);
         }},
        {"cost not a number", R"({"cout": "NaN"})",
         [](const MaintenanceModel& m) {
             // A NaN is not equal even to itself, so keeping one would make a job differ from its
             // own copy.
             EXPECT_EQ(m.cout, std::nullopt);
         }},
        {"cost infinite", R"({"cout": "Infinity"})",
         [](const MaintenanceModel& m) {
             EXPECT_EQ(m.cout, std::nullopt);
         }},
        {"cost past a double", R"({"cout": "1e999"})",
         [](const MaintenanceModel& m) {
             // 1e999 is beyond the largest double, about 1.8e308, and would otherwise turn into
             // infinity.
             EXPECT_EQ(m.cout, std::nullopt);
         }},
        {"receipt key with cedilla preferred",
         R"({"numero_reçu": "REC-1", "numero_recu": "REC-2"})",
         [](const MaintenanceModel& m) {
             EXPECT_EQ(m.numeroRecu, u"REC-1"_qs);
         }},
        {"receipt key without cedilla", R"({"numero_recu": "REC-2"})",
         [](const MaintenanceModel& m) {
             EXPECT_EQ(m.numeroRecu, u"REC-2"_qs);
         }},
        {"receipt null with cedilla", R"({"numero_reçu": null, "numero_recu": "REC-2"})",
         [](const MaintenanceModel& m) {
             // A null under the first key counts as missing, so the second key is still tried.
             EXPECT_EQ(m.numeroRecu, u"REC-2"_qs);
         }},
        {"status and priority missing", R"({})",
         [](const MaintenanceModel& m) {
             // The defaults are wire texts, not enum values, because the model holds what the
             // server would send.
             EXPECT_EQ(m.statut, u"recu");
             EXPECT_EQ(m.priorite, u"normale");
             EXPECT_EQ(m.deposantNom, u"");
         }},
        {"parts: default quantity, text price, non-objects skipped",
         R"({"pieces": [{"libelle": "Clavier", "prix_unitaire": "5000"},
                        {"libelle": "Vis", "quantite": "x", "prix_unitaire": "NaN"}, 7]})",
         [](const MaintenanceModel& m) {
             // Of three entries the bare 7 is dropped, which leaves 2. The size is asserted first
             // because the lines after it index the list.
             ASSERT_EQ(m.pieces.size(), 2);
             EXPECT_EQ(m.pieces[0].quantite, 1);
             EXPECT_EQ(m.pieces[0].prixUnitaire, 5000.0);
             EXPECT_EQ(m.pieces[1].quantite, 1);
             EXPECT_EQ(m.pieces[1].prixUnitaire, std::nullopt);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.check(read(c.json));
    }
}

// The match is exact, case included: "REPARE" falls back to recu just as an empty text does.
TEST(MaintenanceModel, StatusAndPriorityFallBackOnAnyTextThatIsNotExactlyAWireValue) {
    struct Case {
        const char* statut;
        const char* priorite;
        MaintenanceStatus status;
        MaintenancePriority priority;
    };
    const Case cases[] = {
        {"attente_piece", "urgente", MaintenanceStatus::attentePiece, MaintenancePriority::urgente},
        {"REPARE", "URGENTE", MaintenanceStatus::recu, MaintenancePriority::normale},
        {"livre", "basse", MaintenanceStatus::livre, MaintenancePriority::basse},
        {"", "", MaintenanceStatus::recu, MaintenancePriority::normale},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.statut);
        // The fields are set directly, so the defaults applied when reading JSON play no part
        // here.
        MaintenanceModel m;
        m.statut = QString::fromLatin1(c.statut);
        m.priorite = QString::fromLatin1(c.priorite);
        const Maintenance e = m.toEntity();
        EXPECT_EQ(e.statut, c.status);
        EXPECT_EQ(e.priorite, c.priority);
    }
}

TEST(MaintenanceModel, DatesAreParsedAsIsoAndOtherTextsKeptButUnread) {
    const MaintenanceModel m = read(R"({"date_reception": "2025-03-07",
        "date_debut": "2025-03-07T10:30:00.000000Z", "date_fin": "2025-03-08 16:00:00",
        "date_remise": "07/03/2025"})");
    const Maintenance e = m.toEntity();
    // A date alone means midnight local time, and a time without a zone, as in date_fin, is local
    // too. The trailing Z makes date_debut UTC.
    EXPECT_EQ(e.dateReception, QDateTime(QDate(2025, 3, 7), QTime(0, 0), Qt::LocalTime));
    EXPECT_EQ(e.dateDebut, QDateTime(QDate(2025, 3, 7), QTime(10, 30), Qt::UTC));
    EXPECT_EQ(e.dateFin, QDateTime(QDate(2025, 3, 8), QTime(16, 0), Qt::LocalTime));
    EXPECT_EQ(e.dateRemise, std::nullopt);
    // 07/03/2025 is not an ISO date, so the entity has none, but the model keeps the text and
    // writes it back unchanged.
    EXPECT_EQ(m.toJson().value(u"date_remise"_qs).toString(), u"07/03/2025");
}

TEST(MaintenanceModel, WritesItsOwnFieldsWithTheReceiptUnderTheCedillaKey) {
    MaintenanceModel m = read(R"({"id": 4, "numero_recu": "REC-4", "cout": "1500.5",
        "statut": "repare", "marque": "HP", "technicien_nom": "Yao",
        "pieces": [{"libelle": "Clavier"}], "diagnostic": null})");
    const QJsonObject json = m.toJson();
    EXPECT_EQ(json.value(u"numero_reçu"_qs).toString(), u"REC-4");
    // Read from the key without the cedilla and written under the other one alone, so the two can
    // never disagree.
    EXPECT_FALSE(json.contains(u"numero_recu"_qs));
    EXPECT_EQ(json.value(u"cout"_qs).toDouble(), 1500.5);
    EXPECT_EQ(json.value(u"equipement_id"_qs).toInt(), 0);
    // The parts, the brand and the technician's name are read but not written, and a null field is
    // left out instead of being sent as null.
    for (const char* absent : {"pieces", "marque", "technicien_nom", "diagnostic"}) {
        EXPECT_FALSE(json.contains(QLatin1String(absent))) << absent;
    }
    // Written and read again, the job's own fields are the same.
    const QByteArray text = QJsonDocument(json).toJson();
    MaintenanceModel again = MaintenanceModel::fromJson(JsonDocument::parse(text).root());
    // These three were never written, so they are cleared in the first model before the two are
    // compared.
    m.pieces.clear();
    m.marque.reset();
    m.technicienNom.reset();
    EXPECT_EQ(again, m);
}

TEST(Maintenance, DerivedValuesAndEqualityWithoutTheDepositorsTelephone) {
    Maintenance a;
    a.pieces = {MaintenancePiece{{}, {}, u"A"_qs, {}, 2, 5000.0, {}},
                MaintenancePiece{{}, {}, u"B"_qs, {}, 1, std::nullopt, {}}};
    // Two parts at 5000 make 10000; the one without a price adds nothing.
    EXPECT_EQ(a.totalPiecesCost(), 10000.0);
    EXPECT_EQ(Maintenance{}.totalPiecesCost(), 0.0);

    struct Label {
        std::optional<QString> marque, modele;
        const char* expected;
    };
    // The space appears only between two known parts, so a brand alone has none trailing.
    for (const Label& l : {Label{u"HP"_qs, {}, "HP"}, Label{{}, u"450"_qs, "450"},
                           Label{u"HP"_qs, u"450"_qs, "HP 450"}, Label{{}, {}, ""}}) {
        Maintenance m;
        m.marque = l.marque;
        m.modele = l.modele;
        EXPECT_EQ(m.equipementLabel(), QString::fromLatin1(l.expected));
    }

    Maintenance t;
    // The fallback is for both names missing. With both known, the family name comes first.
    EXPECT_EQ(t.technicienFullName(), u"Non assigné");
    t.technicienPrenom = u"Koffi"_qs;
    EXPECT_EQ(t.technicienFullName(), u"Koffi");
    t.technicienNom = u"Yao"_qs;
    EXPECT_EQ(t.technicienFullName(), u"Yao Koffi");

    // A changed telephone leaves two jobs equal, so comparing them with == does not notice it; a
    // changed service does make them differ.
    Maintenance b = a;
    b.deposantTelephone = u"+225 01"_qs;
    EXPECT_EQ(a, b);
    b.deposantService = u"Urgences"_qs;
    EXPECT_NE(a, b);
}

TEST(MaintenanceL10n, LabelsInBothLanguages) {
    const AppLocalizations& fr = **lookupAppLocalizations(u"fr"_qs);
    const AppLocalizations& en = **lookupAppLocalizations(u"en"_qs);
    EXPECT_EQ(MaintenanceL10n::maintenancePriorityLabel(fr, MaintenancePriority::urgente),
              u"Urgente");
    EXPECT_EQ(MaintenanceL10n::maintenancePriorityLabel(en, MaintenancePriority::basse), u"Low");
    Maintenance m;
    // Here the wording for no technician follows the language, while technicienFullName() on the
    // job gives the French text. A real name is shown as it is.
    EXPECT_EQ(MaintenanceL10n::maintenanceTechnicianName(fr, m), u"Non assigné");
    EXPECT_EQ(MaintenanceL10n::maintenanceTechnicianName(en, m), u"Unassigned");
    m.technicienNom = u"Yao"_qs;
    EXPECT_EQ(MaintenanceL10n::maintenanceTechnicianName(en, m), u"Yao");
    EXPECT_EQ(MaintenanceL10n::cacheNotice(fr), u"données du cache local");
}

}  // namespace
