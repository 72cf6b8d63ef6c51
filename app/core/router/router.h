#pragma once

#include "core/router/navigator.h"
#include "core/router/route_table.h"

#include <QImage>
#include <QObject>
#include <QPointer>

#include <functional>
#include <optional>
#include <vector>

class QStackedWidget;
class QWidget;
class TransitionOverlay;

// Where the shell puts the pages drawn inside it.
struct ShellParts {
    QWidget* shell = nullptr;
    QStackedWidget* content = nullptr;
};

// The application's router: a route table, a redirect decided on every navigation, the root stack
// (full-window pages, the shell) and the shell's own stack. Pages below the top stay alive while
// covered. Only the page shown is built: the parents a nested location stacks under it are built
// when a pop reveals them. When the signed-in state changes, `reevaluate` applies the redirect to
// the current location again instead of rebuilding pages, so a page survives the loading state of
// its own call.
class Router : public QObject, public Navigator {
    Q_OBJECT
  public:
    using Redirect = std::function<std::optional<QString>(const QString& path)>;
    using ShellFactory = std::function<ShellParts(QWidget* parent, Navigator& navigator)>;

    explicit Router(RouteTable table, QObject* parent = nullptr);
    ~Router() override;

    void setRedirect(Redirect redirect) { redirect_ = std::move(redirect); }
    void setShellFactory(ShellFactory factory) { shellFactory_ = std::move(factory); }
    void setNotFoundPage(PageFactory factory) { notFound_ = std::move(factory); }
    // Entering and leaving durations; 0 switches pages at once.
    void setTransitionDurations(int enterMs, int leaveMs);

    // The widget that shows the pages; the caller places it (and owns it through its parent).
    QWidget* view() const { return view_; }
    const RouteTable& table() const { return table_; }

    // Shows the initial location, redirect applied.
    void start(const QString& initial = QStringLiteral("/login"));
    // Decides the redirect again for the current location (after a sign-in state change).
    void reevaluate();

    void go(const QString& location, std::any extra = {}) override;
    void push(const QString& location, std::any extra = {}) override;
    void pop() override;
    bool canPop() const override { return stack_.size() > 1; }
    QString currentLocation() const override;

    // The current page stack, bottom first (tests, the header's back button).
    QStringList stackLocations() const;
    QWidget* currentPage() const;
    bool isShellShown() const;

  Q_SIGNALS:
    void locationChanged(const QString& location);

  private:
    struct Entry {
        QString location;              // with its query, as navigated to
        const Route* route = nullptr;  // null for the not-found page
        int id = 0;
        QPointer<QWidget> page;  // null until the entry is first shown
        bool inShell = false;
        TransitionType transition = TransitionType::slide;
    };

    QString redirected(const QString& location) const;
    static Entry entryFor(const QString& location, const RouteMatchLevel* level, bool inShell);
    QWidget* build(const Entry& entry, std::any extra);
    // Shows the top entry, built now (with `extra`) when it has no page yet.
    void showTop(std::any extra = {});
    void release(Entry& entry);
    void ensureShell();
    // What the area that is about to change shows now, before a navigation.
    struct Picture {
        QImage pixels;
        QPointer<QWidget> area;  // the shell's content, or every page of the window
    };
    Picture picture(bool nextInShell) const;
    void animate(const Picture& shown, TransitionType type, bool entering);

    RouteTable table_;
    Redirect redirect_;
    ShellFactory shellFactory_;
    PageFactory notFound_;
    QPointer<QWidget> view_;
    QStackedWidget* root_ = nullptr;
    ShellParts shell_;
    std::vector<Entry> stack_;
    QPointer<TransitionOverlay> transition_;
    int enterMs_ = 300;
    int leaveMs_ = 200;
};
