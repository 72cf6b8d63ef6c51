/*
 * Shows a ListSelection as a tinted row of count and buttons. The clear and select-all buttons
 * change only the ListSelection; its changed signal then leads to refresh(), which updates the
 * count, the visibility and the select-all text. Colours take a separate path, from changeEvent()
 * to applyColours(), because they are fixed values copied out of the scheme. The selection is held
 * by plain pointer and not deleted here, so it must stay alive as long as the bar is in use.
 */
#include "shared/components/selection_bar.h"

#include "l10n/app_localizations.h"
#include "shared/components/app_icons.h"
#include "shared/components/list_selection.h"
#include "shared/components/theme_colors.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

SelectionBar::SelectionBar(ListSelection* selection, CountText countText, QWidget* parent)
    : QWidget(parent),
      selection_(selection),
      countText_(std::move(countText)),
      row_(new QHBoxLayout(this)),
      mark_(new QLabel(this)),
      count_(new QLabel(this)),
      clear_(new QToolButton(this)) {
    setObjectName(QStringLiteral("selectionBar"));
    setAutoFillBackground(true);
    row_->setContentsMargins(12, 6, 12, 6);
    row_->setSpacing(8);
    row_->addWidget(mark_);
    count_->setObjectName(QStringLiteral("selectionCount"));
    count_->setTextFormat(Qt::PlainText);
    count_->setProperty("textStyle", QStringLiteral("labelLarge"));
    row_->addWidget(count_, 1);
    clear_->setObjectName(QStringLiteral("selectionClear"));
    clear_->setToolTip(
        AppLocalizations::current().twin(u"Effacer la sélection", u"Clear selection"));
    clear_->setAutoRaise(true);
    clear_->setCursor(Qt::PointingHandCursor);
    connect(clear_, &QToolButton::clicked, this, [this] { selection_->clear(); });
    row_->addWidget(clear_);
    connect(selection_, &ListSelection::changed, this, &SelectionBar::refresh);
    applyColours();
    // The signal reports only later changes, so the first count and visibility are set by hand.
    refresh();
}

QToolButton* SelectionBar::addAction(const QIcon& icon, const QString& text,
                                     std::function<void()> onClick, bool destructive) {
    auto* button = new QToolButton(this);
    button->setText(text);
    button->setIcon(icon);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    connect(button, &QToolButton::clicked, this, [onClick = std::move(onClick)] { onClick(); });
    // Taking the clear button's own index keeps it last: with the mark at 0, the count at 1 and
    // clear at 2, the first action goes in at 2 and pushes clear to 3, where the next action will
    // go.
    row_->insertWidget(row_->indexOf(clear_), button);
    actions_.append(button);
    if (destructive) {
        destructive_.append(button);
    }
    // Has to follow the append above, as this is what gives a new destructive button its tone.
    applyColours();
    // An action added during a run starts disabled like the others.
    button->setEnabled(!busy_);
    return button;
}

QToolButton* SelectionBar::addSelectAll(const QIcon& icon,
                                        std::function<QList<ListKey>()> pageKeys) {
    pageKeys_ = std::move(pageKeys);
    // The text is left empty because refreshSelectAll() below fills it in. Going through
    // addAction() also puts the button in actions_, so setBusy() covers it.
    selectAll_ = addAction(icon, QString(), [this] {
        if (pageTicked()) {
            selection_->clear();  // every page's ticks, as the button says
        } else {
            selection_->selectPage(pageKeys_(), true);
        }
    });
    selectAll_->setObjectName(QStringLiteral("selectAllButton"));
    refreshSelectAll();
    return selectAll_;
}

// An empty page, or no page source at all, counts as not ticked, so the button then offers to
// select. A page with some items unticked does too: the first click ticks the rest, the next one
// clears.
bool SelectionBar::pageTicked() const {
    const QList<ListKey> page = pageKeys_ ? pageKeys_() : QList<ListKey>();
    return !page.isEmpty() && selection_->stateOf(page) == Qt::Checked;
}

// The state is remembered for actions added later. The clear button is not in actions_ and is left
// as it is.
void SelectionBar::setBusy(bool busy) {
    busy_ = busy;
    for (QToolButton* button : actions_) {
        button->setEnabled(!busy);
    }
}

void SelectionBar::refresh() {
    const int count = selection_->count();
    setVisible(count > 0);
    count_->setText(countText_ ? countText_(count) : QString::number(count));
    refreshSelectAll();
}

void SelectionBar::refreshSelectAll() {
    // Null until addSelectAll() has run; the constructor's refresh() already comes through here.
    if (!selectAll_) {
        return;
    }
    // Nothing ticked: no page can be all ticked (and the page's list may not be built yet).
    const bool all = selection_->count() > 0 && pageTicked();
    const AppLocalizations& l10n = AppLocalizations::current();
    selectAll_->setText(all ? l10n.twin(u"Tout désélectionner", u"Deselect all")
                            : l10n.twin(u"Tout sélectionner", u"Select all"));
}

void SelectionBar::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) {
        // applyColours() sets this widget's palette and so can bring about another PaletteChange.
        // The second pass sets an equal palette, which Qt ignores, and the exchange ends there.
        applyColours();
    }
}

void SelectionBar::applyColours() {
    // Fixed values read from the scheme: read again after a theme change. The theme is the
    // page's: this bar's own window colour is the tint it set itself.
    const ColorScheme& scheme = ThemeColors::of(parentWidget() ? parentWidget() : this);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, scheme.primaryContainer);
    palette.setColor(QPalette::WindowText, scheme.onPrimaryContainer);
    setPalette(palette);
    mark_->setPixmap(
        AppIcons::icon(AppIcon::check, scheme.primary).pixmap(QSize(18, 18), devicePixelRatioF()));
    clear_->setIcon(AppIcons::icon(AppIcon::close, scheme.onPrimaryContainer));
    for (QToolButton* button : destructive_) {
        button->setProperty("tone", QStringLiteral("error"));
    }
}
