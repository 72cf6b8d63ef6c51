/*
 * Drives three ready-made editors, for a photo, a password with its confirmation, and a choice
 * loaded later, mostly through the form that hosts them. A test acts on the widget as a person
 * would, by clicking or typing, then calls apply() to see which value the form would send. Signals
 * are collected with spies, because refusals, failures and choices are told to the page and not
 * kept in the form's value. The photo picker is scripted: its next answer is set before the click
 * that asks for it.
 */
#include "shared/components/entity_field_editors.h"
#include "shared/components/entity_form.h"
#include "shared/components/form_field.h"

#include "support/scripted_image_picker.h"

#include <QAbstractItemView>
#include <QBuffer>
#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

struct EditorAccount {
    std::optional<PickedImage> photo;
    std::optional<QString> password;
    std::optional<int> regionId;
};

// Encodes a small image in memory, giving bytes that really decode as a picture, unlike the runs
// of 'x' used to test sizes.
QByteArray editorPng() {
    QImage image(4, 4, QImage::Format_ARGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    image.save(&buffer, "PNG");
    return bytes;
}

// Plays the loader of stored pictures: a value ending in ".png" gives a filled pixmap, and other
// values a null one. The value is taken by copy, so the coroutine owns it.
QCoro::Task<QPixmap> storedEditorPicture(QString value) {
    QPixmap pixmap;
    if (value.endsWith(u".png")) {
        pixmap = QPixmap(8, 8);
        pixmap.fill(Qt::blue);
    }
    co_return pixmap;
}

// Makes one pick from click to result. It returns void because ASSERT_TRUE can only be used in
// such a function.
void pickThrough(PhotoField* field, ScriptedImagePicker& picker, ImagePick answer) {
    picker.next = std::move(answer);
    // The same picker serves several picks, so the wait looks for the count to grow past this
    // value, not for a fixed number.
    const int asked = picker.asked;
    QTest::mouseClick(field->pickButton(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return picker.asked > asked; }));
    // Being asked is not yet having answered: this short turn of the event loop lets the answer
    // reach the field.
    QTest::qWait(5);
}

TEST(PhotoFieldEditor, APickWithinTheLimitIsTheFieldsValueAndRemovingItBringsBackTheStoredOne) {
    auto picker = std::make_shared<ScriptedImagePicker>();
    EntityForm<EditorAccount> form;
    // The arguments in braces are the picker, a limit of 100 bytes, the loader, and the stored
    // picture's value.
    form.row({FieldEditors::photo(
        QStringLiteral("avatar"), QStringLiteral("Photo"), &EditorAccount::photo,
        {picker, 100, storedEditorPicture, QStringLiteral("/avatars/1.png")})});
    auto* field = qobject_cast<PhotoField*>(form.body()->editor(QStringLiteral("avatar")));
    ASSERT_NE(field, nullptr);
    QSignalSpy failed(field, &PhotoField::pickFailed);
    QSignalSpy tooLarge(field, &PhotoField::tooLarge);
    // The stored picture arrives through a coroutine, so the test waits for it before looking at
    // the buttons.
    ASSERT_TRUE(QTest::qWaitFor([&] { return field->shown() == PhotoField::Shown::stored; }));
    EXPECT_EQ(field->pickButton()->text(), QStringLiteral("Changer la photo"));
    // Removing applies to a pick, not to the stored picture, so there is nothing to remove yet.
    EXPECT_TRUE(field->removeButton()->isHidden());

    struct Case {
        const char* name;
        ImagePick answer;
        QString failure;  // the picker's text, told as it came
        int refusals;
        std::optional<PickedImage> kept;
    };
    // The limit is inclusive: 100 bytes are kept, and the 101 bytes of the first case are refused.
    const PickedImage exact{QStringLiteral("C:\\Photos\\moi.jpg"), QByteArray(100, 'x')};
    const Case cases[] = {
        {"one byte over the limit",
         std::optional(PickedImage{QStringLiteral("/a.png"), QByteArray(101, 'x')}),
         {},
         1,
         std::nullopt},
        {"nothing picked", std::optional<PickedImage>(), {}, 0, std::nullopt},
        {"the picker failed", tl::unexpected(QStringLiteral("Permission refusée")),
         QStringLiteral("Permission refusée"), 0, std::nullopt},
        {"exactly the limit", std::optional(exact), {}, 0, exact},
    };
    // The cases share one field, and the accepted pick comes last because the checks after the
    // loop read it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The spies gather signals over the whole test, so they are emptied to count those of one
        // case.
        failed.clear();
        tooLarge.clear();
        pickThrough(field, *picker, c.answer);
        EXPECT_EQ(picker->limit, 100);
        EXPECT_EQ(failed.isEmpty() ? QString() : failed.first().first().toString(), c.failure);
        EXPECT_EQ(tooLarge.size(), c.refusals);
        EXPECT_EQ(form.apply(EditorAccount{}).photo, c.kept);
    }
    // The folder part is dropped even though the path is written with backslashes.
    EXPECT_EQ(field->picked()->fileName(), QStringLiteral("moi.jpg"));
    // Bytes that are no picture leave the placeholder; they are still sent.
    EXPECT_EQ(field->shown(), PhotoField::Shown::placeholder);
    EXPECT_FALSE(field->removeButton()->isHidden());
    pickThrough(field, *picker, std::optional(PickedImage{QStringLiteral("/p.png"), editorPng()}));
    EXPECT_EQ(field->shown(), PhotoField::Shown::picked);

    QTest::mouseClick(field->removeButton(), Qt::LeftButton);
    EXPECT_EQ(field->shown(), PhotoField::Shown::stored);
    // The entity passed in has a photo, yet the result has none: after a removal the field writes
    // "no new photo" over it, while the stored picture is back on screen.
    EXPECT_EQ(form.apply(EditorAccount{exact}).photo, std::nullopt);
    EXPECT_TRUE(field->removeButton()->isHidden());
}

TEST(PhotoFieldEditor, WithoutAStoredPictureItOffersToUploadOne) {
    // The field is used here without a form, so the test calls setFormValue() itself, as a form
    // would when loading.
    PhotoField field(
        {std::make_shared<ScriptedImagePicker>(), 10, storedEditorPicture, std::nullopt});
    EXPECT_EQ(field.shown(), PhotoField::Shown::placeholder);
    EXPECT_EQ(field.pickButton()->text(), QStringLiteral("Charger la photo"));
    field.setFormValue(QVariant::fromValue(PickedImage{QStringLiteral("/p.png"), editorPng()}));
    EXPECT_EQ(field.shown(), PhotoField::Shown::picked);
    EXPECT_EQ(field.pickButton()->text(), QStringLiteral("Changer la photo"));
    field.setFormValue(QVariant());
    EXPECT_EQ(field.pickButton()->text(), QStringLiteral("Charger la photo"));
}

TEST(PasswordEditor, TheConfirmationIsCheckedAgainstThePasswordAsTyped) {
    EntityForm<EditorAccount> form;
    QStringList compared;
    // One call returns two fields, and only the first is tied to a member. The comparison notes
    // its arguments, which shows both when it runs and what it receives.
    const auto [password, confirmation] = FieldEditors::password(
        QStringLiteral("mot_de_passe"), QStringLiteral("Mot de passe"), &EditorAccount::password,
        QStringLiteral("confirmation"), QStringLiteral("Confirmer"),
        [&compared](const QString& typed, const QString& again) {
            compared << typed + u'|' + again;
            return typed == again ? QString() : QStringLiteral("Différents");
        });
    form.row({password.required(QStringLiteral("Requis"))});
    form.row({confirmation});
    QLineEdit* first = form.body()->lineEdit(QStringLiteral("mot_de_passe"));
    QLineEdit* second = form.body()->lineEdit(QStringLiteral("confirmation"));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);

    // The two texts differ only by the leading space, so they would match if either were trimmed
    // before the comparison.
    QTest::keyClicks(first, QStringLiteral(" abc 1"));
    QTest::keyClicks(second, QStringLiteral("abc 1"));
    EXPECT_FALSE(form.model().validate());
    // A single entry: typing did not run the comparison, and validate() ran it once.
    EXPECT_EQ(compared, QStringList{QStringLiteral(" abc 1|abc 1")});
    EXPECT_EQ(form.body()->field(QStringLiteral("confirmation"))->error(),
              QStringLiteral("Différents"));
    // A mismatch is reported under the confirmation alone; the password itself has met its own
    // rule.
    EXPECT_EQ(form.body()->field(QStringLiteral("mot_de_passe"))->error(), QString());
    second->setText(QStringLiteral(" abc 1"));
    EXPECT_TRUE(form.model().validate());
    EXPECT_EQ(form.apply(EditorAccount{}).password, QStringLiteral(" abc 1"));  // spaces kept

    // Each eye shows its own line's text, and hides it again.
    for (QLineEdit* line : {first, second}) {
        EXPECT_EQ(line->echoMode(), QLineEdit::Password);
    }
    QToolButton* eye = first->findChild<QToolButton*>();
    ASSERT_NE(eye, nullptr);
    // There is no page around this form, so its body is shown as a window before the click.
    form.body()->show();
    QTest::mouseClick(eye, Qt::LeftButton);
    EXPECT_EQ(first->echoMode(), QLineEdit::Normal);
    EXPECT_EQ(second->echoMode(), QLineEdit::Password);
    EXPECT_EQ(eye->toolTip(), QStringLiteral("Masquer le mot de passe"));
    QTest::mouseClick(eye, Qt::LeftButton);
    EXPECT_EQ(first->echoMode(), QLineEdit::Password);
}

TEST(PickerEditor, ShowsOneStateAtATimeAndTheFormReadsOnlyAChoiceOnScreen) {
    EntityForm<EditorAccount> form;
    auto* picker = new PickerField(QStringLiteral("Aucune région"));
    QSignalSpy chosen(picker, &PickerField::chosen);
    QSignalSpy retried(picker, &PickerField::retryRequested);
    form.row({FieldEditors::picker(QStringLiteral("region_id"), QStringLiteral("Région"),
                                   &EditorAccount::regionId, picker)});
    form.body()->resize(400, 300);
    form.body()->show();
    // Lists the parts now visible. Comparing with a list of one name checks that this part is
    // shown and also that the other three are hidden. The body must be shown first, since
    // isVisible() is false inside a hidden parent.
    const auto visible = [&] {
        QStringList shown;
        for (const auto& [name, widget] : {std::pair<const char*, QWidget*>{"box", picker->box()},
                                           {"progress", picker->progress()},
                                           {"failure", picker->failureText()},
                                           {"empty", picker->emptyText()}}) {
            if (widget->isVisible()) {
                shown << QLatin1String(name);
            }
        }
        return shown;
    };
    // 5 is not among the options used below, so finding it after apply() means that the picker
    // left the entity alone.
    EditorAccount held;
    held.regionId = 5;

    EXPECT_EQ(picker->shown(), PickerField::Shown::loading);
    EXPECT_EQ(visible(), QStringList{"progress"});
    EXPECT_EQ(form.apply(held).regionId, 5);  // nothing on screen: kept

    picker->setFailed(QStringLiteral("Impossible de charger"));
    EXPECT_EQ(visible(), QStringList{"failure"});
    EXPECT_EQ(picker->failureText()->text(), QStringLiteral("Impossible de charger"));
    // The click only has to be told, once, through retryRequested; the test itself then supplies
    // the new options.
    QTest::mouseClick(picker->retryButton(), Qt::LeftButton);
    EXPECT_EQ(retried.size(), 1);

    // An empty list has a state of its own, apart from loading and failure, and still leaves the
    // entity's region alone.
    picker->setOptions({});
    EXPECT_EQ(visible(), QStringList{"empty"});
    EXPECT_EQ(form.apply(held).regionId, 5);

    const QList<PickerOption> options{{QStringLiteral("Abidjan"), 1, QStringLiteral("Sud")},
                                      {QStringLiteral("Bouaké"), 2, QString()}};
    picker->setPlaceholder(QStringLiteral("Choisir"));
    // The second argument preselects value 2, which replaces the entity's 5 when the form is read.
    picker->setOptions(options, 2);
    EXPECT_EQ(visible(), QStringList{"box"});
    EXPECT_EQ(picker->box()->currentText(), QStringLiteral("Bouaké"));
    EXPECT_EQ(form.apply(held).regionId, 2);
    EXPECT_TRUE(chosen.isEmpty());    // set by the page, not chosen
    picker->setOptions(options, 99);  // a value not listed: nothing chosen, the placeholder
    EXPECT_EQ(picker->box()->currentIndex(), -1);
    EXPECT_EQ(form.apply(held).regionId, 5);

    // A person's choice is told; an item with a detail line takes a taller line in the list.
    picker->box()->showPopup();
    QAbstractItemView* view = picker->box()->view();
    // The list needs to be on screen before the rectangles of its rows mean anything.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view->window()));
    // Row 0 has the detail "Sud" and row 1 has an empty one.
    const QRect withDetail = view->visualRect(view->model()->index(0, 0));
    const QRect without = view->visualRect(view->model()->index(1, 0));
    EXPECT_GT(withDetail.height(), without.height());
    // Item rectangles are in the viewport's coordinates, so the click goes to the viewport and not
    // to the view.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, withDetail.center());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !chosen.isEmpty(); }));
    EXPECT_EQ(chosen.first().first(), QVariant(1));
    EXPECT_EQ(form.apply(held).regionId, 1);

    // The server's word on the field shows under it.
    form.model().showServerErrors(ValidationFailure(
        QStringLiteral("Invalide"), {{QStringLiteral("region_id"), {QStringLiteral("Inconnue")}}}));
    EXPECT_EQ(form.body()->field(QStringLiteral("region_id"))->error(), QStringLiteral("Inconnue"));
}

}  // namespace
