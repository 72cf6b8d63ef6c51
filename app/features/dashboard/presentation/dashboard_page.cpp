/*
 * Shows the dashboard as one of three stacked screens: loader, error or scrolling content. Two
 * notifiers feed it; each new state is copied into a member, then render() picks the screen or
 * applyAnalyses() redraws the analysis lines. The content is built one part per turn of the event
 * loop, so apply() skips parts that do not exist yet and buildStep() applies the held state again
 * after adding one. When the content is up, its parts are built and neither state is loading,
 * completed() is emitted, once in the page's life.
 */
#include "features/dashboard/presentation/dashboard_page.h"

#include "core/theme/app_text_styles.h"
#include "features/dashboard/domain/dashboard_numbers.h"
#include "features/dashboard/presentation/ai_analysis_notifier.h"
#include "features/dashboard/presentation/dashboard_notifier.h"
#include "features/dashboard/presentation/widgets/chart_painting.h"
#include "features/dashboard/presentation/widgets/dashboard_icons.h"
#include "features/dashboard/presentation/widgets/dashboard_section.h"
#include "features/dashboard/presentation/widgets/equipment_category_chart.h"
#include "features/dashboard/presentation/widgets/equipment_status_chart.h"
#include "features/dashboard/presentation/widgets/kpi_grid.h"
#include "features/dashboard/presentation/widgets/monthly_comparison.h"
#include "features/dashboard/presentation/widgets/regional_heatmap.h"
#include "features/dashboard/presentation/widgets/stat_chart_card.h"
#include "features/dashboard/presentation/widgets/technician_performance_table.h"
#include "features/dashboard/presentation/widgets/ticket_trend_chart.h"
#include "features/dashboard/presentation/widgets/top_failures_chart.h"
#include "features/maintenances/domain/maintenance_status.h"
#include "features/maintenances/presentation/maintenance_l10n.h"
#include "l10n/app_localizations.h"
#include "shared/components/ai_insight_card.h"
#include "shared/components/app_error_widget.h"
#include "shared/components/app_icons.h"
#include "shared/components/aspect_grid_layout.h"
#include "shared/components/badge_view.h"
#include "shared/components/busy_indicator.h"
#include "shared/components/clamped_text.h"
#include "shared/components/flow_layout.h"
#include "shared/components/hero_icon_box.h"
#include "shared/components/list_page_hero.h"
#include "shared/components/list_page_scaffold.h"
#include "shared/components/modal_overlay.h"
#include "shared/components/styled_label.h"
#include "shared/components/theme_colors.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

namespace {

// The page's margin, and the column's: the banner's shadow room takes the difference.
constexpr int kMargin = 20;
// insertPart() gives the difference at the left and right back to the parts that have no shadow.
// The bottom keeps the full margin.
const QMargins kColumnMargins(kMargin - ListPageHero::kShadowMargins.left(),
                              kMargin - ListPageHero::kShadowMargins.top(),
                              kMargin - ListPageHero::kShadowMargins.right(), kMargin);

// The parts of the content, built one per turn of the event loop in this order.
enum Step {
    // This is also the order down the page, as a new part goes in below the earlier ones. The four
    // chart steps must stay together and in order, because buildStep() gets the chart's index by
    // subtracting chart0Step. stepCount must stay last: it is the number of steps and marks the
    // end of the build.
    heroStep,
    kpiStep,
    summaryStep,
    modulesStep,
    chart0Step,
    chart1Step,
    chart2Step,
    chart3Step,
    regionalStep,
    analysesStep,
    techniciansStep,
    comparisonStep,
    stepCount,
};

// A figure in a chip: the value in bold in the chip's colour, the label in small grey, on a
// tint of the colour with a thin border of it. It follows the page's theme.
class DashboardFigureChip : public QWidget {
  public:
    DashboardFigureChip(QString value, QString label, QColor colour)
        : value_(std::move(value)), label_(std::move(label)), colour_(colour) {
        setObjectName(QStringLiteral("dashboardFigureChip"));
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }
    QString text() const { return value_ + QLatin1Char(' ') + label_; }
    QSize sizeHint() const override {
        const QFontMetrics v(valueFont());
        const QFontMetrics l(labelFont());
        // 12 pixels of padding at each end and 6 between the two texts. paintEvent() uses the same
        // offsets, so a change here must be made there too, or the label is misplaced or cut.
        return {12 + v.horizontalAdvance(value_) + 6 + l.horizontalAdvance(label_) + 12,
                std::max(v.height(), l.height()) + 12};
    }

  protected:
    void changeEvent(QEvent* event) override {
        // Colours are worked out from the palette at each paint and none is cached, so a repaint
        // is enough to follow a new theme.
        if (event->type() == QEvent::PaletteChange) {
            update();
        }
        QWidget::changeEvent(event);
    }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor c = ThemeColors::onPage(this, colour_);
        QPainterPath shape;
        // Drawing half a pixel inside the edge puts the one-pixel border on whole pixels, so it
        // stays sharp under antialiasing and is not cut by the widget's bounds.
        shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
        p.fillPath(shape, ThemeColors::withAlpha(c, 26));
        p.setPen(QPen(ThemeColors::withAlpha(c, 90), 1));
        p.drawPath(shape);
        p.setFont(valueFont());
        p.setPen(c);
        const int valueWidth = QFontMetrics(valueFont()).horizontalAdvance(value_);
        p.drawText(QRect(12, 0, valueWidth + 1, height()), Qt::AlignVCenter, value_);
        p.setFont(labelFont());
        p.setPen(ThemeColors::of(this).onSurfaceVariant);
        // With a value 30 wide and a label 50 wide, the chip is 110 wide: the label starts at 48
        // and its box is 56 wide, 6 more than the text needs.
        p.drawText(QRect(12 + valueWidth + 6, 0, width() - valueWidth - 24, height()),
                   Qt::AlignVCenter, label_);
    }

  private:
    static QFont valueFont() { return ChartPainting::font(11, QFont::Bold); }
    static QFont labelFont() { return ChartPainting::font(8); }

    QString value_;
    QString label_;
    QColor colour_;
};

// One module's total: a tile tinted with its colour, its icon in a small tile, the total in bold
// and its name below (two lines at most).
class DashboardModuleCard : public QWidget {
  public:
    DashboardModuleCard(const ModuleStat& module, DashboardGlyph icon, QColor colour)
        : module_(module), icon_(icon), colour_(colour) {
        setObjectName(QStringLiteral("dashboardModuleCard"));
        // The painted name may end in an ellipsis, so the tooltip carries it whole.
        setToolTip(module.label);
    }
    DashboardGlyph glyph() const { return icon_; }

  protected:
    void changeEvent(QEvent* event) override {
        if (event->type() == QEvent::PaletteChange) {
            update();
        }
        QWidget::changeEvent(event);
    }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor c = ThemeColors::onPage(this, colour_);
        const QRectF card = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        QPainterPath shape;
        shape.addRoundedRect(card, 12, 12);
        p.fillPath(shape, ThemeColors::withAlpha(c, 22));
        p.setPen(QPen(ThemeColors::withAlpha(c, 60), 1));
        p.drawPath(shape);

        const double pad = 12;
        const QRectF tile(card.left() + pad, card.top() + pad, 30, 30);
        QPainterPath tileShape;
        tileShape.addRoundedRect(tile, 8, 8);
        p.fillPath(tileShape, ThemeColors::withAlpha(c, 40));
        // Six pixels off each side of the 30-pixel tile leave an 18-pixel icon.
        DashboardIcons::paint(p, icon_, tile.adjusted(6, 6, -6, -6), c);

        const QFont total = ChartPainting::font(15, QFont::Bold);
        p.setFont(total);
        p.setPen(c);
        const QFontMetricsF totalM(total);
        // In a card widget 200 pixels wide the small tile ends at 42.5, so the total starts at
        // 52.5 and has 135 pixels before the right padding. A longer number is cut with an
        // ellipsis.
        const double textLeft = tile.right() + 10;
        p.drawText(QRectF(textLeft, tile.top(), card.right() - pad - textLeft, tile.height()),
                   Qt::AlignLeft | Qt::AlignVCenter,
                   totalM.elidedText(QString::number(module_.total), Qt::ElideRight,
                                     card.right() - pad - textLeft));

        const QFont label = ChartPainting::font(8);
        p.setFont(label);
        p.setPen(ThemeColors::of(this).onSurfaceVariant);
        const QFontMetricsF labelM(label);
        const QRectF area(card.left() + pad, tile.bottom() + 6, card.width() - 2 * pad,
                          card.bottom() - pad / 2 - tile.bottom() - 6);
        // A widget 100 pixels high leaves 45 for the name: at a line spacing of 14 that is room
        // for three lines, capped to two. One 60 pixels high leaves 5, room for none, and one line
        // is still drawn.
        const int lines =
            std::max(1, std::min(2, static_cast<int>(area.height() / labelM.lineSpacing())));
        // Two lines at most, the last cut with an ellipsis.
        QString rest = module_.label;
        for (int line = 0; line < lines && !rest.isEmpty(); ++line) {
            QString shown = rest;
            // The last permitted line takes all the remaining text and elides it; an earlier line
            // does the same when the rest already fits. Clearing rest ends the loop.
            if (line == lines - 1 || labelM.horizontalAdvance(rest) <= area.width()) {
                shown = labelM.elidedText(rest, Qt::ElideRight, area.width());
                rest.clear();
            } else {
                int cut = static_cast<int>(rest.size());
                // Drops one character at a time until the start of the text fits. Stopping at one
                // character makes sure a pass always consumes something, however narrow the area
                // is.
                while (cut > 1 && labelM.horizontalAdvance(rest.left(cut)) > area.width()) {
                    --cut;
                }
                // Goes back to the last space so that words stay whole. If 15 characters of
                // "Demandes de formation" fit, the piece is "Demandes de for", its last space is
                // at 11, and the lines become "Demandes de" and "formation". A first word too long
                // for the line has no such space and is cut where the room ends.
                const int space = static_cast<int>(rest.left(cut).lastIndexOf(QLatin1Char(' ')));
                if (space > 0) {
                    cut = space;
                }
                shown = rest.left(cut);
                rest = rest.mid(cut).trimmed();
            }
            p.drawText(QRectF(area.left(), area.top() + line * labelM.lineSpacing(), area.width(),
                              labelM.lineSpacing()),
                       Qt::AlignLeft | Qt::AlignVCenter, shown);
        }
    }

  private:
    ModuleStat module_;
    DashboardGlyph icon_;
    QColor colour_;
};

// The banner's trailing pill: a rising trend and "41 DREN" on translucent white.
class DashboardHeroPill : public QWidget {
  public:
    DashboardHeroPill() {
        setObjectName(QStringLiteral("dashboardHeroPill"));
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }
    QSize sizeHint() const override {
        // Padding, icon and gap add up to 14 + 18 + 6 = 38, the fixed position where paintEvent()
        // starts the text.
        return {14 + 18 + 6 + QFontMetrics(font()).horizontalAdvance(text()) + 14, 34};
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), height() / 2.0,
                             height() / 2.0);
        const QColor onBand = ThemeColors::island().onBand;
        p.fillPath(shape, ThemeColors::withAlpha(onBand, 46));
        p.setPen(QPen(ThemeColors::withAlpha(onBand, 90), 1));
        p.drawPath(shape);
        DashboardIcons::paint(p, DashboardGlyph::trendingUp,
                              QRectF(14, (height() - 18) / 2.0, 18, 18), Qt::white);
        p.setPen(Qt::white);
        p.setFont(font());
        p.drawText(QRect(38, 0, width() - 38, height()), Qt::AlignVCenter, text());
    }

  private:
    static QString text() { return QStringLiteral("41 DREN"); }
    // Hides QWidget::font() inside this class, so measuring and painting both use this font and
    // not the widget's own. Were it removed, both would silently fall back to the inherited one.
    QFont font() const { return ChartPainting::font(10, QFont::DemiBold); }
};

struct ModuleLook {
    DashboardGlyph icon;
    QColor colour;
};

// The code must match a key exactly, case included; a code that is not in the table gets the
// people icon in green. The table is filled at the first call and kept, so its colours are fixed
// from then on, and the card adapts them to the theme when it paints.
ModuleLook moduleLook(const QString& code) {
    static const QList<std::pair<const char*, ModuleLook>> looks = {
        {"equipements", {DashboardGlyph::devices, ThemeColors::onCard(Hue::blue)}},
        {"maintenances", {DashboardGlyph::wrench, ThemeColors::onCard(Hue::orange)}},
        {"tickets", {DashboardGlyph::ticket, ThemeColors::onCard(Hue::red)}},
        {"interventions", {DashboardGlyph::engineering, ThemeColors::onCard(Hue::orange)}},
        {"formations", {DashboardGlyph::school, ThemeColors::onCard(Hue::green)}},
        {"documents", {DashboardGlyph::folder, ThemeColors::onCard(Hue::purple)}},
        {"stock", {DashboardGlyph::inventory, ThemeColors::onCard(Hue::green)}},
        {"forum", {DashboardGlyph::forum, ThemeColors::onCard(Hue::blue)}},
        {"tutoriels", {DashboardGlyph::book, ThemeColors::onCard(Hue::green)}},
        {"logiciels", {DashboardGlyph::apps, ThemeColors::onCard(Hue::purple)}},
        {"rapports", {DashboardGlyph::assessment, ThemeColors::onCard(Hue::orange)}},
    };
    for (const auto& [key, look] : looks) {
        if (code == QLatin1String(key)) {
            return look;
        }
    }
    return {DashboardGlyph::people, ThemeColors::onCard(Hue::green)};
}

QLabel* caption(const QString& text) {
    auto* label = new QLabel(text);
    label->setProperty("textStyle", "bodySmall");
    label->setProperty("tone", "muted");
    return label;
}

QWidget* pill(const QString& text, const QColor& colour) {
    auto* badge = new BadgeView({text, colour, {}}, BadgeStyle::pill(13, true));
    badge->setObjectName(QStringLiteral("dashboardPill"));
    return badge;
}

// When either part is empty the trim removes the space left over, so the result has no stray
// blank; two empty parts give an empty text.
QString joined(const QString& a, const QString& b) {
    return (a + QLatin1Char(' ') + b).trimmed();
}

}  // namespace

DashboardPage::DashboardPage(Dependencies dependencies, QWidget* parent)
    : QWidget(parent), deps_(std::move(dependencies)) {
    setObjectName(QStringLiteral("dashboardPage"));
    stack_ = new QStackedLayout(this);
    stack_->setContentsMargins(0, 0, 0, 0);

    // The states are read before listening, so that a dashboard loaded earlier is shown by the
    // render() below without waiting for a change.
    state_ = deps_.dashboard->state();
    ai_ = deps_.analyses->state();
    deps_.dashboard->listen(this, [this](const DashboardState& s) {
        state_ = s;
        render();
    });
    deps_.analyses->listen(this, [this](const AiAnalysisState& s) {
        ai_ = s;
        // The body does not exist until its build step has run. Until then the state is only
        // stored, and makeAnalyses() draws it when the body is made.
        if (analysesBody_) {
            applyAnalyses();
        }
        checkComplete();
    });
    render();
}

DashboardPage::~DashboardPage() {
    // A region's dialog is opened for this page, so it is dismissed along with it.
    if (drillDown_) {
        drillDown_->dismiss();
    }
}

void DashboardPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A show event comes each time the page is shown again; the flag keeps the page's own loads to
    // the first one.
    if (!started_) {
        started_ = true;
        // After the first frame: the four requests leave together, none waits for another.
        QTimer::singleShot(0, this, &DashboardPage::startLoads);
    }
}

void DashboardPage::startLoads() {
    // The task returned here is not awaited: the load runs on by itself, and its outcome reaches
    // the page through the listener set in the constructor.
    deps_.dashboard->loadDashboard();
    deps_.analyses->loadRecurringFailures();
    deps_.analyses->loadPredictiveAlerts();
    deps_.analyses->loadMTTR();
}

// Data decides first: once there is some, the content stays up during a reload and after a failed
// one. Without data, the error screen needs an error and no load running, so a retry, which clears
// the error and sets isLoading, goes back to the loader.
void DashboardPage::render() {
    if (!state_.data && (state_.isLoading || !state_.error)) {
        // A first load, or one about to start: the loader alone.
        showScreen(Screen::loader);
    } else if (!state_.data) {
        showScreen(Screen::error);
    } else {
        showScreen(Screen::content);
        apply();
    }
    checkComplete();
}

// The loader and the content are made the first time they are needed and then kept. The error view
// is made anew at each call, since its text is given at construction.
void DashboardPage::showScreen(Screen screen) {
    if (screen == Screen::loader) {
        if (!loaderView_) {
            loaderView_ = makeLoader();
            stack_->addWidget(loaderView_);
        }
        stack_->setCurrentWidget(loaderView_);
    } else if (screen == Screen::error) {
        // The previous error view stays in the stack while the loader is shown and is replaced
        // here at the next error. It is deleted later and not at once, because the failure may
        // come back while that view is still handling the click on its retry button.
        if (errorView_) {
            stack_->removeWidget(errorView_);
            errorView_->deleteLater();
        }
        errorView_ = new AppErrorWidget(
            l10n().twin(u"Erreur de chargement", u"Loading error"),
            state_.error.value_or(QString()), [this] { deps_.dashboard->loadDashboard(); },
            DashboardIcons::icon(DashboardGlyph::errorCircle, ThemeColors::onCard(Hue::red)));
        errorView_->setObjectName(QStringLiteral("dashboardError"));
        stack_->addWidget(errorView_);
        stack_->setCurrentWidget(errorView_);
    } else {
        if (!scroll_) {
            scroll_ = new QScrollArea;
            scroll_->setObjectName(QStringLiteral("dashboardContent"));
            scroll_->setFrameShape(QFrame::NoFrame);
            // The column takes the width of the visible area, so the grids inside can choose their
            // number of columns from it; with no horizontal bar, the content scrolls only up and
            // down.
            scroll_->setWidgetResizable(true);
            scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            auto* content = new QWidget;
            content->setObjectName(QStringLiteral("dashboardColumn"));
            column_ = new QVBoxLayout(content);
            column_->setContentsMargins(kColumnMargins);
            column_->setSpacing(20);
            // The stretch takes up the spare height and keeps the parts packed at the top while
            // the rest are still to come. Parts are placed by counting back from it, so it must be
            // there before the first one.
            column_->addStretch(1);
            scroll_->setWidget(content);
            stack_->addWidget(scroll_);
            // Building starts the first time there is data to show. The parts are kept when the
            // page leaves this screen, so coming back does not build them again.
            scheduleBuild();
        }
        stack_->setCurrentWidget(scroll_);
    }
    // apply() and isComplete() read this, so render() has to switch the screen before it calls
    // apply().
    screen_ = screen;
}

QWidget* DashboardPage::makeLoader() {
    auto* view = new QWidget;
    view->setObjectName(QStringLiteral("dashboardLoader"));
    auto* layout = new QVBoxLayout(view);
    layout->addStretch(1);
    auto* spinner = new BusyIndicator(48);
    // The colour is changed on a copy of the spinner's palette and set on the spinner alone, so
    // other widgets keep their highlight colour.
    QPalette orange = spinner->palette();
    orange.setColor(QPalette::Highlight, ThemeColors::onCard(Hue::orange));
    spinner->setPalette(orange);
    layout->addWidget(spinner, 0, Qt::AlignHCenter);
    layout->addSpacing(16);
    auto* text =
        new QLabel(l10n().twin(u"Chargement du tableau de bord...", u"Loading dashboard..."));
    text->setProperty("textStyle", "bodyMedium");
    text->setProperty("tone", "muted");
    layout->addWidget(text, 0, Qt::AlignHCenter);
    layout->addStretch(1);
    return view;
}

// At most one step is waiting at a time: building_ is set here and cleared when buildStep()
// starts. Each step queues the next through a timer of zero, which gives painting and input a turn
// between two parts.
void DashboardPage::scheduleBuild() {
    if (building_ || nextStep_ >= stepCount) {
        return;
    }
    building_ = true;
    QTimer::singleShot(0, this, &DashboardPage::buildStep);
}

void DashboardPage::buildStep() {
    building_ = false;
    const auto insert = [this](QWidget* part) {
        insertPart(part);
    };
    // nextStep_ moves on as the switch reads it, so inside a case it already names the step after
    // the one being built.
    switch (nextStep_++) {
        case heroStep:
            // The banner keeps room around itself for its shadow: it goes in the column as is.
            column_->insertWidget(column_->count() - 1, makeHero());
            break;
        case kpiStep:
            kpi_ = new KpiGrid;
            insert(kpi_);
            break;
        case summaryStep:
            insert(makeSummary());
            break;
        case modulesStep:
            insert(makeModules());
            break;
        case chart0Step:
        case chart1Step:
        case chart2Step:
        case chart3Step:
            // For the third chart, chart2Step is 6 and nextStep_ is already 7, so 7 - 1 - 4 gives
            // index 2.
            addChart(nextStep_ - 1 - chart0Step);
            break;
        case regionalStep:
            insert(makeRegional());
            break;
        case analysesStep:
            insert(makeAnalyses());
            break;
        case techniciansStep:
            insert(makeTechnicians());
            break;
        case comparisonStep:
            insert(makeComparison());
            break;
        default:
            break;
    }
    // Fills the part just added from the state already held; otherwise it would stay hidden or
    // empty until the next change of state.
    if (state_.data || !state_.isLoading) {
        apply();
    }
    if (nextStep_ < stepCount) {
        scheduleBuild();
    }
    checkComplete();
}

QWidget* DashboardPage::makeHero() {
    hero_ = new ListPageHero(l10n().twin(u"Bienvenue sur KORVANE", u"Welcome to KORVANE"));
    hero_->setObjectName(QStringLiteral("dashboardHero"));
    hero_->setSubtitle(l10n().twin(u"Plateforme de gestion des équipements QELT de Côte d'Ivoire",
                                   u"QELT equipment management platform for Côte d'Ivoire"));
    hero_->setLeading(new HeroIconBox(DashboardIcons::icon(DashboardGlyph::dashboard, Qt::black)));
    hero_->setActions(new DashboardHeroPill);
    // Told at once as well as in resizeEvent(): the banner is built after the page has its size,
    // and no further resize may come.
    hero_->setDesktop(ListPageScaffold::isDesktopOf(this));
    return hero_;
}

// Every other part sits 16 pixels further in than the banner's room for its shadow. A part that
// is hidden takes no room and no gap.
void DashboardPage::insertPart(QWidget* part) {
    auto* inset = new QHBoxLayout;
    // If the shadow room is 16, the column's own margin is 4 and this adds 16, so the part starts
    // 20 pixels in, level with the banner's visible edge.
    inset->setContentsMargins(kMargin - kColumnMargins.left(), 0, kMargin - kColumnMargins.right(),
                              0);
    inset->addWidget(part);
    // The stretch stays last.
    column_->insertLayout(column_->count() - 1, inset);
}

// Builds an empty frame with two rows of chips, the figures above and the count for each status
// below. applySummary() fills both and refills them later, so the two layouts are kept as members.
QWidget* DashboardPage::makeSummary() {
    auto* body = new QWidget;
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    auto* top = new QWidget;
    summaryChips_ = new FlowLayout(top, 8, 8);
    summaryChips_->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(top);
    layout->addWidget(
        caption(l10n().twin(u"Point des réparations en temps réel", u"Real-time repair status")));
    auto* statuses = new QWidget;
    statusChips_ = new FlowLayout(statuses, 8, 8);
    statusChips_->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(statuses);
    summary_ =
        new DashboardSection(l10n().twin(u"Synthèse des maintenances", u"Maintenance summary"),
                             DashboardGlyph::buildCircle, ThemeColors::onCard(Hue::orange), body);
    summary_->setObjectName(QStringLiteral("dashboardSummary"));
    // Stays hidden until apply() finds data, so an empty frame is not seen while the page is being
    // built.
    summary_->hide();
    return summary_;
}

QWidget* DashboardPage::makeModules() {
    auto* body = new QWidget;
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    layout->addWidget(
        caption(l10n().twin(u"Toutes les données du logiciel", u"All application data")));
    auto* grid = new QWidget;
    // The number of columns follows the grid's own width and not the window's. The limits are
    // exclusive: 901 gives four columns, 900 three, 601 three and 600 two.
    moduleGrid_ = new AspectGridLayout(
        [](int width) { return width > 900   ? 4
                               : width > 600 ? 3
                                             : 2; }, 1.7, 10, grid);
    layout->addWidget(grid);
    modules_ =
        new DashboardSection(l10n().twin(u"Synchronisation globale", u"Global synchronization"),
                             DashboardGlyph::sync, ThemeColors::onCard(Hue::green), body);
    modules_->setObjectName(QStringLiteral("dashboardModules"));
    modules_->hide();
    return modules_;
}

void DashboardPage::addChart(int index) {
    // The first chart step makes the shared grid and puts it in the column; the later ones only
    // add a card to it. All the charts are therefore one section of the page, and their cards
    // follow the order of the steps.
    if (!charts_) {
        charts_ = new QWidget;
        charts_->setObjectName(QStringLiteral("dashboardCharts"));
        // Two columns need more than 1024 pixels; at exactly 1024 the cards still stand one above
        // the other.
        chartGrid_ =
            new AspectGridLayout([](int width) { return width > 1024 ? 2 : 1; }, 1.5, 12, charts_);
        chartGrid_->setContentsMargins(0, 0, 0, 0);
        insertPart(charts_);
    }
    const AppLocalizations& t = l10n();
    switch (index) {
        case 0:
            statusChart_ = new EquipmentStatusChart;
            chartGrid_->addWidget(new StatChartCard(
                t.twin(u"Équipements par état", u"Equipment by status"),
                t.twin(u"Répartition par statut opérationnel", u"Breakdown by operational status"),
                ThemeColors::onCard(Hue::orange), statusChart_));
            break;
        case 1:
            categoryChart_ = new EquipmentCategoryChart;
            chartGrid_->addWidget(new StatChartCard(
                t.twin(u"Équipements par catégorie", u"Equipment by category"),
                t.twin(u"Répartition par type d'équipement", u"Breakdown by equipment type"),
                ThemeColors::onCard(Hue::orange), categoryChart_));
            break;
        case 2:
            trendChart_ = new TicketTrendChart;
            chartGrid_->addWidget(
                new StatChartCard(t.twin(u"Tendance des tickets", u"Ticket trend"),
                                  t.twin(u"Évolution sur 30 jours", u"Trend over 30 days"),
                                  ThemeColors::onCard(Hue::green), trendChart_));
            break;
        // Index 3 comes here, the last of the four that buildStep() can pass.
        default:
            failuresChart_ = new TopFailuresChart;
            chartGrid_->addWidget(new StatChartCard(
                t.twin(u"Équipements les plus défaillants", u"Most failing equipment"),
                t.twin(u"Classement par nombre de pannes", u"Ranked by number of failures"),
                ThemeColors::onCard(Hue::green), failuresChart_));
            break;
    }
}

QWidget* DashboardPage::makeRegional() {
    heatmap_ = new RegionalHeatmap;
    // The heatmap only reports which region was picked; the page opens the dialog and keeps hold
    // of it.
    heatmap_->setOnRegion([this](qint64 id, const QString& name) { openRegion(id, name); });
    regional_ =
        new DashboardSection(l10n().twin(u"Statistiques des Structures de la région",
                                         u"Structures statistics of the region"),
                             DashboardGlyph::map, ThemeColors::onCard(Hue::orange), heatmap_, 320);
    regional_->setObjectName(QStringLiteral("dashboardRegional"));
    // Shown by apply() once there is at least one region.
    regional_->hide();
    return regional_;
}

// This section is not hidden when there is nothing in it: it then holds the spinner, the errors or
// the notice that there is no data.
QWidget* DashboardPage::makeAnalyses() {
    auto* body = new QWidget;
    analysesBody_ = new QVBoxLayout(body);
    analysesBody_->setContentsMargins(0, 0, 0, 0);
    analysesBody_->setSpacing(10);
    analyses_ =
        new DashboardSection(l10n().twin(u"Analyse IA", u"AI Analysis"), DashboardGlyph::sparkles,
                             ThemeColors::onCard(Hue::green), body);
    analyses_->setObjectName(QStringLiteral("dashboardAnalyses"));
    // Draws the state held so far. Changes that came before the body existed were stored by the
    // listener but not drawn, and no other change may follow.
    applyAnalyses();
    return analyses_;
}

// apply() does not hide this section when there are no technicians: the table is given an empty
// list and stays on the page.
QWidget* DashboardPage::makeTechnicians() {
    technicianTable_ = new TechnicianPerformanceTable;
    technicians_ = new DashboardSection(
        l10n().twin(u"Performance des techniciens", u"Technician performance"),
        DashboardGlyph::star, ThemeColors::onCard(Hue::orange), technicianTable_, 300);
    technicians_->setObjectName(QStringLiteral("dashboardTechnicians"));
    return technicians_;
}

QWidget* DashboardPage::makeComparison() {
    monthly_ = new MonthlyComparison(deps_.clock);
    comparison_ = new DashboardSection(l10n().twin(u"Comparaison mensuelle", u"Monthly comparison"),
                                       DashboardGlyph::compare, ThemeColors::onCard(Hue::green),
                                       monthly_, 280);
    comparison_->setObjectName(QStringLiteral("dashboardComparison"));
    comparison_->hide();
    return comparison_;
}

// Hands the data to each part built so far. The test before each part matters, because a new state
// can arrive between two build steps.
void DashboardPage::apply() {
    // Building goes on even if the page has returned to the loader, for example after a change of
    // user. Nothing is filled then; render() fills every part made so far when the content comes
    // back.
    if (screen_ != Screen::content) {
        return;
    }
    const DashboardEntity* d = state_.data ? &*state_.data : nullptr;
    if (kpi_) {
        kpi_->setKpi(d ? std::optional<KpiEntity>(d->general) : std::nullopt);
    }
    if (summary_) {
        summary_->setVisible(d != nullptr);
        applySummary();
    }
    if (modules_) {
        // An empty list of modules hides the whole section, caption included, and applyModules()
        // still removes the tiles of the earlier list.
        modules_->setVisible(d && !d->general.modules.isEmpty());
        applyModules();
    }
    if (statusChart_) {
        statusChart_->setRecords(d ? d->equipementsParEtat : QList<StatusCount>{});
    }
    if (categoryChart_) {
        categoryChart_->setRecords(d ? d->equipementsParCategorie : QList<CategoryCount>{});
    }
    if (trendChart_) {
        trendChart_->setRecords(d ? d->tendanceTickets : QList<TicketTrendPoint>{});
    }
    if (failuresChart_) {
        failuresChart_->setRecords(d ? d->topPannes : QList<FailureRanking>{});
    }
    if (regional_) {
        regional_->setVisible(d && !d->statsRegionales.isEmpty());
        heatmap_->setRegions(d ? d->statsRegionales : QList<RegionStats>{});
    }
    if (technicianTable_) {
        technicianTable_->setTechnicians(d ? d->performanceTechniciens
                                           : QList<TechnicianPerformance>{});
    }
    if (comparison_) {
        const bool shown = d && !d->comparaisonMensuelle.isEmpty();
        comparison_->setVisible(shown);
        // The comparison is handed over only when it has something in it; a hidden section keeps
        // its last one, and that is replaced before it can be seen again.
        if (shown) {
            monthly_->setComparison(d->comparaisonMensuelle);
        }
    }
}

void DashboardPage::applySummary() {
    // apply() runs after every build step and every change of dashboard state, so the chips are
    // remade only when the figures differ from those last shown. Without this each run would
    // destroy and recreate them all.
    if (!state_.data || shownSummary_ == state_.data->maintenances) {
        return;
    }
    const MaintenanceSynthesis& m = state_.data->maintenances;
    shownSummary_ = m;
    const AppLocalizations& t = l10n();
    summaryChips_->clear();
    // The chips appear in the order of this list.
    const QList<std::tuple<QString, QString, QColor>> figures = {
        {QString::number(m.total), QStringLiteral("Total"), ThemeColors::onCard(Hue::green)},
        {QString::number(m.enCours), t.twin(u"En cours", u"Ongoing"),
         ThemeColors::onCard(Hue::amber)},
        {QString::number(m.cloturees), t.twin(u"Clôturées", u"Closed"),
         ThemeColors::onCard(Hue::grass)},
        {QString::number(m.ceMois), t.twin(u"Ce mois", u"This month"),
         ThemeColors::onCard(Hue::blue)},
        {costText(m.coutTotal), t.twin(u"Coût total", u"Total cost"),
         ThemeColors::onCard(Hue::orange)},
        {hoursText(m.mttrMoyen), t.twin(u"MTTR moyen", u"Average MTTR"),
         ThemeColors::onCard(Hue::purple)},
    };
    for (const auto& [value, label, colour] : figures) {
        summaryChips_->addWidget(new DashboardFigureChip(value, label, colour));
    }
    statusChips_->clear();
    // One chip for each status in MaintenanceStatuses::all, in that order. A status that is absent
    // from byStatus shows 0, so the row keeps the same chips whatever the data; a code in byStatus
    // that matches none of them gets no chip.
    for (const MaintenanceStatus status : MaintenanceStatuses::all) {
        statusChips_->addWidget(new DashboardFigureChip(
            QString::number(m.byStatus.value(MaintenanceStatuses::value(status), 0)),
            MaintenanceL10n::maintenanceStatusLabel(t, status), ThemeColors::onCard(Hue::green)));
    }
}

void DashboardPage::applyModules() {
    // As for the summary, the tiles are remade only when the list has changed.
    if (!state_.data || shownModules_ == state_.data->general.modules) {
        return;
    }
    shownModules_ = state_.data->general.modules;
    while (QLayoutItem* item = moduleGrid_->takeAt(0)) {
        // takeAt() gives back the layout's item and leaves the tile alive as a child of the grid's
        // widget, where it would still be drawn under the new ones. Both the tile and its item
        // therefore have to be deleted.
        delete item->widget();
        delete item;
    }
    for (const ModuleStat& module : *shownModules_) {
        const ModuleLook look = moduleLook(module.code);
        moduleGrid_->addWidget(new DashboardModuleCard(module, look.icon, look.colour));
    }
}

// Redraws the whole section from ai_: errors come first, then at most seven cards (one for the
// MTTR, three recurring failures, three alerts). A spinner or a notice stands alone when there is
// neither. analysisLines_ is rebuilt alongside with the error texts, the card titles or the
// notice, in the order shown.
void DashboardPage::applyAnalyses() {
    if (shownAnalyses_ == ai_) {
        return;
    }
    shownAnalyses_ = ai_;
    while (QLayoutItem* item = analysesBody_->takeAt(0)) {
        // A layout item may hold no widget, so it is tested. The widget is not deleted with its
        // item and has to be disposed of separately.
        if (item->widget()) {
            item->widget()->deleteLater();
        }
        delete item;
    }
    analysisLines_.clear();
    const AppLocalizations& t = l10n();
    // An empty list has been fetched but does not count as data. An MTTR summary counts whenever
    // it is present, even with zero hours.
    const bool hasData = ai_.mttrData ||
                         (ai_.recurringFailures && !ai_.recurringFailures->isEmpty()) ||
                         (ai_.predictiveAlerts && !ai_.predictiveAlerts->isEmpty());
    QStringList errors;
    for (const auto& e : {ai_.recurringFailuresError, ai_.predictiveAlertsError, ai_.mttrError}) {
        if (e) {
            errors << *e;
        }
    }
    // The spinner is for when there is nothing else to show. As soon as one analysis brings data
    // or an error, that is drawn while the others are still being fetched; one that comes back
    // empty leaves the spinner up.
    if (ai_.isLoading && !hasData && errors.isEmpty()) {
        analysesBody_->addWidget(new BusyIndicator(32), 0, Qt::AlignCenter);
        return;
    }
    const ColorScheme& scheme = ThemeColors::of(this);
    for (const QString& error : errors) {
        auto* line = new QWidget;
        line->setObjectName(QStringLiteral("dashboardAnalysisError"));
        auto* row = new QHBoxLayout(line);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(8);
        auto* icon = new QLabel;
        // The pixmap is asked for at the screen's pixel ratio, so the 18-pixel icon stays sharp on
        // a dense display.
        icon->setPixmap(DashboardIcons::icon(DashboardGlyph::errorCircle, scheme.error)
                            .pixmap(QSize(18, 18), devicePixelRatioF()));
        row->addWidget(icon);
        auto* text = StyledLabel::wrapped(error, "bodyMedium", "error");
        row->addWidget(text, 1);
        analysesBody_->addWidget(line);
        analysisLines_ << error;
    }
    // Adds a card and records its title, which keeps the widgets and analysisLines_ in step. A
    // null trailing means that the card has nothing at its end.
    const auto card = [this](const QString& title, const QString& text, DashboardGlyph glyph,
                             const QColor& colour, QWidget* trailing = nullptr) {
        analysesBody_->addWidget(
            new AiInsightCard(title, text, DashboardIcons::icon(glyph, colour), colour, trailing));
        analysisLines_ << title;
    };
    if (ai_.mttrData) {
        const MttrSummary& m = *ai_.mttrData;
        // Made once so that the sentence and the pill show the same figure; 4 hours reads "4.0" in
        // both.
        const QString hours = QString::number(m.hours, 'f', 1);
        card(t.twin(u"MTTR — Temps moyen de résolution", u"MTTR — Mean time to resolution"),
             hours + t.twin(u" h (moyenne sur ", u" h (average over ") +
                 QString::number(m.totalMaintenances) +
                 t.twin(u" maintenances)", u" maintenance jobs)"),
             DashboardGlyph::timer, ThemeColors::onCard(Hue::orange),
             pill(hours + QStringLiteral(" h"), ThemeColors::onCard(Hue::orange)));
    }
    if (ai_.recurringFailures) {
        // The first three in the order received; a shorter list simply gives fewer cards.
        for (const RecurringFailure& f : ai_.recurringFailures->mid(0, 3)) {
            // Without a category the title is made of marque and modele, which the text of the
            // card gives in either case.
            const QString title = f.categorie ? *f.categorie : joined(f.marque, f.modele);
            card(title,
                 f.total + QStringLiteral(" occurrences — ") + f.marque + QLatin1Char(' ') +
                     f.modele,
                 DashboardGlyph::repeat, ThemeColors::onCard(Hue::green));
        }
    }
    if (ai_.predictiveAlerts) {
        for (const PredictiveAlert& a : ai_.predictiveAlerts->mid(0, 3)) {
            QLabel* risk = nullptr;
            // An alert without a risk level leaves the pointer null, and its card has no label at
            // the end.
            if (a.riskLevel) {
                risk = StyledLabel::text(*a.riskLevel, "labelSmall", "warning");
            }
            card(joined(a.marque, a.modele),
                 a.recommendation
                     ? *a.recommendation
                     : t.twin(u"Alerte maintenance prédictive", u"Predictive maintenance alert"),
                 DashboardGlyph::warning, ThemeColors::onCard(Hue::amber), risk);
        }
    }
    // Loading is over by this point: with no data and no error, a load still running would have
    // returned at the spinner above.
    if (!hasData && errors.isEmpty()) {
        auto* info = new QLabel(t.twin(u"Aucune donnée IA disponible", u"No AI data available"));
        info->setObjectName(QStringLiteral("dashboardNoAnalysis"));
        info->setProperty("tone", "muted");
        analysesBody_->addWidget(info);
        analysisLines_ << info->text();
    }
}

// Called after every change that could be the last one needed: a new state from either notifier,
// or a part just built. The flag is set before the signal, so a slot that leads back here cannot
// emit it a second time.
void DashboardPage::checkComplete() {
    if (!completeSignalled_ && isComplete()) {
        completeSignalled_ = true;
        emit completed();
    }
}

bool DashboardPage::isComplete() const {
    // isRefreshing is not looked at, so a reload behind figures already on screen does not hold
    // completion back. Nor are the errors of the analyses: a failed one counts as finished.
    return screen_ == Screen::content && nextStep_ >= stepCount && !state_.isLoading &&
           !ai_.isLoading;
}

// The result is null for a section whose build step has not run yet, so callers must test it.
QWidget* DashboardPage::section(Section s) const {
    switch (s) {
        case Section::maintenance:
            return summary_;
        case Section::modules:
            return modules_;
        case Section::charts:
            return charts_;
        case Section::regional:
            return regional_;
        case Section::analyses:
            return analyses_;
        case Section::technicians:
            return technicians_;
        case Section::comparison:
            return comparison_;
    }
    return nullptr;
}

bool DashboardPage::isSectionShown(Section s) const {
    QWidget* w = section(s);
    // isHidden() tells whether the section itself was hidden, whereas isVisible() would also be
    // false when the page or its window is not on screen. The screen is tested separately, since
    // sections keep their own setting behind the loader or the error.
    return w && screen_ == Screen::content && !w->isHidden();
}

QStringList DashboardPage::summaryChips() const {
    QStringList out;
    if (!summary_) {
        return out;
    }
    for (const QWidget* w :
         summary_->findChildren<QWidget*>(QStringLiteral("dashboardFigureChip"))) {
        // The chip class has no Q_OBJECT macro, so findChildren() cannot pick it out by type and
        // goes by object name. The cast relies on that name being used by DashboardFigureChip
        // alone.
        out << static_cast<const DashboardFigureChip*>(w)->text();
    }
    return out;
}

QStringList DashboardPage::analysisLines() const {
    return analysisLines_;
}

// Opens the detail of one region. An id of zero or below, or a page made without regionalDetail,
// opens nothing.
void DashboardPage::openRegion(qint64 id, const QString& name) {
    if (id <= 0 || !deps_.regionalDetail) {
        return;
    }
    // One dialog at a time: the open one is dismissed before its pointer is overwritten, otherwise
    // the page could no longer close it.
    if (drillDown_) {
        drillDown_->dismiss();
    }
    drillDown_ = showDrillDownDialog(this, deps_.regionalDetail, id, name);
}

// The amount is grouped the French way whatever the page's language, so it reads the same in both.
QString DashboardPage::costText(double cost) {
    return QLocale(QLocale::French, QLocale::France).toString(DashboardNumbers::rounded(cost)) +
           QStringLiteral(" FCFA");
}

// Infinity and NaN are shown as "0.0 h". The decimal point is a dot in both languages, unlike the
// cost, which follows the French format.
QString DashboardPage::hoursText(double hours) {
    return QString::number(std::isfinite(hours) ? hours : 0.0, 'f', 1) + QStringLiteral(" h");
}

void DashboardPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // There is no banner until the first build step has run; resizes before that need no record,
    // because makeHero() asks for the current mode itself.
    if (hero_) {
        hero_->setDesktop(ListPageScaffold::isDesktopOf(this));
    }
}
