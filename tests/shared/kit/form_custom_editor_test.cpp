/*
 * Exercises forms from both ends: widgets are changed and the form's values are read back, then
 * values are set on the form and the widgets are checked. The first case binds a spin box to a
 * model by hand, while the second lets an entity form build a combo box from a table of coded
 * values. The last one leaves the model aside and follows a dialog's confirm button through the
 * two separate switches that can disable it. Each test builds its own objects, so no state passes
 * between them.
 */
#include "core/domain/coded_values.h"
#include "shared/components/dialog_frame.h"
#include "shared/components/entity_form.h"
#include "shared/components/form_field.h"

#include <QComboBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>

namespace {

enum class CustomLevel { low, high };

// Row order matters to the test below: the combo box lists its items in this order, so index 0 is
// low and index 1 is high. The lowercase text is what the form's value holds; the capitalised
// French one is what the box shows.
inline constexpr CodedValues<CustomLevel, 2> customLevels{
    {{
        {CustomLevel::low, u"basse", u"Basse", u"Low", Tone::neutral},
        {CustomLevel::high, u"haute", u"Haute", u"High", Tone::danger},
    }},
    CustomLevel::low};

struct CustomNote {
    CustomLevel level = CustomLevel::low;
    bool operator==(const CustomNote&) const = default;
};

// An editor the model has no case for (a feature's own, here a spin box) is read and filled
// through its user property.
TEST(FormCustomEditor, AnEditorOfItsOwnIsReadAndFilledThroughItsUserProperty) {
    FormModel form;
    auto* stars = new QSpinBox;
    // With this range the spin box starts at 0, which is the value the rule refuses, so the first
    // validation fails without any input.
    stars->setRange(0, 5);
    FormField field(QStringLiteral("Note"), stars);
    form.bind(QStringLiteral("satisfaction"), &field,
              {FormRules::custom([](const QVariant& v) { return v.toInt() > 0; },
                                 QStringLiteral("Choisissez une note"))});
    EXPECT_EQ(form.value(QStringLiteral("satisfaction")), QVariant(0));
    EXPECT_FALSE(form.validate());
    EXPECT_EQ(field.error(), QStringLiteral("Choisissez une note"));
    form.setValue(QStringLiteral("satisfaction"), 4);
    EXPECT_EQ(stars->value(), 4);
    stars->setValue(5);
    EXPECT_EQ(form.value(QStringLiteral("satisfaction")), QVariant(5));
    EXPECT_TRUE(form.validate());
}

TEST(FormCustomEditor, ACodedValueMemberIsShownAndWrittenByItsWireText) {
    EntityForm<CustomNote> form;
    form.row({EntityField<CustomNote>::coded(QStringLiteral("priorite"), QStringLiteral("Priorité"),
                                             customLevels, &CustomNote::level)});
    QComboBox* box = form.body()->choice(QStringLiteral("priorite"));
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(box->count(), 2);
    EXPECT_EQ(box->itemText(1), QStringLiteral("Haute"));
    form.load(CustomNote{CustomLevel::high});
    EXPECT_EQ(form.model().value(QStringLiteral("priorite")), QVariant(QStringLiteral("haute")));
    box->setCurrentIndex(0);
    // The base passed in is high, so getting low back proves that the box wrote the member.
    EXPECT_EQ(form.apply(CustomNote{CustomLevel::high}).level, CustomLevel::low);
    box->setCurrentIndex(-1);  // nothing chosen: the member stays
    // The base must be high here too: low is the member's default and would hide a reset.
    EXPECT_EQ(form.apply(CustomNote{CustomLevel::high}).level, CustomLevel::high);
}

TEST(FormCustomEditor, AConfirmNotYetPossibleIsDisabledAndEnterDoesNothing) {
    DialogFrame dialog(QStringLiteral("Assigner"), {});
    int confirmed = 0;
    dialog.setOnConfirm([&] { ++confirmed; });
    dialog.setConfirmEnabled(false);
    dialog.show();
    EXPECT_FALSE(dialog.saveButton()->isEnabled());
    EXPECT_TRUE(dialog.cancelButton()->isEnabled());
    // The key goes to the dialog itself, not to a button, so this covers Enter as a shortcut for
    // confirming.
    QTest::keyClick(&dialog, Qt::Key_Return);
    EXPECT_EQ(confirmed, 0);
    dialog.setConfirmEnabled(true);
    EXPECT_TRUE(dialog.saveButton()->isEnabled());
    QTest::mouseClick(dialog.saveButton(), Qt::LeftButton);
    EXPECT_EQ(confirmed, 1);
    // Held by another write, it waits whatever it says.
    dialog.setHeld(true);
    EXPECT_FALSE(dialog.saveButton()->isEnabled());
    dialog.setHeld(false);
    // Releasing the hold is enough to bring the button back; the earlier setConfirmEnabled(true)
    // still counts and isn't repeated.
    EXPECT_TRUE(dialog.saveButton()->isEnabled());
}

}  // namespace
