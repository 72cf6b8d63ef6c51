#include "core/storage/keychain_secure_store.h"

#include "core/logging/app_logger.h"
#include "core/storage/keyring_call.h"

#include <QPointer>

#include <QCoroSignal>

namespace {

using Factory = KeyringBackend* (*)();
using Operation = KeyringBackend::Operation;
using Outcome = KeyringBackend::Outcome;

// Built outside coroutines (GCC 12 and capturing lambdas in coroutine bodies). A reply that comes
// after the call was given up finds no one.
KeyringBackend::Done answerTo(KeyringCall* call) {
    return [call = QPointer<KeyringCall>(call)](KeyringBackend::Reply reply) {
        if (call) {
            call->finish(std::move(reply));
        }
    };
}

}  // namespace

KeychainSecureStore::KeychainSecureStore(QString service, std::chrono::milliseconds jobTimeout,
                                         OnDemandModule module)
    : service_(std::move(service)), jobTimeout_(jobTimeout), module_(std::move(module)) {}

// The back end's code lives in the module, which stays mapped: the back end goes first.
KeychainSecureStore::~KeychainSecureStore() = default;

QCoro::Task<KeyringBackend*> KeychainSecureStore::backend() {
    if (backend_ || moduleFailure_) {
        co_return backend_.get();
    }
    const Result<QFunctionPointer> found =
        co_await module_.resolveInBackground(KeyringBackend::kFactorySymbol);
    if (backend_ || moduleFailure_) {
        co_return backend_.get();  // another call loaded it meanwhile
    }
    if (!found) {
        moduleFailure_ = found.error();
        co_return nullptr;
    }
    backend_.reset(reinterpret_cast<Factory>(*found)());
    co_return backend_.get();
}

QCoro::Task<std::optional<KeyringBackend::Reply>> KeychainSecureStore::run(
    KeyringBackend* backend, KeyringBackend::Operation operation, QString key, QString value) {
    KeyringCall call;
    // Listen before starting: a job may finish at once.
    auto finished = qCoro(&call, &KeyringCall::finished, jobTimeout_);
    backend->start(operation, service_, key, value, answerTo(&call));
    const auto result = co_await std::move(finished);
    if (!result) {
        co_return std::nullopt;
    }
    const KeyringBackend::Reply reply = call.reply();
    co_return reply;
}

void KeychainSecureStore::fallBackToMemory() {
    if (!usesKeyring_) {
        return;
    }
    usesKeyring_ = false;
    QString message = QStringLiteral(
        "Trousseau du système indisponible : la session ne sera pas conservée "
        "après la fermeture");
    if (moduleFailure_) {
        message += QStringLiteral(" (%1)").arg(moduleFailure_->message());
    }
    AppLogger::instance().warning(message, QStringLiteral("AUTH"));
}

QCoro::Task<Result<std::optional<QString>>> KeychainSecureStore::read(QString key) {
    if (usesKeyring_) {
        KeyringBackend* keyring = co_await backend();
        if (keyring) {
            const std::optional<KeyringBackend::Reply> reply =
                co_await run(keyring, Operation::read, key);
            if (reply && reply->outcome == Outcome::done) {
                co_return std::optional<QString>(reply->text);
            }
            if (reply && reply->outcome == Outcome::entryNotFound) {
                co_return std::optional<QString>();
            }
        }
        fallBackToMemory();
    }
    co_return co_await memory_.read(std::move(key));
}

QCoro::Task<Result<void>> KeychainSecureStore::write(QString key, QString value) {
    if (usesKeyring_) {
        KeyringBackend* keyring = co_await backend();
        if (keyring) {
            const std::optional<KeyringBackend::Reply> reply =
                co_await run(keyring, Operation::write, key, value);
            if (reply && reply->outcome == Outcome::done) {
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
    KeyringBackend* keyring = co_await backend();
    if (!keyring) {
        fallBackToMemory();
        const Failure failure = *moduleFailure_;
        co_return fail(failure);
    }
    for (int attempt = 0; attempt < 2; ++attempt) {
        const std::optional<KeyringBackend::Reply> reply =
            co_await run(keyring, Operation::remove, key);
        // No keyring back end in this build or on this system: nothing of ours can be in one.
        // Any other refusal (locked, denied, unreachable bus) may leave an earlier run's session
        // behind, even from a keyring that has not answered in this run.
        if (reply && reply->outcome != Outcome::refused) {
            co_return ok();
        }
    }
    fallBackToMemory();
    co_return fail(ServerFailure(QStringLiteral("Suppression refusée par le trousseau")));
}
