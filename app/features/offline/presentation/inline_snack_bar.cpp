/*
 * Shows a message over the bottom of a host widget and hides it again after kShownMs. Each message
 * sets the mark's colour and the text, then places the bar, since its height depends on the text.
 * An event filter on the host keeps the bar in place while it is visible.
 */
#include "features/offline/presentation/inline_snack_bar.h"

#include "shared/components/theme_colors.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>

InlineSnackBar::InlineSnackBar(QWidget* host)
    : QFrame(host), label_(new QLabel(this)), mark_(new QFrame(this)), timer_(new QTimer(this)) {
    setProperty("role", "snackbar");
    setObjectName(QStringLiteral("snackBar"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 12, 16, 12);
    row->setSpacing(12);
    mark_->setFixedSize(4, 20);
    mark_->setAutoFillBackground(true);
    row->addWidget(mark_);
    label_->setWordWrap(true);
    row->addWidget(label_, 1);
    timer_->setSingleShot(true);
    timer_->setInterval(kShownMs);
    connect(timer_, &QTimer::timeout, this, &QWidget::hide);
    host->installEventFilter(this);
    hide();
}

QString InlineSnackBar::text() const {
    return label_->text();
}

void InlineSnackBar::showSnackBar(const QString& text, SnackBarKind kind) {
    const ColorScheme& scheme = ThemeColors::island();
    QColor markColor = scheme.outlineVariant;
    if (kind == SnackBarKind::success) {
        markColor = scheme.hue(Hue::leaf);
    } else if (kind == SnackBarKind::error) {
        markColor = scheme.error;
    }
    QPalette palette = mark_->palette();
    palette.setColor(QPalette::Window, markColor);
    mark_->setPalette(palette);
    label_->setText(text);
    place();
    show();
    raise();
    // Starting a running timer restarts it, so a message that replaces another gets its full time.
    timer_->start();
}

bool InlineSnackBar::eventFilter(QObject* watched, QEvent* event) {
    // A hidden bar can skip the resize, because showSnackBar() places it anyway.
    if (watched == parentWidget() && event->type() == QEvent::Resize && isVisible()) {
        place();
    }
    return QFrame::eventFilter(watched, event);
}

void InlineSnackBar::place() {
    const QWidget* host = parentWidget();
    // A host 1000 wide gives a bar of 560 at x 220; one 400 wide gives 368 at x 16.
    const int width = qMin(560, host->width() - 32);
    const int height = heightForWidth(width) > 0 ? heightForWidth(width) : sizeHint().height();
    setGeometry((host->width() - width) / 2, host->height() - height - 24, width, height);
}
