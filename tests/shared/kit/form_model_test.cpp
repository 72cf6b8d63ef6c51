/*
 * Tests form rules and the model that runs them. Rules are first called directly with values, and
 * an empty string means the value is accepted. The fixture then binds four kinds of editor to one
 * model and drives them as a user would, with a scripted call standing in for the write so that a
 * test decides when and how it ends. A submit runs the rules first, starts the write only if they
 * pass, and spreads a refusal's messages over the bound fields. The last test checks formSave,
 * which reduces a write returning a value to the plain success or failure the model expects.
 */
#include "shared/kit/form_model.h"
#include "shared/kit/form_save.h"

#include "scripted_call.h"
#include "shared/components/form_field.h"
#include "support/coro.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

TEST(FormRules, EachRuleAnswersItsMessageOrNothing) {
    const FormRule required = FormRules::required(QStringLiteral("requis"));
    const FormRule longest = FormRules::maxLength(5, QStringLiteral("trop long"));
    const FormRule code = FormRules::pattern(QRegularExpression(QStringLiteral("[A-Z]{2}\\d+")),
                                             QStringLiteral("code invalide"));
    const FormRule even = FormRules::custom([](const QVariant& v) { return v.toInt() % 2 == 0; },
                                            QStringLiteral("pair"));
    // The bounds apply to the number the given parse function returns, not to the raw text. A text
    // it can't read gets the same message as a number out of range.
    const FormRule latitude = FormRules::within(
        -90, 90,
        [](const QString& text) -> std::optional<double> {
            bool read = false;
            const double value =
                QString(text).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&read);
            return read ? std::optional<double>(value) : std::nullopt;
        },
        QStringLiteral("latitude invalide"));
    const FormRule shortest = FormRules::minLength(3, QStringLiteral("trop court"));
    // Captured by reference, so the rule asks again at each call; changing this variable later
    // changes the answer of the same rule object.
    bool transfer = true;
    const FormRule asked =
        FormRules::requiredWhen([&transfer] { return transfer; }, QStringLiteral("requis ici"));
    // An empty message means the rule accepts the value. Except for the required rules, a blank
    // text is accepted, so an optional field can be left empty and still carry a length, pattern
    // or range rule.
    struct Case {
        const FormRule* rule;
        QVariant value;
        QString message;
    };
    const Case cases[] = {
        {&required, QString(), QStringLiteral("requis")},
        {&required, QStringLiteral("   "), QStringLiteral("requis")},
        {&required, QVariant(), QStringLiteral("requis")},
        {&required, QDate(), QStringLiteral("requis")},
        {&required, QStringLiteral("x"), QString()},
        {&required, 0, QString()},  // a chosen value 0 is a choice
        {&longest, QStringLiteral("abcdef"), QStringLiteral("trop long")},
        {&longest, QStringLiteral("abcde"), QString()},
        {&code, QStringLiteral("AB12"), QString()},
        {&code, QStringLiteral("AB12x"), QStringLiteral("code invalide")},  // whole value only
        {&code, QString(), QString()},
        {&even, 3, QStringLiteral("pair")},
        {&even, 4, QString()},
        {&latitude, QStringLiteral("5,345317"), QString()},  // as the parse reads it
        {&latitude, QStringLiteral("-90"), QString()},       // the bounds are in range
        {&latitude, QStringLiteral("90.000001"), QStringLiteral("latitude invalide")},
        {&latitude, QStringLiteral("nord"), QStringLiteral("latitude invalide")},
        {&latitude, QStringLiteral("  "), QString()},  // nothing typed: no position
        {&shortest, QStringLiteral("ab"), QStringLiteral("trop court")},
        {&shortest, QStringLiteral("  ab  "), QStringLiteral("trop court")},  // trimmed
        {&shortest, QStringLiteral("abc"), QString()},
        {&shortest, QStringLiteral("   "), QString()},  // blank: the required rule's
        {&asked, QVariant(), QStringLiteral("requis ici")},
        {&asked, QStringLiteral(" "), QStringLiteral("requis ici")},
        {&asked, 3, QString()},
    };
    for (const Case& c : cases) {
        EXPECT_EQ((*c.rule)(c.value), c.message) << c.value.toString().toStdString();
    }
    // Not asked any more: nothing is missing.
    transfer = false;
    EXPECT_EQ(asked(QVariant()), QString());
}

// The page owns the fields through its layout, and the field pointers here are borrowed. The model
// is declared after the page, so it is destroyed first and doesn't outlive the fields it is bound
// to.
class FormModelTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto* column = new QVBoxLayout(&page);
        name = new FormField(QStringLiteral("Nom *"), new QLineEdit);
        notes = new FormField(QStringLiteral("Description"), new QPlainTextEdit);
        auto* box = new QComboBox;
        box->addItem(QStringLiteral("DREN"), 3);
        // A combo box selects its first item as soon as one is added. Without this reset the
        // region would start as chosen and its required rule would pass.
        box->setCurrentIndex(-1);
        region = new FormField(QStringLiteral("Région *"), box);
        since = new FormField(QStringLiteral("Date"), new QDateEdit(QDate(2026, 3, 2)));
        for (FormField* f : {name, notes, region, since}) {
            column->addWidget(f);
        }
        // The order of the bind calls matters: when several fields are refused, focus goes to the
        // one bound first, here the name before the region.
        form.bind(QStringLiteral("nom"), name,
                  {FormRules::required(QStringLiteral("Le nom est requis")),
                   FormRules::maxLength(10, QStringLiteral("10 caractères au plus"))});
        form.bind(QStringLiteral("description"), notes,
                  {FormRules::maxLength(5, QStringLiteral("Trop long"))});
        form.bind(QStringLiteral("region_id"), region,
                  {FormRules::required(QStringLiteral("La région est requise"))});
        form.bind(QStringLiteral("date"), since);
        page.show();
        // A widget has keyboard focus only in an active window, so the focus checks depend on this
        // activation and the wait after it.
        page.activateWindow();
        (void)QTest::qWaitForWindowActive(&page);
    }
    QLineEdit* nameEdit() const { return qobject_cast<QLineEdit*>(name->editor()); }
    QComboBox* regionBox() const { return qobject_cast<QComboBox*>(region->editor()); }

    QWidget page;
    FormModel form;
    FormField* name = nullptr;
    FormField* notes = nullptr;
    FormField* region = nullptr;
    FormField* since = nullptr;
    ScriptedCall<Result<void>> saves;
};

TEST_F(FormModelTest, ReadsEachKindOfEditor) {
    QTest::keyClicks(nameEdit(), QStringLiteral("Nord"));
    QTest::keyClicks(qobject_cast<QPlainTextEdit*>(notes->editor()), QStringLiteral("ab"));
    EXPECT_EQ(form.value(QStringLiteral("nom")), QVariant(QStringLiteral("Nord")));
    EXPECT_EQ(form.value(QStringLiteral("description")), QVariant(QStringLiteral("ab")));
    // With nothing selected the value is an invalid variant, not 0 or an empty text. Once an item
    // is chosen, the value is its data, 3, and not the label shown.
    EXPECT_FALSE(form.value(QStringLiteral("region_id")).isValid());
    regionBox()->setCurrentIndex(0);
    EXPECT_EQ(form.value(QStringLiteral("region_id")), QVariant(3));
    EXPECT_EQ(form.value(QStringLiteral("date")), QVariant(QDate(2026, 3, 2)));
}

TEST_F(FormModelTest, RulesRunOnSubmitOnlyShowUnderTheirFieldsAndFocusTheFirstRefused) {
    // 21 characters against a limit of 10, while the region is still unchosen: two fields are
    // refused by one submit.
    QTest::keyClicks(nameEdit(), QStringLiteral("Un nom bien trop long"));
    EXPECT_TRUE(name->error().isEmpty());  // nothing while typing
    const bool done = await(form.submit([this] { return saves.call({}); }));
    EXPECT_FALSE(done);
    // The rules stopped the submit before the write was called.
    EXPECT_EQ(saves.count(), 0u);
    EXPECT_EQ(name->error(), QStringLiteral("10 caractères au plus"));
    EXPECT_EQ(region->error(), QStringLiteral("La région est requise"));
    EXPECT_TRUE(notes->error().isEmpty());
    EXPECT_TRUE(nameEdit()->hasFocus());

    nameEdit()->setText(QStringLiteral("Nord"));
    // The name now passes, so its old message is cleared and focus moves on to the region, the
    // next field still refused.
    EXPECT_FALSE(form.validate());
    EXPECT_TRUE(name->error().isEmpty());
    EXPECT_TRUE(regionBox()->hasFocus());
}

TEST_F(FormModelTest, TheServersFieldErrorsGoUnderTheirFieldsAndOneSaveRunsAtATime) {
    nameEdit()->setText(QStringLiteral("Nord"));
    regionBox()->setCurrentIndex(0);
    // The submit runs up to the pending write before it returns, so the form is already saving
    // without anything having been awaited.
    auto first = form.submit([this] { return saves.call({}); });
    EXPECT_TRUE(form.isSaving());
    // Refused at once instead of being queued behind the first: it ends while that one is still
    // pending, and the write is not called again.
    const bool second = await(form.submit([this] { return saves.call({}); }));
    EXPECT_FALSE(second);
    EXPECT_EQ(saves.count(), 1u);

    // The refusal lists the region before the name and includes a field the form doesn't have. Two
    // messages for one field are joined with a line break, and the unknown field is passed over
    // without disturbing the others.
    saves.answer(
        0, fail(ValidationFailure(QStringLiteral("Données invalides"),
                                  {{QStringLiteral("region_id"), {QStringLiteral("Région fermée")}},
                                   {QStringLiteral("nom"),
                                    {QStringLiteral("Déjà pris"), QStringLiteral("Trop court")}},
                                   {QStringLiteral("inconnu"), {QStringLiteral("ignoré")}}})));
    EXPECT_FALSE(await(std::move(first)));
    EXPECT_FALSE(form.isSaving());
    EXPECT_EQ(name->error(), QStringLiteral("Déjà pris\nTrop court"));
    EXPECT_EQ(region->error(), QStringLiteral("Région fermée"));
    EXPECT_TRUE(nameEdit()->hasFocus());  // the first bound of the refused fields

    auto third = form.submit([this] { return saves.call({}); });
    EXPECT_TRUE(name->error().isEmpty());  // the rules ran again and passed
    // Index 1, because the refused second submit never reached the scripted call; this is the
    // second write, not the third.
    saves.answer(1, ok());
    EXPECT_TRUE(await(std::move(third)));
}

// A write that answers what was stored ends the form's save as it ended, its refusal whole.
TEST(FormSave, TheStoredValueGoesAndARefusalKeepsItsFieldMessages) {
    int calls = 0;
    // Captured by reference, so the same save object can succeed first and be refused on its
    // second run.
    Result<int> next = 7;
    const FormModel::Save save = formSave<int>([&calls, &next]() -> QCoro::Task<Result<int>> {
        ++calls;
        Result<int> answer = next;
        co_return answer;
    });
    EXPECT_TRUE(await(save()));
    const ValidationFailure refusal(QStringLiteral("Données invalides"),
                                    {{QStringLiteral("code"), {QStringLiteral("Déjà pris")}}});
    next = fail(refusal);
    const Result<void> refused = await(save());
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error(), Failure(refusal));
    // One write per run: the refusal was handed back without another attempt.
    EXPECT_EQ(calls, 2);
}

}  // namespace
