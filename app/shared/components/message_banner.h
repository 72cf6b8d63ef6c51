#pragma once

#include <QString>
#include <QWidget>

// A message in a box of its tone's container colours, after its icon: a save's refusal above a
// form page's button, a note. Plain text, wrapped, painted in the theme's roles; hidden while it
// says nothing.
//
//   auto* refusal = new MessageBanner;
//   notifier->watch(this, [refusal](const State& s) { refusal->say(s.errorMessage.value_or({}));
//   });
class MessageBanner : public QWidget {
    Q_OBJECT
  public:
    enum class Tone { error, info };

    explicit MessageBanner(QWidget* parent = nullptr);

    // Shows `text` in `tone`; an empty text hides the banner.
    void say(const QString& text, Tone tone = Tone::error);
    QString text() const { return text_; }
    Tone tone() const { return tone_; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    QRect textRect(int width) const;

    QString text_;
    Tone tone_ = Tone::error;
};
