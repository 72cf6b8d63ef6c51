#pragma once

#include <QAccessible>
#include <QLabel>

// A text that tells assistive technology what it is: a heading, or an alert that is read aloud as
// soon as it is announced. Qt 6.4 has no announcement call of its own; an alert event on an
// alert-role label is what screen readers hear.
class RoleLabel : public QLabel {
    Q_OBJECT
  public:
    explicit RoleLabel(QAccessible::Role role, const QString& text = QString(),
                       QWidget* parent = nullptr);

    QAccessible::Role accessibleRole() const { return role_; }

    // Shows the text and has it read aloud now.
    void announce(const QString& text);
    QString lastAnnouncement() const { return lastAnnouncement_; }

  private:
    QAccessible::Role role_;
    QString lastAnnouncement_;
};
