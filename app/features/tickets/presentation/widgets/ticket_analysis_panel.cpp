/*
 * Builds the analysis panel once and refills it at each setAnalysis call. The title row,
 * confidence bar and suggestion row are permanent and are only updated, shown or hidden, while the
 * keyword chips and category scores sit in a separate body that is emptied and rebuilt. Glyphs and
 * bars paint through callbacks that look up the colours, and for the confidence bar and the flag
 * also the panel's members, at paint time. Changing those members therefore needs only a repaint.
 */
#include "features/tickets/presentation/widgets/ticket_analysis_panel.h"

#include "core/theme/tone_colours.h"
#include "features/tickets/presentation/ticket_glyphs.h"
#include "l10n/app_localizations.h"
#include "shared/components/app_icons.h"
#include "shared/components/badge_view.h"
#include "shared/components/flow_layout.h"
#include "shared/components/styled_label.h"
#include "shared/components/theme_colors.h"
#include "shared/shell/shell_icons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

namespace {

// A glyph or a bar of the panel, drawn in the scheme shown when it paints.
class AnalysisMark : public QWidget {
  public:
    using Paint = std::function<void(QPainter&, const QRectF&, const ColorScheme&)>;

    AnalysisMark(QSize size, Paint paint) : paint_(std::move(paint)) {
        setFixedHeight(size.height());
        // A width of 0 means no fixed width: the layout then stretches the mark, as the bars need.
        if (size.width() > 0) {
            setFixedWidth(size.width());
        }
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        paint_(painter, QRectF(rect()), ThemeColors::of(this));
    }

  private:
    Paint paint_;
};

// A bar filled to `share()` of its width over the theme's track.
AnalysisMark* meter(int height, std::function<double()> share, std::function<Tone()> tone) {
    // Both callbacks are read at each paint, so a bar can follow values that change later. The
    // share is clamped to 0..1: on a bar 200 wide, 0.25 fills 50 and 1.3 fills 200. Half the
    // height as radius gives round ends.
    return new AnalysisMark(
        QSize(0, height), [share, tone](QPainter& p, const QRectF& box, const ColorScheme& scheme) {
            const qreal radius = box.height() / 2;
            p.setPen(Qt::NoPen);
            p.setBrush(scheme.track);
            p.drawRoundedRect(box, radius, radius);
            QRectF filled = box;
            filled.setWidth(box.width() * std::clamp(share(), 0.0, 1.0));
            p.setBrush(scheme.tone(tone()));
            p.drawRoundedRect(filled, radius, radius);
        });
}

Tone keywordTone(const QString& keyword) {
    // The urgent test comes first, so a keyword matching both groups gets the danger tone.
    if (TicketKeywordAnalysis::hasUrgentKeywords(keyword)) {
        return Tone::danger;
    }
    return TicketKeywordAnalysis::hasHighKeywords(keyword) ? Tone::caution : Tone::neutral;
}

QLabel* caption(const QString& text) {
    return StyledLabel::text(text, "labelSmall");
}

}  // namespace

TicketAnalysisPanel::TicketAnalysisPanel(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("ticketAnalysisPanel"));
    const AppLocalizations& l10n = AppLocalizations::current();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 14, 16, 14);
    column->setSpacing(8);

    auto* titleRow = new QHBoxLayout;
    titleRow->setSpacing(6);
    titleRow->addWidget(new AnalysisMark(
        QSize(18, 18), [](QPainter& p, const QRectF& box, const ColorScheme& scheme) {
            AppIcons::paint(p, AppIcon::bolt, box, scheme.hue(Hue::orange));
        }));
    titleRow->addWidget(StyledLabel::text(l10n.twin(u"Analyse IA", u"AI analysis"), "titleSmall"));
    titleRow->addStretch(1);
    badge_ = new BadgeView({}, BadgeStyle::pill(11, true));
    badge_->setObjectName(QStringLiteral("confidenceBadge"));
    titleRow->addWidget(badge_);
    column->addLayout(titleRow);

    // The callbacks read confidence_ and tone_ through `this`, so setAnalysis has to store both
    // before asking the bar to repaint.
    bar_ = meter(
        6, [this] { return confidence_; }, [this] { return tone_; });
    column->addWidget(bar_);

    // The suggestion: the category after its icon, then the priority after a flag.
    auto* suggestionRow = new QHBoxLayout;
    suggestionRow->setSpacing(6);
    categoryIcon_ = new AnalysisMark(
        QSize(16, 16), [](QPainter& p, const QRectF& box, const ColorScheme& scheme) {
            ShellIcons::icon(ShellGlyph::category, scheme.tone(Tone::success), 16)
                .paint(&p, box.toRect());
        });
    suggestionRow->addWidget(categoryIcon_);
    category_ = StyledLabel::text(QString(), "bodyMedium");
    category_->setObjectName(QStringLiteral("suggestedCategory"));
    suggestionRow->addWidget(category_);
    suggestionRow->addSpacing(12);
    // An urgent priority reads in the danger tone, flag and text.
    flagIcon_ = new AnalysisMark(
        QSize(16, 16), [this](QPainter& p, const QRectF& box, const ColorScheme& scheme) {
            TicketGlyphs::icon(TicketGlyph::flag,
                               urgent_ ? scheme.tone(Tone::danger) : scheme.onSurface)
                .paint(&p, box.toRect());
        });
    suggestionRow->addWidget(flagIcon_);
    priority_ = StyledLabel::text(QString(), "bodyMedium");
    priority_->setObjectName(QStringLiteral("suggestedPriority"));
    suggestionRow->addWidget(priority_);
    suggestionRow->addStretch(1);
    column->addLayout(suggestionRow);

    // A widget of its own for the changing part lets clearBody empty its layout without touching
    // the rows above.
    auto* body = new QWidget;
    bodyLayout_ = new QVBoxLayout(body);
    bodyLayout_->setContentsMargins(0, 0, 0, 0);
    bodyLayout_->setSpacing(6);
    column->addWidget(body);
}

void TicketAnalysisPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor green = ThemeColors::of(this).tone(Tone::success);
    painter.setPen(QPen(ThemeColors::withAlpha(green, 70), 1));
    painter.setBrush(ThemeColors::withAlpha(green, 22));
    // The half-pixel inset centres the one-pixel outline on the edge pixels; without it half of
    // the line would fall outside the widget and be cut off.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
}

// keywords_ and scores_ point at widgets inside the body, so they are emptied along with it, or
// keywordTexts and scoreTexts would read deleted objects.
void TicketAnalysisPanel::clearBody() {
    keywords_.clear();
    scores_.clear();
    // takeAt hands over the layout item, and deleting an item does not delete its widget, so both
    // are deleted here. The widget goes first because it is reached through the item; its child
    // chips or labels go with it.
    while (QLayoutItem* item = bodyLayout_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
}

// Safe to call repeatedly: permanent widgets are updated in place and the body starts empty each
// time.
void TicketAnalysisPanel::setAnalysis(const TicketKeywordAnalysis& analysis) {
    const AppLocalizations& l10n = AppLocalizations::current();
    const bool confident = analysis.confidence > 0;
    confidence_ = analysis.confidence;
    // The limit itself is not included: 0.6 gives caution, 0.5 still gives danger. At 0 the badge
    // and the bar are hidden.
    tone_ = analysis.confidence > 0.5 ? Tone::caution : Tone::danger;
    badge_->setVisible(confident);
    bar_->setVisible(confident);
    if (confident) {
        badge_->setChip({QString::number(TicketKeywordAnalysis::percent(analysis.confidence)) +
                             QLatin1Char('%'),
                         ToneColours::of(tone_)});
        bar_->update();
    }

    // Without a category the label is hidden but keeps its earlier text, so a reader must check
    // its visibility before trusting the text. The priority below works the same way.
    categoryIcon_->setVisible(analysis.category.has_value());
    category_->setVisible(analysis.category.has_value());
    if (analysis.category) {
        category_->setText(ticketCategories.label(*analysis.category, l10n));
    }
    flagIcon_->setVisible(analysis.priority.has_value());
    priority_->setVisible(analysis.priority.has_value());
    if (analysis.priority) {
        // Stored before the repaint because the flag's paint callback picks its colour from it.
        urgent_ = *analysis.priority == TicketPriority::urgente;
        flagIcon_->update();
        priority_->setText(ticketPriorities.label(*analysis.priority, l10n));
        // Qt does not restyle a widget when a dynamic property changes, so the style is removed
        // and applied again. This is done only when the tone differs; a property not yet set reads
        // as an empty string and so counts as not urgent.
        if (priority_->property("tone").toString() != (urgent_ ? "danger" : "")) {
            priority_->setProperty("tone", urgent_ ? QStringLiteral("danger") : QString());
            priority_->style()->unpolish(priority_);
            priority_->style()->polish(priority_);
        }
    }

    clearBody();
    if (!analysis.detectedKeywords.isEmpty()) {
        bodyLayout_->addWidget(caption(l10n.twin(u"Mots-clés détectés", u"Detected keywords")));
        auto* chips = new QWidget;
        auto* flow = new FlowLayout(chips, 6, 6);
        for (const QString& keyword : analysis.detectedKeywords) {
            auto* chip = new BadgeView({keyword, ToneColours::of(keywordTone(keyword))},
                                       BadgeStyle::pill(11, false));
            flow->addWidget(chip);
            keywords_.append(chip);
        }
        bodyLayout_->addWidget(chips);
    }
    // Checked before the caption is added, so that it never stands above an empty section.
    const bool anyScore =
        std::any_of(analysis.categoryScores.begin(), analysis.categoryScores.end(),
                    [](const auto& score) { return score.second > 0; });
    if (!anyScore) {
        return;
    }
    bodyLayout_->addWidget(caption(l10n.twin(u"Correspondance par catégorie", u"Category match")));
    for (const auto& [category, score] : analysis.categoryScores) {
        // Categories without a match get no row; the others keep the order of categoryScores.
        if (score <= 0) {
            continue;
        }
        auto* row = new QWidget;
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        QLabel* name = StyledLabel::text(ticketCategories.label(category, l10n), "bodySmall");
        name->setFixedWidth(80);
        line->addWidget(name);
        // The score is copied into the callback because the bar paints after this call, when the
        // analysis may be gone. The stretch of 1 gives the bar the width left between the 80-pixel
        // name and the 40-pixel percentage, which keeps the bars aligned from row to row.
        line->addWidget(meter(
                            4, [score = score] { return score; }, [] { return Tone::success; }),
                        1);
        QLabel* percent = StyledLabel::text(
            QString::number(TicketKeywordAnalysis::percent(score)) + QLatin1Char('%'), "bodySmall");
        percent->setFixedWidth(40);
        percent->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        line->addWidget(percent);
        bodyLayout_->addWidget(row);
        // Name and percentage are appended as a pair, in this order, which scoreTexts relies on.
        scores_.append(name);
        scores_.append(percent);
    }
}

QStringList TicketAnalysisPanel::keywordTexts() const {
    QStringList out;
    for (BadgeView* chip : keywords_) {
        out << chip->chip().text;
    }
    return out;
}

QStringList TicketAnalysisPanel::scoreTexts() const {
    QStringList out;
    // Steps through the pairs: four labels give two texts, from indexes 0 and 1, then 2 and 3. The
    // `i + 1` bound keeps the second index in range, and an empty list gives no text.
    for (int i = 0; i + 1 < scores_.size(); i += 2) {
        out << scores_[i]->text() + QLatin1Char(' ') + scores_[i + 1]->text();
    }
    return out;
}
