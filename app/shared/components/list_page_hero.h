#pragma once

#include "shared/components/list_page_hero_stat.h"

#include <QList>
#include <QPixmap>
#include <QWidget>

#include <functional>

class ClampedText;
class HeroGlowBorder;
class QBoxLayout;
class QHBoxLayout;
class QVBoxLayout;
class RoundIconButton;
class ScrollStrip;

// The banner at the top of list screens, detail pages and forms: title, subtitle, icon box,
// back button, actions and statistic chips on the brand gradient, under the turning glow border.
// What shows where depends on the banner's own width: the leading box from 380 pixels, the
// actions beside the title and wrapping statistics from 560.
class ListPageHero : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kLeadingMinWidth = 380;
    static constexpr int kWideMinWidth = 560;
    static constexpr int kRadius = 16;
    // Room around the banner kept for its drop shadow; the list frame subtracts it from its
    // margins so that the banner itself sits where the design puts it.
    static constexpr QMargins kShadowMargins{16, 4, 16, 16};

    explicit ListPageHero(const QString& title, QWidget* parent = nullptr);

    void setTitle(const QString& title);
    // An empty subtitle shows none.
    void setSubtitle(const QString& subtitle);
    // Takes ownership; nullptr removes it.
    void setLeading(QWidget* leading);
    // A back-arrow button first in the title row; an empty function removes it.
    void setOnBack(std::function<void()> onBack);
    // Takes ownership; nullptr removes it.
    void setActions(QWidget* actions);
    void setStats(const QList<ListPageHeroStat>& stats);
    void setDesktop(bool desktop);

    bool isDesktop() const { return desktop_; }
    bool leadingShown() const;
    bool actionsInline() const { return actionsInline_; }
    bool statsWrap() const { return statsWrap_; }
    // The banner itself, without the room kept for its shadow.
    QWidget* banner() const { return body_; }
    QWidget* leading() const { return leading_; }
    QWidget* actions() const { return actions_; }
    QWidget* statsArea() const { return statsArea_; }
    ClampedText* titleText() const { return title_; }
    ClampedText* subtitleText() const { return subtitle_; }
    RoundIconButton* backButton() const { return back_; }
    HeroGlowBorder* glowBorder() const { return glow_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    class Body;

    void relayout();
    void rebuildStats();
    void applyDesktop();
    // The banner's soft drop shadow, rendered once per size, and where it is drawn.
    const QPixmap& shadow();
    QPoint shadowOrigin() const;

    QWidget* body_;
    QVBoxLayout* bodyLayout_;
    QBoxLayout* top_;
    QWidget* titleRow_;
    QHBoxLayout* titleRowLayout_;
    ClampedText* title_;
    ClampedText* subtitle_;
    RoundIconButton* back_ = nullptr;
    QWidget* leading_ = nullptr;
    QWidget* actions_ = nullptr;
    ScrollStrip* actionsStrip_ = nullptr;
    QWidget* statsArea_ = nullptr;
    HeroGlowBorder* glow_;
    std::function<void()> onBack_;
    QList<ListPageHeroStat> stats_;
    bool desktop_ = false;
    bool actionsInline_ = false;
    bool statsWrap_ = false;
    bool relayingOut_ = false;
    QPixmap shadow_;
};
