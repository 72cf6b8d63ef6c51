#pragma once

#include <QCoreApplication>
#include <QCoroSignal>
#include <QCoroTask>
#include <QObject>
#include <QVariant>

#include <memory>
#include <optional>
#include <vector>

// Opens once the test answers a call.
class ScriptGate : public QObject {
    Q_OBJECT
  public:
    void open() { Q_EMIT opened(); }
  Q_SIGNALS:
    void opened();
};

// Asynchronous calls answered by the test, in any order: each call is recorded with its
// arguments and completes when the test answers it.
template <typename T>
class ScriptedCall {
  public:
    struct Call {
        QVariantList args;
        std::shared_ptr<ScriptGate> gate;
        std::shared_ptr<std::optional<T>> answer;
    };

    QCoro::Task<T> call(QVariantList args) {
        Call c{std::move(args), std::make_shared<ScriptGate>(),
               std::make_shared<std::optional<T>>()};
        calls_.push_back(c);
        return wait(c.gate, c.answer);
    }

    // Answers a call and lets the callers run on until they wait again (the awaiting side
    // resumes through a queued connection).
    void answer(size_t index, T value) {
        const Call& c = calls_.at(index);
        *c.answer = std::move(value);
        c.gate->open();
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
        }
    }

    size_t count() const { return calls_.size(); }
    const QVariantList& args(size_t index) const { return calls_.at(index).args; }

  private:
    static QCoro::Task<T> wait(std::shared_ptr<ScriptGate> gate,
                               std::shared_ptr<std::optional<T>> answer) {
        co_await qCoro(gate.get(), &ScriptGate::opened);
        T value = **answer;
        co_return value;
    }

    std::vector<Call> calls_;
};
