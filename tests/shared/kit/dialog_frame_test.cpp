/*
 * Drives a small dialog built on the shared frame through its whole life: confirming, waiting for
 * a save, being refused, closing, and being held by another write. A click on the save button runs
 * the confirm callback, which submits the form's model; the scripted call records the title and
 * leaves the save pending until the test answers it. The tests can therefore look at the dialog
 * while it is busy, then choose success or failure and see how it ends.
 */
#include "shared/components/dialog_frame.h"

#include "scripted_call.h"
#include "shared/components/entity_form.h"
#include "shared/components/form_field.h"
#include "support/coro.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

struct DialogNote {
    QString titre;

    bool operator==(const DialogNote&) const = default;
};

// A dialog as a feature writes one: its fields described, its save handed to the frame.
class DialogNoteForm : public DialogFrame {
  public:
    // The scripted call is borrowed, not owned, so it must outlive the dialog.
    DialogNoteForm(ScriptedCall<Result<void>>* saves, WhileBusy whileBusy)
        : DialogFrame(QStringLiteral("Nouvelle note"), optionsFor(whileBusy)), saves_(saves) {
        form_.row({EntityField<DialogNote>::text(QStringLiteral("titre"), QStringLiteral("Titre"),
                                                 &DialogNote::titre)
                       .required(QStringLiteral("Le titre est requis"))});
        body()->addWidget(form_.body());
        follow(form_.model());
        // Runs on confirm. The save function applies the fields to an empty DialogNote when it is
        // called, so it sends the title as typed. The last text is the dialog's own wording, used
        // when a failure brings none.
        setOnConfirm([this] {
            submit(
                form_.model(), [this] { return saves_->call({form_.apply({}).titre}); },
                QStringLiteral("DialogNote non enregistrée"));
        });
    }
    QLineEdit* titre() const { return form_.body()->lineEdit(QStringLiteral("titre")); }
    FormModel& form() { return form_.model(); }

  private:
    // Static because it runs while the base class's arguments are being prepared, before any
    // member of the dialog exists.
    static Options optionsFor(WhileBusy whileBusy) {
        Options options;
        options.whileBusy = whileBusy;
        return options;
    }

    ScriptedCall<Result<void>>* saves_;
    EntityForm<DialogNote> form_;
};

// Each test gets its own scripted saves. As a fixture member they outlive the dialogs, which are
// locals of the test bodies.
class DialogFrameTest : public ::testing::Test {
  protected:
    std::unique_ptr<DialogNoteForm> open(
        DialogFrame::WhileBusy whileBusy = DialogFrame::WhileBusy::stay) {
        auto dialog = std::make_unique<DialogNoteForm>(&saves, whileBusy);
        dialog->show();
        // A widget has keyboard focus only in the active window, so the focus checks depend on
        // this step. The wait's result is dropped: a window that never activates shows up later,
        // as a failed focus check.
        dialog->activateWindow();
        (void)QTest::qWaitForWindowActive(dialog.get());
        return dialog;
    }

    ScriptedCall<Result<void>> saves;
};

TEST_F(DialogFrameTest, WhileSavingEverythingWaitsAndEscapeIsRefused) {
    auto d = open();
    EXPECT_EQ(d->titleLabel()->text(), QStringLiteral("Nouvelle note"));
    EXPECT_EQ(d->saveButton()->text(), QStringLiteral("Enregistrer"));
    // isVisibleTo asks whether the label itself is hidden inside the dialog, whatever the dialog's
    // own state.
    EXPECT_FALSE(d->messageLabel()->isVisibleTo(d.get()));
    QTest::keyClicks(d->titre(), QStringLiteral("Rappel"));
    d->saveButton()->click();
    ASSERT_EQ(saves.count(), 1u);
    EXPECT_EQ(saves.args(0).front().toString(), QStringLiteral("Rappel"));
    EXPECT_TRUE(d->isBusy());
    EXPECT_FALSE(d->titre()->isEnabled());
    EXPECT_FALSE(d->saveButton()->isEnabled());
    EXPECT_FALSE(d->cancelButton()->isEnabled());
    EXPECT_EQ(d->saveButton()->text(), QStringLiteral("Enregistrement…"));
    // Escape reaches QDialog as a reject, so the key and the direct call below test the same
    // refusal from two sides.
    QTest::keyClick(d.get(), Qt::Key_Escape);
    d->reject();
    EXPECT_TRUE(d->isVisible());
    d->saveButton()->click();  // disabled, and refused anyway while busy
    EXPECT_EQ(saves.count(), 1u);

    saves.answer(0, ok());
    EXPECT_TRUE(QTest::qWaitFor([&] { return d->result() == QDialog::Accepted; }, 2000));
    EXPECT_FALSE(d->isVisible());
}

TEST_F(DialogFrameTest, ARefusalStaysWithItsMessageAndFocusesTheRefusedField) {
    // `message` is what the server sends, `shown` what the user must read; they differ only when
    // the server sends no words.
    struct Case {
        const char* name;
        QString message;
        QString shown;
    };
    const Case cases[] = {
        {"the server's words", QStringLiteral("Titre déjà pris"),
         QStringLiteral("Titre déjà pris")},
        {"no words: the dialog's own", QString(), QStringLiteral("DialogNote non enregistrée")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts the count again, so that answer(0) below means this case's save. The object stays
        // at the same address, which keeps the pointer given to each dialog valid.
        saves = {};
        auto d = open();
        d->titre()->setText(QStringLiteral("Rappel"));
        // Focus is moved away on purpose: finding it on the title at the end then proves that the
        // refusal put it there.
        d->cancelButton()->setFocus();
        d->saveButton()->click();
        // The failure carries a general message for the message line and errors keyed by field
        // name; "titre" has to match the form's key for the error to land on that field.
        saves.answer(0, fail(ValidationFailure(c.message, {{QStringLiteral("titre"),
                                                            {QStringLiteral("Déjà pris")}}})));
        EXPECT_TRUE(QTest::qWaitFor([&] { return !d->isBusy(); }, 2000));
        EXPECT_TRUE(d->isVisible());
        // Only Accepted can be ruled out here, since an open QDialog's result is already 0, the
        // value of Rejected.
        EXPECT_NE(d->result(), QDialog::Accepted);
        EXPECT_TRUE(d->messageLabel()->isVisibleTo(d.get()));
        EXPECT_EQ(d->messageLabel()->text(), c.shown);
        EXPECT_EQ(d->form().field(QStringLiteral("titre"))->error(), QStringLiteral("Déjà pris"));
        EXPECT_EQ(d->titre()->text(), QStringLiteral("Rappel"));
        // The field was disabled while saving; once usable again it takes the focus.
        EXPECT_TRUE(d->titre()->isEnabled());
        EXPECT_TRUE(d->titre()->hasFocus());
        EXPECT_TRUE(d->saveButton()->isEnabled());
    }
}

TEST_F(DialogFrameTest, TheRulesRefuseBeforeAnySaveAndClearTheMessageLine) {
    auto d = open();
    // Puts a message up first, so that its disappearance after the click can be observed. The
    // title is left empty, which breaks the required rule, and no save is called.
    d->showMessage(QStringLiteral("Position choisie"), DialogFrame::MessageTone::info);
    EXPECT_TRUE(d->messageLabel()->isVisibleTo(d.get()));
    d->saveButton()->click();
    EXPECT_EQ(saves.count(), 0u);
    EXPECT_EQ(d->form().field(QStringLiteral("titre"))->error(),
              QStringLiteral("Le titre est requis"));
    EXPECT_FALSE(d->messageLabel()->isVisibleTo(d.get()));
    EXPECT_TRUE(d->isVisible());
}

// Closed while its save runs, a dialog that hides ends with the save: accepted when stored,
// rejected with the failure's words (or its own) otherwise.
TEST_F(DialogFrameTest, AHiddenDialogEndsWithItsSave) {
    // An empty optional and an empty string mean different things: nullopt is a stored note, while
    // QString() is a refusal without words, for which the dialog's own text is expected.
    struct Case {
        const char* name;
        std::optional<QString> refusal;  // none: stored
        std::optional<QString> said;
    };
    const Case cases[] = {
        {"stored", std::nullopt, std::nullopt},
        {"refused", QStringLiteral("Titre déjà pris"), QStringLiteral("Titre déjà pris")},
        {"refused without words", QString(), QStringLiteral("DialogNote non enregistrée")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        saves = {};
        auto d = open(DialogFrame::WhileBusy::hide);
        // Set up before the dialog is hidden, so that it would catch a finished signal sent too
        // early, at Escape rather than at the save's end.
        QSignalSpy finished(d.get(), &QDialog::finished);
        d->titre()->setText(QStringLiteral("Rappel"));
        d->saveButton()->click();
        QTest::keyClick(d.get(), Qt::Key_Escape);
        EXPECT_FALSE(d->isVisible());
        EXPECT_TRUE(d->hiddenWhileBusy());
        EXPECT_TRUE(finished.isEmpty());  // not yet: the save decides
        if (c.refusal) {
            saves.answer(0, fail(ServerFailure(*c.refusal)));
        } else {
            saves.answer(0, ok());
        }
        ASSERT_TRUE(QTest::qWaitFor([&] { return !finished.isEmpty(); }, 2000));
        // Tests whether the optional holds a value, not whether the text is empty: the third case
        // holds an empty string and still expects Rejected.
        EXPECT_EQ(d->result(), c.refusal ? QDialog::Rejected : QDialog::Accepted);
        EXPECT_EQ(d->failureAfterClose(), c.said);
    }
}

TEST_F(DialogFrameTest, AHeldDialogWaitsForTheOtherWrite) {
    auto d = open();
    // Holding makes the dialog busy without any save of its own. It was opened with `stay`, so
    // reject() is refused until the hold is released.
    d->setHeld(true);
    EXPECT_TRUE(d->isBusy());
    EXPECT_FALSE(d->titre()->isEnabled());
    d->reject();
    EXPECT_TRUE(d->isVisible());
    d->setHeld(false);
    EXPECT_TRUE(d->titre()->isEnabled());
    d->reject();
    EXPECT_FALSE(d->isVisible());
}

}  // namespace
