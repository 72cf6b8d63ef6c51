#pragma once

#include <QCoroTask>

// Runs a task to completion on the test's event loop and answers its value.
template <typename T>
T await(QCoro::Task<T>&& task) {
    if constexpr (std::is_void_v<T>) {
        QCoro::waitFor(std::move(task));
    } else {
        return QCoro::waitFor(std::move(task));
    }
}
