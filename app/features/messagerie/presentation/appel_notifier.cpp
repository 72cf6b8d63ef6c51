#include "features/messagerie/presentation/appel_notifier.h"

#include "features/messagerie/domain/appel_repository.h"

#include <QGuiApplication>
#include <QPointer>

namespace {

bool applicationInUse() {
    return QGuiApplication::applicationState() == Qt::ApplicationActive;
}

}  // namespace

AppelNotifier::AppelNotifier(std::shared_ptr<AppelRepository> repository,
                             UserIdSource currentUserId, ActiveTest isApplicationActive,
                             std::chrono::milliseconds checkInterval, QObject* parent)
    : QObject(parent),
      StateNotifier<AppelState>(AppelState{}),
      repository_(std::move(repository)),
      currentUserId_(std::move(currentUserId)),
      isApplicationActive_(isApplicationActive ? std::move(isApplicationActive)
                                               : ActiveTest(applicationInUse)) {
    timer_.setInterval(checkInterval);
    connect(&timer_, &QTimer::timeout, this, &AppelNotifier::onTick);
}

AppelNotifier::~AppelNotifier() = default;

void AppelNotifier::init() {
    if (!userId_ && currentUserId_) {
        userId_ = currentUserId_();
    }
    if (!timer_.isActive()) {
        timer_.start();
    }
}

void AppelNotifier::onTick() {
    // A slow answer is not asked for twice.
    if (inFlight_ || state().phase != CallPhase::idle || !isApplicationActive_()) {
        return;
    }
    checkIncoming();
}

QCoro::Task<void> AppelNotifier::checkIncoming() {
    QPointer<AppelNotifier> self(this);
    inFlight_ = true;
    auto repository = repository_;
    const Result<std::optional<ActiveCall>> call = co_await repository->getActiveCall();
    if (!self) {
        co_return;
    }
    inFlight_ = false;
    if (!call || state().phase != CallPhase::idle) {
        co_return;
    }
    AppelState next = state();
    next.waitingCall = *call;
    setState(next);
}
