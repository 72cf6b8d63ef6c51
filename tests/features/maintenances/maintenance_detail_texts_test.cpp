/*
 * Checks the static helpers behind the maintenance screens without building a widget: amounts and
 * costs, receipt file names, status dialog fields, the timeline, the receipt preview and the
 * request bodies. The tests share no mutable state and may run in whatever order. Those that need
 * a record take a fresh one by value from a small fixture and fill in what the case is about, so a
 * field left unset is often part of what is tested. Many cases are tables with the input beside
 * the expected result, and localised text is compared against the French or English strings.
 */
#include "features/maintenances/domain/update_maintenance_status.h"
#include "features/maintenances/presentation/maintenance_figures.h"
#include "features/maintenances/presentation/maintenance_form_body.h"
#include "features/maintenances/presentation/maintenance_receipt_file.h"
#include "features/maintenances/presentation/widgets/maintenance_status_dialog.h"
#include "features/maintenances/presentation/widgets/maintenance_timeline.h"
#include "features/maintenances/presentation/widgets/receipt_preview.h"
#include "l10n/app_localizations.h"

#include <QJsonObject>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Only a reference is returned, so the strings object must outlive the temporary lookup result.
// The locale code must be one the lookup knows, because both levels are dereferenced without a
// check.
const AppLocalizations& french() {
    return **lookupAppLocalizations(QStringLiteral("fr"));
}
const AppLocalizations& english() {
    return **lookupAppLocalizations(QStringLiteral("en"));
}

// The id 42 reappears in the expected receipt file names. The receipt number, structure, cost and
// dates are left alone here because several tests rely on their absence; setting one would change
// what those tests prove.
Maintenance job() {
    Maintenance m;
    m.id = 42;
    m.deposantNom = QStringLiteral("Koné Aminata");
    m.descriptionPanne = QStringLiteral("Écran noir");
    return m;
}

}  // namespace

// Halves round away from zero. The -2.5 row is the one that pins this: adding 0.5 and flooring, or
// rounding halves to even, would both give -2. Infinity and NaN have no whole amount, so they
// become a dash without the currency.
TEST(MaintenanceFigures, AmountsAreWholeFcfaWithoutSeparators) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {1500.6, "1501 FCFA"}, {1500.4, "1500 FCFA"},
        {0, "0 FCFA"},         {1234567.5, "1234568 FCFA"},
        {-2.5, "-3 FCFA"},     {std::numeric_limits<double>::infinity(), "—"},
        {std::nan(""), "—"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MaintenanceFigures::amount(c.value), QString::fromUtf8(c.text)) << c.value;
    }
}

// Surrounding blanks are dropped before reading, so " 12.5 " gives 12.5. Qt's own number parsing
// accepts "nan" and "inf", so those rows need a finiteness check on top of it. Empty and
// unreadable text give the same empty result, so a caller can't tell them apart from it.
TEST(MaintenanceFigures, CostTextIsReadWithAPointOnly) {
    const struct {
        const char* text;
        std::optional<double> value;
    } cases[] = {
        {"1501", 1501.0},        {" 12.5 ", 12.5},       {"", std::nullopt},
        {"   ", std::nullopt},   {"12,5", std::nullopt}, {"abc", std::nullopt},
        {"1e999", std::nullopt}, {"nan", std::nullopt},  {"inf", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MaintenanceFigures::parseCost(QString::fromUtf8(c.text)), c.value) << c.text;
    }
}

// A cost shown rounded goes back as it was stored, unless the person changed the text.
TEST(MaintenanceFigures, AnUntouchedCostIsSentAsStored) {
    // The typed text is weighed against the rounded form of the original: 1500.6 is shown as
    // "1501", so "1501" returns 1500.6, while "1502" is a real edit and returns 1502. Without
    // this, saving an untouched form would shift the stored cost by 0.4. Empty or unreadable text
    // gives nothing and does not fall back to the original.
    const struct {
        const char* text;
        std::optional<double> original;
        std::optional<double> sent;
    } cases[] = {
        {"1501", 1500.6, 1500.6},       {" 1501 ", 1500.6, 1500.6},
        {"1502", 1500.6, 1502.0},       {"", 1500.6, std::nullopt},
        {"1500", std::nullopt, 1500.0}, {"", std::nullopt, std::nullopt},
        {"x", 1500.6, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MaintenanceFigures::costToSend(QString::fromUtf8(c.text), c.original), c.sent)
            << c.text;
    }
    // The field text must round the same way as the comparison above, or an untouched cost would
    // look edited. It carries no currency, since it has to be readable as a number again.
    EXPECT_EQ(MaintenanceFigures::costText(1500.6), QStringLiteral("1501"));
    EXPECT_EQ(MaintenanceFigures::costText(std::nullopt), QString());
}

TEST(MaintenanceReceiptFile, NamesKeepOnlySafeCharacters) {
    // A refused character becomes one underscore each, not one per run, and leading dots are
    // dropped. So "../../etc/passwd" turns into ".._.._etc_passwd", then "_.._etc_passwd", and the
    // prefix gives "recu__.._etc_passwd.pdf". When nothing remains, as with "...", the job's id
    // takes the number's place.
    const struct {
        std::optional<const char*> number;
        const char* file;
    } cases[] = {
        {"REC-2026-0001", "recu_REC-2026-0001.pdf"},
        {std::nullopt, "recu_42.pdf"},
        {"", "recu_42.pdf"},
        {"../../etc/passwd", "recu__.._etc_passwd.pdf"},
        {"..\\..\\Windows\\x", "recu__.._Windows_x.pdf"},
        {"C:\\temp\\a", "recu_C__temp_a.pdf"},
        {"...", "recu_42.pdf"},
        {".hidden", "recu_hidden.pdf"},
        {"REC 2026/é", "recu_REC_2026__.pdf"},
        {"a:b*c?d", "recu_a_b_c_d.pdf"},
    };
    for (const auto& c : cases) {
        Maintenance m = job();
        // A missing number and an empty one are different inputs, and both must end in the id
        // fallback.
        if (c.number) {
            m.numeroRecu = QString::fromUtf8(*c.number);
        }
        EXPECT_EQ(MaintenanceReceiptFile::name(m), QString::fromUtf8(c.file))
            << (c.number ? *c.number : "(none)");
    }
}

TEST(MaintenanceStatusDialog, FieldsFollowTheTargetStatus) {
    using S = MaintenanceStatus;
    using F = MaintenanceStatusDialog::Fields;
    // The two flags are given by position, so swapping the members of Fields would change the
    // meaning of these rows without a compile error. The table is written by hand: a status added
    // to the enum is not covered until it gets a row.
    const struct {
        S target;
        F fields;
    } cases[] = {
        {S::enDiagnostic, {true, false}},  {S::enReparation, {true, false}},
        {S::repare, {true, true}},         {S::livre, {false, true}},
        {S::recu, {false, false}},         {S::enAttente, {false, false}},
        {S::attentePiece, {false, false}}, {S::nonReparable, {false, false}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MaintenanceStatusDialog::fieldsFor(c.target), c.fields)
            << MaintenanceStatuses::value(c.target).toStdString();
    }
}

TEST(MaintenanceTimeline, StepsReachedFollowTheStatus) {
    using S = MaintenanceStatus;
    // Per status: which of the five steps are reached, and the current one (-1: none).
    const struct {
        S status;
        std::array<bool, 5> reached;
        int current;
    } cases[] = {
        {S::recu, {true, false, false, false, false}, 0},
        {S::enDiagnostic, {true, true, false, false, false}, 1},
        {S::enReparation, {true, true, true, false, false}, 2},
        {S::repare, {true, true, true, true, false}, 3},
        {S::livre, {true, true, true, true, true}, 4},
        {S::enAttente, {false, false, false, false, false}, -1},
        {S::attentePiece, {false, false, false, false, false}, -1},
        {S::nonReparable, {false, false, false, false, false}, -1},
    };
    for (const auto& c : cases) {
        Maintenance m = job();
        m.statut = c.status;
        const auto steps = MaintenanceTimeline::steps(french(), m);
        // Stops the test here on a wrong size, since the loop below indexes five entries.
        ASSERT_EQ(steps.size(), 5);
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(steps[i].reached, c.reached[i])
                << MaintenanceStatuses::value(c.status).toStdString() << " step " << i;
            // With -1 the comparison is false for all five positions, which is how the table says
            // that no step is current.
            EXPECT_EQ(steps[i].current, i == c.current)
                << MaintenanceStatuses::value(c.status).toStdString() << " step " << i;
            // Depends on position alone, whatever the status.
            EXPECT_EQ(steps[i].last, i == 4);
        }
    }
}

TEST(MaintenanceTimeline, StepsCarryTheirDatesAndLabels) {
    Maintenance m = job();
    // This status reaches no step, yet the dates below are still expected: they come from the
    // record, not from how far the job has got.
    m.statut = MaintenanceStatus::enAttente;
    const QDateTime received(QDate(2025, 1, 12), QTime(14, 30));
    const QDateTime started(QDate(2025, 1, 13), QTime(8, 5));
    const QDateTime handed(QDate(2025, 1, 20), QTime(17, 0));
    m.dateReception = received;
    m.dateDebut = started;
    m.dateRemise = handed;
    const auto steps = MaintenanceTimeline::steps(french(), m);
    const QStringList labels{QStringLiteral("Réception"), QStringLiteral("Diagnostic"),
                             QStringLiteral("Réparation"), QStringLiteral("Réparé"),
                             QStringLiteral("Livré")};
    // The start date serves both Diagnostic and Réparation, and the Réparé step has no date even
    // when the job was handed back.
    const std::optional<QDateTime> dates[] = {received, started, started, std::nullopt, handed};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(steps[i].label, labels[i]);
        EXPECT_EQ(steps[i].date, dates[i]) << i;
    }
    EXPECT_EQ(MaintenanceTimeline::steps(english(), m)[2].label, QStringLiteral("Repair"));
    // The language changes the month name and the order of the date; the time stays on 24 hours in
    // both.
    EXPECT_EQ(MaintenanceTimeline::formatDate(french(), received),
              QStringLiteral("12 janv. 2025 14:30"));
    EXPECT_EQ(MaintenanceTimeline::formatDate(english(), received),
              QStringLiteral("Jan 12, 2025 14:30"));
}

// As the detail's timeline: the current step in the brand's green and said "En cours", the ones
// reached as done, the others neutral; a step's date as the timeline writes it.
TEST(MaintenanceTimeline, EventsToneTheStepsByWhereTheJobIs) {
    Maintenance m = job();
    m.statut = MaintenanceStatus::enReparation;
    m.dateReception = QDateTime(QDate(2025, 1, 12), QTime(14, 30));
    const QList<DetailEvent> events = MaintenanceTimeline::events(french(), m);
    ASSERT_EQ(events.size(), 5);
    // The third step is both reached and current, and being current wins: it gets progress, not
    // success.
    const Tone tones[] = {Tone::success, Tone::success, Tone::progress, Tone::neutral,
                          Tone::neutral};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(events[i].tone, tones[i]) << i;
        EXPECT_EQ(events[i].detail, i == 2 ? QStringLiteral("En cours") : QString()) << i;
    }
    EXPECT_EQ(events[0].when, QStringLiteral("12 janv. 2025 14:30"));
    EXPECT_EQ(events[2].title, QStringLiteral("Réparation"));
}

TEST(ReceiptPreview, LinesFollowWhatTheJobHolds) {
    Maintenance m = job();
    // Assigning an empty QString still gives the field a value, which differs from leaving it
    // unset.
    m.deposantService = QString();    // present but empty: the row stays
    m.deposantTelephone = QString();  // empty: no contact row
    m.marque = QStringLiteral("HP");
    m.modele = QStringLiteral("ProBook");
    m.equipementId = 7;
    // The first part's total is multiplied before rounding: 2 x 1500.4 = 3000.8, shown as 3001
    // FCFA. Rounding the unit price first would give 3000. The second part has no price, so its
    // label stays but it has no amount.
    m.pieces = {{std::nullopt, std::nullopt, QStringLiteral("Disque"), std::nullopt, 2, 1500.4,
                 std::nullopt},
                {std::nullopt, std::nullopt, QStringLiteral("Vis"), std::nullopt, 4, std::nullopt,
                 std::nullopt}};
    const ReceiptPreview::Content c = ReceiptPreview::contentOf(french(), m);
    EXPECT_EQ(c.number, QStringLiteral("N/R"));
    QStringList labels;
    for (const ReceiptPreview::Line& line : c.lines) {
        // Joining label and value lets one list comparison check the text, the order and the
        // absence of extra rows.
        labels.append(line.label + QLatin1Char('=') + line.value);
    }
    EXPECT_EQ(
        labels,
        (QStringList{QStringLiteral("Déposant=Koné Aminata"), QStringLiteral("Service="),
                     QStringLiteral("Équipement=HP ProBook"), QStringLiteral("ID équipement=7"),
                     QStringLiteral("Date de réception=N/R")}));
    EXPECT_FALSE(c.technician);
    EXPECT_FALSE(c.diagnostic);
    ASSERT_EQ(c.parts.size(), 2);
    EXPECT_EQ(c.parts[0],
              (ReceiptPreview::Part{QStringLiteral("Disque x2"), QStringLiteral("3001 FCFA")}));
    EXPECT_EQ(c.parts[1], (ReceiptPreview::Part{QStringLiteral("Vis x4"), std::nullopt}));

    // The same record is filled further, so the brand, the equipment id and the empty department
    // carry over, and the Contact and Inventory rows now appear in their places.
    m.numeroRecu = QStringLiteral("REC-1");
    m.deposantTelephone = QStringLiteral("0700");
    m.technicienPrenom = QStringLiteral("Awa");
    m.diagnostic = QStringLiteral("Carte mère");
    m.numeroInventaire = QStringLiteral("INV-9");
    m.dateReception = QDateTime(QDate(2025, 1, 12), QTime(14, 30));
    const ReceiptPreview::Content full = ReceiptPreview::contentOf(english(), m);
    EXPECT_EQ(full.number, QStringLiteral("REC-1"));
    // A first name alone must come out without a stray space where the surname would be.
    EXPECT_EQ(full.technician, QStringLiteral("Awa"));
    EXPECT_EQ(full.diagnostic, QStringLiteral("Carte mère"));
    labels.clear();
    for (const ReceiptPreview::Line& line : full.lines) {
        labels.append(line.label + QLatin1Char('=') + line.value);
    }
    // The reception date is day first even in English, unlike the timeline's localised format.
    EXPECT_EQ(labels,
              (QStringList{QStringLiteral("Depositor=Koné Aminata"), QStringLiteral("Department="),
                           QStringLiteral("Contact=0700"), QStringLiteral("Equipment=HP ProBook"),
                           QStringLiteral("Equipment ID=7"), QStringLiteral("Inventory=INV-9"),
                           QStringLiteral("Reception date=12/01/2025 14:30")}));
}

TEST(MaintenanceFormBody, CreationSendsTheDepositorFieldsEvenEmpty) {
    MaintenanceFormBody::Values v = MaintenanceFormBody::initial(std::nullopt);
    v.deposantNom = QStringLiteral("  ");
    v.descriptionPanne = QStringLiteral("Écran noir");
    // Comparing whole objects also proves that the equipment and technician keys are absent while
    // unset. The blank name is sent untrimmed, and the priority comes from the initial values.
    EXPECT_EQ(MaintenanceFormBody::createBody(v),
              (QJsonObject{{QStringLiteral("deposant_nom"), QStringLiteral("  ")},
                           {QStringLiteral("deposant_service"), QString()},
                           {QStringLiteral("deposant_telephone"), QString()},
                           {QStringLiteral("description_panne"), QStringLiteral("Écran noir")},
                           {QStringLiteral("priorite"), QStringLiteral("normale")}}));
    // Zero counts as a chosen id on creation and is sent; only an unset id leaves the key out.
    v.equipementId = 0;
    v.technicienId = 6;
    v.priorite = MaintenancePriority::urgente;
    const QJsonObject withIds = MaintenanceFormBody::createBody(v);
    EXPECT_EQ(withIds.value(QStringLiteral("equipement_id")), QJsonValue(0));
    EXPECT_EQ(withIds.value(QStringLiteral("technicien_id")), QJsonValue(6));
    EXPECT_EQ(withIds.value(QStringLiteral("priorite")), QJsonValue(QStringLiteral("urgente")));
}

TEST(MaintenanceFormBody, EquipmentIdsAreWholeNumbersOnly) {
    // The whole text must be a number that fits an int: "12a" is refused rather than read as 12,
    // and 99999999999 overflows. Neither zero nor a negative sign is filtered out at this stage.
    const struct {
        const char* text;
        std::optional<int> id;
    } cases[] = {{"12", 12},
                 {"0", 0},
                 {"", std::nullopt},
                 {"12a", std::nullopt},
                 {"1.5", std::nullopt},
                 {"-3", -3},
                 {"99999999999", std::nullopt}};
    for (const auto& c : cases) {
        EXPECT_EQ(MaintenanceFormBody::equipmentIdOf(QString::fromUtf8(c.text)), c.id) << c.text;
    }
}

TEST(MaintenanceFormBody, AnEditSendsWhatTheFormHolds) {
    Maintenance m = job();
    m.statut = MaintenanceStatus::enReparation;
    m.cout = 12500.4;
    m.deposantService = QStringLiteral("Comptabilité");
    m.technicienId = 99;
    MaintenanceFormBody::Values v = MaintenanceFormBody::initial(m);
    EXPECT_EQ(v.cout, QStringLiteral("12500"));
    // The form starts at 0 for a job without equipment, yet the update below carries no equipment
    // key, whereas creation does send a 0.
    EXPECT_EQ(v.equipementId, 0);

    // Untouched: the stored cost, the job's department and its technician, no equipment.
    QJsonObject body =
        UpdateMaintenanceStatus::body(m.statut, MaintenanceFormBody::updateChanges(v, m));
    // The form shows "12500", the rounded form of 12500.4, so the unchanged text must bring back
    // the stored decimals.
    EXPECT_EQ(body.value(QStringLiteral("cout")).toDouble(), 12500.4);
    EXPECT_EQ(body.value(QStringLiteral("statut")).toString(), QStringLiteral("en_reparation"));
    EXPECT_EQ(body.value(QStringLiteral("deposant_service")).toString(),
              QStringLiteral("Comptabilité"));
    EXPECT_EQ(body.value(QStringLiteral("technicien_id")).toInt(), 99);
    EXPECT_FALSE(body.contains(QStringLiteral("equipement_id")));
    // The form values have a description and a priority, but an update does not send them.
    EXPECT_FALSE(body.contains(QStringLiteral("description_panne")));
    EXPECT_FALSE(body.contains(QStringLiteral("priorite")));

    // Cleared cost and "no department": both keys left out, so the server keeps its values.
    v.cout.clear();
    // The record still holds "Comptabilité", so this shows that a cleared department is not
    // refilled from it.
    v.deposantService.clear();
    body = UpdateMaintenanceStatus::body(m.statut, MaintenanceFormBody::updateChanges(v, m));
    EXPECT_FALSE(body.contains(QStringLiteral("cout")));
    EXPECT_FALSE(body.contains(QStringLiteral("deposant_service")));
}

TEST(MaintenanceFormBody, TheStructureIsTheJobsElseTheUsers) {
    Maintenance withStructure = job();
    withStructure.structureId = 7;
    // The job's structure wins over the user's, which arrives as text and must parse as a number.
    // A job without a structure behaves like no job at all: both take the user's "3". Empty or
    // non-numeric text gives no structure rather than 0.
    const struct {
        std::optional<Maintenance> job;
        std::optional<QString> user;
        std::optional<int> structure;
    } cases[] = {
        {withStructure, QStringLiteral("3"), 7},
        {job(), QStringLiteral("3"), 3},
        {std::nullopt, QStringLiteral("3"), 3},
        {std::nullopt, QStringLiteral(""), std::nullopt},
        {std::nullopt, QStringLiteral("abc"), std::nullopt},
        {std::nullopt, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MaintenanceFormBody::structureOf(c.job, c.user), c.structure);
    }
}
