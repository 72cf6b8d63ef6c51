// With KORVANE_SCREENSHOTS naming a folder, writes the intervention form, detail page and
// completion dialog as PNG files, in both themes, wide and narrow; skipped otherwise.
#include "core/theme/app_theme.h"
#include "features/interventions/presentation/intervention_complete_dialog.h"
#include "features/interventions/presentation/widgets/intervention_feedback_widget.h"
#include "features/interventions/presentation/widgets/intervention_rating_tiles.h"
#include "intervention_pages_fixture.h"

#include <QDir>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>

namespace {

// Takes pictures instead of comparing them: the checks cover saving the files and finding the
// dialog, and the look is left to whoever opens the folder.
class InterventionScreenshots : public InterventionPagesFixture {
  protected:
    void SetUp() override {
        shots_ = qEnvironmentVariable("KORVANE_SCREENSHOTS");
        // Skips before the base fixture is set up, so a normal run does not pay for it. GoogleTest
        // still calls TearDown after a skip.
        if (shots_.isEmpty()) {
            GTEST_SKIP() << "KORVANE_SCREENSHOTS names no folder";
        }
        // Creates missing parent folders too, and succeeds when the folder already exists.
        QDir().mkpath(shots_);
        InterventionPagesFixture::SetUp();
    }
    void TearDown() override {
        // The theme belongs to the whole application, so the light one is put back for the tests
        // that run next in the same process.
        AppTheme::apply(AppTheme::lightTheme());
        InterventionPagesFixture::TearDown();
    }
    // The widget as it opens, and, when it scrolls, scrolled to its end.
    void shoot(QWidget* widget, const QString& name) {
        QTest::qWait(350);  // animations and loads settle
        // save returns false when the file cannot be written. The expectation records that and
        // lets the other pictures go on.
        EXPECT_TRUE(widget->grab().save(shots_ + QLatin1Char('/') + name + QStringLiteral(".png")));
        bool scrolled = false;
        for (QScrollArea* area : widget->findChildren<QScrollArea*>()) {
            // A maximum of 0 means the content fits, so such an area needs no second picture.
            if (area->isVisible() && area->verticalScrollBar()->maximum() > 0) {
                area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
                scrolled = true;
            }
        }
        if (scrolled) {
            // Lets the scrolled content be laid out and painted before the second picture.
            QTest::qWait(50);
            EXPECT_TRUE(
                widget->grab().save(shots_ + QLatin1Char('/') + name + QStringLiteral("_end.png")));
        }
    }

    QString shots_;
};

TEST_F(InterventionScreenshots, FormDetailAndDialog) {
    struct Size {
        const char* name;
        QSize size;
    };
    // Two themes and two sizes make four rounds of seven pictures, 28 files before the _end ones.
    // A name joins view, theme and size, as in form_new_dark_narrow.png.
    const Size sizes[] = {{"wide", QSize(1280, 720)}, {"narrow", QSize(800, 720)}};
    for (const bool dark : {false, true}) {
        // Applied before the pages are opened, so that they are built under the theme they are
        // pictured in.
        AppTheme::apply(dark ? AppTheme::darkTheme() : AppTheme::lightTheme());
        const QString theme = dark ? QStringLiteral("dark") : QStringLiteral("light");
        for (const Size& s : sizes) {
            const QString suffix = theme + QLatin1Char('_') + QLatin1String(s.name);
            InterventionFormPage* form = openForm();
            // openForm sizes the form to 1280 by 800, so the wanted size has to be set afterwards.
            form->resize(s.size);
            shoot(form, QStringLiteral("form_new_") + suffix);
            InterventionDetailPage* page =
                openDetail(10, QStringLiteral("admin@korvane.example"), s.size.width());
            page->resize(s.size);
            shoot(page, QStringLiteral("detail_in_progress_") + suffix);
            // A copy, because opening another detail page below replaces the selected
            // intervention. The edit form and the dialog both use this one, row 10.
            const Intervention shown = *notifier()->state().selectedIntervention;
            // Drops the first form before the edit form is built; openForm alone would build the
            // new one while the old one still exists.
            form_.reset();
            form = openForm(shown);
            form->resize(s.size);
            shoot(form, QStringLiteral("form_edit_") + suffix);
            // Opening a detail page destroys the one before it, so page must take the new pointer
            // each time.
            page = openDetail(1, QStringLiteral("admin@korvane.example"), s.size.width());
            page->resize(s.size);
            shoot(page, QStringLiteral("detail_completed_") + suffix);
            page = openDetail(11, QStringLiteral("admin@korvane.example"), s.size.width());
            page->resize(s.size);
            shoot(page, QStringLiteral("detail_planned_") + suffix);

            // The call returns while the dialog is still open, and its task ends when the dialog
            // closes. That is why the dialog is looked up among the page's children.
            auto task = InterventionCompleteDialog::ask(page, shown);
            auto* dialog = page->findChild<InterventionCompleteDialog*>();
            ASSERT_NE(dialog, nullptr);
            shoot(dialog, QStringLiteral("dialog_empty_") + suffix);
            dialog->resultEdit()->setPlainText(QStringLiteral("Switch remplacé, réseau rétabli"));
            dialog->feedback()->tiles()->choose(4);
            dialog->feedback()->commentEdit()->setPlainText(QStringLiteral("Intervention rapide"));
            shoot(dialog, QStringLiteral("dialog_rated_") + suffix);
            // Closing the dialog lets the task finish. It is awaited before the next round, which
            // replaces the page that the dialog belongs to.
            dialog->reject();
            await(std::move(task));
        }
    }
}

}  // namespace
