#pragma once

#include "features/messagerie/domain/call_phase.h"

#include <QWidget>

#include <memory>

class AppelNotifier;

// The call layer: a direct child of the widget it covers. While no call goes on it is hidden and
// lets every click through; in any other phase it covers its parent, above its siblings.
class CallOverlay : public QWidget {
    Q_OBJECT
  public:
    CallOverlay(const std::shared_ptr<AppelNotifier>& calls, QWidget* parent);

    CallPhase phase() const { return phase_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    void apply(CallPhase phase);
    void fillParent();

    CallPhase phase_ = CallPhase::idle;
};
