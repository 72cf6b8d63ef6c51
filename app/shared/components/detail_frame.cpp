/*
 * Stacks four views, for loading, error, not found and content, and shows the one render() picks
 * from a DetailView. The load is asked for from inside: the first showEvent queues firstFrame,
 * which calls requestLoad, and the retry button calls requestLoad directly. The owner of the
 * callback then has to call render(), since asking for a load changes no view by itself.
 */
#include "shared/components/detail_frame.h"

#include "core/theme/app_text_styles.h"
#include "l10n/app_localizations.h"
#include "shared/components/app_icons.h"
#include "shared/components/busy_indicator.h"
#include "shared/components/centered_scroll.h"
#include "shared/components/clamped_text.h"
#include "shared/components/theme_colors.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int kErrorTextWidth = 440;
constexpr int kErrorIcon = 48;

}  // namespace

DetailFrame::DetailFrame(const QString& notFoundText, QWidget* parent)
    : QWidget(parent), stack_(new QStackedWidget(this)) {
    setObjectName(QStringLiteral("detailFrame"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(stack_);

    loadingView_ = new QWidget(stack_);
    auto* loading = new QVBoxLayout(loadingView_);
    loading->addWidget(new BusyIndicator(40, loadingView_), 0, Qt::AlignCenter);
    stack_->addWidget(loadingView_);

    auto* errorView = new CenteredScroll(24, stack_);
    errorView_ = errorView;
    errorIcon_ = new QLabel;
    errorIcon_->setFixedSize(kErrorIcon, kErrorIcon);
    errorView->column()->addWidget(errorIcon_, 0, Qt::AlignHCenter);
    errorView->column()->addSpacing(16);
    errorText_ = new ClampedText(QString(), AppTextStyles::bodyMedium);
    errorText_->setAlignment(Qt::AlignHCenter);
    errorText_->setSchemeColor(&ColorScheme::onSurfaceVariant);
    errorText_->setMaximumWidth(kErrorTextWidth);
    errorView->column()->addWidget(errorText_, 0, Qt::AlignHCenter);
    errorView->column()->addSpacing(16);
    retry_ = new QPushButton(AppLocalizations::current().twin(u"Réessayer", u"Retry"));
    retry_->setObjectName(QStringLiteral("retryButton"));
    retry_->setIcon(AppIcons::icon(AppIcon::refresh, Qt::white));
    retry_->setCursor(Qt::PointingHandCursor);
    connect(retry_, &QPushButton::clicked, this, [this] { requestLoad(); });
    errorView->column()->addWidget(retry_, 0, Qt::AlignHCenter);
    stack_->addWidget(errorView_);

    auto* notFoundView = new CenteredScroll(24, stack_);
    notFoundView_ = notFoundView;
    notFound_ = new QLabel;
    notFound_->setObjectName(QStringLiteral("notFoundText"));
    notFound_->setTextFormat(Qt::PlainText);
    notFound_->setText(notFoundText);
    notFound_->setProperty("textStyle", QStringLiteral("bodyLarge"));
    notFound_->setAlignment(Qt::AlignCenter);
    notFoundView->column()->addWidget(notFound_, 0, Qt::AlignCenter);
    stack_->addWidget(notFoundView_);

    contentArea_ = new QScrollArea(stack_);
    contentArea_->setObjectName(QStringLiteral("detailContent"));
    contentArea_->setWidgetResizable(true);
    contentArea_->setFrameShape(QFrame::NoFrame);
    // The content is resized to the viewport's width, so it grows downwards; what can't shrink to
    // that width gets no bar.
    contentArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    stack_->addWidget(contentArea_);

    stack_->setCurrentWidget(loadingView_);
    // No palette change has come yet, so this call with a null event draws the error icon for the
    // first time.
    changeEvent(nullptr);
}

QWidget* DetailFrame::content() const {
    return contentArea_->widget();
}

void DetailFrame::render(const DetailView& view) {
    // A view not yet started counts as loading, unless its item is already there: started = false
    // with hasItem = true falls through to the content.
    if (view.isLoading || (!view.started && !view.hasItem)) {
        body_ = Body::loading;
        stack_->setCurrentWidget(loadingView_);
    } else if (view.error && !view.hasItem) {
        body_ = Body::error;
        errorText_->setText(*view.error);
        stack_->setCurrentWidget(errorView_);
    } else if (!view.hasItem) {
        body_ = Body::notFound;
        stack_->setCurrentWidget(notFoundView_);
    } else {
        // An error beside an item also ends here: the item stays on screen and the message isn't
        // shown.
        body_ = Body::content;
        stack_->setCurrentWidget(contentArea_);
    }
}

void DetailFrame::setContent(QWidget* content) {
    const int scrolled = contentArea_->verticalScrollBar()->value();
    // The previous content goes with the scroll area's widget.
    contentArea_->setWidget(content);
    // setValue clamps to the bar's range, so content shorter than before ends at its own bottom.
    contentArea_->verticalScrollBar()->setValue(scrolled);
}

void DetailFrame::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The load waits for the first frame; the timer goes with the frame.
    if (!loadRequested_ && !loadQueued_) {
        // Hiding and showing again before the timer fires must not queue a second call.
        loadQueued_ = true;
        QTimer::singleShot(0, this, [this] { firstFrame(); });
    }
}

void DetailFrame::firstFrame() {
    loadQueued_ = false;
    // Hidden again before its first frame: the next show loads.
    if (!isVisible() || loadRequested_) {
        return;
    }
    requestLoad();
}

void DetailFrame::requestLoad() {
    // Set before the callback and not reset afterwards, so later shows don't load again, while the
    // retry button still does. It is set even without a callback: one given after this point waits
    // for the retry button.
    loadRequested_ = true;
    if (onLoad_) {
        onLoad_();
    }
}

void DetailFrame::changeEvent(QEvent* event) {
    if (event) {
        QWidget::changeEvent(event);
        if (event->type() != QEvent::PaletteChange) {
            return;
        }
    }
    // The pixmap has its colour baked in, so a palette change needs a new one; the pixel ratio
    // keeps it sharp on dense screens.
    errorIcon_->setPixmap(AppIcons::icon(AppIcon::errorOutline, ThemeColors::of(this).error)
                              .pixmap(QSize(kErrorIcon, kErrorIcon), devicePixelRatioF()));
}
