#pragma once

#include "features/auth/domain/user_session.h"
#include "features/structures/domain/structure.h"

#include <QWidget>

#include <functional>
#include <optional>

class QStackedLayout;
class QVBoxLayout;

// What a technician sees of the structures: "Ma structure", the first structure the server lists
// for the account, with its QELT agent (else the technician's own name), the agent's telephone
// and e-mail buttons, four information rows and "Copier le code". Loading shows a progress line;
// no structure (or a failed load) shows "Aucune structure n'est rattachée à votre compte." with
// "Réessayer".
class StructureTechnicianView : public QWidget {
    Q_OBJECT
  public:
    struct Actions {
        std::function<void()> back;
        std::function<void()> retry;
        std::function<void(const QString& code)> copyCode;
        std::function<void(const QString& number)> call;
        std::function<void(const QString& address)> mail;
    };

    explicit StructureTechnicianView(Actions actions, QWidget* parent = nullptr);

    // The list's first structure (none: the empty state), whether it loads, and who is signed in.
    void show(const std::optional<Structure>& structure, bool isLoading,
              const std::optional<UserSession>& user);

    enum class Shown { loading, empty, structure };
    Shown shown() const { return shown_; }
    // The agent name the card shows.
    QString agentName() const;

  private:
    QWidget* buildCard(const Structure& structure, const std::optional<UserSession>& user);

    Actions actions_;
    QStackedLayout* stack_;
    QWidget* loading_;
    QWidget* empty_;
    QWidget* holder_;
    QVBoxLayout* holderLayout_;
    QWidget* card_ = nullptr;
    Shown shown_ = Shown::loading;
    std::optional<Structure> structure_;
    std::optional<UserSession> user_;
};
