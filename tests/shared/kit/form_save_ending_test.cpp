/*
 * Checks how a form page ends a save: what it says to the user and whether it closes. The ending
 * is built from two callbacks, one for messages and one for closing, and the tests replace both
 * with recorders. The first test calls end directly with each outcome. The second goes through
 * submit, which runs the model's save and then the ending, and it uses one form for several saves
 * in a row.
 */
#include "shared/kit/form_save_ending.h"

#include "scripted_call.h"
#include "shared/components/form_field.h"
#include "shared/kit/form_save.h"
#include "support/coro.h"

#include <QLineEdit>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Equality is defaulted so that whole lists of notices can be compared, which checks their number
// and order as well as their text.
struct Notice {
    QString text;
    bool error;
    bool operator==(const Notice&) const = default;
};

// An ending that records what it said and each close.
FormSaveEnding recordingEnding(std::vector<Notice>& notices, std::vector<bool>& closes) {
    // Both callbacks keep references to the caller's vectors, so the vectors must outlive the
    // ending.
    return {[&notices](const QString& text, bool error) {
                notices.push_back({text, error});
            },
            [&closes](bool saved) {
                closes.push_back(saved);
            }};
}

}  // namespace

TEST(FormSaveEnding, ClosesAfterASaveOrAQueuedWriteAndStaysOpenOnARefusal) {
    const QString fallback = QStringLiteral("Erreur lors de l'enregistrement de l'article");
    // The answer and the closing are separate results: a queued write answers false yet closes the
    // form, passing false to the close callback. The fallback text is used when a failure brings
    // no message of its own.
    struct Case {
        const char* name;
        bool saved;
        std::optional<Failure> failure;
        bool answer;
        std::vector<Notice> notices;
        std::vector<bool> closes;
    };
    const Case cases[] = {
        {"saved", true, std::nullopt, true, {}, {true}},
        {"refused by the checks", false, std::nullopt, false, {}, {}},
        {"queued offline",
         false,
         OfflineFailure(QStringLiteral("Enregistré hors ligne")),
         false,
         {{QStringLiteral("Enregistré hors ligne"), false}},
         {false}},
        {"refused with the server's message",
         false,
         ServerFailure(QStringLiteral("Référence déjà utilisée")),
         false,
         {{QStringLiteral("Référence déjà utilisée"), true}},
         {}},
        {"failed without a message", false, ServerFailure(), false, {{fallback, true}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Notice> notices;
        std::vector<bool> closes;
        const FormSaveEnding ending = recordingEnding(notices, closes);
        EXPECT_EQ(ending.end(c.saved, c.failure, fallback), c.answer);
        EXPECT_EQ(notices, c.notices);
        EXPECT_EQ(closes, c.closes);
    }
}

// One call submits the form and ends the save; refused at once for a person who may not save; a
// form gone meanwhile ends nothing. The write's own answer goes to the form as it came.
TEST(FormSaveEnding, SubmitSavesThenEndsOnlyWhileTheFormIsThere) {
    // These lists are never cleared, so the later checks cover all the steps so far.
    std::vector<Notice> notices;
    std::vector<bool> closes;
    const FormSaveEnding ending = recordingEnding(notices, closes);
    ScriptedCall<Result<int>> writes;
    const FormModel::Save save = formSave<int>([&writes] { return writes.call({}); });
    auto form = std::make_unique<FormModel>();
    FormField field(QStringLiteral("Nom"), new QLineEdit(QStringLiteral("Awa")));
    form->bind(QStringLiteral("nom"), &field);

    EXPECT_FALSE(
        await(FormSaveEnding::submit(ending, *form, save, QStringLiteral("Échec"), false)));
    EXPECT_EQ(writes.count(), 0u);

    auto refused = FormSaveEnding::submit(ending, *form, save, QStringLiteral("Échec"));
    ASSERT_EQ(writes.count(), 1u);
    // The refusal has no general message, so the notice falls back to the text given to submit,
    // while the field's own message still reaches the field.
    writes.answer(0, fail(ValidationFailure(
                         QString(), {{QStringLiteral("nom"), {QStringLiteral("Déjà pris")}}})));
    EXPECT_FALSE(await(std::move(refused)));
    EXPECT_EQ(notices, (std::vector<Notice>{{QStringLiteral("Échec"), true}}));
    EXPECT_EQ(field.error(), QStringLiteral("Déjà pris"));

    auto stored = FormSaveEnding::submit(ending, *form, save, QStringLiteral("Échec"));
    writes.answer(1, 42);
    EXPECT_TRUE(await(std::move(stored)));
    EXPECT_EQ(closes, std::vector<bool>{true});

    auto gone = FormSaveEnding::submit(ending, *form, save, QStringLiteral("Échec"));
    // The form is destroyed while its write is still pending. The late failure must then add no
    // notice, which is why the count stays at the 1 left by the earlier refusal.
    form.reset();
    writes.answer(2, fail(ServerFailure(QStringLiteral("Trop tard"))));
    EXPECT_FALSE(await(std::move(gone)));
    EXPECT_EQ(notices.size(), 1u);
}
