/*
 * Shows either one centred, scrolling column or a text saying that nobody is signed in.
 * takeSession tells the caller whether the account shown has changed; the caller then builds a
 * column with makeColumn, fills its body and hands it to setColumn, which replaces the previous
 * one. Resizes of the scrolled content recentre the column, and the desktop or narrow look is
 * passed on to the hero and announced by a signal.
 */
#include "features/users/presentation/widgets/account_page_frame.h"

#include "l10n/app_localizations.h"
#include "shared/components/list_page_scaffold.h"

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
    // setColumn inserts the column above this stretch, which keeps a short column at the top.
    centring_->addStretch(1);
    content->installEventFilter(this);
    scroll_->setWidget(content);
    scroll_->viewport()->setAutoFillBackground(false);
    // Has to follow setWidget, which switches the automatic background on.
    content->setAutoFillBackground(false);
    layout->addWidget(scroll_, 1);
    scroll_->hide();
}

// The widget has no parent until setColumn places it in the layout, so a column that is never
// handed over stays with the caller.
AccountPageFrame::Column AccountPageFrame::makeColumn(const QString& name, const QString& title,
                                                      int top, int spacing) {
    Column column;
    column.widget = new QWidget;
    column.widget->setObjectName(name);
    auto* outer = new QVBoxLayout(column.widget);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    column.hero = new ListPageHero(title, column.widget);
    outer->addWidget(column.hero);
    column.body = new QVBoxLayout;
    column.body->setContentsMargins(kBleed, top, kBleed, 0);
    column.body->setSpacing(spacing);
    outer->addLayout(column.body);
    return column;
}

// False means either that nobody is signed in or that nothing visible changed; only true calls for
// a new column.
bool AccountPageFrame::takeSession(const std::optional<UserSession>& user) {
    if (!user) {
        shown_.reset();
        showSignedOut();
        return false;
    }
    UserSession shown = *user;
    // The tokens are blanked before the comparison, so renewed tokens alone do not rebuild the
    // page, and they are not kept here.
    shown.token.clear();
    shown.refreshToken.reset();
    if (shown_ == shown) {
        return false;
    }
    shown_ = std::move(shown);
    return true;
}

void AccountPageFrame::setColumn(const Column& column) {
    // Read before the old column goes, as the scroll range may shrink without it.
    const int position = scroll_->verticalScrollBar()->value();
    dropColumn();
    column_ = column.widget;
    hero_ = column.hero;
    centring_->insertWidget(0, column.widget);
    signedOut_->hide();
    scroll_->show();
    scroll_->verticalScrollBar()->setValue(position);
    applyDesktop();
}

void AccountPageFrame::showSignedOut() {
    dropColumn();
    scroll_->hide();
    signedOut_->show();
}

void AccountPageFrame::dropColumn() {
    if (column_) {
        centring_->removeWidget(column_);
        column_->hide();
        // Deletion waits for the event loop, since the call may come from a widget inside this
        // column.
        column_->deleteLater();
    }
    column_ = nullptr;
    hero_ = nullptr;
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
    // The right side takes the remainder: 101 spare pixels split into 50 and 51. On a narrow page
    // both sides fall back to outer.
    const int right = qMax(outer, width - column - left);
    const int top = kMargin - ListPageHero::kShadowMargins.top();
    const QMargins wanted(left, top, right, kMargin);
    // Setting margins triggers a new layout, so equal ones are left alone during a resize.
    if (centring_->contentsMargins() != wanted) {
        centring_->setContentsMargins(wanted);
    }
}

void AccountPageFrame::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    applyDesktop();
}

void AccountPageFrame::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    applyDesktop();
}

void AccountPageFrame::applyDesktop() {
    const bool desktop = ListPageScaffold::isDesktopOf(this);
    if (hero_) {
        hero_->setDesktop(desktop);
    }
    Q_EMIT desktopApplied(desktop);
}

bool AccountPageFrame::isSignedOutShown() const {
    // Asks for the label's own flag; isVisible() would also be false while the whole page is
    // hidden.
    return !signedOut_->isHidden();
}
