#pragma once

#include "shared/components/list_page_hero_stat.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class ItemListView;
class ListContent;
class ListPageHero;
class PremiumEmptyState;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;

// What the body of a list page shows; the first that applies wins: loading, then error, then
// empty, then the content.
struct ListBodyState {
    bool isLoading = false;
    std::optional<QString> error;
    bool isEmpty = false;

    bool operator==(const ListBodyState&) const = default;
};

// The common frame of list screens: the hero banner, optional selection and filter bars, a thin
// divider, the body (loading indicator, error view with "Réessayer", the page's empty view, or its
// content) and an optional footer, usually the pagination bar. All of it scrolls as one column,
// so that on a low window the hero and the bars go up and the whole page of rows shows: a list
// (ListContent) is as tall as its rows, and one that grows as it is scrolled as tall as the
// window at most, beyond which it scrolls within.
//
// A page gives it a title, the hero's extras, its bars and a content builder, then passes its
// state on every change:
//
//   auto* page = new ListPageScaffold(l10n.twin(u"Utilisateurs", u"Users"));
//   page->setLeadingIcon(AppIcons::icon(AppIcon::people, {}));
//   page->setFilterBar(search);
//   page->setContent(list);  // a ListContent: a table on desktop, cards otherwise
//   page->setFooter(pagination);
//   notifier->watch(page, [=](const UserState& s) { page->setBodyState({...}); ... });
//
// The desktop layout starts at a window 900 logical pixels wide, earlier than the shell's 1024
// (ResponsiveLayout). The content builder runs again only when that flag flips.
class ListPageScaffold : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kDesktopWidth = 900;

    static bool isDesktopWidth(int logicalWidth) { return logicalWidth >= kDesktopWidth; }
    static bool isDesktopOf(const QWidget* widget);

    enum class Body { loading, error, empty, content };
    using ContentBuilder = std::function<QWidget*(bool isDesktop)>;

    explicit ListPageScaffold(const QString& title, QWidget* parent = nullptr);

    ListPageHero* hero() const { return hero_; }
    void setTitle(const QString& title);
    void setSubtitle(const QString& subtitle);
    // Takes ownership of the page's icon box.
    void setLeading(QWidget* leading);
    // The usual icon box: a white rounded square with the icon in the brand green.
    void setLeadingIcon(const QIcon& icon);
    void setOnBack(std::function<void()> onBack);
    void setActions(QWidget* actions);
    void setStats(const QList<ListPageHeroStat>& stats);

    // Bars and views are owned by the frame from here on; nullptr removes one.
    void setSelectionBar(QWidget* bar);
    void setFilterBar(QWidget* bar);
    void setFooter(QWidget* footer);
    void setEmptyState(QWidget* emptyState);
    void setContentBuilder(ContentBuilder builder);
    // The usual content: one list that switches itself between a table and cards.
    void setContent(ListContent* list);
    void setContent(ItemListView* list);
    void setOnRetry(std::function<void()> onRetry);

    void setBodyState(const ListBodyState& state);
    const ListBodyState& bodyState() const { return state_; }

    Body body() const { return body_; }
    bool isDesktop() const { return desktop_; }
    QWidget* currentBodyWidget() const;
    QWidget* content() const { return content_; }
    PremiumEmptyState* errorView() const { return errorView_; }
    // The one scroll area of the frame's column.
    QScrollArea* scrollArea() const { return scroll_; }

  Q_SIGNALS:
    void desktopChanged(bool desktop);

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void adoptContent(QWidget* list, std::function<void(bool)> setDesktop);
    void updateDesktop();
    void applyMargins();
    void placeBar(QPointer<QWidget>& slot, QWidget* bar);
    void refreshBody();
    void showError();
    void showContent();
    // The body as tall as the list's rows, at most the room the window gives it.
    void fitBody();

    ListPageHero* hero_;
    QScrollArea* scroll_;
    QWidget* column_;
    QVBoxLayout* layout_;
    QWidget* heroHolder_;
    QWidget* selectionHolder_;
    QWidget* filterHolder_;
    QPointer<QWidget> selectionBar_;
    QPointer<QWidget> filterBar_;
    QPointer<QWidget> footer_;
    QStackedWidget* stack_;
    QWidget* loadingView_;
    QWidget* blankView_;
    QPointer<QWidget> emptyState_;
    PremiumEmptyState* errorView_ = nullptr;
    QPointer<QWidget> content_;
    ContentBuilder builder_;
    std::function<void()> onRetry_;
    ListBodyState state_;
    Body body_ = Body::content;
    bool desktop_ = false;
    bool contentStale_ = true;
};
