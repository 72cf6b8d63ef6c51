#include "shared/kit/referential_files.h"
#include "shared/components/import_report_dialog.h"

#include "support/coro.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace {

const ReferentialReportWords kWords{QStringLiteral("Import terminé"),
                                    QStringLiteral(" service(s) créé(s)"),
                                    QStringLiteral(" service(s) mis à jour")};

ReferentialImportReport reportWith(int errors) {
    ReferentialImportReport report;
    report.created = 4;
    report.updated = 1;
    for (int i = 0; i < errors; ++i) {
        report.errors.append({QString::number(i + 2), QStringLiteral("Code manquant")});
    }
    report.totalLines = 350;
    report.limit = 200;
    return report;
}

bool showsText(const QWidget& dialog, const QString& text) {
    for (const QLabel* label : dialog.findChildren<QLabel*>()) {
        if (label->text() == text) {
            return true;
        }
    }
    return false;
}

TEST(ReferentialImportReport, TheDialogListsTheFirstThirtyErrorsAndCountsNoneOfTheRest) {
    ImportReportDialog dialog(ReferentialFiles::importReport(reportWith(45), kWords));
    const QStringList lines = dialog.shownLines();
    ASSERT_EQ(lines.size(), 30);
    EXPECT_EQ(lines.first(), QStringLiteral("Ligne 2 : Code manquant"));
    EXPECT_EQ(lines.last(), QStringLiteral("Ligne 31 : Code manquant"));
    EXPECT_EQ(dialog.moreLabel(), nullptr);
    EXPECT_EQ(dialog.view().summary, (QStringList{QStringLiteral("4 service(s) créé(s)"),
                                                  QStringLiteral("1 service(s) mis à jour")}));
    EXPECT_FALSE(showsText(dialog, QStringLiteral("Aucune erreur détectée")));
    EXPECT_TRUE(showsText(dialog, QStringLiteral("Lignes en erreur")));
}

TEST(ReferentialImportReport, TheTruncationNoteShowsOnlyForACutFile) {
    struct Case {
        bool truncated;
        std::optional<QString> notice;
    };
    const Case cases[] = {
        {true, QStringLiteral("Fichier limité aux 200 premières lignes sur 350")},
        {false, std::nullopt},  // whatever the limit and the line count hold
    };
    for (const Case& c : cases) {
        ReferentialImportReport report = reportWith(0);
        report.truncated = c.truncated;
        ImportReportDialog dialog(ReferentialFiles::importReport(report, kWords));
        EXPECT_EQ(dialog.view().notice, c.notice);
        ASSERT_EQ(dialog.noticeLabel() != nullptr, c.notice.has_value());
        if (c.notice) {
            EXPECT_EQ(dialog.noticeLabel()->text(), *c.notice);
        }
    }
}

TEST(ReferentialImportReport, AReportWithoutErrorsSaysSo) {
    ReferentialImportReport empty;
    ImportReportDialog dialog(ReferentialFiles::importReport(empty, kWords));
    EXPECT_TRUE(dialog.shownLines().isEmpty());
    EXPECT_TRUE(showsText(dialog, QStringLiteral("Aucune erreur détectée")));
    EXPECT_TRUE(showsText(dialog, QStringLiteral("0 service(s) créé(s)")));
    EXPECT_FALSE(showsText(dialog, QStringLiteral("Lignes en erreur")));
}

TEST(ReferentialFileTexts, TheNotifiersTextWinsOverTheFlowsOwn) {
    struct Case {
        QString own;
        QString shown;
    };
    const Case cases[] = {
        {QString(), QStringLiteral("Échec de l'export")},
        {QStringLiteral("Export suspendu"), QStringLiteral("Export suspendu")},
    };
    for (const Case& c : cases) {
        const FileExport::Texts texts =
            ReferentialFiles::exportTexts([own = c.own] { return own; });
        EXPECT_EQ(texts.failure(ExportFormat::csv, ServerFailure()), c.shown);
        const FileImport::Dependencies importing = ReferentialFiles::importDependencies(
            {}, {}, QStringLiteral("modele.xlsx"), kWords, [own = c.own] { return own; });
        const QString importShown = c.own.isEmpty() ? QStringLiteral("Échec de l'import") : c.own;
        EXPECT_EQ(importing.texts.failure(ServerFailure(), QStringLiteral("s.csv")), importShown);
        // A file refused before sending is always the flow's text.
        EXPECT_EQ(importing.texts.refused(QStringLiteral("s.csv"), ImportRefusal::empty),
                  QStringLiteral("Échec de l'import"));
    }
    EXPECT_EQ(
        ReferentialFiles::exportTexts({}).success(ExportFormat::pdf, QStringLiteral("/d/a.pdf")),
        QStringLiteral("Export enregistré : /d/a.pdf"));
}

}  // namespace
