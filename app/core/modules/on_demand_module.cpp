/*
 * Loads a shared library on first use and looks up symbols in it, on the calling thread or after a
 * load on a worker. Copies of an OnDemandModule share one State, and both routes end in
 * State::find(), which runs load() before it resolves the name. The state's mutex lets a single
 * load attempt run while other callers wait for its recorded outcome. Background calls first await
 * a process-wide hold, a promise finished by releaseBackgroundLoads().
 */
#include "core/modules/on_demand_module.h"

#include <QCoroFuture>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QMutex>
#include <QPromise>
#include <QtConcurrent/QtConcurrentRun>

#include <dlfcn.h>

#include <optional>

// The mutex guards library, loaded and error. The path is written only by the constructor, before
// the state can be shared, and is read without the lock.
struct OnDemandModule::State {
    QString path;
    mutable QMutex mutex;
    std::unique_ptr<QLibrary> library;
    bool loaded = false;
    std::optional<QString> error;  // the first failure, answered again without a new try

    Result<void> load() {
        QMutexLocker lock(&mutex);
        if (loaded) {
            return ok();
        }
        if (!error) {
            library = std::make_unique<QLibrary>(path);
            if (library->load()) {
                loaded = true;
                return ok();
            }
            error = library->errorString();
        }
        return fail(ServerFailure(
            QStringLiteral("Module %1 indisponible : %2").arg(QFileInfo(path).fileName(), *error),
            FailureCode::unknown));
    }

    Result<QFunctionPointer> find(const char* symbol) {
        if (auto loading = load(); !loading) {
            return fail(loading.error());
        }
        // Taken only after load() has let go of it: QMutex is not recursive, so holding it around
        // load() would deadlock. The library is set here, since a successful load() created it and
        // nothing resets it.
        QMutexLocker lock(&mutex);
        if (QFunctionPointer found = library->resolve(symbol)) {
            return found;
        }
        return fail(ServerFailure(QStringLiteral("Module %1 incomplet : %2 introuvable")
                                      .arg(QFileInfo(path).fileName(), QLatin1String(symbol)),
                                  FailureCode::unknown));
    }
};

namespace {

QString folderOfThisBinary() {
    Dl_info info{};
    // The function's own address tells dladdr which binary holds this code, be it a library or a
    // program.
    if (dladdr(reinterpret_cast<const void*>(&folderOfThisBinary), &info) == 0 ||
        info.dli_fname == nullptr) {
        return {};
    }
    return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath();
}

// Unfinished while background loads are held; none when they are not.
std::unique_ptr<QPromise<void>>& backgroundHold() {
    static std::unique_ptr<QPromise<void>> hold;
    return hold;
}

// Built outside the coroutine (GCC 12 and capturing lambdas in coroutine bodies).
std::function<Result<void>()> loadJob(std::shared_ptr<OnDemandModule::State> state) {
    return [state = std::move(state)] {
        return state->load();
    };
}

}  // namespace

OnDemandModule::OnDemandModule(const QString& fileName) : state_(std::make_shared<State>()) {
    if (QFileInfo(fileName).isAbsolute()) {
        state_->path = fileName;
        return;
    }
    const QDir beside(folderOfThisBinary());
    const QString inTree = QDir::cleanPath(beside.filePath(QStringLiteral("../app/") + fileName));
    // The build tree's folder is chosen only when the file is absent beside the binary and present
    // there. From /b/tests, "libx.so" then becomes /b/app/libx.so; found in neither place, it
    // stays /b/tests/libx.so.
    state_->path =
        !beside.exists(fileName) && QFileInfo::exists(inTree) ? inTree : beside.filePath(fileName);
}

QString OnDemandModule::path() const {
    return state_->path;
}

void OnDemandModule::holdBackgroundLoads() {
    if (!backgroundHold()) {
        backgroundHold() = std::make_unique<QPromise<void>>();
        backgroundHold()->start();
    }
}

void OnDemandModule::releaseBackgroundLoads() {
    // Moving the promise out empties the hold before finish() wakes the waiters, so a new call no
    // longer waits and a second release does nothing.
    if (std::unique_ptr<QPromise<void>> hold = std::move(backgroundHold())) {
        hold->finish();
    }
}

bool OnDemandModule::isLoaded() const {
    QMutexLocker lock(&state_->mutex);
    return state_->loaded;
}

Result<QFunctionPointer> OnDemandModule::resolve(const char* symbol) const {
    return state_->find(symbol);
}

QCoro::Task<Result<QFunctionPointer>> OnDemandModule::resolveInBackground(
    const char* symbol) const {
    // The state, not this object, is what the worker and the rest of this call hold.
    const std::shared_ptr<State> state = state_;
    if (backgroundHold()) {
        // The future shares the promise's state and so outlives the promise, which the release
        // destroys.
        QFuture<void> released = backgroundHold()->future();
        co_await released;
    }
    if (!isLoaded()) {
        QFuture<Result<void>> loading = QtConcurrent::run(loadJob(state));
        const Result<void> loaded = co_await loading;
        (void)loaded;  // find() answers the same failure
    }
    // The load has succeeded or its error is recorded by now, so find() does no loading on this
    // thread.
    co_return state->find(symbol);
}
