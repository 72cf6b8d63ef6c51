#pragma once

#include "shared/components/list_selection.h"

#include <QIcon>
#include <QWidget>

#include <functional>

class QHBoxLayout;
class QLabel;
class QToolButton;

// The bar above a list while items are ticked: a tick mark, the count in the feature's words
// ("3 sélectionné(s)"), the feature's actions on the selection and a button that clears it. It
// follows its ListSelection: hidden while nothing is ticked.
//
//   auto* bar = new SelectionBar(&selection_, [](int n) {
//       return QString::number(n) + l10n.twin(u" sélectionné(s)", u" selected");
//   });
//   bar->addAction(AppIcons::icon(AppIcon::deleteOutline, &ColorScheme::error),
//                  l10n.twin(u"Supprimer", u"Delete"), [this] { bulkDelete(); }, true);
class SelectionBar : public QWidget {
    Q_OBJECT
  public:
    using CountText = std::function<QString(int count)>;

    SelectionBar(ListSelection* selection, CountText countText, QWidget* parent = nullptr);

    // An action on the selection, after those added before; `destructive` paints it red.
    QToolButton* addAction(const QIcon& icon, const QString& text, std::function<void()> onClick,
                           bool destructive = false);
    // "Tout sélectionner": ticks every item of the page on screen (`pageKeys`), or, once they
    // are all ticked, clears the ticks of every page ("Tout désélectionner"). Its text follows the
    // selection; call refreshSelectAll() when the page's items change.
    QToolButton* addSelectAll(const QIcon& icon, std::function<QList<ListKey>()> pageKeys);
    // Actions are disabled while a run over the selection goes on.
    void setBusy(bool busy);
    void refreshSelectAll();

    QLabel* countLabel() const { return count_; }
    QToolButton* clearButton() const { return clear_; }
    QList<QToolButton*> actions() const { return actions_; }

  protected:
    void changeEvent(QEvent* event) override;

  private:
    void refresh();
    bool pageTicked() const;
    void applyColours();

    ListSelection* selection_;
    CountText countText_;
    QHBoxLayout* row_;
    QLabel* mark_;
    QLabel* count_;
    QToolButton* clear_;
    QList<QToolButton*> actions_;
    QList<QToolButton*> destructive_;
    QToolButton* selectAll_ = nullptr;
    std::function<QList<ListKey>()> pageKeys_;
    bool busy_ = false;
};
