#include "scripted_call.h"
#include "shared/components/choice_chips.h"
#include "shared/components/entity_form.h"
#include "shared/components/first_frame_load.h"
#include "shared/components/form_field.h"
#include "shared/components/form_submit_button.h"
#include "support/coro.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

struct CountedNote {
    std::optional<QString> text;
    std::optional<QString> other;
    bool operator==(const CountedNote&) const = default;
};

// A multi-line field with a limit counts its characters under it and never holds more.
TEST(FormBodyCounter, AMultiLineFieldWithALimitCountsAndCutsWhatIsPasted) {
    EntityForm<CountedNote> form;
    using Field = EntityField<CountedNote>;
    form.row({Field::notes(QStringLiteral("note"), QStringLiteral("Note"), &CountedNote::text)
                  .maxLength(10)});
    form.row({Field::notes(QStringLiteral("free"), QStringLiteral("Free"), &CountedNote::other)});
    form.body()->show();
    auto* edit = qobject_cast<QPlainTextEdit*>(form.body()->editor(QStringLiteral("note")));
    ASSERT_NE(edit, nullptr);
    auto* counter =
        form.body()->field(QStringLiteral("note"))->findChild<QLabel*>("characterCounter");
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(form.body()->field(QStringLiteral("free"))->findChild<QLabel*>("characterCounter"),
              nullptr);
    struct Case {
        const char* typed;
        const char* kept;
        const char* shown;
    };
    for (const Case& c : {Case{"", "", "0/10"}, Case{"abc", "abc", "3/10"},
                          Case{"0123456789", "0123456789", "10/10"},
                          Case{"0123456789abc", "0123456789", "10/10"}}) {
        SCOPED_TRACE(c.typed);
        edit->setPlainText(QString::fromLatin1(c.typed));
        EXPECT_EQ(edit->toPlainText(), QString::fromLatin1(c.kept));
        EXPECT_EQ(counter->text(), QString::fromLatin1(c.shown));
        EXPECT_EQ(form.apply({}).text.value_or(QString()), QString::fromLatin1(c.kept));
    }
    // Typed at the end: the key past the limit is not kept.
    edit->moveCursor(QTextCursor::End);
    QTest::keyClicks(edit, QStringLiteral("z"));
    EXPECT_EQ(edit->toPlainText(), QStringLiteral("0123456789"));
}

// The save button follows the right to save and the form's save: disabled and saying so while it
// runs, as it was once it ended.
TEST(FormSubmitButtonTest, ItFollowsTheRightAndTheSave) {
    FormModel model;
    FormSubmitButton button(QStringLiteral("Créer"), model);
    EXPECT_TRUE(button.isEnabled());
    EXPECT_EQ(button.text(), QStringLiteral("Créer"));
    button.setAllowed(false);
    EXPECT_FALSE(button.isEnabled());
    button.setAllowed(true);

    ScriptedCall<Result<void>> saves;
    auto running = model.submit([&saves] { return saves.call({}); });
    ASSERT_TRUE(model.isSaving());
    EXPECT_FALSE(button.isEnabled());
    EXPECT_EQ(button.text(), QStringLiteral("Enregistrement…"));
    button.setAllowed(true);
    EXPECT_FALSE(button.isEnabled()) << "allowed, but a save runs";
    saves.answer(0, ok());
    EXPECT_TRUE(await(std::move(running)));
    EXPECT_TRUE(button.isEnabled());
    EXPECT_EQ(button.text(), QStringLiteral("Créer"));
}

// One chip checked at a time; a click says what was chosen, setValue does not, and a value no
// chip has changes nothing.
TEST(ChoiceChipsTest, OneChipIsCheckedAndAClickSaysWhichOne) {
    ChoiceChips chips({{QStringLiteral("Entrée"), QStringLiteral("entree")},
                       {QStringLiteral("Sortie"), QStringLiteral("sortie")},
                       {QStringLiteral("Transfert"), QStringLiteral("transfert")}},
                      QStringLiteral("type_"));
    chips.show();
    QSignalSpy chosen(&chips, &ChoiceChips::chosen);
    const auto checked = [&] {
        QStringList names;
        for (QAbstractButton* chip : chips.chips()) {
            if (chip->isChecked()) {
                names.append(chip->objectName());
            }
        }
        return names;
    };
    EXPECT_FALSE(chips.value().isValid());
    EXPECT_TRUE(checked().isEmpty());
    chips.setValue(QStringLiteral("sortie"));
    EXPECT_EQ(checked(), QStringList{QStringLiteral("type_sortie")});
    EXPECT_EQ(chosen.count(), 0);
    QTest::mouseClick(chips.chips().at(2), Qt::LeftButton);
    EXPECT_EQ(checked(), QStringList{QStringLiteral("type_transfert")});
    EXPECT_EQ(chips.value(), QVariant(QStringLiteral("transfert")));
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(chosen.at(0).at(0), QVariant(QStringLiteral("transfert")));
    chips.setValue(QStringLiteral("perte"));
    EXPECT_EQ(chips.value(), QVariant(QStringLiteral("transfert")));
    EXPECT_EQ(checked(), QStringList{QStringLiteral("type_transfert")});
}

// The load waits for the first show, runs on the turn after it, once, and never for a widget gone
// before that turn.
TEST(FirstFrameLoadTest, RunsOnceAfterTheFirstShowAndNeverForAWidgetGone) {
    int loads = 0;
    auto page = std::make_unique<QWidget>();
    loadAfterFirstFrame(page.get(), [&loads] { ++loads; });
    QCoreApplication::processEvents();
    EXPECT_EQ(loads, 0) << "not shown yet";
    page->show();
    EXPECT_EQ(loads, 0) << "the frame comes first";
    ASSERT_TRUE(QTest::qWaitFor([&] { return loads == 1; }));
    page->hide();
    page->show();
    QTest::qWait(20);
    EXPECT_EQ(loads, 1);

    int late = 0;
    auto shown = std::make_unique<QWidget>();
    shown->show();
    loadAfterFirstFrame(shown.get(), [&late] { ++late; });
    shown.reset();  // gone before the next turn
    QTest::qWait(20);
    EXPECT_EQ(late, 0);
}

// The button says the page's words while a save runs, and shows its icon only at rest; with a
// spinner, a ring turns in the icon's place meanwhile.
TEST(FormSubmitButtonTest, ItSaysThePagesWordsAndTurnsItsRingWhileSaving) {
    QPixmap dot(8, 8);
    dot.fill(Qt::black);
    for (const bool spinner : {false, true}) {
        SCOPED_TRACE(spinner ? "with a ring" : "without");
        FormModel model;
        FormSubmitButton button(QStringLiteral("Créer le ticket"), model);
        button.setSavingText(QStringLiteral("Création en cours..."));
        button.setIdleIcon(QIcon(dot), spinner);
        button.resize(240, 48);
        button.show();
        EXPECT_FALSE(button.icon().isNull());
        ScriptedCall<Result<void>> saves;
        auto running = model.submit([&saves] { return saves.call({}); });
        EXPECT_EQ(button.text(), QStringLiteral("Création en cours..."));
        EXPECT_TRUE(button.icon().isNull());
        EXPECT_EQ(button.isSpinning(), spinner);
        EXPECT_FALSE(button.isEnabled());
        saves.answer(0, fail(ServerFailure(QStringLiteral("Refusé"))));
        EXPECT_FALSE(await(std::move(running)));
        EXPECT_EQ(button.text(), QStringLiteral("Créer le ticket"));
        EXPECT_FALSE(button.icon().isNull());
        EXPECT_FALSE(button.isSpinning());
        EXPECT_TRUE(button.isEnabled());
    }
}

struct ChipMove {
    QString type;
    double quantity = 0;
    bool operator==(const ChipMove&) const = default;
};

// Chips are a field's editor like any other: the form fills them, reads the chip checked, and the
// server's word on the field shows under them. A quantity left blank reads 0; shown or not at
// first as the field says.
TEST(ChoiceChipsTest, ChipsAndAQuantityAreFieldsOfAnEntityForm) {
    using Field = EntityField<ChipMove>;
    EntityForm<ChipMove> form;
    form.row(
        {Field::typed(QStringLiteral("type"), QStringLiteral("Type"), &ChipMove::type).editor([] {
             return new ChoiceChips({{QStringLiteral("Entrée"), QStringLiteral("entree")},
                                     {QStringLiteral("Sortie"), QStringLiteral("sortie")}},
                                    QStringLiteral("type_"));
         }),
         Field::number(QStringLiteral("quantite"), QStringLiteral("Quantité"), &ChipMove::quantity,
                       2),
         Field::number(QStringLiteral("reste"), QStringLiteral("Reste"), &ChipMove::quantity, 2, {},
                       false)});
    QWidget page;
    auto* column = new QVBoxLayout(&page);
    column->addWidget(form.body());
    auto* chips = qobject_cast<ChoiceChips*>(form.body()->editor(QStringLiteral("type")));
    ASSERT_NE(chips, nullptr);

    form.load({QStringLiteral("sortie"), 2.5});
    EXPECT_EQ(chips->value(), QVariant(QStringLiteral("sortie")));
    EXPECT_EQ(form.body()->lineEdit(QStringLiteral("quantite"))->text(), QStringLiteral("2.50"));
    EXPECT_EQ(form.body()->lineEdit(QStringLiteral("reste"))->text(), QString());
    QTest::mouseClick(chips->chips().at(0), Qt::LeftButton);
    form.body()->lineEdit(QStringLiteral("reste"))->setText(QStringLiteral("abc"));
    form.body()->lineEdit(QStringLiteral("quantite"))->setText(QStringLiteral(" 4.25 "));
    // The fields write in their order: the unreadable "reste" last, as 0.
    EXPECT_EQ(form.apply({}), (ChipMove{QStringLiteral("entree"), 0}));
    form.body()->lineEdit(QStringLiteral("reste"))->clear();
    form.body()->lineEdit(QStringLiteral("quantite"))->clear();
    EXPECT_EQ(form.apply({QString(), 9}).quantity, 0);

    EXPECT_TRUE(form.model().showServerErrors(
        ValidationFailure(QStringLiteral("Données invalides"),
                          {{QStringLiteral("type"), {QStringLiteral("Type inconnu")}}})));
    EXPECT_EQ(form.model().field(QStringLiteral("type"))->error(), QStringLiteral("Type inconnu"));
}

}  // namespace
