#include "shared/kit/form_save_ending.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Notice {
    QString text;
    bool error;
    bool operator==(const Notice&) const = default;
};

}  // namespace

TEST(FormSaveEnding, ClosesAfterASaveOrAQueuedWriteAndStaysOpenOnARefusal) {
    const QString fallback = QStringLiteral("Erreur lors de l'enregistrement de l'article");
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
        const FormSaveEnding ending{[&notices](const QString& text, bool error) {
                                        notices.push_back({text, error});
                                    },
                                    [&closes](bool saved) {
                                        closes.push_back(saved);
                                    }};
        EXPECT_EQ(ending.end(c.saved, c.failure, fallback), c.answer);
        EXPECT_EQ(notices, c.notices);
        EXPECT_EQ(closes, c.closes);
    }
}
