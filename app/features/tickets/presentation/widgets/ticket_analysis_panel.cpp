#include "features/tickets/presentation/widgets/ticket_analysis_panel.h"

#include "features/tickets/presentation/ticket_glyphs.h"
#include "l10n/app_localizations.h"
#include "shared/components/app_icons.h"
#include "shared/components/flow_layout.h"
#include "shared/components/theme_colors.h"
#include "shared/shell/shell_icons.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>
#include <algorithm>

namespace {

const QColor kPanelUrgentRed(0xC6, 0x28, 0x28);

// Low confidence reads in the error red, a good one in the accent orange.
QString toneOf(double confidence) {
    return confidence > 0.5 ? QStringLiteral("#F77F00") : QStringLiteral("#C62828");
}

// A faint wash of the page's text colour: a shade on the light theme, a lift on the dark one.
// The theme is read from the page under the panel: the panel's own tint is not a page colour.
QString panelWash(const QWidget* widget, int alpha) {
    const QWidget* page = widget->parentWidget();
    return ThemeColors::withAlpha(ThemeColors::of(page).onSurface, alpha).name(QColor::HexArgb);
}

QString barStyle(const QWidget* widget, const QString& colour, int height) {
    return QStringLiteral(
               "QProgressBar { border: none; border-radius: %2px;"
               " background: %4; max-height: %1px; min-height: %1px; }"
               "QProgressBar::chunk { border-radius: %2px; background: %3; }")
        .arg(height)
        .arg(height / 2)
        .arg(colour, panelWash(widget, 25));
}

QString chipStyle(const QWidget* widget, const QString& keyword) {
    QString fill = panelWash(widget, 22);
    if (TicketKeywordAnalysis::hasUrgentKeywords(keyword)) {
        fill = QStringLiteral("rgba(198,40,40,40)");
    } else if (TicketKeywordAnalysis::hasHighKeywords(keyword)) {
        fill = QStringLiteral("rgba(247,127,0,40)");
    }
    return QStringLiteral(
               "QLabel { background: %1; border-radius: 9px; padding: 2px 8px;"
               " font-size: 11px; }")
        .arg(fill);
}

}  // namespace

TicketAnalysisPanel::TicketAnalysisPanel(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("ticketAnalysisPanel"));
    setStyleSheet(
        QStringLiteral("#ticketAnalysisPanel { background: rgba(30,142,90,22); border: 1px solid"
                       " rgba(30,142,90,70); border-radius: 12px; }"));
    const AppLocalizations& l10n = AppLocalizations::current();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 14, 16, 14);
    column->setSpacing(8);

    auto* titleRow = new QHBoxLayout;
    titleRow->setSpacing(6);
    auto* spark = new QLabel;
    spark->setPixmap(AppIcons::icon(AppIcon::bolt, QColor(0xF7, 0x7F, 0x00)).pixmap(18, 18));
    titleRow->addWidget(spark);
    auto* title = new QLabel(l10n.twin(u"Analyse IA", u"AI analysis"));
    title->setStyleSheet(QStringLiteral("font-weight: 600;"));
    titleRow->addWidget(title);
    titleRow->addStretch(1);
    badge_ = new QLabel;
    badge_->setObjectName(QStringLiteral("confidenceBadge"));
    titleRow->addWidget(badge_);
    column->addLayout(titleRow);

    bar_ = new QProgressBar;
    bar_->setRange(0, 1000);
    bar_->setTextVisible(false);
    column->addWidget(bar_);

    // The suggestion: the category after its icon, then the priority after a flag, each a
    // plain label of its own.
    auto* suggestionRow = new QHBoxLayout;
    suggestionRow->setSpacing(6);
    categoryIcon_ = new QLabel;
    categoryIcon_->setPixmap(
        ShellIcons::icon(ShellGlyph::category, QColor(0x1E, 0x8E, 0x5A), 16).pixmap(16, 16));
    suggestionRow->addWidget(categoryIcon_);
    category_ = new QLabel;
    category_->setObjectName(QStringLiteral("suggestedCategory"));
    suggestionRow->addWidget(category_);
    suggestionRow->addSpacing(12);
    flagIcon_ = new QLabel;
    suggestionRow->addWidget(flagIcon_);
    priority_ = new QLabel;
    priority_->setObjectName(QStringLiteral("suggestedPriority"));
    suggestionRow->addWidget(priority_);
    suggestionRow->addStretch(1);
    column->addLayout(suggestionRow);

    body_ = new QWidget;
    bodyLayout_ = new QVBoxLayout(body_);
    bodyLayout_->setContentsMargins(0, 0, 0, 0);
    bodyLayout_->setSpacing(6);
    column->addWidget(body_);
}

void TicketAnalysisPanel::clearBody() {
    keywords_.clear();
    scores_.clear();
    scoreBars_.clear();
    while (QLayoutItem* item = bodyLayout_->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            delete w;
        }
        delete item;
    }
}

void TicketAnalysisPanel::changeEvent(QEvent* event) {
    QFrame::changeEvent(event);
    // The washes follow the theme (restyled in place: a palette change reaches every widget,
    // none may go meanwhile).
    if (event->type() == QEvent::PaletteChange) {
        restyle();
    }
}

void TicketAnalysisPanel::restyle() {
    if (!bar_) {
        return;  // still being built
    }
    bar_->setStyleSheet(barStyle(this, tone_, 6));
    for (QLabel* chip : std::as_const(keywords_)) {
        chip->setStyleSheet(chipStyle(this, chip->text()));
    }
    for (QProgressBar* bar : std::as_const(scoreBars_)) {
        bar->setStyleSheet(barStyle(this, QStringLiteral("#1E8E5A"), 4));
    }
}

void TicketAnalysisPanel::setAnalysis(const TicketKeywordAnalysis& analysis) {
    const AppLocalizations& l10n = AppLocalizations::current();
    const bool confident = analysis.confidence > 0;
    tone_ = toneOf(analysis.confidence);
    badge_->setVisible(confident);
    bar_->setVisible(confident);
    if (confident) {
        badge_->setText(QString::number(TicketKeywordAnalysis::percent(analysis.confidence)) +
                        QLatin1Char('%'));
        badge_->setStyleSheet(QStringLiteral("QLabel { color: white; background: %1;"
                                             " border-radius: 8px; padding: 1px 8px;"
                                             " font-weight: 600; font-size: 11px; }")
                                  .arg(tone_));
        bar_->setValue(static_cast<int>(analysis.confidence * 1000));
    }

    categoryIcon_->setVisible(analysis.category.has_value());
    category_->setVisible(analysis.category.has_value());
    if (analysis.category) {
        category_->setText(ticketCategories.label(*analysis.category, l10n));
    }
    flagIcon_->setVisible(analysis.priority.has_value());
    priority_->setVisible(analysis.priority.has_value());
    if (analysis.priority) {
        // An urgent priority reads in the error red, icon and text.
        const bool urgent = *analysis.priority == TicketPriority::urgente;
        const QColor ink = urgent ? kPanelUrgentRed : palette().color(QPalette::WindowText);
        flagIcon_->setPixmap(
            TicketGlyphs::icon(TicketGlyph::flag, ink).pixmap(QSize(16, 16), devicePixelRatioF()));
        priority_->setText(ticketPriorities.label(*analysis.priority, l10n));
        priority_->setStyleSheet(urgent ? QStringLiteral("color: %1;").arg(kPanelUrgentRed.name())
                                        : QString());
    }

    clearBody();
    if (!analysis.detectedKeywords.isEmpty()) {
        auto* caption = new QLabel(l10n.twin(u"Mots-clés détectés", u"Detected keywords"));
        caption->setStyleSheet(QStringLiteral("font-size: 11px; font-weight: 600;"));
        bodyLayout_->addWidget(caption);
        auto* chips = new QWidget;
        auto* flow = new FlowLayout(chips, 6, 6);
        for (const QString& keyword : analysis.detectedKeywords) {
            auto* chip = new QLabel(keyword);
            flow->addWidget(chip);
            keywords_.append(chip);
        }
        bodyLayout_->addWidget(chips);
    }
    const bool anyScore =
        std::any_of(analysis.categoryScores.begin(), analysis.categoryScores.end(),
                    [](const auto& score) { return score.second > 0; });
    if (anyScore) {
        auto* caption = new QLabel(l10n.twin(u"Correspondance par catégorie", u"Category match"));
        caption->setStyleSheet(QStringLiteral("font-size: 11px; font-weight: 600;"));
        bodyLayout_->addWidget(caption);
        for (const auto& [category, score] : analysis.categoryScores) {
            if (score <= 0) {
                continue;
            }
            auto* row = new QWidget;
            auto* line = new QHBoxLayout(row);
            line->setContentsMargins(0, 0, 0, 0);
            auto* name = new QLabel(ticketCategories.label(category, l10n));
            name->setFixedWidth(80);
            line->addWidget(name);
            auto* bar = new QProgressBar;
            bar->setRange(0, 1000);
            bar->setTextVisible(false);
            bar->setValue(static_cast<int>(score * 1000));
            scoreBars_.append(bar);
            line->addWidget(bar, 1);
            auto* percent = new QLabel(QString::number(TicketKeywordAnalysis::percent(score)) +
                                       QLatin1Char('%'));
            percent->setFixedWidth(40);
            percent->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            line->addWidget(percent);
            bodyLayout_->addWidget(row);
            scores_.append(name);
            scores_.append(percent);
        }
    }
    restyle();
}

QStringList TicketAnalysisPanel::keywordTexts() const {
    QStringList out;
    for (QLabel* label : keywords_) {
        out << label->text();
    }
    return out;
}

QStringList TicketAnalysisPanel::scoreTexts() const {
    QStringList out;
    for (int i = 0; i + 1 < scores_.size(); i += 2) {
        out << scores_[i]->text() + QLatin1Char(' ') + scores_[i + 1]->text();
    }
    return out;
}
