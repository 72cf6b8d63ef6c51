#pragma once

#include <QIcon>
#include <QWidget>

class QFrame;
class QLabel;
class QVBoxLayout;

// One block of an account's details: a title in the primary colour and a flat outlined card that
// holds lines of an icon, a small label and the value (selectable), with an optional widget at the
// end. The detail page puts the title above the card, the profile page inside it.
class UserDetailSection : public QWidget {
    Q_OBJECT
  public:
    enum class Title { above, inside };

    explicit UserDetailSection(const QString& title, Title placement = Title::above,
                               QWidget* parent = nullptr);

    // The line is named `key` (its object name); takes ownership of `trailing`.
    QWidget* addRow(const QString& key, const QIcon& icon, const QString& label,
                    const QString& value, QWidget* trailing = nullptr);
    void addDivider();
    // Any further line; takes ownership.
    void addWidget(QWidget* widget);

    QString title() const;
    QWidget* row(const QString& key) const;
    // The value shown on a line; empty when there is no such line.
    QString valueOf(const QString& key) const;

  private:
    QLabel* title_;
    QFrame* card_;
    QVBoxLayout* lines_;
};
