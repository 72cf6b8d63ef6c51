#include "features/users/presentation/widgets/account_page_frame.h"

#include "l10n/app_localizations.h"

#include <QEvent>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

AccountPageFrame::AccountPageFrame(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    signedOut_ = new QLabel(
        AppLocalizations::current().twin(u"Utilisateur non connecté", u"User not signed in"), this);
    signedOut_->setObjectName(QStringLiteral("signedOutText"));
    signedOut_->setAlignment(Qt::AlignCenter);
    signedOut_->setProperty("textStyle", "bodyLarge");
    layout->addWidget(signedOut_, 1);

    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(QStringLiteral("accountPageScroll"));
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setWidgetResizable(true);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("accountPageContent"));
    centring_ = new QVBoxLayout(content);
    centring_->setSpacing(0);
    centring_->addStretch(1);
    content->installEventFilter(this);
    scroll_->setWidget(content);
    scroll_->viewport()->setAutoFillBackground(false);
    content->setAutoFillBackground(false);
    layout->addWidget(scroll_, 1);
    scroll_->hide();
}

void AccountPageFrame::setColumn(QWidget* column) {
    const int position = scroll_->verticalScrollBar()->value();
    if (column_) {
        centring_->removeWidget(column_);
        column_->hide();
        column_->deleteLater();
    }
    column_ = column;
    centring_->insertWidget(0, column);
    signedOut_->hide();
    scroll_->show();
    scroll_->verticalScrollBar()->setValue(position);
}

void AccountPageFrame::showSignedOut() {
    if (column_) {
        centring_->removeWidget(column_);
        column_->hide();
        column_->deleteLater();
        column_ = nullptr;
    }
    scroll_->hide();
    signedOut_->show();
}

bool AccountPageFrame::eventFilter(QObject* watched, QEvent* event) {
    if (watched == scroll_->widget() && event->type() == QEvent::Resize) {
        centre();
    }
    return QWidget::eventFilter(watched, event);
}

// The side margins take whatever the column does not use.
void AccountPageFrame::centre() {
    const int width = scroll_->widget()->width();
    const int outer = kMargin - kBleed;
    const int column = kColumnWidth + 2 * kBleed;
    const int left = qMax(outer, (width - column) / 2);
    const int right = qMax(outer, width - column - left);
    const int top = kMargin - ListPageHero::kShadowMargins.top();
    const QMargins wanted(left, top, right, kMargin);
    if (centring_->contentsMargins() != wanted) {
        centring_->setContentsMargins(wanted);
    }
}

bool AccountPageFrame::isSignedOutShown() const {
    return !signedOut_->isHidden();
}
