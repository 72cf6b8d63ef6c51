#pragma once

#include "shared/components/list_page_hero.h"

#include <QPointer>
#include <QWidget>

class QLabel;
class QScrollArea;
class QVBoxLayout;

// The frame of the profile and settings pages: one column at most 860 pixels wide, centred with a
// margin of 20, scrolling as a whole; or, with no signed-in user, only the centred text
// "Utilisateur non connecté".
//
// The column's banner (ListPageHero) keeps room around itself for its shadow; the frame lets that
// room overhang its margins, so the column's other items indent themselves by `kBleed` on each side
// to line up with the banner.
class AccountPageFrame : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kColumnWidth = 860;
    static constexpr int kMargin = 20;
    static constexpr int kBleed = ListPageHero::kShadowMargins.left();

    explicit AccountPageFrame(QWidget* parent = nullptr);

    // Shows a new column in place of the current one, keeping the scroll position. The old column
    // is deleted later, so that a row may rebuild the page from its own click.
    void setColumn(QWidget* column);
    void showSignedOut();

    QWidget* column() const { return column_; }
    QLabel* signedOutLabel() const { return signedOut_; }
    bool isSignedOutShown() const;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void centre();

    QLabel* signedOut_;
    QScrollArea* scroll_;
    QVBoxLayout* centring_;
    QPointer<QWidget> column_;
};
