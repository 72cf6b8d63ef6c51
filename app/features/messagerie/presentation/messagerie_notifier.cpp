#include "features/messagerie/presentation/messagerie_notifier.h"

#include "features/messagerie/domain/messagerie_repository.h"

#include <QPointer>

MessagerieNotifier::MessagerieNotifier(std::shared_ptr<MessagerieRepository> repository,
                                       QObject* parent)
    : QObject(parent),
      StateNotifier<MessagerieState>(MessagerieState{}),
      repository_(std::move(repository)) {}

MessagerieNotifier::~MessagerieNotifier() = default;

QCoro::Task<void> MessagerieNotifier::loadNonLu() {
    QPointer<MessagerieNotifier> self(this);
    auto repository = repository_;
    const Result<int> count = co_await repository->getNonLu();
    if (!self || !count) {
        co_return;
    }
    const int value = *count;
    setState(state().copyWith({.nonLu = value}));
}

QCoro::Task<void> MessagerieNotifier::refreshConversations() {
    QPointer<MessagerieNotifier> self(this);
    auto repository = repository_;
    const Result<QList<Conversation>> list =
        co_await repository->getConversations(kConversationsPerPage);
    if (!self) {
        co_return;
    }
    if (!list) {
        const QString message = list.error().message();
        setState(state().copyWith({.errorMessage = message}));
        co_return;
    }
    const QList<Conversation> conversations = *list;
    setState(state().copyWith({.conversations = conversations, .clearError = true}));
}
