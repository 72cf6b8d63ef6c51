#pragma once

#include <QWidget>

#include <functional>

// Stands for a screen whose feature has not been built yet, and says so, naming the screen.
class PlaceholderPage : public QWidget {
    Q_OBJECT
  public:
    // With a back action (a full-window page), a "Retour" button leads out of it.
    PlaceholderPage(const QString& screenName, const QString& location,
                    std::function<void()> back = nullptr, QWidget* parent = nullptr);
};
