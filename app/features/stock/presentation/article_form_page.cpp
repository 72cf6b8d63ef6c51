/*
 * Creates or edits an article through a form whose fields are bound to the members of
 * StockArticle. The constructor declares the fields, loads the given article or a blank one into
 * them, then ties the submit button to the form model and to the user's rights. On submit, the
 * model's checks run first; the save then calls body(), which takes the article from built() and
 * writes it as JSON for the notifier. The ending reports the outcome through the closed signal.
 * Whether an article was given decides the titles, the right needed and how strictly a store is
 * required.
 */
#include "features/stock/presentation/article_form_page.h"

#include "core/router/navigator.h"
#include "features/stock/domain/stock_abilities.h"
#include "features/stock/presentation/article_notifier.h"
#include "features/stock/presentation/magasin_notifier.h"
#include "features/stock/presentation/stock_choices.h"
#include "features/stock/presentation/stock_format.h"
#include "features/stock/presentation/stock_forms.h"
#include "l10n/app_localizations.h"
#include "shared/components/form_page_frame.h"
#include "shared/components/form_submit_button.h"
#include "shared/components/hero_icon_box.h"
#include "shared/components/list_page_hero.h"
#include "shared/shell/shell_icons.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QVBoxLayout>

namespace {

using ArticleField = EntityField<StockArticle>;

// Serves as the form field's name, the key for offering stores and the JSON key in body(), so all
// three change together.
const QString kArticleStore = QStringLiteral("magasin_id");

// Shared by the minimum quantity and the unit price; the member pointer says which optional of the
// article the field reads and writes.
ArticleField amountField(const QString& name, const QString& label,
                         std::optional<double> StockArticle::*member) {
    return ArticleField::number(name, label, member, 2, &StockFormat::parse)
        .rule(StockForms::readableNumber())
        .placeholder(QStringLiteral("0.00"));
}

// The stock itself: blank on a new article, read as 0 when left blank.
ArticleField quantityField(bool editing) {
    FieldSpec spec{QStringLiteral("quantite_actuelle"), FieldKind::number,
                   l10n().twin(u"Quantité actuelle", u"Current quantity")};
    spec.hints = Qt::ImhFormattedNumbersOnly;
    return ArticleField::custom(
               std::move(spec),
               [editing](const StockArticle& a) {
                   // A new article holds 0 by default, which would look like an entered quantity,
                   // so it is shown as blank; an edited article shows its real quantity, even 0.
                   return QVariant(editing ? StockFormat::fieldText(a.quantiteActuelle)
                                           : QString());
               },
               [](StockArticle& a, const QVariant& v) {
                   // The fallback turns any text that cannot be parsed into 0, so the rule below
                   // is what keeps a mistyped quantity from being saved as an empty stock.
                   a.quantiteActuelle = StockFormat::parse(v.toString()).value_or(0.0);
               })
        .rule(StockForms::readableNumber())
        .placeholder(QStringLiteral("0.00"));
}

// The store chosen; an edited article keeps its own, even when it is not among those offered.
ArticleField storeField(bool editing) {
    FieldSpec spec{kArticleStore, FieldKind::choice, l10n().twin(u"Magasin *", u"Store *")};
    // When editing, a missing choice passes because the article already has a store to keep; on a
    // new article the same missing choice is refused.
    spec.rules = {
        FormRules::custom([editing](const QVariant& value) { return editing || value.isValid(); },
                          StockForms::required())};
    return ArticleField::custom(
        std::move(spec), [](const StockArticle& a) { return QVariant(a.magasinId); },
        [](StockArticle& a, const QVariant& v) {
            // An invalid value means no choice was made. Converting it would give 0 and overwrite
            // the store that built() put there.
            if (v.isValid()) {
                a.magasinId = v.toInt();
            }
        });
}

}  // namespace

ArticleFormPage::ArticleFormPage(Dependencies dependencies, std::optional<StockArticle> article,
                                 QWidget* parent)
    : QWidget(parent), deps_(std::move(dependencies)), article_(std::move(article)) {
    setObjectName(QStringLiteral("articleFormPage"));
    hero_ = new ListPageHero(isEditing() ? l10n().twin(u"Modifier l'article", u"Edit article")
                                         : l10n().twin(u"Nouvel article", u"New article"));
    hero_->setLeading(new HeroIconBox(ShellIcons::icon(ShellGlyph::inventory, Qt::black)));
    FormPageFrame* frame = FormPageFrame::fill(this, hero_, {});
    frame->content()->setObjectName(QStringLiteral("articleFormContent"));
    // The fields must be declared before the load, which fills them. A new article goes the same
    // way with a default StockArticle, so every field starts from a defined value.
    describe();
    frame->fields()->addWidget(form_.body());
    form_.load(article_.value_or(StockArticle{}));

    submit_ = new FormSubmitButton(
        isEditing() ? l10n().twin(u"Enregistrer", u"Save") : l10n().twin(u"Créer", u"Create"),
        form_.model());
    submit_->setObjectName(QStringLiteral("submitArticle"));
    connect(submit_, &QPushButton::clicked, this, [this] { submit(); });
    frame->fields()->addWidget(submit_);

    // The right follows the mode: someone who may create articles but not edit them can submit a
    // new one only.
    StockForms::allowWhile(submit_, deps_.session,
                           isEditing() ? StockAbility::edit : StockAbility::create);
    // An edited article's store goes along with the offer as the current value; a new article
    // passes an invalid one, meaning none.
    StockChoices::offerMagasins(this, *form_.body(), deps_.magasins, {kArticleStore},
                                article_ ? QVariant(article_->magasinId) : QVariant());
}

// The field names are also the keys that edit(), descriptionEdit() and body() spell out again, so
// renaming a field here means renaming it there too.
void ArticleFormPage::describe() {
    using Field = ArticleField;
    form_.row({Field::text(QStringLiteral("libelle"), l10n().twin(u"Libellé *", u"Label *"),
                           &StockArticle::libelle)
                   .required(StockForms::required())});
    form_.row(
        {Field::optionalText(QStringLiteral("reference"), l10n().twin(u"Référence", u"Reference"),
                             &StockArticle::reference),
         Field::optionalText(QStringLiteral("categorie"), l10n().twin(u"Catégorie", u"Category"),
                             &StockArticle::categorie)});
    form_.row({quantityField(isEditing()),
               amountField(QStringLiteral("quantite_minimale"),
                           l10n().twin(u"Quantité minimale", u"Minimum quantity"),
                           &StockArticle::quantiteMinimale)});
    form_.row(
        {amountField(QStringLiteral("prix_unitaire"), l10n().twin(u"Prix unitaire", u"Unit price"),
                     &StockArticle::prixUnitaire),
         Field::optionalText(QStringLiteral("emplacement"),
                             l10n().twin(u"Emplacement/Rayon", u"Location/Aisle"),
                             &StockArticle::emplacement)});
    form_.row({Field::notes(QStringLiteral("description"), QStringLiteral("Description"),
                            &StockArticle::description)});
    form_.row({storeField(isEditing())});
}

QLineEdit* ArticleFormPage::edit(const QString& name) const {
    return form_.body()->lineEdit(name);
}

// The editor comes back as a general type; the cast gives null if the description is not a plain
// text editor.
QPlainTextEdit* ArticleFormPage::descriptionEdit() const {
    return qobject_cast<QPlainTextEdit*>(form_.body()->editor(QStringLiteral("description")));
}

QComboBox* ArticleFormPage::magasinChoice() const {
    return form_.body()->choice(kArticleStore);
}

QPushButton* ArticleFormPage::submitButton() const {
    return submit_;
}

// Starts from a blank article carrying only the id and store, then lays the form's values over it.
// Members without a field, such as the supplier, the active flag and the dates, therefore hold
// their defaults here and not the loaded article's values.
StockArticle ArticleFormPage::built() const {
    StockArticle kept;
    if (article_) {
        kept.id = article_->id;
        kept.magasinId = article_->magasinId;
    }
    return form_.apply(kept);
}

QJsonObject ArticleFormPage::body() const {
    const StockArticle a = built();
    QJsonObject out;
    // A new article without a chosen store would carry the default magasinId of 0, so the key is
    // left out then. An edited one always sends its store, kept or newly chosen.
    if (isEditing() || form_.model().value(kArticleStore).isValid()) {
        out.insert(kArticleStore, a.magasinId);
    }
    out.insert(QStringLiteral("libelle"), a.libelle);
    const std::pair<const char*, std::optional<QString>> texts[] = {{"reference", a.reference},
                                                                    {"categorie", a.categorie},
                                                                    {"emplacement", a.emplacement},
                                                                    {"description", a.description}};
    // An absent text is left out of the body altogether; it is not sent as null.
    for (const auto& [key, text] : texts) {
        if (text) {
            out.insert(QLatin1String(key), *text);
        }
    }
    // Always sent, since a blank quantity has already become 0 in built().
    out.insert(QStringLiteral("quantite_actuelle"), a.quantiteActuelle);
    // Unreadable numbers never get here: the checks refuse them first.
    if (a.quantiteMinimale) {
        // The test is for presence, not for value: a threshold of 0 is sent, and only an absent
        // one is left out.
        out.insert(QStringLiteral("quantite_minimale"), *a.quantiteMinimale);
    }
    if (a.prixUnitaire) {
        out.insert(QStringLiteral("prix_unitaire"), *a.prixUnitaire);
    }
    return out;
}

FormModel::Save ArticleFormPage::saveAction() {
    // The body is read once the checks have passed, when the save starts.
    const QPointer<ArticleFormPage> self(this);
    // The notifier and the id are copied now, so the closure needs the page for the body alone.
    // The guarded pointer turns null if the page is destroyed before the save starts, and body()
    // is then not called.
    const std::shared_ptr<ArticleNotifier> articles = deps_.articles;
    // No id means a new article; the notifier receives it as such and has one entry point for both
    // cases.
    const std::optional<int> id = article_ ? article_->id : std::nullopt;
    return StockForms::save<StockArticle>([self, articles, id] {
        return articles->saveArticle(id, self ? self->body() : QJsonObject());
    });
}

// The closure captures the page itself, because the signal is the page's own; it passes on whether
// the article was saved.
FormSaveEnding ArticleFormPage::ending() {
    return StockForms::ending(deps_.snackBars, deps_.navigator,
                              [this](bool saved) { Q_EMIT closed(saved); });
}

// Can be called without a click, so the button's permission is read here and handed over with the
// checks, the save and the failure text.
QCoro::Task<bool> ArticleFormPage::submit() {
    return FormSaveEnding::submit(ending(), form_.model(), saveAction(),
                                  l10n().twin(u"Erreur lors de l'enregistrement de l'article",
                                              u"Error while saving the article"),
                                  submit_->isAllowed());
}
