#pragma once

#include "features/auth/domain/user_session.h"
#include "shared/shell/shell_navigation.h"

#include <QWidget>

#include <optional>
#include <vector>

class ModuleRegistry;
class QAbstractButton;
class QPropertyAnimation;
class QVBoxLayout;

// The navigation of a narrow window: a panel that slides over the page from the left, above a
// scrim that closes it. Its tiles are the drawer entries the user may open, then sign-out.
class NavigationDrawer : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int panelOffset READ panelOffset WRITE setPanelOffset)
  public:
    static constexpr int kPanelWidth = 300;
    static constexpr int kSlideMs = 200;

    // Covers `host` while open. The entries come from the modules; the registry outlives the
    // drawer.
    NavigationDrawer(QWidget* host, const ModuleRegistry& modules);

    void setSession(const std::optional<UserSession>& session);
    void setLocation(const QString& location);

    void open();
    void close();
    bool isOpen() const { return open_; }

    QStringList tileLabels() const;
    QAbstractButton* tile(const QString& label) const;
    bool isTileSelected(const QString& label) const;
    QAbstractButton* logoutTile() const { return logout_; }

    int panelOffset() const { return offset_; }
    void setPanelOffset(int offset);

  Q_SIGNALS:
    // The drawer has closed; the shell goes there.
    void navigateRequested(const QString& route);
    // The drawer has closed; the shell asks for confirmation.
    void logoutRequested();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    struct Tile {
        NavItem item;
        QAbstractButton* button = nullptr;
    };
    const ModuleRegistry& modules_;
    void rebuild(const std::vector<NavItem>& items);
    void refresh();
    void place();

    bool hasSession_ = false;
    QString location_;
    bool open_ = false;
    int offset_ = -kPanelWidth;
    std::vector<Tile> tiles_;
    QWidget* panel_;
    QVBoxLayout* tilesLayout_;
    QAbstractButton* logout_;
    QPropertyAnimation* slide_;
};
