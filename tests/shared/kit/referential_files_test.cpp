/*
 * Checks how an import's answer becomes a report dialog, and how a referential's notifier is tied
 * to the export and import flows. The report tests build a ReferentialImportReport, pass it
 * through importReport() with the words in kWords and read what the dialog shows. The text test
 * checks whose failure wording is used. The last test wraps one notifier in four callables, runs
 * them, drops the notifier and tries them again.
 */
#include "shared/kit/referential_files.h"
#include "shared/components/import_report_dialog.h"

#include "support/coro.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace {

// The last two words start with a space because the count is put straight in front of them: 4
// gives "4 service(s) créé(s)".
const ReferentialReportWords kWords{QStringLiteral("Import terminé"),
                                    QStringLiteral(" service(s) créé(s)"),
                                    QStringLiteral(" service(s) mis à jour")};

ReferentialImportReport referentialReport(int errors) {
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

// Searches nested labels too and compares the whole text, so a label that merely contains the
// words does not count. It does not look at whether the label is visible.
bool showsText(const QWidget& dialog, const QString& text) {
    for (const QLabel* label : dialog.findChildren<QLabel*>()) {
        if (label->text() == text) {
            return true;
        }
    }
    return false;
}

TEST(ReferentialImportReport, TheDialogListsTheFirstThirtyErrorsAndCountsNoneOfTheRest) {
    ImportReportDialog dialog(ReferentialFiles::importReport(referentialReport(45), kWords));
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
        ReferentialImportReport report = referentialReport(0);
        report.truncated = c.truncated;
        ImportReportDialog dialog(ReferentialFiles::importReport(report, kWords));
        EXPECT_EQ(dialog.view().notice, c.notice);
        // Stops the test on a mismatch, since the label is dereferenced just below when a notice
        // is expected.
        ASSERT_EQ(dialog.noticeLabel() != nullptr, c.notice.has_value());
        if (c.notice) {
            EXPECT_EQ(dialog.noticeLabel()->text(), *c.notice);
        }
    }
}

TEST(ReferentialImportReport, AReportWithoutErrorsSaysSo) {
    // A report left at its defaults still gets its summary: a count of zero is written out, not
    // skipped.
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
    // An empty text from the notifier counts as having nothing to say, and the flow's own wording
    // is used.
    const Case cases[] = {
        {QString(), QStringLiteral("Échec de l'export")},
        {QStringLiteral("Export suspendu"), QStringLiteral("Export suspendu")},
    };
    for (const Case& c : cases) {
        const FileExport::Texts texts =
            ReferentialFiles::exportTexts([own = c.own] { return own; });
        EXPECT_EQ(texts.failure(ExportFormat::csv, ServerFailure()), c.shown);
        // The first two arguments are left empty because only the texts are read here; no file is
        // sent.
        const FileImport::Dependencies importing = ReferentialFiles::importDependencies(
            {}, {}, QStringLiteral("modele.xlsx"), kWords, [own = c.own] { return own; });
        const QString importShown = c.own.isEmpty() ? QStringLiteral("Échec de l'import") : c.own;
        EXPECT_EQ(importing.texts.failure(ServerFailure(), QStringLiteral("s.csv")), importShown);
        // A file refused before sending is always the flow's text.
        EXPECT_EQ(importing.texts.refused(QStringLiteral("s.csv"), ImportRefusal::empty),
                  QStringLiteral("Échec de l'import"));
    }
    // Without a callback for the notifier's text, the success message still works and ends with
    // the path of the saved file.
    EXPECT_EQ(
        ReferentialFiles::exportTexts({}).success(ExportFormat::pdf, QStringLiteral("/d/a.pdf")),
        QStringLiteral("Export enregistré : /d/a.pdf"));
}

// A referential's notifier as the file flows see it.
struct StubError {
    QString ligne;
    QString message;
};
// importOf() reaches these fields by name and turns them into a ReferentialImportReport: crees
// becomes created, misAJour updated, erreurs errors, ligne line, totalLignes totalLines, limite
// limit and tronque truncated. Renaming one here breaks the match.
struct StubAnswer {
    int crees = 0;
    int misAJour = 0;
    QList<StubError> erreurs;
    int totalLignes = 0;
    int limite = 0;
    bool tronque = false;
};
// An unset message is read through errorOf() as an empty string.
struct StubState {
    std::optional<QString> errorMessage;
};
// Each coroutine notes its call and arguments before it answers, so calls shows both the order and
// what was passed on.
struct StubNotifier {
    StubState state_;
    QStringList calls;
    const StubState& state() const { return state_; }
    QCoro::Task<std::optional<QByteArray>> downloadExport(QString format) {
        calls << QStringLiteral("export ") + format;
        co_return QByteArray("a;b");
    }
    QCoro::Task<std::optional<QByteArray>> downloadTemplate() {
        calls << QStringLiteral("template");
        // No bytes at all, to check that an absent file passes through templateOf() as it is.
        co_return std::nullopt;
    }
    QCoro::Task<std::optional<StubAnswer>> importRows(QByteArray bytes, QString name) {
        // The name is noted before the bytes, the reverse of the parameters, hence "import
        // services.csv x;y" below.
        calls << QStringLiteral("import ") + name + QStringLiteral(" ") + QString::fromUtf8(bytes);
        StubAnswer answer;
        answer.crees = 3;
        answer.misAJour = 2;
        answer.erreurs = {{QStringLiteral("7"), QStringLiteral("Code manquant")}};
        answer.totalLignes = 350;
        answer.limite = 200;
        answer.tronque = true;
        co_return answer;
    }
};

TEST(ReferentialFiles, TheFlowsCallTheNotifierWhileItLivesAndGetNothingOnceItIsGone) {
    auto notifier = std::make_shared<StubNotifier>();
    const ReferentialFiles::FetchExport exports = ReferentialFiles::exportOf(notifier);
    const ReferentialFiles::FetchBytes templates = ReferentialFiles::templateOf(notifier);
    // The import method is handed over as a member pointer, while exportOf() and templateOf() take
    // just the notifier and call downloadExport() and downloadTemplate() on it.
    const ReferentialFiles::FetchImport imports =
        ReferentialFiles::importOf(notifier, &StubNotifier::importRows);
    const ReferentialFiles::OwnError error = ReferentialFiles::errorOf(notifier);

    EXPECT_EQ(await(exports(QStringLiteral("csv"))), QByteArray("a;b"));
    EXPECT_EQ(await(templates()), std::nullopt);
    const std::optional<ReferentialImportReport> report =
        await(imports(QByteArray("x;y"), QStringLiteral("services.csv")));
    ASSERT_TRUE(report.has_value());
    EXPECT_EQ(report->created, 3);
    EXPECT_EQ(report->updated, 2);
    EXPECT_EQ(report->errors.size(), 1);
    EXPECT_EQ(report->errors[0].line, QStringLiteral("7"));
    EXPECT_EQ(report->totalLines, 350);
    EXPECT_EQ(report->limit, 200);
    EXPECT_TRUE(report->truncated);
    EXPECT_EQ(notifier->calls,
              (QStringList{QStringLiteral("export csv"), QStringLiteral("template"),
                           QStringLiteral("import services.csv x;y")}));
    EXPECT_EQ(error(), QString());
    // Set after the callable was built and already used: error() reads the notifier's state at
    // each call and keeps no copy.
    notifier->state_.errorMessage = QStringLiteral("Fichier invalide");
    EXPECT_EQ(error(), QStringLiteral("Fichier invalide"));

    // This was the test's one owning pointer. Had a callable kept the notifier alive, the export
    // below would still answer "a;b".
    notifier.reset();
    EXPECT_EQ(await(exports(QStringLiteral("pdf"))), std::nullopt);
    EXPECT_EQ(await(imports(QByteArray("x"), QStringLiteral("s.csv"))), std::nullopt);
    EXPECT_EQ(error(), QString());
}

}  // namespace
