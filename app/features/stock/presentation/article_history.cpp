/*
 * Shows one article's movements out of the shared MouvementState. The constructor lays out a
 * spinner, then the empty line, and watches the notifier; each state received goes through show(),
 * which rebuilds the tiles below them only when the movements differ, then decides which of the
 * spinner and the empty line is visible.
 */
#include "features/stock/presentation/article_history.h"

#include "features/stock/presentation/mouvement_notifier.h"
#include "features/stock/presentation/mouvement_tile.h"
#include "l10n/app_localizations.h"
#include "shared/components/busy_indicator.h"
#include "shared/components/styled_label.h"

#include <QLabel>
#include <QVBoxLayout>

ArticleHistory::ArticleHistory(std::shared_ptr<MouvementNotifier> mouvements, int articleId,
                               QWidget* parent)
    : QWidget(parent), articleId_(articleId), column_(new QVBoxLayout(this)) {
    setObjectName(QStringLiteral("mouvementHistory"));
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(0);
    spinner_ = new BusyIndicator(24);
    column_->addWidget(spinner_, 0, Qt::AlignCenter);
    empty_ = StyledLabel::wrapped(
        l10n().twin(u"Aucun mouvement enregistré", u"No movement recorded"), "bodyMedium", "muted");
    empty_->setObjectName(QStringLiteral("historyEmpty"));
    empty_->setAlignment(Qt::AlignCenter);
    empty_->setContentsMargins(0, 16, 0, 16);
    column_->addWidget(empty_);
    mouvements->watch(this, [this](const MouvementState& s) { show(s); });
}

void ArticleHistory::show(const MouvementState& state) {
    const QList<StockMouvement> mouvements =
        state.articleId == articleId_ ? state.mouvements : QList<StockMouvement>();
    // Sizes are compared first, which keeps at(i) in range on both lists. When nothing differs,
    // the tiles stay, so a state that only moves a flag costs no widget.
    bool same = mouvements.size() == tiles_.size();
    for (qsizetype i = 0; same && i < mouvements.size(); ++i) {
        same = tiles_.at(i)->mouvement() == mouvements.at(i);
    }
    if (!same) {
        qDeleteAll(tiles_);
        tiles_.clear();
        for (const StockMouvement& m : mouvements) {
            auto* tile = new MouvementTile(m);
            column_->addWidget(tile);
            tiles_.append(tile);
        }
    }
    const bool loading = state.isLoading && mouvements.isEmpty();
    spinner_->setVisible(loading);
    empty_->setVisible(!loading && mouvements.isEmpty());
}

bool ArticleHistory::isLoading() const {
    // isHidden() reads what setVisible() asked of this widget, so the answer holds even while the
    // page around it is not on screen.
    return !spinner_->isHidden();
}

bool ArticleHistory::isEmpty() const {
    return !empty_->isHidden();
}
