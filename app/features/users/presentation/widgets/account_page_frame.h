#pragma once

#include "features/auth/domain/user_session.h"
#include "shared/components/list_page_hero.h"

#include <QPointer>
#include <QWidget>

#include <optional>

class QLabel;
class QScrollArea;
class QVBoxLayout;

// The frame of the profile and settings pages: one column at most 860 pixels wide, centred with a
// margin of 20, scrolling as a whole; or, with no signed-in user, only the centred text
// "Utilisateur non connecté". It keeps the column's banner in the desktop look from 900 pixels of
// window width.
//
// The column's banner (ListPageHero) keeps room around itself for its shadow; the frame lets that
// room overhang its margins, so the column's other items indent themselves by `kBleed` on each side
// to line up with the banner (the body of a Column does).
class AccountPageFrame : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kColumnWidth = 860;
    static constexpr int kMargin = 20;
    static constexpr int kBleed = ListPageHero::kShadowMargins.left();

    // A page's column: its banner, then the body.
    struct Column {
        QWidget* widget = nullptr;
        ListPageHero* hero = nullptr;
        QVBoxLayout* body = nullptr;
    };

    explicit AccountPageFrame(QWidget* parent = nullptr);

    // A new column named `name` under a banner titled `title`; the body starts `top` pixels below
    // the banner, its items `spacing` apart. It shows once handed to setColumn.
    static Column makeColumn(const QString& name, const QString& title, int top, int spacing);

    // Takes the signed-in session. Without one, shows the signed-out text and answers false;
    // otherwise answers whether the page must build its column again: whether what it shows of the
    // session changed (the tokens, renewed often, are not shown).
    bool takeSession(const std::optional<UserSession>& user);

    // Shows a new column in place of the current one, keeping the scroll position. The old column
    // is deleted later, so that a row may rebuild the page from its own click.
    void setColumn(const Column& column);

    QWidget* column() const { return column_; }
    ListPageHero* hero() const { return hero_; }
    QLabel* signedOutLabel() const { return signedOut_; }
    bool isSignedOutShown() const;

  Q_SIGNALS:
    // The banner was given its look for the window's width (on a new column, a resize, a show):
    // the page fits what else depends on it.
    void desktopApplied(bool desktop);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    void showSignedOut();
    void dropColumn();
    void centre();
    void applyDesktop();

    QLabel* signedOut_;
    QScrollArea* scroll_;
    QVBoxLayout* centring_;
    QPointer<QWidget> column_;
    QPointer<ListPageHero> hero_;
    std::optional<UserSession> shown_;
};
