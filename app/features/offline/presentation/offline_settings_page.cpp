/*
 * Builds the offline page once, as four cards in a scrolling column, then refreshes it from each
 * state that the notifier sends. The build methods create the widgets and keep pointers to those
 * that change, and render fills these in without null checks, so all of them must exist before the
 * page starts to watch the notifier. Buttons call the notifier and its new state comes back
 * through render. The results of a replay and of a cache clearing come back through the coroutines
 * runSync and runClearCache, which show them in a snack bar.
 */
#include "features/offline/presentation/offline_settings_page.h"

#include "features/offline/presentation/elided_text_label.h"
#include "features/offline/presentation/inline_snack_bar.h"
#include "features/offline/presentation/offline_icons.h"
#include "features/offline/presentation/offline_notifier.h"
#include "l10n/app_localizations.h"
#include "shared/components/theme_colors.h"

#include <QCheckBox>
#include <QDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The page's cards are white in both themes: what they hold takes the light scheme's colours.
const ColorScheme& onCard() {
    return ThemeColors::island();
}
constexpr int kColumnWidth = 760;

// The current localizations are asked at each call. Texts set in the build methods are therefore
// looked up once, while those set in render are looked up again with each state.
QString twin(QStringView fr, QStringView en) {
    return AppLocalizations::current().twin(fr, en);
}

QLabel* styledLabel(const QString& text, const char* textStyle, QWidget* parent = nullptr) {
    auto* label = new QLabel(text, parent);
    // A dynamic property for style sheet selectors. It is set before the label is first polished,
    // so no second polish is needed here, unlike in render.
    label->setProperty("textStyle", textStyle);
    return label;
}

QLabel* iconLabel(OfflineIcon icon, const QColor& color, int size) {
    auto* label = new QLabel;
    // No ratio is passed, so the pixmap is painted at the default of 2.0 whatever the screen.
    label->setPixmap(OfflineIcons::pixmap(icon, color, size));
    label->setFixedSize(size, size);
    return label;
}

// The glyph centred on a rounded tile of its own colour at an eighth of its strength.
QPixmap tintedTile(const QPixmap& glyph, const QColor& colour, QSize size, qreal ratio) {
    // The pixmap is sized in device pixels and then drawn in logical units: a 48 by 48 tile at a
    // ratio of 1.5 holds 72 by 72 pixels. The ratio must be set before the painter is opened, so
    // that its coordinates are scaled.
    QPixmap tile(size * ratio);
    tile.setDevicePixelRatio(ratio);
    tile.fill(Qt::transparent);
    QPainter p(&tile);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(QPointF(0, 0), QSizeF(size)), 12, 12);
    p.fillPath(shape, ThemeColors::withAlpha(colour, 31));
    // The logical size is needed here, since the glyph may have another pixel ratio than the tile.
    // A glyph 26 units wide in a tile of 48 starts at (48 - 26) / 2 = 11.
    const QSizeF glyphSize = glyph.deviceIndependentSize();
    p.drawPixmap(
        QPointF((size.width() - glyphSize.width()) / 2, (size.height() - glyphSize.height()) / 2),
        glyph);
    return tile;
}

QFrame* card(const char* name) {
    auto* frame = new QFrame;
    frame->setObjectName(QLatin1String(name));
    frame->setProperty("card", true);
    return frame;
}

QHBoxLayout* titleRow(OfflineIcon icon, const QColor& iconColor, const QString& title) {
    auto* row = new QHBoxLayout;
    row->setSpacing(12);
    row->addWidget(iconLabel(icon, iconColor, 24));
    row->addWidget(styledLabel(title, "titleMedium"), 1);
    return row;
}

// A label on the left and a value on the right.
QHBoxLayout* valueRow(const QString& label, QLabel* value) {
    auto* row = new QHBoxLayout;
    row->addWidget(styledLabel(label, "bodyMedium"), 1);
    row->addWidget(value);
    return row;
}

void filledRed(QPushButton* button) {
    button->setProperty("fill", "error");
}

void outlinedRed(QPushButton* button) {
    button->setProperty("variant", "outlined");
    button->setProperty("tone", "error");
}

QString countOfItems(int count) {
    return QString::number(count) + twin(u" éléments", u" items");
}

// The page's awaited operations are started from signal handlers: these keep the lambdas out of
// the coroutine bodies.
std::function<void()> pageAction(QPointer<OfflineSettingsPage> page,
                                 std::function<void(OfflineSettingsPage*)> action) {
    // The page is tested when the signal arrives, not when the handler is made. A task started by
    // the action is dropped, and its coroutine then runs on by itself, so it has to guard its own
    // use of the page after a wait.
    return [page, action = std::move(action)] {
        if (page) {
            action(page);
        }
    };
}

}  // namespace

OfflineSettingsPage::OfflineSettingsPage(std::shared_ptr<OfflineNotifier> notifier,
                                         std::shared_ptr<SnackBarPresenter> snackBars,
                                         QWidget* parent)
    : QWidget(parent), notifier_(std::move(notifier)), snackBars_(std::move(snackBars)) {
    setObjectName(QStringLiteral("offlineSettingsPage"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(buildAppBar());

    auto* scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    // The content follows the viewport's width, which the column needs since horizontal scrolling
    // is turned off.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("offlineContent"));
    auto* centring = new QHBoxLayout(content);
    centring->setContentsMargins(16, 16, 16, 16);
    auto* columnHolder = new QWidget;
    // With the margins of 16 on both sides, the column stops growing once the content is 792 wide;
    // the layout then shares the rest equally between left and right.
    columnHolder->setMaximumWidth(kColumnWidth);
    auto* column = new QVBoxLayout(columnHolder);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    column->addWidget(buildConnectionCard());
    column->addWidget(buildSyncCard());
    column->addWidget(buildCacheCard());
    column->addWidget(buildErrorsCard());
    column->addStretch(1);
    centring->addWidget(columnHolder, 1);
    scroll->setWidget(content);
    // These two calls must come after setWidget, which turns the content's autoFillBackground on.
    // Made earlier, the content would still paint its own background.
    scroll->viewport()->setAutoFillBackground(false);
    content->setAutoFillBackground(false);
    outer->addWidget(scroll, 1);

    // The page makes a bar of its own only when no presenter was given; showSnackBar relies on the
    // same choice.
    if (!snackBars_) {
        inlineSnackBar_ = new InlineSnackBar(this);
    }

    spinnerTimer_ = new QTimer(this);
    // With the 30 degrees that advanceSpinner adds per tick, a full turn takes 12 frames of 80 ms,
    // or 960 ms.
    spinnerTimer_->setInterval(80);
    connect(spinnerTimer_, &QTimer::timeout, this, &OfflineSettingsPage::advanceSpinner);

    notifier_->watch(this, [this](const OfflineState& state) { render(state); });
}

OfflineSettingsPage::~OfflineSettingsPage() = default;

QWidget* OfflineSettingsPage::buildAppBar() {
    auto* bar = new QFrame;
    bar->setObjectName(QStringLiteral("appBar"));
    bar->setProperty("role", "topBar");
    bar->setFixedHeight(56);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(8, 0, 8, 0);
    row->setSpacing(8);

    auto* back = new QToolButton;
    back->setObjectName(QStringLiteral("backButton"));
    back->setIcon(OfflineIcons::icon(OfflineIcon::back, Qt::white));
    back->setIconSize(QSize(24, 24));
    back->setToolTip(twin(u"Retour", u"Back"));
    back->setCursor(Qt::PointingHandCursor);
    connect(back, &QToolButton::clicked, this, &OfflineSettingsPage::backRequested);
    row->addWidget(back);

    auto* title = new QLabel(twin(u"Mode hors ligne", u"Offline mode"));
    title->setProperty("role", "title");
    row->addWidget(title, 1);

    auto* refresh = new QToolButton;
    refresh->setObjectName(QStringLiteral("refreshButton"));
    refresh->setIcon(OfflineIcons::icon(OfflineIcon::refresh, Qt::white));
    refresh->setIconSize(QSize(24, 24));
    refresh->setToolTip(twin(u"Actualiser", u"Refresh"));
    refresh->setCursor(Qt::PointingHandCursor);
    connect(refresh, &QToolButton::clicked, this, pageAction(this, [](OfflineSettingsPage* page) {
                // The returned task is dropped: the new connection state and counts reach the page
                // through render.
                page->notifier_->checkConnection();
            }));
    row->addWidget(refresh);
    return bar;
}

QFrame* OfflineSettingsPage::buildConnectionCard() {
    QFrame* frame = card("connectionCard");
    auto* box = new QVBoxLayout(frame);
    box->setContentsMargins(16, 16, 16, 16);
    box->setSpacing(12);

    auto* top = new QHBoxLayout;
    top->setSpacing(16);
    connectionIcon_ = new QLabel;
    connectionIcon_->setObjectName(QStringLiteral("connectionIcon"));
    // render draws the tile at this label's size, so changing these numbers resizes the tile too.
    connectionIcon_->setFixedSize(48, 48);
    connectionIcon_->setAlignment(Qt::AlignCenter);
    top->addWidget(connectionIcon_);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(
        styledLabel(twin(u"État de la connexion", u"Connection status"), "titleMedium"));
    connectionStatus_ = styledLabel(QString(), "bodyMedium");
    connectionStatus_->setObjectName(QStringLiteral("connectionStatus"));
    // font() gives a read-only reference, so the weight is changed on a copy that is then set
    // back.
    QFont statusFont = connectionStatus_->font();
    statusFont.setWeight(QFont::DemiBold);
    connectionStatus_->setFont(statusFont);
    texts->addWidget(connectionStatus_);
    top->addLayout(texts, 1);

    onlineSwitch_ = new QCheckBox;
    onlineSwitch_->setObjectName(QStringLiteral("onlineSwitch"));
    onlineSwitch_->setProperty("variant", "switch");
    // It shows the state; it is not a control.
    onlineSwitch_->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Ignoring the mouse is not enough: with the keyboard focus, the space bar would still toggle
    // the box away from the real state.
    onlineSwitch_->setFocusPolicy(Qt::NoFocus);
    top->addWidget(onlineSwitch_);
    box->addLayout(top);

    lastSyncDivider_ = new QFrame;
    lastSyncDivider_->setProperty("role", "divider");
    box->addWidget(lastSyncDivider_);
    // A widget rather than a bare layout, so that render can hide the clock and the text together
    // with one setVisible call.
    lastSyncRow_ = new QWidget;
    auto* syncRow = new QHBoxLayout(lastSyncRow_);
    syncRow->setContentsMargins(0, 0, 0, 0);
    syncRow->setSpacing(8);
    syncRow->addWidget(iconLabel(OfflineIcon::clock, onCard().onSurfaceVariant, 18));
    lastSyncLabel_ = styledLabel(QString(), "bodySmall");
    lastSyncLabel_->setObjectName(QStringLiteral("lastSyncLabel"));
    lastSyncLabel_->setProperty("tone", "muted");
    syncRow->addWidget(lastSyncLabel_, 1);
    box->addWidget(lastSyncRow_);
    return frame;
}

QFrame* OfflineSettingsPage::buildSyncCard() {
    QFrame* frame = card("syncCard");
    auto* box = new QVBoxLayout(frame);
    box->setContentsMargins(16, 16, 16, 16);
    box->setSpacing(12);
    box->addLayout(titleRow(OfflineIcon::sync, onCard().primary,
                            twin(u"Synchronisation", u"Synchronization")));

    pendingCount_ = styledLabel(QString(), "titleMedium");
    pendingCount_->setObjectName(QStringLiteral("pendingCount"));
    box->addLayout(valueRow(twin(u"Éléments en attente :", u"Pending items:"), pendingCount_));
    waitingForOthers_ = styledLabel(QString(), "bodySmall");
    waitingForOthers_->setObjectName(QStringLiteral("waitingForOthers"));
    waitingForOthers_->setProperty("tone", "muted");
    waitingForOthers_->setWordWrap(true);
    waitingForOthers_->setTextFormat(Qt::PlainText);
    box->addWidget(waitingForOthers_);

    progress_ = new QProgressBar;
    progress_->setObjectName(QStringLiteral("syncProgress"));
    // The bar counts in whole numbers, so the fraction from 0 to 1 is shown in thousandths; render
    // does the conversion and must agree with this range.
    progress_->setRange(0, 1000);
    progress_->setTextVisible(false);
    box->addWidget(progress_);
    progressMessage_ = styledLabel(QString(), "bodySmall");
    progressMessage_->setObjectName(QStringLiteral("syncMessage"));
    progressMessage_->setProperty("tone", "muted");
    box->addWidget(progressMessage_);

    // Created without text or icon: render sets both, as they differ between rest and a running
    // replay.
    syncButton_ = new QPushButton;
    syncButton_->setObjectName(QStringLiteral("syncButton"));
    syncButton_->setIconSize(QSize(20, 20));
    syncButton_->setCursor(Qt::PointingHandCursor);
    // Goes through runSync rather than straight to the notifier, so that the outcome can be told
    // to the user.
    connect(syncButton_, &QPushButton::clicked, this,
            pageAction(this, [](OfflineSettingsPage* page) { page->runSync(); }));
    box->addWidget(syncButton_);
    return frame;
}

QFrame* OfflineSettingsPage::buildCacheCard() {
    QFrame* frame = card("cacheCard");
    auto* box = new QVBoxLayout(frame);
    box->setContentsMargins(16, 16, 16, 16);
    box->setSpacing(12);
    box->addLayout(
        titleRow(OfflineIcon::storage, onCard().primary, twin(u"Cache local", u"Local cache")));

    cachedCount_ = styledLabel(QString(), "titleSmall");
    cachedCount_->setObjectName(QStringLiteral("cachedCount"));
    box->addLayout(valueRow(twin(u"Données en cache", u"Cached data"), cachedCount_));

    clearCacheButton_ = new QPushButton(twin(u"Vider le cache", u"Clear cache"));
    clearCacheButton_->setObjectName(QStringLiteral("clearCacheButton"));
    clearCacheButton_->setIcon(OfflineIcons::icon(OfflineIcon::trash, onCard().error, 20));
    clearCacheButton_->setIconSize(QSize(20, 20));
    clearCacheButton_->setCursor(Qt::PointingHandCursor);
    outlinedRed(clearCacheButton_);
    // The click only opens the confirmation; the cache is touched once that dialog has been
    // accepted.
    connect(clearCacheButton_, &QPushButton::clicked, this,
            &OfflineSettingsPage::openClearCacheDialog);
    box->addWidget(clearCacheButton_);
    return frame;
}

QFrame* OfflineSettingsPage::buildErrorsCard() {
    // Kept as a member because render shows or hides the whole card, with its title and retry
    // button.
    errorsCard_ = card("errorsCard");
    // Pale red in both themes; the card property keeps the light text colours inside.
    errorsCard_->setProperty("tint", "error");
    auto* box = new QVBoxLayout(errorsCard_);
    box->setContentsMargins(16, 16, 16, 16);
    box->setSpacing(12);

    auto* header = new QHBoxLayout;
    header->setSpacing(12);
    header->addWidget(iconLabel(OfflineIcon::error, onCard().error, 24));
    auto* title =
        styledLabel(twin(u"Erreurs de synchronisation", u"Synchronization errors"), "titleMedium");
    title->setProperty("tone", "error");
    header->addWidget(title, 1);
    box->addLayout(header);

    // The error boxes have a layout of their own, so renderErrors can empty it without touching
    // the header above or the remaining count and button below.
    errorList_ = new QVBoxLayout;
    errorList_->setSpacing(8);
    box->addLayout(errorList_);

    moreErrors_ = styledLabel(QString(), "bodySmall");
    moreErrors_->setObjectName(QStringLiteral("moreErrors"));
    moreErrors_->setProperty("tone", "muted");
    box->addWidget(moreErrors_);

    retryButton_ = new QPushButton(twin(u"Réessayer les échecs", u"Retry failed items"));
    retryButton_->setObjectName(QStringLiteral("retryButton"));
    retryButton_->setIcon(OfflineIcons::icon(OfflineIcon::refresh, Qt::white, 20));
    retryButton_->setIconSize(QSize(20, 20));
    retryButton_->setCursor(Qt::PointingHandCursor);
    filledRed(retryButton_);
    // The retry shows no snack bar: its result is seen only in the state, as the error list is
    // replaced when it ends.
    connect(retryButton_, &QPushButton::clicked, this,
            pageAction(this, [](OfflineSettingsPage* page) { page->notifier_->retryFailed(); }));
    box->addWidget(retryButton_);
    return errorsCard_;
}

// Takes a whole state each time, not a difference. Only the error rows and the running spinner
// depend on what was shown before.
void OfflineSettingsPage::render(const OfflineState& state) {
    const QColor statusColor = onCard().hue(state.isOnline ? Hue::leaf : Hue::red);
    connectionIcon_->setPixmap(
        tintedTile(OfflineIcons::pixmap(state.isOnline ? OfflineIcon::wifi : OfflineIcon::wifiOff,
                                        statusColor, 26),
                   statusColor, connectionIcon_->size(), connectionIcon_->devicePixelRatioF()));
    connectionStatus_->setText(state.isOnline ? twin(u"Connecté", u"Connected")
                                              : twin(u"Hors ligne", u"Offline"));
    connectionStatus_->setProperty("tone", state.isOnline ? "success" : "danger");
    // A style sheet does not evaluate its property selectors again when a dynamic property
    // changes. Without this pair the label would keep the colour of the previous connection state.
    connectionStatus_->style()->unpolish(connectionStatus_);
    connectionStatus_->style()->polish(connectionStatus_);
    onlineSwitch_->setChecked(state.isOnline);
    lastSyncDivider_->setVisible(state.lastSyncAt.has_value());
    lastSyncRow_->setVisible(state.lastSyncAt.has_value());
    // lastSyncAt is empty until a time is known; the row is then hidden and its text is left
    // alone, as there is no date to format.
    if (state.lastSyncAt) {
        lastSyncLabel_->setText(twin(u"Dernière sync : ", u"Last sync: ") +
                                state.lastSyncAt->toString(QStringLiteral("dd/MM/yyyy HH:mm")));
    }

    pendingCount_->setText(QString::number(state.pendingCount));
    waitingForOthers_->setVisible(state.waitingForOthersCount > 0);
    waitingForOthers_->setText(
        twin(u"%1 autre(s) modification(s) attendent leur auteur : elles seront envoyées quand "
             u"il se reconnectera sur cet appareil.",
             u"%1 other change(s) are waiting for their author: they will be sent when that "
             u"person signs in again on this device.")
            .arg(state.waitingForOthersCount));
    progress_->setVisible(state.isSyncing);
    progressMessage_->setVisible(state.isSyncing);
    // Clamped first, so a fraction outside 0 to 1 still lands in the bar's range: 0.4567 gives 457
    // and 1.2 gives 1000.
    progress_->setValue(qRound(qBound(0.0, state.syncProgress, 1.0) * 1000));
    progressMessage_->setText(state.syncMessage);
    syncButton_->setEnabled(!state.isSyncing);
    if (state.isSyncing) {
        syncButton_->setText(twin(u"Synchronisation...", u"Synchronizing..."));
        // Each progress report during a run comes through here. Starting an active timer again
        // would restart its interval, and advancing the spinner each time would tie its speed to
        // the reports. The direct call draws the first frame at once instead of 80 ms later.
        if (!spinnerTimer_->isActive()) {
            spinnerTimer_->start();
            advanceSpinner();
        }
    } else {
        // Without the stop, the next tick would draw the spinner over the sync icon set below.
        spinnerTimer_->stop();
        syncButton_->setText(twin(u"Synchroniser maintenant", u"Synchronize now"));
        syncButton_->setIcon(OfflineIcons::icon(OfflineIcon::sync, Qt::white, 20));
    }

    cachedCount_->setText(countOfItems(state.cachedCount));
    // startSync and retryFailed turn a call away while a run is going on. The notifier's
    // clearCache makes no such test, so the button is held back here.
    clearCacheButton_->setEnabled(!state.isSyncing);

    errorsCard_->setVisible(state.hasErrors());
    retryButton_->setEnabled(!state.isSyncing);
    // States arrive often during a replay, so the boxes are rebuilt only when the list differs.
    // The first call must pass even with no errors: an empty list equals the initial shownErrors_,
    // yet renderErrors still has to hide moreErrors_.
    if (!errorsShownOnce_ || state.errors != shownErrors_) {
        renderErrors(state.errors);
    }
}

void OfflineSettingsPage::renderErrors(const QList<SyncError>& errors) {
    errorsShownOnce_ = true;
    shownErrors_ = errors;
    // takeAt only detaches the item, and deleting a layout item does not delete its widget, so
    // both are deleted here. On an empty layout it returns null, which ends the loop.
    while (QLayoutItem* item = errorList_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    // The cast is needed because qMin wants two values of the same type, and the list's size is
    // wider than an int.
    const int shown = qMin(kShownErrors, static_cast<int>(errors.size()));
    for (int i = 0; i < shown; ++i) {
        const SyncError& error = errors.at(i);
        auto* errorBox = new QFrame;
        errorBox->setObjectName(QStringLiteral("errorBox"));
        errorBox->setProperty("card", true);
        auto* lines = new QVBoxLayout(errorBox);
        lines->setContentsMargins(12, 10, 12, 10);
        lines->setSpacing(4);
        auto* call = styledLabel(error.method + QLatin1Char(' ') + error.endpoint, "bodyMedium");
        call->setObjectName(QStringLiteral("errorCall"));
        QFont bold = call->font();
        bold.setWeight(QFont::DemiBold);
        call->setFont(bold);
        // By default a label guesses whether its text is rich text. As plain text, an endpoint
        // holding characters such as < or & is shown as it is.
        call->setTextFormat(Qt::PlainText);
        lines->addWidget(call);
        auto* text = new ElidedTextLabel(2);
        text->setObjectName(QStringLiteral("errorText"));
        QFont small = text->font();
        small.setPixelSize(12);
        text->setFont(small);
        text->setColor(onCard().onSurfaceVariant);
        text->setText(error.error);
        lines->addWidget(text);
        errorList_->addWidget(errorBox);
    }
    // Zero or negative when every error fits in the list, hence the tests against zero below.
    const int more = static_cast<int>(errors.size()) - kShownErrors;
    moreErrors_->setVisible(more > 0);
    if (more > 0) {
        moreErrors_->setText(twin(u"...et ", u"...and ") + QString::number(more) +
                             twin(u" autre(s)", u" more"));
    }
}

void OfflineSettingsPage::advanceSpinner() {
    // The remainder keeps the angle between 0 and 330: after 330 comes 360 % 360 = 0. The angle is
    // not reset between runs, so a new spin goes on from where the last one stopped.
    spinnerAngle_ = (spinnerAngle_ + 30) % 360;
    syncButton_->setIcon(
        OfflineIcons::spinner(ThemeColors::withAlpha(onCard().onSurface, 0x61), 20, spinnerAngle_));
}

void OfflineSettingsPage::openClearCacheDialog() {
    auto* dialog = new QDialog(this);
    dialog->setObjectName(QStringLiteral("clearCacheDialog"));
    // The dialog deletes itself once closed, whichever way that happens, so no member points to it
    // and each click on the button builds a new one.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(twin(u"Vider le cache", u"Clear cache"));
    // A popup closes on a click outside it, like the confirmation it stands for; Escape and
    // "Annuler" close it too.
    dialog->setWindowFlags(Qt::Popup | Qt::FramelessWindowHint);
    dialog->setMinimumWidth(400);
    dialog->setProperty("outlined", true);
    auto* box = new QVBoxLayout(dialog);
    box->setContentsMargins(24, 24, 24, 16);
    box->setSpacing(16);
    auto* title = new QLabel(twin(u"Vider le cache", u"Clear cache"));
    title->setProperty("role", "dialogTitle");
    box->addWidget(title);
    auto* text = styledLabel(
        twin(u"Cette action supprimera toutes les données mises en cache localement. Les données "
             u"seront re-téléchargées lors de la prochaine connexion.",
             u"This action will delete all locally cached data. Data will be re-downloaded on the "
             u"next connection."),
        "bodyMedium");
    text->setWordWrap(true);
    text->setMaximumWidth(420);
    box->addWidget(text);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* cancel = new QPushButton(twin(u"Annuler", u"Cancel"));
    cancel->setObjectName(QStringLiteral("cancelClearButton"));
    cancel->setProperty("variant", "text");
    auto* confirm = new QPushButton(twin(u"Vider", u"Clear"));
    confirm->setObjectName(QStringLiteral("confirmClearButton"));
    filledRed(confirm);
    buttons->addWidget(cancel);
    buttons->addWidget(confirm);
    box->addLayout(buttons);
    connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    connect(confirm, &QPushButton::clicked, dialog, &QDialog::accept);
    // Only the confirm button leads to accepted. Cancel, Escape and a click outside close the
    // dialog without this signal, so the cache is kept.
    connect(dialog, &QDialog::accepted, this,
            pageAction(this, [](OfflineSettingsPage* page) { page->runClearCache(); }));
    // The size must be settled before the move, which uses half the width and height. A dialog of
    // 420 by 200 around the point (800, 500) goes to (590, 400).
    dialog->adjustSize();
    // The dialog is a window of its own and is placed in screen coordinates, so the page's centre
    // has to be converted.
    const QPoint centre = mapToGlobal(rect().center());
    dialog->move(centre - QPoint(dialog->width() / 2, dialog->height() / 2));
    // open returns at once, without an event loop of its own as exec would have; the answer
    // therefore comes through the accepted signal.
    dialog->open();
}

void OfflineSettingsPage::showSnackBar(const QString& text, SnackBarKind kind) {
    if (snackBars_) {
        snackBars_->showSnackBar(text, kind);
    } else if (inlineSnackBar_) {
        inlineSnackBar_->showSnackBar(text, kind);
    }
}

QCoro::Task<void> OfflineSettingsPage::runSync() {
    QPointer<OfflineSettingsPage> self(this);
    // The copy of the shared pointer keeps the notifier alive through the wait, even if the page
    // and its member go away; its state is read again below.
    auto notifier = notifier_;
    const std::optional<SyncOutcome> outcome = co_await notifier->startSync();
    // An empty outcome means that another run was already going on, so this click shows no message
    // and leaves the report to that run.
    if (!self || !outcome) {
        co_return;
    }
    // There is no default branch: an outcome added later shows nothing until it gets a case here.
    switch (*outcome) {
        case SyncOutcome::offline:
            showSnackBar(twin(u"Hors ligne : synchronisation impossible",
                              u"Offline: synchronization unavailable"),
                         SnackBarKind::error);
            break;
        case SyncOutcome::nothingToSync:
            showSnackBar(twin(u"Aucune opération en attente", u"No pending operation"),
                         SnackBarKind::info);
            break;
        case SyncOutcome::success:
            showSnackBar(twin(u"Synchronisation terminée", u"Synchronization complete"),
                         SnackBarKind::success);
            break;
        case SyncOutcome::partialFailure: {
            // The outcome carries no number, so the count is read from the state, where startSync
            // stores the errors before it returns.
            const QString count = QString::number(notifier->state().errors.size());
            showSnackBar(
                twin(u"Synchronisation terminée avec ", u"Synchronization complete with ") + count +
                    twin(u" erreur(s)", u" error(s)"),
                SnackBarKind::error);
            break;
        }
    }
}

QCoro::Task<void> OfflineSettingsPage::runClearCache() {
    QPointer<OfflineSettingsPage> self(this);
    auto notifier = notifier_;
    // The notifier's clearCache also waits for its recount, so the message appears after that has
    // ended.
    co_await notifier->clearCache();
    if (!self) {
        co_return;
    }
    showSnackBar(twin(u"Cache vidé", u"Cache cleared"), SnackBarKind::success);
}
