/*
 * Runs one keyring operation as a qtkeychain job and turns the finished job into a single Reply
 * for the caller's callback. start picks the job class by operation, sets it up, connects the
 * callback and only then starts the job. It returns before the answer is known: the result arrives
 * later, through the job's finished signal.
 */
#include "core/storage/qt_keychain_backend.h"

#include <qt6keychain/keychain.h>

namespace {

KeyringBackend::Outcome outcomeOf(QKeychain::Error error) {
    switch (error) {
        case QKeychain::NoError:
            return KeyringBackend::Outcome::done;
        case QKeychain::EntryNotFound:
            return KeyringBackend::Outcome::entryNotFound;
        case QKeychain::NoBackendAvailable:
        case QKeychain::NotImplemented:
            return KeyringBackend::Outcome::noBackend;
        default:
            return KeyringBackend::Outcome::refused;
    }
}

QKeychain::Job* newJob(KeyringBackend::Operation operation, const QString& service,
                       const QString& value) {
    switch (operation) {
        case KeyringBackend::Operation::read:
            return new QKeychain::ReadPasswordJob(service);
        case KeyringBackend::Operation::write: {
            auto* job = new QKeychain::WritePasswordJob(service);
            job->setTextData(value);
            return job;
        }
        case KeyringBackend::Operation::remove:
            break;
    }
    return new QKeychain::DeletePasswordJob(service);
}

}  // namespace

void QtKeychainBackend::start(Operation operation, const QString& service, const QString& key,
                              const QString& value, Done done) {
    QKeychain::Job* job = newJob(operation, service, value);
    job->setKey(key);
    job->setInsecureFallback(false);
    job->setAutoDelete(true);
    // The job is also the connection's context object, so the moved-in callback lives as long as
    // the job, which deletes itself once it has finished.
    QObject::connect(job, &QKeychain::Job::finished, job,
                     [done = std::move(done)](QKeychain::Job* finished) {
                         Reply reply{outcomeOf(finished->error()), {}};
                         // Only a read job carries text; for a write or a removal the cast gives
                         // null and reply.text stays empty.
                         if (auto* read = qobject_cast<QKeychain::ReadPasswordJob*>(finished)) {
                             reply.text = read->textData();
                         }
                         done(std::move(reply));
                     });
    job->start();
}
