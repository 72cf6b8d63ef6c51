#pragma once

#include "core/errors/result.h"

#include <QCoroTask>
#include <QFunctionPointer>
#include <QString>

#include <memory>

// A shared module beside the application library (such as libkorvane_keyring.so), loaded the
// first time something of it is needed: starting the application maps none of the libraries the
// module links. A module that cannot be loaded answers a Failure naming it and the loader's
// reason, the same one on every later call: it is not tried again.
//
// Copies share one load. Modules are never unloaded: objects they made may outlive their user.
class OnDemandModule {
  public:
    // A relative `fileName` is looked for beside the binary that holds this code (the application
    // library). A program of the build tree that links the application's code into itself (tests,
    // tools, benchmarks) finds it where the build puts the modules: the tree's `app` folder.
    explicit OnDemandModule(const QString& fileName);

    QString path() const;
    bool isLoaded() const;

    // Loads the module on the calling thread if that was not done yet and finds the symbol.
    // Safe from any thread.
    Result<QFunctionPointer> resolve(const char* symbol) const;
    // The same, the load (the dynamic linker's work on the module and its libraries) done on a
    // worker thread while the caller's event loop goes on; not before loads are released (below).
    // On the UI thread.
    QCoro::Task<Result<QFunctionPointer>> resolveInBackground(const char* symbol) const;

    // Background loads asked for meanwhile wait until the release: the start holds them until the
    // first frame is painted, so that no module competes with it. Released by default. On the UI
    // thread.
    static void holdBackgroundLoads();
    static void releaseBackgroundLoads();

    // The typed form: `resolveAs<Factory>("korvane_create_x")`.
    template <typename Function>
    Result<Function> resolveAs(const char* symbol) const {
        return resolve(symbol).map(
            [](QFunctionPointer found) { return reinterpret_cast<Function>(found); });
    }

    struct State;

  private:
    std::shared_ptr<State> state_;
};
