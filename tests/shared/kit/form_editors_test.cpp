/*
 * Covers two editors and the save used by dialog forms. The date editor is tested inside an entity
 * form, so a date is followed from load to display, through the calendar or the keyboard, and back
 * out through apply. The busy line edit is tested alone, by the geometry of its indicator and its
 * text margins. The save tests wrap a scripted write in dialogFormSave and check what reaches the
 * model, including when the page is destroyed before the save is run.
 */
#include "shared/components/busy_indicator.h"
#include "shared/components/busy_line_edit.h"
#include "shared/components/dialog_form_save.h"
#include "shared/components/entity_form.h"
#include "shared/components/form_field.h"
#include "shared/components/optional_date_edit.h"
#include "support/coro.h"
#include "support/quick_save_timings.h"

#include <QAction>
#include <QCalendarWidget>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {

struct Lease {
    std::optional<QDate> end;
};

// A fixed day handed to the editor in place of the clock, so the calendar's starting date is the
// same on whatever day the tests run.
const QDate kToday(2024, 5, 10);

// Builds a one-field form whose default date editor is replaced through a factory. The edit
// pointer is borrowed from the form's body, so it must not be used once the form is gone. The cast
// leaves it null if the body holds another kind of editor, which is why the first test asserts it
// before use.
struct DatedForm {
    EntityForm<Lease> form;
    OptionalDateEdit* edit = nullptr;

    DatedForm() {
        form.row(
            {EntityField<Lease>::date(QStringLiteral("fin"), QStringLiteral("Fin"), &Lease::end)
                 .editor([] { return new OptionalDateEdit([] { return kToday; }); })});
        edit = qobject_cast<OptionalDateEdit*>(form.body()->editor(QStringLiteral("fin")));
        form.body()->show();
    }
};

TEST(OptionalDateEdit, ShowsReadsAndWritesADateThatMayBeEmpty) {
    DatedForm f;
    ASSERT_NE(f.edit, nullptr);
    const struct {
        std::optional<QDate> loaded;
        QString shown;
    } cases[] = {{QDate(2024, 3, 7), QStringLiteral("07/03/2024")}, {std::nullopt, QString()}};
    for (const auto& c : cases) {
        f.form.load(Lease{c.loaded});
        EXPECT_EQ(f.edit->text(), c.shown);
        EXPECT_EQ(f.edit->clearAction()->isVisible(), c.loaded.has_value());
        EXPECT_EQ(f.form.model().value(QStringLiteral("fin")).isValid(), c.loaded.has_value());
        // The base holds a date on purpose: for the empty case the result must be empty, which
        // shows that apply clears the member instead of leaving the 1999 date in place.
        EXPECT_EQ(f.form.apply(Lease{QDate(1999, 1, 1)}).end, c.loaded);
    }
}

TEST(OptionalDateEdit, TheCalendarOpensOnTheDateOrTodayAndAPickedDaySetsIt) {
    DatedForm f;
    // Counts changes across the whole test: 1 after the pick, still 1 after the calendar is closed
    // without one, 2 after Delete.
    QSignalSpy changed(f.edit, &OptionalDateEdit::dateChanged);
    QTest::mouseClick(f.edit, Qt::LeftButton);
    QCalendarWidget* calendar = f.edit->calendar();
    ASSERT_NE(calendar, nullptr);
    EXPECT_EQ(calendar->selectedDate(), kToday);
    EXPECT_EQ(calendar->minimumDate(), QDate(2000, 1, 1));
    EXPECT_EQ(calendar->maximumDate(), QDate(2050, 1, 1));
    // The signal is raised directly, which avoids having to find a day's cell inside the calendar
    // widget.
    Q_EMIT calendar->clicked(QDate(2025, 1, 31));
    // The calendar goes away through the event loop, so its absence has to be waited for. The
    // local pointer must not be used after this; the second opening asks the editor for its
    // calendar again.
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.edit->calendar() == nullptr; }));
    EXPECT_EQ(f.form.apply(Lease{}).end, QDate(2025, 1, 31));
    EXPECT_EQ(changed.count(), 1);

    // Opened again, on the date; closed without a pick, nothing changes.
    f.edit->setFocus();
    QTest::keyClick(f.edit, Qt::Key_Space);
    ASSERT_NE(f.edit->calendar(), nullptr);
    EXPECT_EQ(f.edit->calendar()->selectedDate(), QDate(2025, 1, 31));
    f.edit->calendar()->close();
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.edit->calendar() == nullptr; }));
    EXPECT_EQ(f.edit->date(), QDate(2025, 1, 31));
    EXPECT_EQ(changed.count(), 1);

    // Delete clears it, as the clear action does; typing writes nothing.
    QTest::keyClicks(f.edit, QStringLiteral("12"));
    // The typed digits leave the text as it was: the date comes from the calendar, not from the
    // keyboard.
    EXPECT_EQ(f.edit->text(), QStringLiteral("31/01/2025"));
    QTest::keyClick(f.edit, Qt::Key_Delete);
    EXPECT_FALSE(f.edit->date());
    EXPECT_EQ(f.edit->text(), QString());
    EXPECT_EQ(changed.count(), 2);
}

TEST(BusyLineEdit, ShowsItsArcInsideItsRightEndWhileBusy) {
    BusyLineEdit edit;
    edit.resize(240, 36);
    edit.setText(QStringLiteral("BKE-INF-0001"));
    edit.show();
    EXPECT_FALSE(edit.isBusy());
    EXPECT_FALSE(edit.indicator()->isVisible());
    edit.setBusy(true);
    EXPECT_TRUE(edit.isBusy());
    EXPECT_TRUE(edit.indicator()->isVisible());
    const QRect arc = edit.indicator()->geometry();
    EXPECT_TRUE(edit.rect().contains(arc));
    // The edit is 240 wide, so the arc has to start beyond 120.
    EXPECT_GT(arc.left(), edit.width() / 2);
    // The text keeps clear of it.
    EXPECT_GE(edit.textMargins().right(), arc.width());
    edit.resize(320, 36);
    // The edit grew from 240 to 320, so the arc's right edge must move by the same 80 and keep its
    // distance from the border.
    EXPECT_EQ(edit.indicator()->geometry().right(), arc.right() + 80);
    edit.setBusy(false);
    EXPECT_FALSE(edit.indicator()->isVisible());
    // The margin kept for the arc is given back, so a field at rest has its full width for text.
    EXPECT_EQ(edit.textMargins().right(), 0);
    EXPECT_EQ(edit.text(), QStringLiteral("BKE-INF-0001"));
}

// The write answers the saved item; the form sees only how it ended.
TEST(DialogFormSave, TheFormGetsTheWritesEndingUnchanged) {
    // Each row pairs a write's answer with what the form must report. A queued write counts as not
    // saved, like a refusal, but puts no message under the field.
    const struct {
        const char* name;
        Result<int> answer;
        bool saved;
        QString fieldError;
    } cases[] = {
        {"stored", 7, true, {}},
        {"refused with a field message",
         fail(ValidationFailure(QStringLiteral("Refusé"),
                                {{QStringLiteral("nom"), {QStringLiteral("Déjà pris")}}})),
         false, QStringLiteral("Déjà pris")},
        {"queued", fail(OfflineFailure()), false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget page;
        page.show();
        FormModel model;
        FormField field(QStringLiteral("Nom"), new QLineEdit);
        model.bind(QStringLiteral("nom"), &field);
        int writes = 0;
        const Result<int> answer = c.answer;
        // A coroutine lambda reads its captures through the closure object, so that object must
        // outlive the running task; naming it here keeps it alive until the await below has
        // finished.
        const std::function<QCoro::Task<Result<int>>()> write =
            [&writes, answer]() -> QCoro::Task<Result<int>> {
            ++writes;
            co_return answer;
        };
        const bool saved = await(model.submit(dialogFormSave(
            &page, saveActionOf<int>(write), QStringLiteral("Enregistré"), quickSaveTimings())));
        EXPECT_EQ(saved, c.saved);
        EXPECT_EQ(writes, 1);
        EXPECT_EQ(field.error(), c.fieldError);
        // The failure is kept exactly when the save did not succeed, so a caller can tell a queued
        // write from a refusal by its code.
        EXPECT_EQ(model.lastFailure().has_value(), !c.saved);
        if (!c.saved) {
            EXPECT_EQ(model.lastFailure()->code(), c.answer.error().code());
        }
    }
}

TEST(DialogFormSave, APageGoneBeforeTheSaveStartsWritesNothing) {
    auto page = std::make_unique<QWidget>();
    int writes = 0;
    const std::function<QCoro::Task<Result<int>>()> write =
        [&writes]() -> QCoro::Task<Result<int>> {
        ++writes;
        co_return 1;
    };
    // The save is built while the page exists and run after it is destroyed. The false answer with
    // zero writes shows that the page is checked before the write starts, not merely when its
    // result comes back.
    const FormModel::Save save = dialogFormSave(page.get(), saveActionOf<int>(write),
                                                QStringLiteral("Enregistré"), quickSaveTimings());
    page.reset();
    EXPECT_FALSE(await(save()));
    EXPECT_EQ(writes, 0);
}

}  // namespace
