#pragma once

#include <QByteArray>

// What the readers made of one answer body.
struct AnswerReadings {
    bool json = false;             // the body parsed as an object or a list
    bool envelope = false;         // ApiEnvelope::read found an envelope
    bool userPage = false;         // the user list page was read
    bool anyRepositoryOk = false;  // a repository answered a value rather than a failure
};

// Hands one answer body, as the server could send it, to every reader of answers: the transport's
// decoding, the envelope, each model and each repository (through an API client that answers with
// that body, as a 2xx answer and as an error status). Used by the hostile-answer tests and the
// fuzzer: whatever the bytes, nothing may crash or hang.
class AnswerReaders {
  public:
    static AnswerReadings readEverywhere(const QByteArray& body);
};
