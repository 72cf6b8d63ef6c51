/*
 * Lays out the report of an import as a modal dialog, top to bottom: a badge and title, the
 * summary lines, an optional notice, then the scrolling list of errors or, if asked for, a line
 * saying there are none, and a close button. The constructor builds all of it once from the view;
 * the labels of the shown errors are kept so that their text can be read back. showReport()
 * creates the dialog, waits for it and disposes of it.
 */
#include "shared/components/import_report_dialog.h"

#include "core/theme/app_text_styles.h"
#include "l10n/app_localizations.h"
#include "shared/components/app_icons.h"
#include "shared/components/dialog_latch.h"
#include "shared/components/theme_colors.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <memory>

namespace {

constexpr QRgb kWarningOrange = 0xFFE65100;
constexpr QRgb kSuccessGreen = 0xFF1E8E5A;
constexpr int kWidth = 480;

QLabel* plain(const QString& text, const char* style, QWidget* parent) {
    auto* label = new QLabel(parent);
    // Without this a label guesses the format, and a message holding tags would be shown as rich
    // text.
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    label->setWordWrap(true);
    label->setProperty("textStyle", QLatin1String(style));
    return label;
}

// Text in a colour of its own; the dialog is white in both themes, so it holds in both.
void inkLabel(QLabel* label, const QColor& colour) {
    QPalette palette;
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
}

QLabel* glyph(AppIcon icon, const QColor& colour, int size, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setPixmap(
        AppIcons::icon(icon, colour).pixmap(QSize(size, size), parent->devicePixelRatioF()));
    label->setFixedSize(size, size);
    return label;
}

// An icon beside a text, on a faint wash of the icon's colour.
QFrame* iconRow(AppIcon icon, const QColor& colour, QLabel* text, bool washed, QWidget* parent) {
    auto* row = new QFrame(parent);
    row->setObjectName(QStringLiteral("importReportRow"));
    // The fill takes 26 of 255 as its alpha, about a tenth, and the edge 102, two fifths. An
    // unwashed row has no margins, so its icon lines up with the plain labels.
    if (washed) {
        row->setProperty("wash", ThemeColors::withAlpha(colour, 0x1A));
        row->setProperty("washEdge", ThemeColors::withAlpha(colour, 0x66));
    }
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(washed ? QMargins(12, 10, 12, 10) : QMargins());
    layout->setSpacing(10);
    layout->addWidget(glyph(icon, colour, 20, row), 0, washed ? Qt::AlignTop : Qt::AlignVCenter);
    inkLabel(text, colour);
    layout->addWidget(text, 1);
    return row;
}

}  // namespace

QString ImportReportDialog::lineText(const ImportReportLine& line) {
    // Both places are filled in one call, so a message that itself holds %1 or %2 is shown as it
    // is.
    return AppLocalizations::current()
        .twin(u"Ligne %1 : %2", u"Line %1: %2")
        .arg(line.line, line.message);
}

ImportReportDialog::ImportReportDialog(ImportReportView view, QWidget* parent)
    : QDialog(parent), view_(std::move(view)) {
    setObjectName(QStringLiteral("importReportDialog"));
    setWindowTitle(view_.title);
    setModal(true);
    setFixedWidth(kWidth);
    const ColorScheme& island = ThemeColors::island();
    // One answer decides the accent, the badge's icon and which body follows, so the three cannot
    // disagree.
    const bool errors = view_.hasErrors();
    const QColor accent = QColor::fromRgba(errors ? kWarningOrange : kSuccessGreen);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 20);
    column->setSpacing(12);

    auto* titleRow = new QHBoxLayout;
    titleRow->setSpacing(12);
    auto* badge = new QFrame(this);
    badge->setObjectName(QStringLiteral("importReportBadge"));
    badge->setFixedSize(40, 40);
    badge->setProperty("wash", ThemeColors::withAlpha(accent, 0x1F));
    auto* badgeLayout = new QVBoxLayout(badge);
    badgeLayout->setContentsMargins(0, 0, 0, 0);
    badgeLayout->addWidget(
        glyph(errors ? AppIcon::warning : AppIcon::checkCircle, accent, 24, badge), 0,
        Qt::AlignCenter);
    titleRow->addWidget(badge);
    auto* title = plain(view_.title, "titleLarge", this);
    title->setObjectName(QStringLiteral("importReportTitle"));
    title->setProperty("role", QStringLiteral("dialogTitle"));
    titleRow->addWidget(title, 1);
    column->addLayout(titleRow);
    column->addSpacing(4);

    for (const QString& line : view_.summary) {
        auto* label = plain(line, "titleMedium", this);
        label->setObjectName(QStringLiteral("importReportSummary"));
        column->addWidget(label);
    }
    if (view_.notice) {
        notice_ = plain(*view_.notice, "bodyMedium", this);
        notice_->setObjectName(QStringLiteral("importReportNotice"));
        column->addWidget(
            iconRow(AppIcon::info, QColor::fromRgba(kWarningOrange), notice_, true, this));
    }

    if (errors) {
        if (!view_.errorsHeading.isEmpty()) {
            auto* heading = plain(view_.errorsHeading, "titleSmall", this);
            column->addWidget(heading);
        }
        auto* scroll = new QScrollArea(this);
        scroll->setObjectName(QStringLiteral("importReportErrors"));
        // The box follows the viewport's width, so long lines wrap; with the horizontal bar off,
        // their ends would otherwise be out of view.
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll->setProperty("wash", island.surfaceContainerHighest);
        auto* box = new QWidget;
        box->setObjectName(QStringLiteral("importReportErrorBox"));
        auto* lines = new QVBoxLayout(box);
        lines->setContentsMargins(12, 10, 12, 10);
        lines->setSpacing(6);
        // Held between 0 and the number of errors: a limit of 50 with 3 errors shows 3, and a
        // limit of -1 shows none.
        const int shown = std::min<int>(std::max(0, view_.shownErrors), view_.errors.size());
        for (int i = 0; i < shown; ++i) {
            auto* label = plain(lineText(view_.errors[i]), "bodySmall", box);
            lines->addWidget(label);
            lines_.append(label);
        }
        // What the limit left out: 120 errors with 50 shown gives 70. The closing line appears
        // only if something was left out and the view has a moreText to word it.
        const int more = static_cast<int>(view_.errors.size()) - shown;
        if (more > 0 && view_.moreText) {
            more_ = plain(view_.moreText(more), "bodySmall", box);
            more_->setObjectName(QStringLiteral("importReportMore"));
            QFont italic = more_->font();
            italic.setItalic(true);
            more_->setFont(italic);
            inkLabel(more_, island.onSurfaceVariant);
            lines->addWidget(more_);
        }
        lines->addStretch(1);
        // The box was made without a parent; the scroll area owns it from here, and the box's
        // layout has to be in place by then.
        scroll->setWidget(box);
        // The lines sit on the box's wash.
        scroll->viewport()->setAutoFillBackground(false);
        box->setAutoFillBackground(false);
        // As tall as its lines, up to a height that keeps the dialog on a small screen.
        const int inner =
            kWidth - column->contentsMargins().left() - column->contentsMargins().right();
        // Measured after the last line is added, at the width inside the dialog's margins, 480 -
        // 24 - 24 = 432. A measured height of 180 gives 182, while one of 500 stops at 300 and
        // scrolls.
        scroll->setFixedHeight(std::min(lines->totalHeightForWidth(inner) + 2, 300));
        column->addWidget(scroll);
    } else if (view_.showNoErrors) {
        auto* none = plain(
            AppLocalizations::current().twin(u"Aucune erreur détectée", u"No errors detected"),
            "bodyMedium", this);
        none->setObjectName(QStringLiteral("importReportNoErrors"));
        column->addWidget(iconRow(AppIcon::checkCircle, accent, none, false, this));
    }

    // Any height left over goes above the button, not between the lines.
    column->addStretch(1);
    column->addSpacing(8);
    close_ = new QPushButton(AppLocalizations::current().twin(u"Fermer", u"Close"), this);
    close_->setObjectName(QStringLiteral("importReportClose"));
    close_->setDefault(true);
    connect(close_, &QPushButton::clicked, this, &QDialog::accept);
    column->addWidget(close_, 0, Qt::AlignRight);
    // Run last, once each part is in the layout, so the height fits the whole content.
    adjustSize();
}

QStringList ImportReportDialog::shownLines() const {
    QStringList texts;
    // In the order of the report; the line that counts the remaining errors is kept apart in more_
    // and is not part of the answer.
    for (const QLabel* label : lines_) {
        texts << label->text();
    }
    return texts;
}

QCoro::Task<void> ImportReportDialog::showReport(QWidget* parent, ImportReportView view) {
    // The parent may destroy the dialog as its child while this coroutine waits; the QPointer then
    // turns null and the deletion below is skipped.
    QPointer<ImportReportDialog> dialog = new ImportReportDialog(std::move(view), parent);
    co_await DialogLatch::open(dialog.data());
    if (dialog) {
        dialog->deleteLater();
    }
}
