#pragma once

#include <QWidget>

// Stands for a screen whose feature has not been built yet, and says so, naming the screen.
class PlaceholderPage : public QWidget {
    Q_OBJECT
  public:
    PlaceholderPage(const QString& screenName, const QString& location, QWidget* parent = nullptr);
};
