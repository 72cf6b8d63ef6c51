#include "features/stock/presentation/mouvement_form_page.h"

#include "core/router/navigator.h"
#include "core/theme/app_colors.h"
#include "features/auth/domain/session_source.h"
#include "features/offline/presentation/snack_bar_presenter.h"
#include "features/stock/domain/stock_abilities.h"
#include "features/stock/presentation/article_notifier.h"
#include "features/stock/presentation/magasin_notifier.h"
#include "features/stock/presentation/mouvement_notifier.h"
#include "features/stock/presentation/mouvement_tile.h"
#include "features/stock/presentation/stock_choices.h"
#include "features/stock/presentation/stock_format.h"
#include "features/stock/presentation/stock_glyphs.h"
#include "l10n/app_localizations.h"
#include "shared/components/busy_indicator.h"
#include "shared/components/flow_layout.h"
#include "shared/components/form_field.h"
#include "shared/components/form_page_frame.h"
#include "shared/components/hero_icon_box.h"
#include "shared/components/list_page_hero.h"
#include "shared/components/theme_colors.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const QString kArticle = QStringLiteral("article_id");
const QString kType = QStringLiteral("type");
const QString kMoveQuantite = QStringLiteral("quantite");
const QString kSource = QStringLiteral("magasin_source_id");
const QString kDestination = QStringLiteral("magasin_destination_id");
const QString kMoveReference = QStringLiteral("reference_document");
const QString kNotes = QStringLiteral("notes");
const QString kTransfert = QStringLiteral("transfert");

QString moveRequired() {
    return l10n().twin(u"Champ obligatoire", u"Required field");
}

QString chipStyle(const ColorScheme& c) {
    return QStringLiteral(
               "QPushButton { border: 1px solid %1; border-radius: 16px; padding: 0 14px 0 10px;"
               " min-height: 32px; max-height: 32px; color: %2; background: transparent; }"
               "QPushButton:hover { background: %4; }"
               "QPushButton:checked { border-color: %3; color: %5; font-weight: 600;"
               " background: %4; }")
        .arg(c.outline.name(), c.onSurfaceVariant.name(), c.primary.name(),
             c.primaryContainer.name(), c.onPrimaryContainer.name());
}

// The notifier's write; its failure, field messages included, is the save's failure unchanged.
QCoro::Task<Result<void>> saveStockMouvement(std::shared_ptr<MouvementNotifier> mouvements,
                                             QJsonObject body) {
    const Result<StockMouvement> recorded = co_await mouvements->createMouvement(std::move(body));
    if (!recorded) {
        co_return fail(recorded.error());
    }
    co_return ok();
}

}  // namespace

MouvementFormPage::MouvementFormPage(Dependencies dependencies, std::optional<int> articleId,
                                     QWidget* parent)
    : QWidget(parent),
      deps_(std::move(dependencies)),
      articleGiven_(articleId.has_value()),
      articleId_(articleId) {
    setObjectName(QStringLiteral("mouvementFormPage"));
    hero_ = new ListPageHero(l10n().twin(u"Nouveau mouvement", u"New movement"));
    hero_->setLeading(new HeroIconBox(
        StockGlyphs::icon(StockGlyphs::Glyph::swap, QColor(AppColors::primary), 32)));
    FormPageFrame* frame = FormPageFrame::fill(this, hero_, {});
    frame->content()->setObjectName(QStringLiteral("mouvementFormContent"));
    QVBoxLayout* fields = frame->fields();
    fields_ = fields->parentWidget();

    // The four types as chips; choosing one leaves the other fields as they are. They form one
    // field, under which the server's word on the type shows.
    auto* chipRow = new QWidget;
    auto* flow = new FlowLayout(chipRow, 8, 8);
    flow->setContentsMargins(0, 0, 0, 0);
    chips_ = new QButtonGroup(this);
    chips_->setExclusive(true);
    const QString style = chipStyle(ThemeColors::of(this));
    for (const CodedValue<StockMovementType>& row : stockMovementTypes) {
        const QString type = row.wire.toString();
        auto* chip = new QPushButton(
            StockGlyphs::icon(StockGlyphs::ofMovementType(type), MouvementTile::colourOf(type), 18),
            stockMovementTypes.label(row.value));
        chip->setObjectName(QStringLiteral("type_") + type);
        chip->setCheckable(true);
        chip->setChecked(type == type_);
        chip->setCursor(Qt::PointingHandCursor);
        chip->setStyleSheet(style);
        chip->setProperty("type", type);
        chips_->addButton(chip);
        flow->addWidget(chip);
        connect(chip, &QPushButton::clicked, this, [this, type] { chooseType(type); });
    }
    auto* typeField = new FormField(l10n().twin(u"Type de mouvement", u"Movement type"), chipRow);
    QLabel* heading = typeField->label();
    heading->setProperty("role", QVariant());  // a heading over the chips, not a field's label
    QFont headingFont = heading->font();
    headingFont.setWeight(QFont::DemiBold);
    heading->setFont(headingFont);
    fields->addWidget(typeField);

    FormField* articleField = addChoice(kArticle, QStringLiteral("Article *"), &articleId_);
    articleField->setVisible(!articleGiven_);

    auto* quantite = new QLineEdit;
    quantite->setObjectName(kMoveQuantite);
    quantite->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    auto* quantiteField = new FormField(l10n().twin(u"Quantité *", u"Quantity *"), quantite);
    fields->addWidget(quantiteField);

    FormField* sourceField =
        addChoice(kSource, l10n().twin(u"Magasin source *", u"Source store *"), &sourceId_);
    FormField* destinationField =
        addChoice(kDestination, l10n().twin(u"Magasin destination *", u"Destination store *"),
                  &destinationId_);

    auto* reference = new QLineEdit;
    reference->setObjectName(kMoveReference);
    auto* referenceField =
        new FormField(l10n().twin(u"Référence document", u"Document reference"), reference);
    fields->addWidget(referenceField);

    auto* notes = new QPlainTextEdit;
    notes->setObjectName(kNotes);
    notes->setTabChangesFocus(true);
    notes->setFixedHeight(notes->fontMetrics().lineSpacing() * 2 + 22);
    auto* notesField = new FormField(QStringLiteral("Notes"), notes);
    fields->addWidget(notesField);

    submit_ = new QPushButton;
    submit_->setObjectName(QStringLiteral("submitMouvement"));
    submit_->setStyleSheet(
        QStringLiteral("QPushButton { color: white; background-color: %1; border: none;"
                       " border-radius: 10px; font-weight: 600; }"
                       "QPushButton:disabled { background-color: %2; }")
            .arg(QColor(AppColors::accent).name(), QColor(AppColors::accent).lighter(150).name()));
    submit_->setMinimumHeight(48);
    submit_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* spinnerRow = new QHBoxLayout(submit_);
    spinnerRow->setContentsMargins(0, 0, 0, 0);
    auto* spinner = new BusyIndicator(20);
    spinner->setObjectName(QStringLiteral("submitSpinner"));
    spinnerRow->addWidget(spinner, 0, Qt::AlignCenter);
    connect(submit_, &QPushButton::clicked, this, [this] { submit(); });
    fields->addWidget(submit_);

    const QPointer<MouvementFormPage> self(this);
    // The article, only asked when none was given.
    form_.bind(kArticle, articleField,
               {FormRules::custom(
                   [self](const QVariant&) {
                       return !self || self->articleGiven_ || self->articleId_.has_value();
                   },
                   moveRequired())});
    form_.bind(kType, typeField);
    form_.bind(kMoveQuantite, quantiteField,
               {FormRules::required(moveRequired()),
                FormRules::custom(
                    [](const QVariant& value) {
                        const std::optional<double> q = StockFormat::parse(value.toString());
                        return StockFormat::isBlank(value.toString()) || (q && *q > 0);
                    },
                    l10n().twin(u"Quantité invalide", u"Invalid quantity"))});
    // The two stores, asked only for a transfer.
    const auto transferStore = [self](std::optional<int> MouvementFormPage::*store) {
        return FormRules::custom(
            [self, store](const QVariant&) {
                return !self || self->type_ != kTransfert || ((*self).*store).has_value();
            },
            moveRequired());
    };
    form_.bind(kSource, sourceField, {transferStore(&MouvementFormPage::sourceId_)});
    form_.bind(kDestination, destinationField, {transferStore(&MouvementFormPage::destinationId_)});
    form_.bind(kMoveReference, referenceField);
    form_.bind(kNotes, notesField);
    connect(&form_, &FormModel::savingChanged, this, [this] { render(); });

    if (deps_.session) {
        deps_.session->watchSession(this, [self](const std::optional<UserSession>& s) {
            if (self) {
                self->maySave_ = s && s->may(StockAbility::create);
                self->render();
            }
        });
    }
    if (deps_.magasins) {
        deps_.magasins->watch(this, [this](const MagasinState& s) { showMagasins(s); });
    }
    if (deps_.articles && !articleGiven_) {
        deps_.articles->watch(this, [this](const ArticleState& s) { showArticles(s); });
    }
    chooseType(type_);
    render();
}

MouvementFormPage::~MouvementFormPage() = default;

FormField* MouvementFormPage::addChoice(const QString& name, const QString& label,
                                        std::optional<int>* target) {
    auto* choice = new QComboBox;
    choice->setObjectName(name);
    auto* field = new FormField(label, choice);
    fields_->layout()->addWidget(field);
    connect(choice, &QComboBox::activated, this, [choice, target](int index) {
        const QVariant id = choice->itemData(index);
        if (id.isValid()) {
            *target = id.toInt();
        }
    });
    return field;
}

void MouvementFormPage::chooseType(const QString& type) {
    if (!stockMovementTypes.find(type)) {
        return;
    }
    type_ = type;
    for (QAbstractButton* chip : chips_->buttons()) {
        chip->setChecked(chip->property("type").toString() == type);
    }
    // Leaving a transfer hides its stores but keeps what was chosen.
    const bool transfer = type == kTransfert;
    form_.field(kSource)->setVisible(transfer);
    form_.field(kDestination)->setVisible(transfer);
    if (!transfer) {
        form_.field(kSource)->setError(QString());
        form_.field(kDestination)->setError(QString());
    }
}

QList<QAbstractButton*> MouvementFormPage::typeChips() const {
    return chips_->buttons();
}

QComboBox* MouvementFormPage::articleChoice() const {
    return qobject_cast<QComboBox*>(form_.field(kArticle)->editor());
}

QComboBox* MouvementFormPage::sourceChoice() const {
    return qobject_cast<QComboBox*>(form_.field(kSource)->editor());
}

QComboBox* MouvementFormPage::destinationChoice() const {
    return qobject_cast<QComboBox*>(form_.field(kDestination)->editor());
}

QLineEdit* MouvementFormPage::quantiteEdit() const {
    return qobject_cast<QLineEdit*>(form_.field(kMoveQuantite)->editor());
}

QLineEdit* MouvementFormPage::referenceEdit() const {
    return qobject_cast<QLineEdit*>(form_.field(kMoveReference)->editor());
}

QPlainTextEdit* MouvementFormPage::notesEdit() const {
    return qobject_cast<QPlainTextEdit*>(form_.field(kNotes)->editor());
}

void MouvementFormPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (loadedOnce_) {
        return;
    }
    loadedOnce_ = true;
    // After the first frame: the stores of a transfer, and the articles when none was given.
    const QPointer<MouvementFormPage> self(this);
    QTimer::singleShot(0, this, [self] {
        if (!self) {
            return;
        }
        if (self->deps_.magasins) {
            self->deps_.magasins->loadMagasins();
        }
        if (self->deps_.articles && !self->articleGiven_) {
            self->deps_.articles->loadArticles();
        }
    });
}

void MouvementFormPage::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange && chips_ != nullptr) {
        const QString style = chipStyle(ThemeColors::of(this));
        for (QAbstractButton* chip : chips_->buttons()) {
            chip->setStyleSheet(style);
        }
    }
}

void MouvementFormPage::showMagasins(const MagasinState& state) {
    QList<std::pair<QString, int>> offered;
    for (const StockMagasin& m : state.magasins) {
        if (m.id) {
            offered.append({m.libelle, *m.id});
        }
    }
    StockChoices::fill(sourceChoice(), offered, sourceId_);
    StockChoices::fill(destinationChoice(), offered, destinationId_);
}

void MouvementFormPage::showArticles(const ArticleState& state) {
    QList<std::pair<QString, int>> offered;
    for (const StockArticle& a : state.articles) {
        if (a.id) {
            offered.append({a.libelle, *a.id});
        }
    }
    StockChoices::fill(articleChoice(), offered, articleId_);
}

QJsonObject MouvementFormPage::body() const {
    QJsonObject out;
    out.insert(kArticle, articleId_.value_or(0));
    out.insert(kType, type_);
    out.insert(kMoveQuantite, StockFormat::parse(quantiteEdit()->text()).value_or(0.0));
    if (type_ == kTransfert) {
        if (sourceId_) {
            out.insert(kSource, *sourceId_);
        }
        if (destinationId_) {
            out.insert(kDestination, *destinationId_);
        }
    }
    const QString reference = referenceEdit()->text().trimmed();
    if (!reference.isEmpty()) {
        out.insert(kMoveReference, reference);
    }
    const QString notes = notesEdit()->toPlainText().trimmed();
    if (!notes.isEmpty()) {
        out.insert(kNotes, notes);
    }
    return out;
}

void MouvementFormPage::render() {
    const bool saving = form_.isSaving();
    submit_->setEnabled(!saving && maySave_);
    submit_->setText(saving ? QString()
                            : l10n().twin(u"Enregistrer le mouvement", u"Save movement"));
    if (auto* spinner = submit_->findChild<BusyIndicator*>()) {
        spinner->setVisible(saving);
    }
}

void MouvementFormPage::notify(const QString& text, bool isError) {
    if (deps_.snackBars && !text.isEmpty()) {
        deps_.snackBars->showSnackBar(text, isError ? SnackBarKind::error : SnackBarKind::info);
    }
}

void MouvementFormPage::finish(bool saved) {
    Q_EMIT closed(saved);
    if (deps_.navigator) {
        deps_.navigator->pop();
    }
}

FormSaveEnding MouvementFormPage::ending() {
    return {[this](const QString& text, bool isError) { notify(text, isError); },
            [this](bool saved) {
                finish(saved);
            }};
}

FormModel::Save MouvementFormPage::saveAction() {
    // The body is read once the checks have passed, when the save starts.
    const QPointer<MouvementFormPage> self(this);
    const std::shared_ptr<MouvementNotifier> mouvements = deps_.mouvements;
    return [self, mouvements]() -> QCoro::Task<Result<void>> {
        const QJsonObject sent = self ? self->body() : QJsonObject();
        return saveStockMouvement(mouvements, sent);
    };
}

QCoro::Task<bool> MouvementFormPage::submit() {
    if (!maySave_) {
        co_return false;
    }
    QPointer<MouvementFormPage> self(this);
    const bool saved = co_await form_.submit(saveAction());
    if (!self) {
        co_return saved;
    }
    co_return self->ending().end(saved, self->form_.lastFailure(),
                                 l10n().twin(u"Erreur lors de l'enregistrement du mouvement",
                                             u"Error while saving the movement"));
}
