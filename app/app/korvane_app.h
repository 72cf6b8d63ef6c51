#pragma once

#include <QWidget>

#include <memory>

class ProviderContainer;
class Router;
class QStackedLayout;
class ThemeController;

// The root of the application's screens: applies the theme that the theme mode asks for and shows
// the current page. It lives inside the host's window and holds no state of its own; everything it
// reads comes from the provider container.
class KorvaneApp : public QWidget {
    Q_OBJECT
  public:
    static constexpr const char* kTitle = "KORVANE";

    explicit KorvaneApp(ProviderContainer& container, QWidget* parent = nullptr);

    ThemeController* themeController() const { return themeController_; }
    Router& router() const { return *router_; }

  private:
    ProviderContainer& container_;
    QStackedLayout* pages_;
    ThemeController* themeController_;
    std::shared_ptr<Router> router_;
};
