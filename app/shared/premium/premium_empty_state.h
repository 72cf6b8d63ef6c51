#pragma once

#include "shared/components/centered_scroll.h"

#include <QIcon>

#include <functional>

class ClampedText;
class IconTile;
class TonalButton;

enum class PremiumEmptyStateType { empty, search, error };

// The centred message shown instead of a list: when it is empty, when a search finds nothing, or
// when loading failed. Its content settles in once (1 s); then the icon keeps floating gently for
// as long as it is seen. The action button exists only when both a label and an action are given.
class PremiumEmptyState : public CenteredScroll {
    Q_OBJECT
  public:
    static constexpr int kEntranceMs = 1000;
    static constexpr int kFloatLegMs = 1000;  // one way of the float
    static constexpr double kFloatReach = 4.0;

    PremiumEmptyState(PremiumEmptyStateType type, const QIcon& icon, const QString& title,
                      const QString& message, QWidget* parent = nullptr);

    void setMessage(const QString& message);
    // The action button; shown only when both `label` and `onAction` are given.
    void setAction(const QString& label, std::function<void()> onAction,
                   const QIcon& icon = QIcon());

    PremiumEmptyStateType type() const { return type_; }
    IconTile* iconTile() const { return tile_; }
    ClampedText* titleText() const { return title_; }
    ClampedText* messageText() const { return message_; }
    TonalButton* actionButton() const { return button_; }
    bool isFloating() const { return floating_; }

  protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    QColor typeColor() const;
    void applyColors();
    void startFloating();

    PremiumEmptyStateType type_;
    IconTile* tile_;
    ClampedText* title_;
    ClampedText* message_;
    TonalButton* button_ = nullptr;
    QWidget* buttonGap_ = nullptr;
    std::function<void()> onAction_;
    bool shown_ = false;
    bool floating_ = false;
    qint64 floatStart_ = 0;
};
