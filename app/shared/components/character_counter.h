#pragma once

#include <QLabel>

class QPlainTextEdit;

// How many characters a multi-line field holds against its limit ("42/500"), in a quiet line
// under it. Text past the limit (a paste) is cut at once, so what is sent never exceeds it.
class CharacterCounter : public QLabel {
    Q_OBJECT
  public:
    CharacterCounter(QPlainTextEdit* edit, int limit, QWidget* parent = nullptr);

    int limit() const { return limit_; }

  private:
    void count();

    QPlainTextEdit* edit_;
    int limit_;
};
