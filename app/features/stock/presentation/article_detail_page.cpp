#include "features/stock/presentation/article_detail_page.h"

#include "core/router/navigator.h"
#include "features/auth/domain/session_source.h"
#include "features/stock/domain/stock_abilities.h"
#include "features/stock/presentation/article_notifier.h"
#include "features/stock/presentation/mouvement_notifier.h"
#include "features/stock/presentation/mouvement_tile.h"
#include "features/stock/presentation/stock_fonts.h"
#include "features/stock/presentation/stock_format.h"
#include "features/stock/presentation/stock_glyphs.h"
#include "features/stock/stock_paths.h"
#include "l10n/app_localizations.h"
#include "shared/components/app_icons.h"
#include "shared/components/busy_indicator.h"
#include "shared/components/hero_icon_box.h"
#include "shared/components/list_page_hero.h"
#include "shared/components/list_page_scaffold.h"
#include "shared/components/theme_colors.h"
#include "shared/shell/shell_icons.h"

#include <QEvent>
#include <QFontDatabase>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int kPadding = 16;
constexpr int kSquare = 56;
constexpr int kLabelColumn = 120;

QString orDash(const std::optional<QString>& text) {
    return text && !text->trimmed().isEmpty() ? *text : QStringLiteral("—");
}

QFrame* divider() {
    auto* line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    line->setObjectName(QStringLiteral("divider"));
    return line;
}

QToolButton* heroButton(const QIcon& icon, const QString& tip, const QString& name) {
    auto* button = new QToolButton;
    button->setObjectName(name);
    button->setIcon(icon);
    button->setIconSize(QSize(22, 22));
    button->setToolTip(tip);
    button->setAccessibleName(tip);
    button->setCursor(Qt::PointingHandCursor);
    button->setAutoRaise(true);
    button->setStyleSheet(
        QStringLiteral("QToolButton { border: none; border-radius: 18px; padding: 7px; }"
                       "QToolButton:hover { background: rgba(255,255,255,40); }"));
    return button;
}

// A value in large bold type over its small label, tinted with its colour.
QWidget* badge(const QString& label, QLabel** value, const QString& name) {
    auto* box = new QFrame;
    box->setObjectName(name);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(2);
    *value = new QLabel;
    (*value)->setObjectName(name + QStringLiteral("Value"));
    (*value)->setAlignment(Qt::AlignCenter);
    (*value)->setFont(StockFonts::scaled((*value)->font(), 1.6, true));
    auto* caption = new QLabel(label);
    caption->setAlignment(Qt::AlignCenter);
    caption->setFont(StockFonts::scaled(caption->font(), 0.85));
    column->addWidget(*value);
    column->addWidget(caption);
    return box;
}

// A style sheet set again re-polishes the widget and its children: only when it changed.
void restyle(QWidget* widget, const QString& style) {
    if (widget->styleSheet() != style) {
        widget->setStyleSheet(style);
    }
}

void tint(QWidget* badge, QLabel* value, const QColor& colour) {
    restyle(
        badge,
        QStringLiteral("QFrame#%1 { background: %2; border: 1px solid %3; border-radius: 12px; }"
                       "QLabel { color: %4; background: transparent; border: none; }")
            .arg(badge->objectName(), ThemeColors::withAlpha(colour, 26).name(QColor::HexArgb),
                 ThemeColors::withAlpha(colour, 90).name(QColor::HexArgb), colour.name()));
    Q_UNUSED(value);
}

}  // namespace

ArticleDetailPage::ArticleDetailPage(Dependencies dependencies, int articleId, QWidget* parent)
    : QWidget(parent), deps_(std::move(dependencies)), articleId_(articleId) {
    setObjectName(QStringLiteral("articleDetailPage"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    stack_ = new QStackedWidget;
    layout->addWidget(stack_);

    auto* loading = new QWidget;
    auto* loadingLayout = new QVBoxLayout(loading);
    loadingLayout->addStretch(1);
    loadingLayout->addWidget(new BusyIndicator(36), 0, Qt::AlignCenter);
    loadingLayout->addStretch(1);
    stack_->addWidget(loading);

    auto* error = new QWidget;
    auto* errorLayout = new QVBoxLayout(error);
    errorLayout->addStretch(1);
    errorIcon_ = new QLabel;
    errorIcon_->setAlignment(Qt::AlignCenter);
    errorLayout->addWidget(errorIcon_);
    errorLabel_ = new QLabel;
    errorLabel_->setObjectName(QStringLiteral("articleError"));
    errorLabel_->setAlignment(Qt::AlignCenter);
    errorLabel_->setWordWrap(true);
    errorLayout->addWidget(errorLabel_);
    errorLayout->addStretch(1);
    stack_->addWidget(error);

    stack_->addWidget(buildContent());
    stack_->setCurrentIndex(0);

    if (deps_.session) {
        const QPointer<ArticleDetailPage> self(this);
        deps_.session->watchSession(this, [self](const std::optional<UserSession>& s) {
            if (!self) {
                return;
            }
            self->mayEdit_ = s && s->may(StockAbility::edit);
            self->mayRecord_ = s && s->may(StockAbility::create);
            self->applyPermissions();
        });
    }
    applyPermissions();
    applyColours();
    deps_.articles->watch(this, [this](const ArticleState& s) { showArticleState(s); });
    deps_.mouvements->watch(this, [this](const MouvementState& s) { showMouvements(s); });
}

ArticleDetailPage::~ArticleDetailPage() = default;

QWidget* ArticleDetailPage::buildContent() {
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    hero_ = new ListPageHero(QString());
    hero_->setSubtitle(l10n().twin(u"Détail article", u"Article details"));
    hero_->setLeading(
        new HeroIconBox(ShellIcons::icon(ShellGlyph::inventory, QColor(0x0B6E4F), 32)));
    const QPointer<ArticleDetailPage> self(this);
    hero_->setOnBack([self] {
        if (self && self->deps_.navigator) {
            self->deps_.navigator->pop();
        }
    });
    auto* actions = new QWidget;
    auto* actionRow = new QHBoxLayout(actions);
    actionRow->setContentsMargins(0, 0, 0, 0);
    actionRow->setSpacing(4);
    edit_ = heroButton(AppIcons::icon(AppIcon::edit, Qt::white), l10n().twin(u"Modifier", u"Edit"),
                       QStringLiteral("editArticle"));
    mouvement_ = heroButton(StockGlyphs::icon(StockGlyphs::Glyph::swap, Qt::white, 22),
                            l10n().twin(u"Mouvement", u"Movement"), QStringLiteral("newMouvement"));
    actionRow->addWidget(edit_);
    actionRow->addWidget(mouvement_);
    hero_->setActions(actions);
    connect(edit_, &QToolButton::clicked, this, [this] {
        if (shown_ && mayEdit_ && deps_.navigator) {
            deps_.navigator->push(StockPaths::editArticle(articleId_), *shown_);
        }
    });
    connect(mouvement_, &QToolButton::clicked, this, [this] {
        if (shown_ && shown_->id && mayRecord_ && deps_.navigator) {
            deps_.navigator->push(StockPaths::newMouvement(*shown_->id));
        }
    });

    auto* heroHolder = new QVBoxLayout;
    heroHolder->setContentsMargins(QMargins(24, 24, 24, 8) -
                                   QMargins(ListPageHero::kShadowMargins.left(),
                                            ListPageHero::kShadowMargins.top(),
                                            ListPageHero::kShadowMargins.right(), 0));
    heroHolder->addWidget(hero_);
    column->addLayout(heroHolder);
    column->addWidget(divider());

    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("articleScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* inner = new QWidget;
    auto* body = new QVBoxLayout(inner);
    body->setContentsMargins(kPadding, kPadding, kPadding, kPadding);
    body->setSpacing(16);
    body->addWidget(buildCard());

    auto* heading = new QLabel(l10n().twin(u"Historique des mouvements", u"Movement history"));
    heading->setFont(StockFonts::scaled(heading->font(), 1.2, true));
    body->addWidget(heading);

    history_ = new QFrame;
    history_->setObjectName(QStringLiteral("mouvementHistory"));
    historyLayout_ = new QVBoxLayout(history_);
    historyLayout_->setContentsMargins(0, 0, 0, 0);
    historyLayout_->setSpacing(0);
    historySpinner_ = new QWidget;
    auto* spinnerRow = new QHBoxLayout(historySpinner_);
    spinnerRow->addWidget(new BusyIndicator(24), 0, Qt::AlignCenter);
    historyLayout_->addWidget(historySpinner_);
    historyEmpty_ = new QLabel(l10n().twin(u"Aucun mouvement enregistré", u"No movement recorded"));
    historyEmpty_->setObjectName(QStringLiteral("historyEmpty"));
    historyEmpty_->setAlignment(Qt::AlignCenter);
    historyEmpty_->setContentsMargins(0, 24, 0, 24);
    historyLayout_->addWidget(historyEmpty_);
    body->addWidget(history_);
    body->addStretch(1);
    scroll->setWidget(inner);
    column->addWidget(scroll, 1);
    return content;
}

QWidget* ArticleDetailPage::buildCard() {
    auto* card = new QFrame;
    card->setObjectName(QStringLiteral("articleCard"));
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(12);

    auto* header = new QHBoxLayout;
    header->setSpacing(14);
    square_ = new QLabel;
    square_->setObjectName(QStringLiteral("articleSquare"));
    square_->setFixedSize(kSquare, kSquare);
    square_->setAlignment(Qt::AlignCenter);
    header->addWidget(square_, 0, Qt::AlignTop);
    auto* names = new QVBoxLayout;
    names->setSpacing(2);
    libelle_ = new QLabel;
    libelle_->setObjectName(QStringLiteral("articleLibelle"));
    libelle_->setWordWrap(true);
    libelle_->setFont(StockFonts::scaled(libelle_->font(), 1.35, true));
    reference_ = new QLabel;
    reference_->setObjectName(QStringLiteral("articleReference"));
    QFont mono = StockFonts::scaled(reference_->font(), 0.9);
    mono.setFamilies(QFontDatabase::systemFont(QFontDatabase::FixedFont).families());
    mono.setStyleHint(QFont::Monospace);
    reference_->setFont(mono);
    names->addWidget(libelle_);
    names->addWidget(reference_);
    names->addStretch(1);
    header->addLayout(names, 1);
    column->addLayout(header);
    column->addWidget(divider());

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(8);
    grid->setColumnMinimumWidth(0, kLabelColumn);
    grid->setColumnStretch(1, 1);
    const std::pair<QString, QString> rows[] = {
        {QStringLiteral("magasin"), l10n().twin(u"Magasin", u"Store")},
        {QStringLiteral("categorie"), l10n().twin(u"Catégorie", u"Category")},
        {QStringLiteral("emplacement"), l10n().twin(u"Emplacement", u"Location")}};
    int row = 0;
    for (const auto& [key, label] : rows) {
        auto* name = new QLabel(label);
        name->setFixedWidth(kLabelColumn);
        name->setObjectName(QStringLiteral("infoLabel"));
        auto* value = new QLabel;
        value->setObjectName(key);
        value->setWordWrap(true);
        grid->addWidget(name, row, 0, Qt::AlignTop);
        grid->addWidget(value, row, 1);
        infos_.append({key, value});
        ++row;
    }
    column->addLayout(grid);

    auto* badges = new QHBoxLayout;
    badges->setSpacing(12);
    currentBadge_ = badge(l10n().twin(u"Quantité actuelle", u"Current quantity"), &currentValue_,
                          QStringLiteral("currentQuantity"));
    minimumBadge_ = badge(l10n().twin(u"Quantité minimale", u"Minimum quantity"), &minimumValue_,
                          QStringLiteral("minimumQuantity"));
    badges->addWidget(currentBadge_, 1);
    badges->addWidget(minimumBadge_, 1);
    column->addLayout(badges);

    valueRow_ = new QWidget;
    auto* valueLayout = new QHBoxLayout(valueRow_);
    valueLayout->setContentsMargins(0, 0, 0, 0);
    auto* valueName = new QLabel(l10n().twin(u"Valeur stockée", u"Stock value"));
    valueName->setFixedWidth(kLabelColumn);
    valueName->setObjectName(QStringLiteral("infoLabel"));
    stockValue_ = new QLabel;
    stockValue_->setObjectName(QStringLiteral("stockValue"));
    QFont strong = stockValue_->font();
    strong.setBold(true);
    stockValue_->setFont(strong);
    valueLayout->addWidget(valueName);
    valueLayout->addWidget(stockValue_, 1);
    column->addWidget(valueRow_);
    return card;
}

void ArticleDetailPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    hero_->setDesktop(ListPageScaffold::isDesktopOf(this));
    if (loadedOnce_) {
        return;
    }
    loadedOnce_ = true;
    // After the first frame: the article and its history, side by side.
    const QPointer<ArticleDetailPage> self(this);
    QTimer::singleShot(0, this, [self] {
        if (self) {
            self->deps_.articles->loadArticleById(self->articleId_);
            self->deps_.mouvements->loadMouvements(self->articleId_);
        }
    });
}

void ArticleDetailPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    hero_->setDesktop(ListPageScaffold::isDesktopOf(this));
}

void ArticleDetailPage::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) {
        applyColours();
    }
}

void ArticleDetailPage::applyPermissions() {
    edit_->setVisible(mayEdit_);
    mouvement_->setVisible(mayRecord_);
}

void ArticleDetailPage::showArticleState(const ArticleState& state) {
    // Only this page's article: one left from another page is not it.
    const bool mine = state.selectedArticle && state.selectedArticle->id == articleId_;
    if (mine) {
        if (shown_ != state.selectedArticle) {
            showArticle(*state.selectedArticle);
        }
        view_ = View::article;
        stack_->setCurrentIndex(2);
        return;
    }
    shown_.reset();
    if (state.isLoadingArticle || !loadedOnce_) {
        view_ = View::loading;
        stack_->setCurrentIndex(0);
        return;
    }
    view_ = View::error;
    errorLabel_->setText(state.errorMessage && !state.errorMessage->isEmpty()
                             ? *state.errorMessage
                             : l10n().twin(u"Article introuvable", u"Article not found"));
    stack_->setCurrentIndex(1);
}

void ArticleDetailPage::showArticle(const StockArticle& article) {
    shown_ = article;
    alert_ = article.isInAlert();
    hero_->setTitle(article.libelle);
    libelle_->setText(article.libelle);
    const bool hasReference = article.reference && !article.reference->isEmpty();
    reference_->setVisible(hasReference);
    reference_->setText(hasReference ? l10n().twin(u"Réf : ", u"Ref: ") + *article.reference
                                     : QString());
    for (const auto& [key, label] : infos_) {
        const std::optional<QString>& value = key == u"magasin"     ? article.magasin
                                              : key == u"categorie" ? article.categorie
                                                                    : article.emplacement;
        label->setText(orDash(value));
    }
    currentValue_->setText(StockFormat::number(article.quantiteActuelle));
    minimumValue_->setText(StockFormat::number(article.quantiteMinimale.value_or(0)));
    valueRow_->setVisible(article.prixUnitaire.has_value());
    stockValue_->setText(article.prixUnitaire
                             ? StockFormat::money(article.quantiteActuelle * *article.prixUnitaire)
                             : QString());
    applyColours();
}

void ArticleDetailPage::applyColours() {
    const ColorScheme& scheme = ThemeColors::of(this);
    if (auto* card = findChild<QFrame*>(QStringLiteral("articleCard"))) {
        restyle(card, QStringLiteral("QFrame#articleCard { border: 1px solid %1;"
                                     " border-radius: 16px; background: %2; }")
                          .arg(scheme.outlineVariant.name(), scheme.surface.name()));
    }
    restyle(errorLabel_, QStringLiteral("color: %1;").arg(scheme.error.name()));
    errorIcon_->setPixmap(AppIcons::icon(AppIcon::errorOutline, scheme.error).pixmap(48, 48));
    const QColor fill = alert_ ? scheme.errorContainer : scheme.primaryContainer;
    const QColor ink = alert_ ? scheme.onErrorContainer : scheme.onPrimaryContainer;
    restyle(square_, QStringLiteral("background: %1; border-radius: 14px;").arg(fill.name()));
    square_->setPixmap(alert_ ? AppIcons::icon(AppIcon::warning, ink).pixmap(28, 28)
                              : ShellIcons::icon(ShellGlyph::inventory, ink, 28).pixmap(28, 28));
    restyle(reference_, QStringLiteral("color: %1;").arg(scheme.onSurfaceVariant.name()));
    tint(currentBadge_, currentValue_, currentQuantityColour());
    tint(minimumBadge_, minimumValue_, scheme.tertiary);
}

QColor ArticleDetailPage::currentQuantityColour() const {
    const ColorScheme& scheme = ThemeColors::of(this);
    return alert_ ? scheme.error : scheme.primary;
}

void ArticleDetailPage::showMouvements(const MouvementState& state) {
    // Only this article's history; another article's is never shown, not even while loading.
    const QList<StockMouvement> mouvements =
        state.articleId == articleId_ ? state.mouvements : QList<StockMouvement>();
    bool same = mouvements.size() == tiles_.size();
    for (qsizetype i = 0; same && i < mouvements.size(); ++i) {
        same = tiles_.at(i)->mouvement() == mouvements.at(i);
    }
    if (!same) {
        qDeleteAll(tiles_);
        tiles_.clear();
        for (const StockMouvement& m : mouvements) {
            auto* tile = new MouvementTile(m);
            historyLayout_->addWidget(tile);
            tiles_.append(tile);
        }
    }
    const bool loading = state.isLoading && mouvements.isEmpty();
    historySpinner_->setVisible(loading);
    historyEmpty_->setVisible(!loading && mouvements.isEmpty());
}

QString ArticleDetailPage::errorText() const {
    return errorLabel_->text();
}

QString ArticleDetailPage::libelleText() const {
    return libelle_->text();
}

QString ArticleDetailPage::referenceText() const {
    return reference_->isHidden() ? QString() : reference_->text();
}

QString ArticleDetailPage::infoText(const QString& key) const {
    for (const auto& [name, label] : infos_) {
        if (name == key) {
            return label->text();
        }
    }
    return {};
}

QString ArticleDetailPage::currentQuantityText() const {
    return currentValue_->text();
}

QString ArticleDetailPage::minimumQuantityText() const {
    return minimumValue_->text();
}

QString ArticleDetailPage::stockValueText() const {
    return valueRow_->isHidden() ? QString() : stockValue_->text();
}

QList<MouvementTile*> ArticleDetailPage::tiles() const {
    return tiles_;
}

bool ArticleDetailPage::historyLoading() const {
    return !historySpinner_->isHidden();
}

bool ArticleDetailPage::historyEmpty() const {
    return !historyEmpty_->isHidden();
}
