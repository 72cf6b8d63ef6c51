#include "features/stock/presentation/article_form_page.h"

#include "core/router/navigator.h"
#include "core/theme/app_colors.h"
#include "features/auth/domain/session_source.h"
#include "features/offline/presentation/snack_bar_presenter.h"
#include "features/stock/domain/stock_abilities.h"
#include "features/stock/presentation/article_notifier.h"
#include "features/stock/presentation/magasin_notifier.h"
#include "features/stock/presentation/stock_choices.h"
#include "features/stock/presentation/stock_format.h"
#include "l10n/app_localizations.h"
#include "shared/components/busy_indicator.h"
#include "shared/components/form_field.h"
#include "shared/components/form_page_frame.h"
#include "shared/components/hero_icon_box.h"
#include "shared/components/list_page_hero.h"
#include "shared/shell/shell_icons.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const QString kLibelle = QStringLiteral("libelle");
const QString kReference = QStringLiteral("reference");
const QString kCategorie = QStringLiteral("categorie");
const QString kQuantite = QStringLiteral("quantite_actuelle");
const QString kMinimum = QStringLiteral("quantite_minimale");
const QString kPrix = QStringLiteral("prix_unitaire");
const QString kEmplacement = QStringLiteral("emplacement");
const QString kDescription = QStringLiteral("description");
const QString kMagasin = QStringLiteral("magasin_id");

QString required() {
    return l10n().twin(u"Champ obligatoire", u"Required field");
}

// A number field: blank passes (the field is optional or reads as 0), anything else must read.
FormRule readableNumber() {
    return FormRules::custom(
        [](const QVariant& value) {
            const QString text = value.toString();
            return StockFormat::isBlank(text) || StockFormat::parse(text).has_value();
        },
        l10n().twin(u"Nombre invalide : utilisez un point (ex. 12.5)",
                    u"Invalid number: use a point (e.g. 12.5)"));
}

QString fieldText(const std::optional<double>& value) {
    return value ? StockFormat::fieldText(*value) : QString();
}

// The notifier's write; its failure, field messages included, is the save's failure unchanged.
QCoro::Task<Result<void>> saveStockArticle(std::shared_ptr<ArticleNotifier> articles,
                                           std::optional<int> id, QJsonObject body) {
    const Result<StockArticle> saved = co_await articles->saveArticle(id, std::move(body));
    if (!saved) {
        co_return fail(saved.error());
    }
    co_return ok();
}

}  // namespace

ArticleFormPage::ArticleFormPage(Dependencies dependencies, std::optional<StockArticle> article,
                                 QWidget* parent)
    : QWidget(parent), deps_(std::move(dependencies)), article_(std::move(article)) {
    setObjectName(QStringLiteral("articleFormPage"));
    const bool editing = article_.has_value();
    const StockArticle a = article_.value_or(StockArticle{});
    if (editing) {
        magasinId_ = a.magasinId;
    }

    hero_ = new ListPageHero(editing ? l10n().twin(u"Modifier l'article", u"Edit article")
                                     : l10n().twin(u"Nouvel article", u"New article"));
    hero_->setLeading(new HeroIconBox(ShellIcons::icon(ShellGlyph::inventory, Qt::black)));
    FormPageFrame* frame = FormPageFrame::fill(this, hero_, {});
    frame->content()->setObjectName(QStringLiteral("articleFormContent"));
    QVBoxLayout* fields = frame->fields();
    fields_ = fields->parentWidget();

    FormField* libelleField =
        addLine(kLibelle, l10n().twin(u"Libellé *", u"Label *"), a.libelle, false);
    FormField* referenceField = addLine(kReference, l10n().twin(u"Référence", u"Reference"),
                                        a.reference.value_or(QString()), false);
    FormField* categorieField = addLine(kCategorie, l10n().twin(u"Catégorie", u"Category"),
                                        a.categorie.value_or(QString()), false);
    FormField* quantiteField =
        addLine(kQuantite, l10n().twin(u"Quantité actuelle", u"Current quantity"),
                editing ? StockFormat::fieldText(a.quantiteActuelle) : QString(), true);
    FormField* minimumField =
        addLine(kMinimum, l10n().twin(u"Quantité minimale", u"Minimum quantity"),
                fieldText(a.quantiteMinimale), true);
    FormField* prixField = addLine(kPrix, l10n().twin(u"Prix unitaire", u"Unit price"),
                                   fieldText(a.prixUnitaire), true);
    FormField* emplacementField =
        addLine(kEmplacement, l10n().twin(u"Emplacement/Rayon", u"Location/Aisle"),
                a.emplacement.value_or(QString()), false);

    auto* description = new QPlainTextEdit(a.description.value_or(QString()));
    description->setObjectName(kDescription);
    description->setTabChangesFocus(true);
    description->setFixedHeight(description->fontMetrics().lineSpacing() * 3 + 22);
    auto* descriptionField = new FormField(QStringLiteral("Description"), description);
    fields->addWidget(descriptionField);

    auto* magasin = new QComboBox;
    magasin->setObjectName(kMagasin);
    auto* magasinField = new FormField(l10n().twin(u"Magasin *", u"Store *"), magasin);
    fields->addWidget(magasinField);
    connect(magasin, &QComboBox::activated, this, [this, magasin](int index) {
        const QVariant id = magasin->itemData(index);
        if (id.isValid()) {
            magasinId_ = id.toInt();
        }
    });

    submit_ = new QPushButton;
    submit_->setObjectName(QStringLiteral("submitArticle"));
    // The application's orange accent, white content.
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

    form_.bind(kLibelle, libelleField, {FormRules::required(required())});
    form_.bind(kReference, referenceField);
    form_.bind(kCategorie, categorieField);
    form_.bind(kQuantite, quantiteField, {readableNumber()});
    form_.bind(kMinimum, minimumField, {readableNumber()});
    form_.bind(kPrix, prixField, {readableNumber()});
    form_.bind(kEmplacement, emplacementField);
    form_.bind(kDescription, descriptionField);
    // The store chosen, or the edited article's own even when it is not among those offered.
    const QPointer<ArticleFormPage> self(this);
    form_.bind(
        kMagasin, magasinField,
        {FormRules::custom([self](const QVariant&) { return self && self->magasinId_.has_value(); },
                           required())});
    connect(&form_, &FormModel::savingChanged, this, [this] { render(); });

    if (deps_.session) {
        deps_.session->watchSession(this, [self](const std::optional<UserSession>& s) {
            if (!self) {
                return;
            }
            self->maySave_ =
                s && s->may(self->isEditing() ? StockAbility::edit : StockAbility::create);
            self->render();
        });
    }
    if (deps_.magasins) {
        deps_.magasins->watch(this, [this](const MagasinState& s) { showMagasins(s); });
    }
    render();
}

ArticleFormPage::~ArticleFormPage() = default;

FormField* ArticleFormPage::addLine(const QString& name, const QString& label, const QString& text,
                                    bool numeric) {
    FormField* field =
        FormField::line(label, name, text, numeric ? Qt::ImhFormattedNumbersOnly : Qt::ImhNone);
    if (numeric) {
        field->lineEdit()->setPlaceholderText(QStringLiteral("0.00"));
    }
    fields_->layout()->addWidget(field);
    return field;
}

QLineEdit* ArticleFormPage::edit(const QString& name) const {
    FormField* f = form_.field(name);
    return f ? qobject_cast<QLineEdit*>(f->editor()) : nullptr;
}

QPlainTextEdit* ArticleFormPage::descriptionEdit() const {
    return qobject_cast<QPlainTextEdit*>(form_.field(kDescription)->editor());
}

QComboBox* ArticleFormPage::magasinChoice() const {
    return qobject_cast<QComboBox*>(form_.field(kMagasin)->editor());
}

void ArticleFormPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (loadedOnce_ || !deps_.magasins) {
        return;
    }
    loadedOnce_ = true;
    const QPointer<ArticleFormPage> self(this);
    QTimer::singleShot(0, this, [self] {
        if (self) {
            self->deps_.magasins->loadMagasins();
        }
    });
}

void ArticleFormPage::showMagasins(const MagasinState& state) {
    QList<std::pair<QString, int>> offered;
    for (const StockMagasin& m : state.magasins) {
        if (m.id) {
            offered.append({m.libelle, *m.id});
        }
    }
    // An edited article's store stays its store, shown or not.
    StockChoices::fill(magasinChoice(), offered, magasinId_);
}

QJsonObject ArticleFormPage::body() const {
    QJsonObject out;
    if (magasinId_) {
        out.insert(kMagasin, *magasinId_);
    }
    out.insert(kLibelle, edit(kLibelle)->text().trimmed());
    for (const QString& key : {kReference, kCategorie}) {
        const QString text = edit(key)->text().trimmed();
        if (!text.isEmpty()) {
            out.insert(key, text);
        }
    }
    out.insert(kQuantite, StockFormat::parse(edit(kQuantite)->text()).value_or(0.0));
    for (const QString& key : {kMinimum, kPrix}) {
        // Unreadable numbers never get here: the checks refuse them first.
        if (const std::optional<double> value = StockFormat::parse(edit(key)->text())) {
            out.insert(key, *value);
        }
    }
    const QString emplacement = edit(kEmplacement)->text().trimmed();
    if (!emplacement.isEmpty()) {
        out.insert(kEmplacement, emplacement);
    }
    const QString description = descriptionEdit()->toPlainText().trimmed();
    if (!description.isEmpty()) {
        out.insert(kDescription, description);
    }
    return out;
}

void ArticleFormPage::render() {
    const bool saving = form_.isSaving();
    submit_->setEnabled(!saving && maySave_);
    submit_->setText(saving        ? QString()
                     : isEditing() ? l10n().twin(u"Enregistrer", u"Save")
                                   : l10n().twin(u"Créer", u"Create"));
    if (auto* spinner = submit_->findChild<BusyIndicator*>()) {
        spinner->setVisible(saving);
    }
}

void ArticleFormPage::notify(const QString& text, bool isError) {
    if (deps_.snackBars && !text.isEmpty()) {
        deps_.snackBars->showSnackBar(text, isError ? SnackBarKind::error : SnackBarKind::info);
    }
}

void ArticleFormPage::finish(bool saved) {
    Q_EMIT closed(saved);
    if (deps_.navigator) {
        deps_.navigator->pop();
    }
}

FormSaveEnding ArticleFormPage::ending() {
    return {[this](const QString& text, bool isError) { notify(text, isError); },
            [this](bool saved) {
                finish(saved);
            }};
}

FormModel::Save ArticleFormPage::saveAction() {
    // The body is read once the checks have passed, when the save starts.
    const QPointer<ArticleFormPage> self(this);
    const std::shared_ptr<ArticleNotifier> articles = deps_.articles;
    const std::optional<int> id = article_ ? article_->id : std::nullopt;
    return [self, articles, id]() -> QCoro::Task<Result<void>> {
        const QJsonObject sent = self ? self->body() : QJsonObject();
        return saveStockArticle(articles, id, sent);
    };
}

QCoro::Task<bool> ArticleFormPage::submit() {
    if (!maySave_) {
        co_return false;
    }
    QPointer<ArticleFormPage> self(this);
    const bool saved = co_await form_.submit(saveAction());
    if (!self) {
        co_return saved;
    }
    co_return self->ending().end(saved, self->form_.lastFailure(),
                                 l10n().twin(u"Erreur lors de l'enregistrement de l'article",
                                             u"Error while saving the article"));
}
