/*
 * Builds reports of a chosen length and checks what the import dialog makes of them: how many
 * error lines it lists, when it adds a line counting the rest, and which labels it shows. The last
 * test follows the coroutine returned by showReport(), which has to finish both when the person
 * closes the dialog and when the page under it is destroyed.
 */
#include "shared/components/import_report_dialog.h"

#include "l10n/app_localizations_en.h"
#include "support/coro.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

ImportReportView reportWith(int errors) {
    ImportReportView view;
    view.title = QStringLiteral("Import terminé");
    view.summary = {QStringLiteral("3 structure(s) créée(s)"),
                    QStringLiteral("1 structure(s) mise(s) à jour")};
    view.errorsHeading = QStringLiteral("Lignes en erreur");
    for (int i = 0; i < errors; ++i) {
        // Numbering starts at 2, so the first entry reads "Ligne 2", which the list test looks
        // for.
        view.errors.append({QString::number(i + 2), QStringLiteral("Code manquant")});
    }
    return view;
}

TEST(ImportReportDialog, ListsTheFirstErrorsAndCountsTheRestOnlyWhenTheFeatureAsks) {
    struct Case {
        int errors;
        int shown;
        bool more;
        int lines;
        QString moreText;
    };
    // 45 errors with room for 30 give 30 lines and no count, as moreText is unset; 7 with room for
    // 5 leave 7 - 5 = 2 for the count; 3 fit within 30, so no count appears although moreText is
    // set.
    for (const Case& c : {Case{45, 30, false, 30, {}}, Case{7, 5, true, 5, "...et 2 autre(s)"},
                          Case{3, 30, true, 3, {}}}) {
        ImportReportView view = reportWith(c.errors);
        view.shownErrors = c.shown;
        if (c.more) {
            view.moreText = [](int more) {
                return QStringLiteral("...et %1 autre(s)").arg(more);
            };
        }
        ImportReportDialog dialog(view);
        const QStringList lines = dialog.shownLines();
        ASSERT_EQ(lines.size(), c.lines);
        EXPECT_EQ(lines.first(), QStringLiteral("Ligne 2 : Code manquant"));
        if (c.moreText.isEmpty()) {
            EXPECT_EQ(dialog.moreLabel(), nullptr);
        } else {
            ASSERT_NE(dialog.moreLabel(), nullptr);
            EXPECT_EQ(dialog.moreLabel()->text(), c.moreText);
        }
        EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("importReportNoErrors")), nullptr);
    }
}

TEST(ImportReportDialog, ShowsTheNoteAndTheNoErrorLineAsPlainText) {
    ImportReportView view = reportWith(0);
    view.notice = QStringLiteral("Fichier limité aux 200 premières lignes sur 350");
    // The markup matters here: a QLabel left on its default AutoText would render the tags instead
    // of showing them.
    view.summary = {QStringLiteral("<b>0</b> créé(s)")};
    ImportReportDialog dialog(view);
    ASSERT_NE(dialog.noticeLabel(), nullptr);
    EXPECT_EQ(dialog.noticeLabel()->text(), *view.notice);
    auto* none = dialog.findChild<QLabel*>(QStringLiteral("importReportNoErrors"));
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->text(), QStringLiteral("Aucune erreur détectée"));
    for (const QLabel* label : dialog.findChildren<QLabel*>()) {
        if (!label->text().isEmpty()) {
            EXPECT_EQ(label->textFormat(), Qt::PlainText) << label->text().toStdString();
        }
    }
    view.showNoErrors = false;
    ImportReportDialog quiet(view);
    EXPECT_EQ(quiet.findChild<QLabel*>(QStringLiteral("importReportNoErrors")), nullptr);
}

TEST(ImportReportDialog, ErrorLinesFollowTheLanguage) {
    // Declared before the scope that uses it, so it is destroyed after it.
    const AppLocalizationsEn en;
    ScopedLocalizations english(en);
    EXPECT_EQ(ImportReportDialog::lineText({QStringLiteral("7"), QStringLiteral("Bad code")}),
              QStringLiteral("Line 7: Bad code"));
}

TEST(ImportReportDialog, ShowReportCompletesWhenClosedOrWhenItsPageGoes) {
    auto page = std::make_unique<QWidget>();
    page->show();
    auto task = ImportReportDialog::showReport(page.get(), reportWith(1));
    auto* dialog = page->findChild<ImportReportDialog*>();
    ASSERT_NE(dialog, nullptr);
    QTest::mouseClick(dialog->closeButton(), Qt::LeftButton);
    await(std::move(task));

    auto second = ImportReportDialog::showReport(page.get(), reportWith(0));
    // Destroying the page while the second report is open must still complete the task; otherwise
    // the await below would not return.
    page.reset();
    await(std::move(second));
    SUCCEED();
}

}  // namespace
