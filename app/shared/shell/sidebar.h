#pragma once

#include "features/auth/domain/user_session.h"
#include "shared/shell/shell_navigation.h"

#include <QCoroTask>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class ModuleRegistry;
class Navigator;
class QLabel;
class QPropertyAnimation;
class QScrollArea;
class QVBoxLayout;
class SidebarEntry;
class ShellLogo;

// The navigation panel of a wide window: the sections the user may open, three of them with
// sub-entries, a collapse to an icon rail (tap the logo) and the sign-out button. The collapsed
// flag and the opened section last as long as the sidebar itself.
class Sidebar : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int panelWidth READ panelWidth WRITE setPanelWidth)
  public:
    static constexpr int kExpandedWidth = 260;
    static constexpr int kCollapsedWidth = 72;
    static constexpr int kCollapseMs = 250;
    static constexpr int kSectionMs = 200;

    // Signs out; the sidebar goes to the sign-in page afterwards when it is still shown.
    using SignOut = std::function<QCoro::Task<void>()>;

    // The entries come from the modules; the registry outlives the sidebar.
    Sidebar(Navigator& navigator, const ModuleRegistry& modules, SignOut signOut,
            QWidget* parent = nullptr);

    // The entries follow the session, rebuilt only when the entries it allows change (a renewed
    // token or an edited name keeps them, and the scroll position); the highlight follows the
    // location.
    void setSession(const std::optional<UserSession>& session);
    // How many of the user's offline changes are still queued, for the sign-out warning.
    void setPendingWrites(std::function<int()> pendingWrites) {
        pendingWrites_ = std::move(pendingWrites);
    }
    void setLocation(const QString& location);

    bool isCollapsed() const { return collapsed_; }
    void toggleCollapse();
    // A section's label, as opened by hand.
    std::optional<QString> openedSection() const { return openedSection_; }
    void toggleSection(const QString& label);

    // The labels shown at the top level, in order (tests, the screen reader).
    QStringList entryLabels() const;
    SidebarEntry* entry(const QString& label) const;
    QList<SidebarEntry*> childEntries(const QString& sectionLabel) const;
    bool isSectionOpen(const QString& label) const;

    int panelWidth() const { return panelWidth_; }
    void setPanelWidth(int width);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    struct Row {
        NavItem item;
        SidebarEntry* entry = nullptr;
        QWidget* childBox = nullptr;
        QList<SidebarEntry*> children;
        bool shownOpen = false;
    };

    void rebuild(const std::vector<NavItem>& items);
    void refresh(bool animate);
    bool hasActiveChild(const Row& row) const;
    QCoro::Task<void> confirmLogout();

    Navigator& navigator_;
    const ModuleRegistry& modules_;
    SignOut signOut_;
    std::function<int()> pendingWrites_;
    bool hasSession_ = false;
    QString location_;
    bool collapsed_ = false;
    std::optional<QString> openedSection_;
    int panelWidth_ = kExpandedWidth;
    std::vector<Row> rows_;

    ShellLogo* logo_;
    QWidget* brand_;
    QScrollArea* scroll_;
    QWidget* entriesBox_;
    QVBoxLayout* entriesLayout_;
    SidebarEntry* logout_;
    QPropertyAnimation* widthAnimation_;
};
