#pragma once

#include <QCoroTask>
#include <QWidget>

#include <functional>

class QStackedLayout;

// A page whose content is built only once its loader has finished: a spinner meanwhile, then the
// built page, or the error icon and "Impossible de charger le module" when loading failed. There
// is no retry here; leaving and coming back makes a new page that loads again.
//
// The content is never built in the turn that made the page, even when the loader had nothing to
// wait for: a page on screen draws its spinner first, and the content is built in the turn after
// that paint; a page not on screen builds it in the next turn.
class DeferredPage : public QWidget {
    Q_OBJECT
  public:
    using Loader = std::function<QCoro::Task<bool>()>;
    using Builder = std::function<QWidget*()>;

    DeferredPage(Loader loader, Builder builder, QWidget* parent = nullptr);

    enum class Phase { loading, ready, failed };
    Phase phase() const { return phase_; }
    QWidget* content() const { return content_; }

  Q_SIGNALS:
    void phaseChanged(DeferredPage::Phase phase);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QCoro::Task<void> load();
    void buildOnceDrawn();
    void build();
    void showFailure();

    Loader loader_;
    Builder builder_;
    QStackedLayout* layout_;
    QWidget* spinner_ = nullptr;
    QWidget* content_ = nullptr;
    Phase phase_ = Phase::loading;
    bool loaded_ = false;
    bool spinnerDrawn_ = false;
    bool awaitingPaint_ = false;
};
