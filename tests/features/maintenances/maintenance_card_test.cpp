/*
 * Checks the texts, menu, colours and sizes that maintenance cards and badges are made of, and the
 * query an export sends. Most of it calls static functions with a job or a status and compares the
 * result, so no server or page is needed. The tests expect French first; englishTexts() then
 * switches the language that l10n() answers in for as long as its result is kept.
 */
#include "features/maintenances/presentation/maintenance_card.h"
#include "features/maintenances/data/maintenance_export_data_source.h"
#include "features/maintenances/presentation/maintenance_badges.h"
#include "features/maintenances/presentation/maintenance_colours.h"
#include "features/maintenances/presentation/widgets/maintenance_priority_badge.h"
#include "features/maintenances/presentation/widgets/maintenance_status_badge.h"
#include "l10n/app_localizations.h"

#include <QAction>
#include <QMenu>

#include <gtest/gtest.h>

namespace {

// The caller must keep the returned pointer in a variable. Dropped at once, it would end the
// switch before the first English text is read.
std::unique_ptr<ScopedLocalizations> englishTexts() {
    const auto en = lookupAppLocalizations(QStringLiteral("en"));
    EXPECT_TRUE(en.has_value());
    // The first star opens the optional, the second follows the pointer in it.
    return std::make_unique<ScopedLocalizations>(**en);
}

// The cases go from a job with nothing known to a complete one, so that each fallback shows by
// itself. A missing title or equipment gets a replacement text, a missing person gives no line at
// all, and a missing date an empty text.
TEST(MaintenanceCardTexts, NameTheJobItsEquipmentAndItsPeople) {
    struct Case {
        const char* name;
        Maintenance job;
        QString title;
        QString equipment;
        std::optional<QString> technician;
        std::optional<QString> agent;
        QString day;
    };
    Maintenance bare;
    Maintenance numbered;
    numbered.numeroRecu = QStringLiteral("REC-2026-0012");
    numbered.equipementId = 12;
    // A first name alone is shown as it is; once the last name is known too, it comes before the
    // first name.
    numbered.technicienPrenom = QStringLiteral("Koffi");
    numbered.agentQeltNom = QStringLiteral("Diallo Fatou");
    // The contact is present but empty, and must count as missing: the agent line then ends with
    // the name, without the bullet.
    numbered.agentQeltContact = QString();
    numbered.dateReception = QDateTime(QDate(2026, 3, 2), QTime(9, 30));
    // The copy keeps the equipment id 12, but with a brand set the line shows the brand and no
    // longer the number.
    Maintenance full = numbered;
    full.marque = QStringLiteral("HP");
    full.technicienNom = QStringLiteral("Yao");
    full.agentQeltContact = QStringLiteral("+225 07 00 00 00");
    Maintenance brandOnly;
    // An empty receipt number is treated like none, so the title falls back to the text for a
    // missing reference.
    brandOnly.numeroRecu = QString();
    brandOnly.marque = QStringLiteral("Dell");
    brandOnly.equipementId = 3;
    const Case cases[] = {
        {"nothing known", bare, "Sans ref.", "Aucun équipement associé", std::nullopt, std::nullopt,
         ""},
        {"an equipment without brand or model, an agent with an empty contact", numbered,
         "REC-2026-0012", "Équipement #12", QStringLiteral("Koffi"), QStringLiteral("Diallo Fatou"),
         "02/03/2026"},
        {"everything", full, "REC-2026-0012", "HP", QStringLiteral("Yao Koffi"),
         QStringLiteral("Diallo Fatou \u2022 +225 07 00 00 00"), "02/03/2026"},
        {"an empty receipt number, a brand alone", brandOnly, "Sans ref.", "Dell", std::nullopt,
         std::nullopt, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MaintenanceCard::title(l10n(), c.job), c.title);
        EXPECT_EQ(MaintenanceCard::equipmentLine(l10n(), c.job), c.equipment);
        // Without a name the card has no technician line: it never says "Non assigné".
        EXPECT_EQ(MaintenanceCard::technicianLine(l10n(), c.job), c.technician);
        EXPECT_EQ(MaintenanceCard::agentLine(c.job), c.agent);
        EXPECT_EQ(MaintenanceCard::receptionDay(c.job), c.day);
    }
    // From here to the end of the test l10n() gives English texts. The same jobs are read again,
    // so it is the fallback texts that change with the language.
    const auto scoped = englishTexts();
    EXPECT_EQ(MaintenanceCard::title(l10n(), bare), "No ref.");
    EXPECT_EQ(MaintenanceCard::equipmentLine(l10n(), bare), "No linked equipment");
    EXPECT_EQ(MaintenanceCard::equipmentLine(l10n(), numbered), "Equipment #12");
}

TEST(MaintenanceCardMenu, ArchivesOnlyWhenDeletionIsAllowed) {
    // The menus are handed this widget as their parent, so it must outlive the triggers below.
    QWidget parent;
    QStringList calls;
    // The empty second callback stands for a user who may not delete: the archive entry is left
    // out, not shown greyed.
    QMenu* viewOnly = MaintenanceCard::menu(
        l10n(), [&] { calls << "view"; }, {}, &parent);
    ASSERT_EQ(viewOnly->actions().size(), 1);
    EXPECT_EQ(viewOnly->actions()[0]->text(), "Voir détails");
    QMenu* both = MaintenanceCard::menu(
        l10n(), [&] { calls << "view"; }, [&] { calls << "archive"; }, &parent);
    ASSERT_EQ(both->actions().size(), 2);
    EXPECT_EQ(both->actions()[1]->text(), "Archiver");
    // Each entry must run its own callback; the recorded order would show two that were swapped.
    both->actions()[0]->trigger();
    both->actions()[1]->trigger();
    EXPECT_EQ(calls, (QStringList{"view", "archive"}));
}

TEST(MaintenanceBadges, PrioritiesReadInCapitalsInTheUsersLanguage) {
    const struct {
        MaintenancePriority priority;
        const char* fr;
        const char* en;
    } cases[] = {{MaintenancePriority::basse, "BASSE", "LOW"},
                 {MaintenancePriority::normale, "NORMALE", "NORMAL"},
                 {MaintenancePriority::haute, "HAUTE", "HIGH"},
                 {MaintenancePriority::urgente, "URGENTE", "URGENT"}};
    for (const auto& c : cases) {
        EXPECT_EQ(MaintenanceBadges::priorityText(l10n(), c.priority), c.fr);
    }
    // The cases are walked again in English, which shows that the text is looked up at each call
    // and not kept from the first.
    const auto scoped = englishTexts();
    for (const auto& c : cases) {
        EXPECT_EQ(MaintenanceBadges::priorityText(l10n(), c.priority), c.en);
    }
}

TEST(MaintenanceBadges, ColoursCarryTheStatus) {
    const auto of = MaintenanceColours::ofStatus;
    EXPECT_EQ(of(MaintenanceStatus::nonReparable).foreground, QColor(0xC6, 0x28, 0x28));
    // Repaired and delivered share their fill and differ in their text.
    EXPECT_EQ(of(MaintenanceStatus::repare).background, of(MaintenanceStatus::livre).background);
    EXPECT_NE(of(MaintenanceStatus::repare).foreground, of(MaintenanceStatus::livre).foreground);
    // The set drops duplicates, so eight entries at the end mean that eight different text colours
    // are in use. Two statuses sharing one would lower the count.
    QSet<QRgb> texts;
    for (const MaintenanceStatus status : MaintenanceStatuses::all) {
        texts.insert(of(status).foreground.rgb());
    }
    EXPECT_EQ(texts.size(), 8);
    EXPECT_EQ(MaintenanceColours::ofPriority(MaintenancePriority::urgente).foreground,
              QColor(0xC6, 0x28, 0x28));
}

TEST(MaintenanceBadges, TheLargeFormIsLargerAndTheWidgetsFitTheirText) {
    // Every status is measured in both forms, since the width depends on its text: the large form
    // must be larger in both directions even for the shortest.
    for (const MaintenanceStatus status : MaintenanceStatuses::all) {
        const QSize small = MaintenanceBadges::statusSize(l10n(), status, false);
        const QSize large = MaintenanceBadges::statusSize(l10n(), status, true);
        EXPECT_LT(small.width(), large.width());
        EXPECT_LT(small.height(), large.height());
    }
    MaintenanceStatusBadge status(MaintenanceStatus::attentePiece);
    const QSize before = status.sizeHint();
    // Changing the value must change the size hint too, or a layout would go on reserving the room
    // of the former text.
    status.setValue(MaintenanceStatus::recu);
    EXPECT_LT(status.sizeHint().width(), before.width());  // "Reçu" is shorter
    MaintenancePriorityBadge priority(MaintenancePriority::urgente, true);
    // The widget and the static function must agree on the size, so that a badge painted in a list
    // and one placed as a widget take the same room.
    EXPECT_EQ(priority.sizeHint(),
              MaintenanceBadges::prioritySize(l10n(), MaintenancePriority::urgente, true));
    // Painting a badge draws its fill.
    QImage image(status.sizeHint(), QImage::Format_ARGB32);
    // The image starts fully transparent, so any opacity found afterwards comes from the badge.
    // Two points are probed, near the top edge and in the centre, and one painted point is enough.
    image.fill(Qt::transparent);
    status.render(&image);
    EXPECT_EQ(image.pixelColor(image.width() / 2, 1).alpha() > 0 ||
                  image.pixelColor(image.width() / 2, image.height() / 2).alpha() > 0,
              true);
}

TEST(MaintenanceExportQuery, SendsTheFiltersOrOnlyTheSelectionNeverAPage) {
    using Query = QList<QPair<QString, QString>>;
    struct Case {
        const char* name;
        MaintenanceExportRequest request;
        Query query;
    };
    // Filters that are not set are left out of the query instead of being sent empty. The search
    // keeps its trailing blank. With ids given, the status filter is dropped and the ids are
    // joined by commas in the order they were chosen: 12, 7, 30 becomes "12,7,30".
    const Case cases[] = {
        {"no filter", {.format = "pdf"}, {{"format", "pdf"}}},
        {"every filter",
         {.format = "csv",
          .statut = QStringLiteral("en_reparation"),
          .priorite = QStringLiteral("urgente"),
          .search = QStringLiteral("écran ")},
         {{"format", "csv"},
          {"statut", "en_reparation"},
          {"priorite", "urgente"},
          {"search", "écran "}}},
        {"a selection wins over the filters",
         {.format = "pdf", .statut = QStringLiteral("recu"), .ids = {12, 7, 30}},
         {{"format", "pdf"}, {"ids", "12,7,30"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MaintenanceExportDataSource::query(c.request), c.query);
    }
    EXPECT_EQ(MaintenanceExportDataSource::accept("pdf"), "application/pdf");
    EXPECT_EQ(MaintenanceExportDataSource::accept("csv"), "text/csv");
}

}  // namespace
