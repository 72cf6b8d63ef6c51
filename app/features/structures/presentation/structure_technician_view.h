#pragma once

#include "features/auth/domain/user_session.h"
#include "features/structures/domain/structure.h"
#include "features/structures/presentation/structure_detail_sheet.h"
#include "features/structures/presentation/structures_notifier.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class DetailSheet;
class ListScreenBase;
class SessionSource;
class ListPageHero;
class QScrollArea;
class QStackedLayout;

// What a technician sees of the structures: "Ma structure", the first structure the server lists
// for the account, described as the detail sheet describes it (its QELT agent, else the
// technician's own name; the agent's telephone and e-mail links, the information rows, "Copier
// le code"). Loading shows a spinner; no structure (or a failed load) shows "Aucune structure
// n'est rattachée à votre compte." with "Réessayer".
class StructureTechnicianView : public QWidget {
    Q_OBJECT
  public:
    struct Actions {
        std::function<void()> back;
        std::function<void()> retry;
        StructureDetailSheet::Actions sheet;  // the copy, call and mail links
    };

    explicit StructureTechnicianView(Actions actions, QWidget* parent = nullptr);

    // Stands in for `screen`'s list while a technician is signed in, showing the list's first
    // structure; follows the session and the list from then on.
    void follow(ListScreenBase* screen, std::shared_ptr<SessionSource> session,
                std::shared_ptr<StructureList> list);

    // The list's first structure (none: the empty state), whether it loads, and who is signed in.
    void show(const std::optional<Structure>& structure, bool isLoading,
              const std::optional<UserSession>& user);

    enum class Shown { loading, empty, structure };
    Shown shown() const { return shown_; }
    // The agent name the sheet shows.
    QString agentName() const;
    DetailSheet* sheet() const { return sheet_; }
    ListPageHero* hero() const { return hero_; }

  private:
    void refresh();

    Actions actions_;
    QPointer<ListScreenBase> screen_;
    std::shared_ptr<SessionSource> session_;
    std::shared_ptr<StructureList> list_;
    ListPageHero* hero_;
    QStackedLayout* stack_;
    QWidget* loading_;
    QWidget* empty_;
    QScrollArea* scroll_;
    DetailSheet* sheet_ = nullptr;
    Shown shown_ = Shown::loading;
    std::optional<Structure> structure_;
    QString fallback_;
};
