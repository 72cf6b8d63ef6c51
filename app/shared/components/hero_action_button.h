#pragma once

#include <QIcon>
#include <QToolButton>

class QTimer;

// An action of a list page's hero: white on the brand banner, outlined, or filled in orange when
// it is the page's main action; the icon alone when room is short. While its work runs it shows a
// turning ring in place of the icon. Disabled, it says why in its tooltip.
class HeroActionButton : public QToolButton {
    Q_OBJECT
  public:
    HeroActionButton(const QIcon& icon, const QString& label, QWidget* parent = nullptr);

    void setEmphasized(bool emphasized);
    void setCompact(bool compact);
    void setLoading(bool loading);
    // The tooltip while enabled; a disabled button shows `busyToolTip` instead.
    void setToolTips(const QString& idle, const QString& busyToolTip);
    void setBusy(bool busy);

    bool isLoading() const { return loading_; }
    bool isCompact() const { return compact_; }

  private:
    void restyle();
    void refreshIcon();

    QIcon icon_;
    QString label_;
    QString idleTip_;
    QString busyTip_;
    QTimer* spin_;
    int angle_ = 0;
    bool emphasized_ = false;
    bool compact_ = false;
    bool loading_ = false;
    bool busy_ = false;
};
