#pragma once

#include <QString>

// How one repository operation words its failures. Features' rules differ (the server's message,
// a fixed text, "Erreur: " and the client's description…), so each operation states its own; the
// defaults are the common rule:
//   - a refused answer (success not true): the server's message, else an empty message and a
//     warning naming the operation;
//   - an error status with a JSON body: the server's message, else the first message of the first
//     field in `errors`; the field messages stay on the failure so that a form can show them;
//   - no network: NetworkFailure;
//   - anything else: logged at error level with the operation's name, ServerFailure with code
//     unknown and an empty message.
struct FailureRules {
    enum class Refused {
        serverMessage,         // the message; empty with a warning when there is none
        text,                  // always `text`
        serverMessageOrText,   // the message when there is one, else `text`
        trimmedMessageOrText,  // the message trimmed when not blank, else `text`
    };
    enum class ErrorAnswer {
        messageThenField,  // the message, else the first field message, else as `other`
        messageOnly,       // the message, else as `other`
        fieldThenMessage,  // the first field message, else the message, else as `other`
        textOnly,          // always `text`
        asOther,           // the server's texts are not read: as `other`
    };
    enum class Other {
        unexpected,     // logged; ServerFailure(unknown) with an empty message
        textAndError,   // `text` + ": " + the client's description of the error
        errorPrefixed,  // "Erreur: " + the client's description of the error
        text,           // `text`
    };

    QString operation;  // named in the log ("Chargement des utilisateurs")
    QString text;       // the operation's own failure text, when its rules use one
    Refused refused = Refused::serverMessage;
    ErrorAnswer errorAnswer = ErrorAnswer::messageThenField;
    Other other = Other::unexpected;
    // An error status of 404 answers a failure with code notFound (and the server's message).
    bool notFoundCode = false;

    // The common rule for an operation.
    static FailureRules named(QString operation) {
        FailureRules rules;
        rules.operation = std::move(operation);
        return rules;
    }
    // The common rule, but an error status is an unexpected outcome: its texts are not shown.
    static FailureRules errorsAsOther(QString operation) {
        FailureRules rules = named(std::move(operation));
        rules.errorAnswer = ErrorAnswer::asOther;
        return rules;
    }
    // The operation's own `text` for a refusal; an error status as other; anything else is
    // "Erreur: " and the client's description.
    static FailureRules fixedText(QString operation, QString text) {
        FailureRules rules = errorsAsOther(std::move(operation));
        rules.text = std::move(text);
        rules.refused = Refused::text;
        rules.other = Other::errorPrefixed;
        return rules;
    }
};
