/*
 * Checks a form described as rows of fields, where a field ties a name and a label to one member
 * of a plain struct. load() fills the editors from a struct; apply() takes a struct and returns it
 * with the editors' values written over it, so a member without a field, such as an id, passes
 * through. The body gives access to editors by field name, and the model runs the rules, submits,
 * and places the server's messages. One fixture form covers the built-in editors, and two smaller
 * forms cover text kept as typed and an editor supplied from outside.
 */
#include "shared/components/entity_form.h"

#include "core/domain/coded_values.h"
#include "scripted_call.h"
#include "shared/components/form_field.h"
#include "shared/kit/form_value_editor.h"
#include "support/coro.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimeEdit>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

enum class FormSiteKind { ecole, centre };

// The rows' order is the order of the choices on screen, so index 1 selects "centre". The last
// argument is the fallback.
inline constexpr CodedValues<FormSiteKind, 2> formSiteKinds{
    {{
        {FormSiteKind::ecole, u"ecole", u"École", u"School", Tone::info},
        {FormSiteKind::centre, u"centre", u"Centre", u"Centre", Tone::success},
    }},
    FormSiteKind::ecole};

// The id has no field in the form, which makes it the member that shows what apply() leaves alone.
// The kind is held as its wire text here, not as the enumeration.
struct FormSite {
    std::optional<int> id;
    QString code;
    std::optional<QString> contact;
    std::optional<QString> ville;
    std::optional<QString> notes;
    QString kind;
    std::optional<int> regionId;
    std::optional<double> latitude;
    std::optional<QDate> opened;
    std::optional<QTime> opensAt;
    bool actif = true;

    bool operator==(const FormSite&) const = default;
};

using FormSiteField = EntityField<FormSite>;

// Builds a new form for each test on a page that is really shown, so typing and visibility behave
// as they do for a user.
class EntityFormTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto* column = new QVBoxLayout(&page);
        form.row(
            {FormSiteField::text(QStringLiteral("code"), QStringLiteral("Code"), &FormSite::code)
                 .capitals()
                 .required(QStringLiteral("Le code est requis"))
                 .help(QStringLiteral("Ex. SI")),
             FormSiteField::coded(QStringLiteral("type"), QStringLiteral("Type"), formSiteKinds,
                                  &FormSite::kind)});
        // These two differ only in what a blank becomes: contact goes back to no value, while
        // Blank::empty makes ville an empty string.
        form.row({FormSiteField::optionalText(QStringLiteral("contact"), QStringLiteral("Contact"),
                                              &FormSite::contact),
                  FormSiteField::optionalText(QStringLiteral("ville"), QStringLiteral("Ville"),
                                              &FormSite::ville, FormSiteField::Blank::empty)});
        form.section(QStringLiteral("AUTRES"));
        // The choice starts without options; a test supplies them through setOptions(). The
        // trailing 2 is the number of decimals shown.
        form.row({FormSiteField::choice(QStringLiteral("region_id"), QStringLiteral("Région"),
                                        &FormSite::regionId),
                  FormSiteField::number(QStringLiteral("latitude"), QStringLiteral("Latitude"),
                                        &FormSite::latitude, 2)});
        form.row({FormSiteField::date(QStringLiteral("date"), QStringLiteral("Ouverture"),
                                      &FormSite::opened),
                  FormSiteField::time(QStringLiteral("heure"), QStringLiteral("Heure"),
                                      &FormSite::opensAt)});
        form.row({FormSiteField::notes(QStringLiteral("notes"), QStringLiteral("Notes"),
                                       &FormSite::notes)});
        form.row({FormSiteField::toggle(QStringLiteral("actif"), QStringLiteral("FormSite actif"),
                                        &FormSite::actif)});
        form.note(QStringLiteral("Une note."));
        column->addWidget(form.body());
        page.show();
        // The result of the wait below is dropped on purpose, so a platform that never activates
        // the window does not fail the setup.
        page.activateWindow();
        (void)QTest::qWaitForWindowActive(&page);
    }

    // Members are destroyed in reverse order, so the page that holds the form's body goes last.
    QWidget page;
    EntityForm<FormSite> form;
    ScriptedCall<Result<void>> saves;
};

TEST_F(EntityFormTest, EachKindOfFieldShowsItsEditorAndReadsAndWritesTheEntity) {
    FormBody* body = form.body();
    // The options go in before load(), so that region 4 already has an entry, "Sud", to be
    // selected.
    form.body()->setOptions(QStringLiteral("region_id"),
                            {{QStringLiteral("Nord"), 3}, {QStringLiteral("Sud"), 4}});
    FormSite stored;
    stored.id = 9;
    stored.code = QStringLiteral("AB");
    stored.contact = QStringLiteral("Awa");
    stored.kind = QStringLiteral("inconnu");  // not in the table: shown as its fallback
    stored.regionId = 4;
    stored.latitude = 5.3456;
    stored.opened = QDate(2026, 3, 2);
    stored.opensAt = QTime(7, 30);
    stored.notes = QStringLiteral("Deux\nlignes");
    stored.actif = false;
    form.load(stored);

    EXPECT_EQ(body->lineEdit(QStringLiteral("code"))->text(), QStringLiteral("AB"));
    EXPECT_EQ(body->field(QStringLiteral("code"))->help(), QStringLiteral("Ex. SI"));
    EXPECT_EQ(body->choice(QStringLiteral("type"))->currentText(), QStringLiteral("École"));
    EXPECT_EQ(body->choice(QStringLiteral("type"))->count(), 2);
    EXPECT_EQ(body->choice(QStringLiteral("region_id"))->currentText(), QStringLiteral("Sud"));
    // 5.3456 is shown with the field's two decimals, which rounds it to 5.35.
    EXPECT_EQ(body->lineEdit(QStringLiteral("latitude"))->text(), QStringLiteral("5.35"));
    EXPECT_EQ(qobject_cast<QDateEdit*>(body->editor(QStringLiteral("date")))->date(),
              QDate(2026, 3, 2));
    EXPECT_EQ(qobject_cast<QTimeEdit*>(body->editor(QStringLiteral("heure")))->time(),
              QTime(7, 30));
    EXPECT_EQ(qobject_cast<QPlainTextEdit*>(body->editor(QStringLiteral("notes")))->toPlainText(),
              QStringLiteral("Deux\nlignes"));
    EXPECT_FALSE(body->toggle(QStringLiteral("actif"))->isChecked());
    // A switch says what it is: no label above it.
    EXPECT_FALSE(body->field(QStringLiteral("actif"))->label()->isVisibleTo(&page));

    // Typed letters show in capitals; texts go trimmed; blanks as the field says.
    QLineEdit* code = body->lineEdit(QStringLiteral("code"));
    // Emptied first, because typed keys are added to the text already there ("AB").
    code->clear();
    QTest::keyClicks(code, QStringLiteral(" si-2 "));
    EXPECT_EQ(code->text(), QStringLiteral(" SI-2 "));
    body->lineEdit(QStringLiteral("contact"))->setText(QStringLiteral("   "));
    body->lineEdit(QStringLiteral("ville"))->setText(QStringLiteral("  "));
    body->lineEdit(QStringLiteral("latitude"))->setText(QStringLiteral("abc"));
    body->choice(QStringLiteral("type"))->setCurrentIndex(1);
    body->toggle(QStringLiteral("actif"))->setChecked(true);

    // Apart from the id, this entity holds none of the stored values, so the region, dates and
    // notes found in the result can only come from the editors.
    FormSite kept;
    kept.id = 9;
    const FormSite sent = form.apply(kept);
    EXPECT_EQ(sent.id, 9);
    // The editor still shows " SI-2 "; the spaces are removed when the value is read, not while
    // the person types.
    EXPECT_EQ(sent.code, QStringLiteral("SI-2"));
    EXPECT_EQ(sent.contact, std::nullopt);
    // An optional without a value would not equal QString(), so this asks for a present but empty
    // text.
    EXPECT_EQ(sent.ville, QString());
    EXPECT_EQ(sent.kind, QStringLiteral("centre"));
    EXPECT_EQ(sent.regionId, 4);
    EXPECT_EQ(sent.latitude, std::nullopt);  // unreadable: no value
    EXPECT_EQ(sent.opened, QDate(2026, 3, 2));
    EXPECT_EQ(sent.opensAt, QTime(7, 30));
    EXPECT_EQ(sent.notes, QStringLiteral("Deux\nlignes"));
    EXPECT_TRUE(sent.actif);
}

TEST_F(EntityFormTest, ALoadedChoiceWaitsDisabledThenKeepsTheMemberWhenNothingIsChosen) {
    FormBody* body = form.body();
    QComboBox* region = body->choice(QStringLiteral("region_id"));
    // While loading, the box is disabled and the given text takes the place of a choice.
    body->setLoading(QStringLiteral("region_id"), QStringLiteral("Chargement…"));
    EXPECT_FALSE(region->isEnabled());
    EXPECT_EQ(region->placeholderText(), QStringLiteral("Chargement…"));
    FormSite kept;
    kept.regionId = 7;
    // With nothing chosen, apply() leaves the entity's 7 in place instead of clearing it, so
    // saving before the list arrives loses nothing.
    EXPECT_EQ(form.apply(kept).regionId, 7);
    // The third argument selects value 3, and from then on the choice on screen wins over the
    // entity's 7.
    body->setOptions(QStringLiteral("region_id"), {{QStringLiteral("Nord"), 3}}, 3);
    EXPECT_TRUE(region->isEnabled());
    EXPECT_EQ(form.apply(kept).regionId, 3);
}

// Every kind of editor is bound under its name, so a refusal's messages show under each.
TEST_F(EntityFormTest, TheServersFieldMessagesShowUnderEveryKindOfField) {
    // Code is the one field with a required rule. Filling it satisfies that rule, so the errors
    // read below are the server's.
    form.body()->lineEdit(QStringLiteral("code"))->setText(QStringLiteral("AB"));
    // The submission runs up to the pending save before returning, so call 0 exists when it is
    // answered below.
    auto submitted = form.model().submit([this] { return saves.call({}); });
    QMap<QString, QStringList> messages;
    // Ville is left out: it is built by the same factory as contact.
    for (const char* name :
         {"code", "type", "contact", "region_id", "latitude", "date", "heure", "notes", "actif"}) {
        // The field's own name is in its message, so a message shown under the wrong field would
        // not match.
        messages.insert(QString::fromLatin1(name), {QStringLiteral("refusé: ") + name});
    }
    saves.answer(0, fail(ValidationFailure(QStringLiteral("Données invalides"), messages)));
    EXPECT_FALSE(await(std::move(submitted)));
    for (auto it = messages.cbegin(); it != messages.cend(); ++it) {
        FormField* field = form.body()->field(it.key());
        ASSERT_NE(field, nullptr) << it.key().toStdString();
        EXPECT_EQ(field->error(), it.value().front()) << it.key().toStdString();
    }
}

// A text taken as typed keeps its spaces, in one line or several; a trimmed one does not.
TEST(EntityFormTyped, ATextAsTypedKeepsItsSpaces) {
    struct Typed {
        QString name;
        QString note;
        QString code;
    };
    using Field = EntityField<Typed>;
    EntityForm<Typed> form;
    // A typed field is a single line unless told otherwise; the note asks for several and gets a
    // plain text editor.
    form.row({Field::typed(QStringLiteral("name"), QStringLiteral("Nom"), &Typed::name),
              Field::typed(QStringLiteral("note"), QStringLiteral("Note"), &Typed::note,
                           FieldKind::multiLine),
              Field::text(QStringLiteral("code"), QStringLiteral("Code"), &Typed::code)});
    form.load({QStringLiteral(" Awa "), QStringLiteral("a\n b "), QStringLiteral(" X ")});
    EXPECT_NE(qobject_cast<QPlainTextEdit*>(form.body()->editor(QStringLiteral("note"))), nullptr);
    EXPECT_EQ(form.body()->lineEdit(QStringLiteral("name"))->text(), QStringLiteral(" Awa "));
    form.body()->lineEdit(QStringLiteral("name"))->setText(QStringLiteral("  "));
    // Starting from an empty struct means that the three values compared next are read back from
    // the editors.
    const Typed sent = form.apply({});
    EXPECT_EQ(sent.name, QStringLiteral("  "));
    EXPECT_EQ(sent.note, QStringLiteral("a\n b "));
    EXPECT_EQ(sent.code, QStringLiteral("X"));
}

// A picker of the feature's own: a line edit showing a day, read and filled by the form through
// FormValueEditor rather than as the text it shows.
class FormDayPicker : public QLineEdit, public FormValueEditor {
  public:
    // Read-only, so typing cannot change the text and leave it out of step with the day held in
    // day_.
    FormDayPicker() { setReadOnly(true); }
    // Without a valid day it answers an invalid QVariant, which the form takes as no value.
    QVariant formValue() const override { return day_.isValid() ? QVariant(day_) : QVariant(); }
    // An invalid QVariant converts to an invalid date, so passing one clears both the day and the
    // text.
    void setFormValue(const QVariant& value) override {
        day_ = value.toDate();
        setText(day_.isValid() ? day_.toString(QStringLiteral("dd/MM/yyyy")) : QString());
    }

  private:
    QDate day_;
};

// Here the kind is the enumeration itself, so the same table serves both a text member and an enum
// member. Equality lets a whole round trip be compared at once.
struct FormVisit {
    FormSiteKind kind = FormSiteKind::ecole;
    QString report;
    std::optional<QDate> day;
    bool operator==(const FormVisit&) const = default;
};

TEST(EntityFormOwnEditors, AnEnumerationAFewLinesAndAFeaturesPickerReadAndWriteTheEntity) {
    using Field = EntityField<FormVisit>;
    EntityForm<FormVisit> form;
    // lines(4) turns the text field into a multi-line editor, and editor() takes a function that
    // makes the widget used in place of the date field's usual one.
    form.row(
        {Field::coded(QStringLiteral("kind"), QStringLiteral("Type"), formSiteKinds,
                      &FormVisit::kind),
         Field::text(QStringLiteral("report"), QStringLiteral("Compte rendu"), &FormVisit::report)
             .lines(4),
         Field::date(QStringLiteral("day"), QStringLiteral("Jour"), &FormVisit::day)
             .editor([] { return new FormDayPicker; })
             .rule(FormRules::custom([](const QVariant& v) { return v.toDate().isValid(); },
                                     QStringLiteral("Le jour est requis")))});
    QWidget page;
    auto* column = new QVBoxLayout(&page);
    column->addWidget(form.body());

    auto* kind = form.body()->choice(QStringLiteral("kind"));
    ASSERT_NE(kind, nullptr);
    EXPECT_EQ(kind->count(), 2);
    EXPECT_NE(qobject_cast<QPlainTextEdit*>(form.body()->editor(QStringLiteral("report"))),
              nullptr);
    // A dynamic_cast, because FormDayPicker has no Q_OBJECT macro and qobject_cast needs it.
    auto* picker = dynamic_cast<FormDayPicker*>(form.body()->editor(QStringLiteral("day")));
    ASSERT_NE(picker, nullptr);

    const FormVisit visit{FormSiteKind::centre, QStringLiteral("RAS"), QDate(2026, 3, 2)};
    form.load(visit);
    EXPECT_EQ(kind->currentText(), QStringLiteral("Centre"));
    EXPECT_EQ(picker->text(), QStringLiteral("02/03/2026"));
    // The default visit has the kind ecole and no day, so equality shows that the three members
    // came from the editors.
    EXPECT_EQ(form.apply({}), visit);

    // Cleared, the picker answers no day: the rule refuses it, and the entity gets none.
    picker->setFormValue(QVariant());
    EXPECT_FALSE(form.model().validate());
    EXPECT_EQ(form.model().field(QStringLiteral("day"))->error(),
              QStringLiteral("Le jour est requis"));
    // A cleared day overwrites the one the entity had, unlike a choice with nothing selected,
    // which keeps it.
    EXPECT_EQ(form.apply(visit).day, std::nullopt);
    // A wire text the table lacks leaves the enumeration as it was.
    kind->setCurrentIndex(-1);
    // Index -1 means no selection. The table's fallback is ecole, so getting centre shows that the
    // entity's own value was kept, not the fallback.
    EXPECT_EQ(form.apply(visit).kind, FormSiteKind::centre);
}

}  // namespace
