#pragma once

#include "features/auth/domain/user_session.h"
#include "shared/shell/shell_polling.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include <chrono>
#include <memory>
#include <optional>

class AppHeader;
class AppUpdateFlow;
class CallOverlay;
class InlineSnackBar;
class ModuleRegistry;
class NavigationDrawer;
class ProviderContainer;
class QHBoxLayout;
class QStackedWidget;
class Router;
class ShellFooter;
class Sidebar;

// The frame around every in-shell page: the sidebar (wide window) or the navigation drawer, the
// header, the page, the footer, and the call layer above everything. A shell session begins when
// the router first shows an in-shell page and ends when no in-shell page is left under the current
// one; each session runs its own start sequence and poll (ShellPolling).
class AppShell : public QWidget {
    Q_OBJECT
  public:
    struct Options {
        std::chrono::milliseconds pollInterval = ShellPolling::kPollInterval;
    };

    // The navigation entries, titles and back targets come from the feature modules.
    AppShell(ProviderContainer& container, Router& router,
             std::shared_ptr<const ModuleRegistry> modules, Options options,
             QWidget* parent = nullptr);
    ~AppShell() override;

    // Where the router puts in-shell pages.
    QStackedWidget* content() const { return content_; }

    AppHeader* header() const { return header_; }
    // Null in a narrow window.
    Sidebar* sidebar() const { return sidebar_; }
    NavigationDrawer* drawer() const { return drawer_; }
    ShellFooter* footer() const { return footer_; }
    CallOverlay* callOverlay() const { return callOverlay_; }
    // Null outside a session.
    ShellPolling* polling() const { return polling_; }
    bool isWide() const { return wide_; }
    // The path of the in-shell page under everything pushed above it.
    QString shellLocation() const { return location_; }

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    void onLocationChanged();
    void beginSession();
    void endSession();
    void applyWidth();
    void applySession(const std::optional<UserSession>& session);
    void applyLocation();
    void goBack();
    void checkForUpdate();
    QCoro::Task<void> loadAvatar(QString value);
    QCoro::Task<void> confirmDrawerLogout();
    QCoro::Task<void> signOut();
    // The signed-in user's offline changes still queued (the sign-out dialogs warn about them).
    int pendingWrites() const;

    ProviderContainer& container_;
    Router& router_;
    std::shared_ptr<const ModuleRegistry> modules_;
    Options options_;
    std::optional<UserSession> session_;
    QString location_;
    QString pattern_;
    QString avatarValue_;
    bool wide_ = true;
    bool hasWidth_ = false;

    QHBoxLayout* row_;
    Sidebar* sidebar_ = nullptr;
    AppHeader* header_;
    QStackedWidget* content_;
    ShellFooter* footer_;
    NavigationDrawer* drawer_;
    InlineSnackBar* snackBar_;
    CallOverlay* callOverlay_;
    QPointer<ShellPolling> polling_;
    std::shared_ptr<AppUpdateFlow> updateFlow_;
};
