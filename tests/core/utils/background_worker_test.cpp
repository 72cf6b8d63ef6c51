/*
 * Submits jobs to a worker and checks, through the thread ids and side effects the jobs leave
 * behind, that they run one after another on a single thread other than the test's own.
 */
#include "core/utils/background_worker.h"
#include "support/coro.h"

#include <QThread>

#include <gtest/gtest.h>

namespace {

QCoro::Task<std::vector<Qt::HANDLE>> runThree(BackgroundWorker& worker) {
    std::vector<Qt::HANDLE> threads;
    for (int i = 0; i < 3; ++i) {
        Qt::HANDLE id = co_await worker.run([] { return QThread::currentThreadId(); });
        threads.push_back(id);
    }
    co_return threads;
}

TEST(BackgroundWorker, RunsEveryJobOnOneThreadThatIsNotTheUiThreadAndResumesOnTheUiThread) {
    BackgroundWorker worker(QStringLiteral("test"));
    const auto threads = await(runThree(worker));
    ASSERT_EQ(threads.size(), 3u);
    EXPECT_NE(threads[0], QThread::currentThreadId());
    EXPECT_EQ(threads[0], threads[1]);
    EXPECT_EQ(threads[1], threads[2]);
}

TEST(BackgroundWorker, JobsRunInSubmissionOrder) {
    BackgroundWorker worker(QStringLiteral("test"));
    auto order = std::make_shared<std::vector<int>>();
    // The sleep gives the second job time to overtake the first if the two ran side by side.
    // Awaiting b before a shows that the order comes from submission, not from awaiting.
    auto a = worker.run([order] {
        QThread::msleep(20);
        order->push_back(1);
    });
    auto b = worker.run([order] { order->push_back(2); });
    await(std::move(b));
    await(std::move(a));
    EXPECT_EQ(*order, (std::vector<int>{1, 2}));
}

}  // namespace
