#pragma once

#include "core/providers/state_notifier.h"
#include "features/messagerie/presentation/messagerie_state.h"

#include <QCoroTask>
#include <QObject>

#include <memory>

class MessagerieRepository;

// Holds the messaging state.
class MessagerieNotifier : public QObject, public StateNotifier<MessagerieState> {
    Q_OBJECT
  public:
    static constexpr int kConversationsPerPage = 100;

    explicit MessagerieNotifier(std::shared_ptr<MessagerieRepository> repository,
                                QObject* parent = nullptr);
    ~MessagerieNotifier() override;

    // Reads the unread message count; a failure keeps the last one and says nothing.
    QCoro::Task<void> loadNonLu();
    // Reads the conversation list again; a failure is kept as the error message.
    QCoro::Task<void> refreshConversations();

  private:
    std::shared_ptr<MessagerieRepository> repository_;
};
