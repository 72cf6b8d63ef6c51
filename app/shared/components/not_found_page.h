#pragma once

#include <QWidget>

class Navigator;

// The page of a location that matches no route: the error icon, "Page introuvable", a line of
// explanation and a button back to the dashboard. These texts exist in French only.
class NotFoundPage : public QWidget {
    Q_OBJECT
  public:
    explicit NotFoundPage(Navigator& navigator, QWidget* parent = nullptr);
};
