#pragma once

#include "core/network/server_health_check.h"
#include "core/utils/support_contacts.h"
#include "features/auth/domain/route_access.h"
#include "features/auth/domain/user_session.h"

#include "features/users/presentation/widgets/account_page_frame.h"
#include "features/users/presentation/widgets/quick_nav_grid.h"
#include "features/users/presentation/widgets/settings_profile_card.h"
#include "features/users/presentation/widgets/settings_tile.h"
#include "features/users/presentation/widgets/theme_mode_selector.h"
#include "shared/components/confirm_dialog.h"
#include "shared/navigation/settings_entry.h"

#include <QCheckBox>
#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QPushButton>
#include <QUrl>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class ListPageHero;
class Navigator;
class NotificationSoundNotifier;
class OfflineNotifier;
class QAbstractButton;
class QLabel;
class SessionSource;
class SettingsSection;
class ThemeModeNotifier;
struct OfflineState;
enum class ThemeMode;

// The screen at /parametres: the signed-in user's card, account and security actions, theme and
// sound preferences, connection and synchronisation state, the administration tiles the role and
// permissions allow, a timed test of the API server, a grid of shortcuts and the about card. The
// tiles and shortcuts are the settings entries the feature modules declare. Everything but the
// server test's result is read from shared states; every action goes to their notifiers or to
// navigation.
class SettingsPage : public QWidget {
    Q_OBJECT
  public:
    struct Dependencies {
        std::shared_ptr<SessionSource> session;
        std::shared_ptr<ThemeModeNotifier> themeMode;
        std::shared_ptr<NotificationSoundNotifier> sound;
        std::shared_ptr<OfflineNotifier> offline;
        std::shared_ptr<ServerHealthCheck> serverHealth;
        QUrl serverUrl;  // the API server's base URL, as shown
        Navigator* navigator = nullptr;
        RouteAccess access;                  // which entries the role may follow
        std::vector<SettingsEntry> entries;  // what the modules declared (ModuleRegistry)
        SupportContacts contacts;            // the about card's; a contact left empty shows no row
        std::function<QCoro::Task<void>()> signOut;  // none: the question leads nowhere
    };
    // Opens a link in an external application; false when nothing could open it.
    using OpenUrl = std::function<bool(const QUrl& url)>;

    // The server test: none yet, then reachable or unreachable.
    enum class ServerResult { none, reachable, unreachable };

    explicit SettingsPage(Dependencies dependencies, QWidget* parent = nullptr);
    ~SettingsPage() override;

    // Asks whether to sign out: true only for an explicit yes.
    void setConfirm(ConfirmSeam confirm) { confirm_ = std::move(confirm); }
    void setOpenUrl(OpenUrl openUrl) { openUrl_ = std::move(openUrl); }

    // Only links the system is asked to open: tel:, mailto: and https with a host.
    static bool isLaunchable(const QUrl& url);

    // The actions behind the buttons.
    void testConnection();
    QCoro::Task<void> confirmLogout();
    void launchUrl(const QUrl& url);

    AccountPageFrame* frame() const { return frame_; }
    ListPageHero* hero() const { return frame_->hero(); }
    SettingsProfileCard* profileCard() const { return profileCard_; }
    QList<SettingsSection*> sections() const;
    SettingsSection* section(const QString& title) const;
    QList<SettingsTile*> tiles() const;
    SettingsTile* tile(const QString& title) const;
    ThemeModeSelector* themeSelector() const { return themeSelector_; }
    QCheckBox* soundSwitch() const { return soundSwitch_; }
    SettingsTile* soundTile() const { return soundTile_; }
    SettingsTile* connectionTile() const { return connectionTile_; }
    QPushButton* serverTestButton() const { return serverButton_; }
    QWidget* serverResultChip() const { return serverChip_; }
    QString serverResultText() const;
    bool isTestingServer() const { return testing_; }
    ServerResult serverResult() const { return result_; }
    QuickNavGrid* quickNav() const { return quickNav_; }
    // The about card's contact rows; each holds its link in the property "url".
    QList<QAbstractButton*> contactLinks() const;

  private:
    void onSession(const std::optional<UserSession>& session);
    void build(const UserSession& user);
    QWidget* buildAccountSection();
    QWidget* buildAppearanceSection();
    QWidget* buildConnectionSection();
    QWidget* buildAdministrationSection(const UserSession& user);
    QWidget* buildSystemSection();
    QWidget* buildQuickNavSection(const UserSession& user);
    QWidget* buildAboutCard();
    void renderTheme();
    void renderSound();
    void renderOffline();
    void renderServer();
    void fitQuickNav(bool desktop);
    void go(const QString& route);
    void push(const QString& route);
    void follow(const SettingsEntry& entry);
    void selectTheme(ThemeMode mode);
    void setSound(bool enabled);
    QCoro::Task<void> runServerTest();

    Dependencies deps_;
    ConfirmSeam confirm_;
    OpenUrl openUrl_;
    AccountPageFrame* frame_;

    bool testing_ = false;
    ServerResult result_ = ServerResult::none;
    qint64 elapsedMs_ = 0;

    QPointer<SettingsProfileCard> profileCard_;
    QPointer<ThemeModeSelector> themeSelector_;
    QPointer<QCheckBox> soundSwitch_;
    QPointer<SettingsTile> soundTile_;
    QPointer<SettingsTile> connectionTile_;
    QPointer<QLabel> connectionMark_;
    QPointer<QPushButton> serverButton_;
    QPointer<QWidget> serverSpinner_;
    QPointer<QWidget> serverChip_;
    QPointer<QLabel> serverChipIcon_;
    QPointer<QLabel> serverChipText_;
    QPointer<QuickNavGrid> quickNav_;
    QList<QPointer<QAbstractButton>> contactLinks_;
};
