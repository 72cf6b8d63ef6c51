#pragma once

#include <QString>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <QCoroFuture>
#include <QCoroTask>

#include <type_traits>
#include <utility>

// One dedicated thread for blocking work (SQLite statements, preference files, workbook
// conversion). Jobs run one at a time in submission order, always on the same thread, so a
// connection opened there stays there. The caller awaits the job on the UI thread.
class BackgroundWorker {
  public:
    explicit BackgroundWorker(const QString& name);
    ~BackgroundWorker();  // waits for the jobs already submitted
    BackgroundWorker(const BackgroundWorker&) = delete;
    BackgroundWorker& operator=(const BackgroundWorker&) = delete;

    // The job takes its data by value: it runs after the caller's stack is gone.
    template <typename F>
    auto run(F job) -> QCoro::Task<std::invoke_result_t<F>> {
        using R = std::invoke_result_t<F>;
        auto future = QtConcurrent::run(&pool_, std::move(job));
        if constexpr (std::is_void_v<R>) {
            co_await future;
        } else {
            co_return co_await future;
        }
    }

    // Blocks until every submitted job has run (shutdown, tests).
    void drain();

    // Runs a last job on the worker thread and blocks until it is done. Only for tear-down, where
    // an object that lives on the worker thread must be released there.
    template <typename F>
    void runAndWait(F job) {
        QtConcurrent::run(&pool_, std::move(job)).waitForFinished();
    }

  private:
    QThreadPool pool_;
};
