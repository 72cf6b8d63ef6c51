/*
 * Checks the sentence a user sees for a failure, in French and in English, and what the failure
 * types carry by themselves. The failure's code usually selects a translated text and its own
 * message is ignored. A server failure built without a code is different: its message is shown as
 * it is, unless it is empty.
 */
#include "core/errors/failure_message.h"
#include "core/errors/result.h"
#include "l10n/app_localizations_en.h"
#include "l10n/app_localizations_fr.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    const char* name;
    // Held by value as the base type, so a NetworkFailure or ValidationFailure put here is cut
    // down to its Failure part. The texts can therefore depend only on what the base stores.
    Failure failure;
    QString french;
    QString english;
};

TEST(FailureMessage, EveryCodeInBothLanguages) {
    // The first two rows both carry FailureCode::network yet get different texts, so here the
    // message decides as well: its wording must stay the same as the one failureMessage()
    // recognises. "Quota dépassé" appears untranslated in both languages, and a single space
    // counts as a message because nothing is trimmed.
    const Case cases[] = {
        {"network failure adds its full stop", NetworkFailure(),
         QStringLiteral("Pas de connexion internet."), QStringLiteral("No internet connection.")},
        {"a write that could not be queued for its password says it needs the connection",
         Failure(FailureKind::network, FailureCode::network,
                 QStringLiteral("Opération non mise en file d'attente : elle contient un mot de "
                                "passe ou une donnée secrète et ne peut être envoyée qu'avec une "
                                "connexion")),
         QStringLiteral("Pas de connexion internet. Cette opération contient un mot de passe : "
                        "elle ne peut pas être mise en attente et doit être faite avec une "
                        "connexion."),
         QStringLiteral("No internet connection. This operation contains a password: it cannot "
                        "be queued and must be done while connected.")},
        {"timeout", Failure(FailureKind::server, FailureCode::timeout, QStringLiteral("ignored")),
         QStringLiteral("Le serveur met trop de temps à répondre."),
         QStringLiteral("The server is taking too long to respond.")},
        {"queued write shows the generic text whatever it names",
         OfflineFailure(QStringLiteral("Ticket mis en file d'attente pour synchronisation")),
         QStringLiteral(
             "Opération mise en file d'attente — elle sera synchronisée au retour en ligne."),
         QStringLiteral("Operation queued — it will be synchronized when back online.")},
        {"not found ignores the message",
         ServerFailure(QStringLiteral("Introuvable côté serveur"), FailureCode::notFound),
         QStringLiteral("Élément introuvable."), QStringLiteral("Item not found.")},
        {"validation ignores message and fields",
         ValidationFailure(QStringLiteral("E-mail déjà pris"),
                           {{QStringLiteral("email"), {QStringLiteral("Déjà pris")}}}),
         QStringLiteral("Certaines informations sont invalides."),
         QStringLiteral("Some information is invalid.")},
        {"auth failure shows the session text, not its own",
         AuthFailure(QStringLiteral("Trop de tentatives. Veuillez réessayer plus tard.")),
         QStringLiteral("Session expirée, veuillez vous reconnecter."),
         QStringLiteral("Session expired, please sign in again.")},
        {"server message shown as it is", ServerFailure(QStringLiteral("Quota dépassé")),
         QStringLiteral("Quota dépassé"), QStringLiteral("Quota dépassé")},
        {"empty server message falls back", ServerFailure(),
         QStringLiteral("Erreur serveur, veuillez réessayer."),
         QStringLiteral("Server error, please try again.")},
        {"a lone space is a message", ServerFailure(QStringLiteral(" ")), QStringLiteral(" "),
         QStringLiteral(" ")},
        {"unknown", ServerFailure(QStringLiteral("boom"), FailureCode::unknown),
         QStringLiteral("Une erreur inattendue est survenue."),
         QStringLiteral("An unexpected error occurred.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The language objects are passed in directly, so the result does not depend on a language
        // chosen elsewhere.
        EXPECT_EQ(failureMessage(AppLocalizationsFr::instance(), c.failure), c.french);
        EXPECT_EQ(failureMessage(AppLocalizationsEn::instance(), c.failure), c.english);
    }
}

TEST(Failure, KindsFixTheirCodesAndSliceWithoutLoss) {
    EXPECT_EQ(NetworkFailure().code(), FailureCode::network);
    // Stored without the full stop; the displayed sentence has one, so the two texts are not
    // interchangeable.
    EXPECT_EQ(NetworkFailure().message(), QStringLiteral("Pas de connexion internet"));
    EXPECT_EQ(OfflineFailure().code(), FailureCode::offlineQueued);
    EXPECT_EQ(OfflineFailure().message(),
              QStringLiteral("Opération mise en file d'attente pour synchronisation"));
    // An empty message does not change the code, which the type fixes.
    EXPECT_EQ(AuthFailure(QString()).code(), FailureCode::unauthorized);

    const FieldErrors fields{{QStringLiteral("email"), {QStringLiteral("Requis")}}};
    // The result stores a plain Failure, so the kind and field errors must live in the base class
    // to survive the copy.
    Result<int> result = fail(ValidationFailure(QStringLiteral("Invalide"), fields));
    ASSERT_FALSE(result.has_value());
    EXPECT_EQ(result.error().kind(), FailureKind::validation);
    EXPECT_EQ(result.error().fieldErrors(), fields);
}

}  // namespace
