#pragma once

#include <QTimer>
#include <QWidget>

#include <chrono>
#include <functional>

class QAction;
class QLineEdit;

// A search field that reports its text once the user pauses typing (400 ms by default), and at
// once when the clear button empties it. Enter reports nothing by itself. With no pause (zero),
// every change is reported as it happens.
class DebouncedSearchBar : public QWidget {
    Q_OBJECT
  public:
    static constexpr std::chrono::milliseconds kDefaultDebounce{400};
    using Changed = std::function<void(const QString& text)>;

    DebouncedSearchBar(const QString& hintText, Changed onChanged, QWidget* parent = nullptr,
                       std::chrono::milliseconds debounce = kDefaultDebounce);

    QString text() const;
    // Shows `text` (the filters' value, a reset) without reporting it; a report still pending
    // from typing is dropped.
    void setText(const QString& text);
    QLineEdit* field() const { return field_; }
    QAction* clearAction() const { return clear_; }
    bool isPending() const { return timer_.isActive(); }

  private:
    void textEdited(const QString& text);
    void clear();

    Changed onChanged_;
    QLineEdit* field_;
    QAction* search_;
    QAction* clear_;
    QTimer timer_;
    bool quiet_ = false;
};
