#include "core/storage/keychain_secure_store.h"

#include "core/logging/app_logger.h"

#include <QPointer>

#include <qt6keychain/keychain.h>
#include <QCoroSignal>

KeychainSecureStore::KeychainSecureStore(QString service, std::chrono::milliseconds jobTimeout)
    : service_(std::move(service)), jobTimeout_(jobTimeout) {}

QCoro::Task<std::optional<int>> KeychainSecureStore::run(QKeychain::Job* job) {
    job->setAutoDelete(false);
    job->setInsecureFallback(false);
    QPointer<QKeychain::Job> guard(job);
    // Listen before starting: a job may finish at once.
    auto finished = qCoro(job, &QKeychain::Job::finished, jobTimeout_);
    job->start();
    const auto result = co_await std::move(finished);
    if (!result || !guard) {
        // A job cannot be cancelled; it frees itself if it ever finishes.
        if (guard) {
            guard->setAutoDelete(true);
        }
        co_return std::nullopt;
    }
    co_return static_cast<int>(guard->error());
}

void KeychainSecureStore::fallBackToMemory() {
    if (!usesKeyring_) {
        return;
    }
    usesKeyring_ = false;
    AppLogger::instance().warning(
        QStringLiteral("Trousseau du système indisponible : la session ne sera pas conservée "
                       "après la fermeture"),
        QStringLiteral("AUTH"));
}

QCoro::Task<Result<std::optional<QString>>> KeychainSecureStore::read(QString key) {
    if (usesKeyring_) {
        auto* job = new QKeychain::ReadPasswordJob(service_);
        job->setKey(key);
        const std::optional<int> error = co_await run(job);
        if (error) {
            const QString text = job->textData();
            job->deleteLater();
            if (*error == QKeychain::NoError) {
                co_return std::optional<QString>(text);
            }
            if (*error == QKeychain::EntryNotFound) {
                co_return std::optional<QString>();
            }
        }
        fallBackToMemory();
    }
    co_return co_await memory_.read(std::move(key));
}

QCoro::Task<Result<void>> KeychainSecureStore::write(QString key, QString value) {
    if (usesKeyring_) {
        auto* job = new QKeychain::WritePasswordJob(service_);
        job->setKey(key);
        job->setTextData(value);
        const std::optional<int> error = co_await run(job);
        if (error) {
            job->deleteLater();
            if (*error == QKeychain::NoError) {
                co_return ok();
            }
        }
        fallBackToMemory();
    }
    co_return co_await memory_.write(std::move(key), std::move(value));
}

QCoro::Task<Result<void>> KeychainSecureStore::remove(QString key) {
    // Tried in the keyring even after a fall-back: it may still hold what was written before, and
    // a deletion that does not happen must be said, never passed over. Tried twice, since a
    // keyring that times out once often answers the next job.
    (void)co_await memory_.remove(key);
    for (int attempt = 0; attempt < 2; ++attempt) {
        auto* job = new QKeychain::DeletePasswordJob(service_);
        job->setKey(key);
        const std::optional<int> error = co_await run(job);
        if (error) {
            job->deleteLater();
            if (*error == QKeychain::NoError || *error == QKeychain::EntryNotFound) {
                co_return ok();
            }
            // No keyring back end in this build or on this system: nothing of ours can be in
            // one. Any other refusal (locked, denied, unreachable bus) may leave an earlier
            // run's session behind, even from a keyring that has not answered in this run.
            if (*error == QKeychain::NoBackendAvailable || *error == QKeychain::NotImplemented) {
                co_return ok();
            }
        }
    }
    fallBackToMemory();
    co_return fail(ServerFailure(QStringLiteral("Suppression refusée par le trousseau")));
}
