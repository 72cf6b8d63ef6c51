#pragma once

#include <QPointer>
#include <QWidget>

// A dialog drawn inside the window: the window dims, the panel sits centred at most `maxWidth`
// wide and `maxHeightShare` of the window tall (as tall as its content asks below that), a click
// outside the panel or Escape closes it, and Tab moves focus among the panel's controls only.
// It closes by itself when the widget it was opened from goes (its page closed).
class ModalOverlay : public QWidget {
    Q_OBJECT
  public:
    struct Options {
        int maxWidth = 900;
        double maxHeightShare = 0.85;
        int margin = 24;     // kept free around the panel at the window's edges
        int dimAlpha = 138;  // of black over the window
    };

    // Shows `panel` (taken over) over the window of `anchor`.
    static ModalOverlay* open(QWidget* anchor, QWidget* panel, Options options);
    static ModalOverlay* open(QWidget* anchor, QWidget* panel) { return open(anchor, panel, {}); }

    QWidget* panel() const { return panel_; }
    // Where the panel goes in a window of this size.
    QRect panelGeometry(const QSize& window) const;

    // Hides the overlay and deletes it later; `closed` is emitted once.
    void dismiss();
    bool isDismissed() const { return dismissed_; }

  signals:
    void closed();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;

  private:
    ModalOverlay(QWidget* window, QWidget* panel, Options options);
    void anchorGone();
    void fitToWindow();
    QList<QWidget*> focusChain() const;

    QWidget* panel_;
    Options options_;
    QPointer<QWidget> previousFocus_;
    bool dismissed_ = false;
};
