#pragma once

#include <QWidget>

class Clock;

// Stands where the sign-in screens will be: the name of the application and today's date, so that
// the theme, the fonts and the French formatting can be seen at a glance.
class PlaceholderHomePage : public QWidget {
    Q_OBJECT
  public:
    explicit PlaceholderHomePage(const Clock& clock, QWidget* parent = nullptr);
};
