/*
 * Builds the form for one stock movement and saves it. describe() lays out the fields and their
 * rules, and chooseType() sets the type and shows the two store choices only for a transfer.
 * built() turns the fields into a StockMouvement, which the transfer rules, the getters for
 * article and source, and body() all read, so they agree on what the form holds. A press on the
 * button runs submit(), which passes the model, the save and the ending to FormSaveEnding.
 */
#include "features/stock/presentation/mouvement_form_page.h"

#include "core/json/json_writes.h"
#include "features/stock/domain/stock_abilities.h"
#include "features/stock/presentation/article_notifier.h"
#include "features/stock/presentation/magasin_notifier.h"
#include "features/stock/presentation/mouvement_notifier.h"
#include "features/stock/presentation/mouvement_tile.h"
#include "features/stock/presentation/stock_choices.h"
#include "features/stock/presentation/stock_format.h"
#include "features/stock/presentation/stock_forms.h"
#include "features/stock/presentation/stock_glyphs.h"
#include "l10n/app_localizations.h"
#include "shared/components/choice_chips.h"
#include "shared/components/form_field.h"
#include "shared/components/form_page_frame.h"
#include "shared/components/form_submit_button.h"
#include "shared/components/hero_icon_box.h"
#include "shared/components/list_page_hero.h"

#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

using MoveField = EntityField<StockMouvement>;

// These names find the fields, and the two store names are also the JSON keys in body(). The
// header's getters and the article key in body() spell them out again, so a change here has to be
// made there too.
const QString kMoveArticle = QStringLiteral("article_id");
const QString kMoveSource = QStringLiteral("magasin_source_id");
const QString kMoveDestination = QStringLiteral("magasin_destination_id");

// More than zero, read with a point; a blank one is the required rule's. Empty at first.
MoveField quantityField() {
    return MoveField::number(QStringLiteral("quantite"), l10n().twin(u"Quantité *", u"Quantity *"),
                             &StockMouvement::quantite, 2, &StockFormat::parse, false)
        .required(StockForms::required())
        .rule(FormRules::custom(
            [](const QVariant& value) {
                // Blank text passes so that only the required rule speaks for it. "2.5" passes;
                // "0", "-1" and text that parse cannot read are refused.
                const std::optional<double> q = StockFormat::parse(value.toString());
                return StockFormat::isBlank(value.toString()) || (q && *q > 0);
            },
            l10n().twin(u"Quantité invalide", u"Invalid quantity")));
}

}  // namespace

MouvementFormPage::MouvementFormPage(Dependencies dependencies, std::optional<int> articleId,
                                     QWidget* parent)
    : QWidget(parent), deps_(std::move(dependencies)), givenArticle_(articleId) {
    setObjectName(QStringLiteral("mouvementFormPage"));
    hero_ = new ListPageHero(l10n().twin(u"Nouveau mouvement", u"New movement"));
    hero_->setLeading(new HeroIconBox(StockGlyphs::icon(StockGlyphs::Glyph::swap, Qt::black, 32)));
    FormPageFrame* frame = FormPageFrame::fill(this, hero_, {});
    frame->content()->setObjectName(QStringLiteral("mouvementFormContent"));
    // The fields must exist before load() fills them and before field() can reach one to hide it.
    describe();
    frame->fields()->addWidget(form_.body());
    StockMouvement start;
    // 0 stands for no article, which is how articleId() reads it back.
    start.articleId = givenArticle_.value_or(0);
    form_.load(start);
    field(kMoveArticle)->setVisible(!givenArticle_);

    submit_ = new FormSubmitButton(l10n().twin(u"Enregistrer le mouvement", u"Save movement"),
                                   form_.model());
    submit_->setObjectName(QStringLiteral("submitMouvement"));
    // The returned task is dropped on purpose: a QCoro coroutine starts at once and runs on
    // without it, and the outcome is shown by the ending.
    connect(submit_, &QPushButton::clicked, this, [this] { submit(); });
    frame->fields()->addWidget(submit_);

    StockForms::allowWhile(submit_, deps_.session, StockAbility::create);
    StockChoices::offerMagasins(this, *form_.body(), deps_.magasins,
                                {kMoveSource, kMoveDestination});
    // With an article given its choice stays hidden, so there is no need to fill it.
    if (!givenArticle_) {
        StockChoices::offerArticles(this, *form_.body(), deps_.articles, kMoveArticle);
    }
    // Comes after the fields are built and loaded, since it writes the type and reads the form
    // back. It also gives the store choices their first visibility: hidden, as an entry is no
    // transfer.
    chooseType(QStringLiteral("entree"));
}

void MouvementFormPage::describe() {
    using Field = MoveField;
    // The four types as chips: one field, under which the server's word on the type shows.
    form_.row(
        {Field::typed(QStringLiteral("type"), l10n().twin(u"Type de mouvement", u"Movement type"),
                      &StockMouvement::type)
             .editor([] {
                 // The icon function is given a type's code and takes its colour from
                 // MouvementTile, so the chips and the movement tiles keep the same colours.
                 return new ChoiceChips(codedFieldOptions(stockMovementTypes),
                                        QStringLiteral("type_"), [](const QVariant& type) {
                                            return StockGlyphs::icon(
                                                StockGlyphs::ofMovementType(type.toString()),
                                                MouvementTile::colourOf(type.toString()), 18);
                                        });
             })});
    // chips() looks the editor up in the form's body, so this can only follow the row above. A
    // press then takes the same path as the first type set by the constructor.
    connect(chips(), &ChoiceChips::chosen, this,
            [this](const QVariant& type) { chooseType(type.toString()); });
    // The article, only asked when none was given.
    const bool given = givenArticle_.has_value();
    form_.row(
        {Field::custom(
             FieldSpec{kMoveArticle, FieldKind::choice, QStringLiteral("Article *")},
             [](const StockMouvement& m) { return QVariant(m.articleId); },
             [](StockMouvement& m, const QVariant& v) {
                 // An invalid value means nothing is chosen and leaves articleId alone: in built()
                 // that is the given article, or 0 without one.
                 if (v.isValid()) {
                     m.articleId = v.toInt();
                 }
             })
             .rule(FormRules::requiredWhen([given] { return !given; }, StockForms::required()))});
    form_.row({quantityField()});
    const QPointer<MouvementFormPage> self(this);
    // Called when the rule is checked, not when it is made, so the stores are required according
    // to the type chosen at that moment. Once the page is gone it answers false.
    const auto transfer = [self] {
        return self && self->built().isTransfer();
    };
    form_.row({Field::choice(kMoveSource, l10n().twin(u"Magasin source *", u"Source store *"),
                             &StockMouvement::magasinSourceId)
                   .rule(FormRules::requiredWhen(transfer, StockForms::required())),
               Field::choice(kMoveDestination,
                             l10n().twin(u"Magasin destination *", u"Destination store *"),
                             &StockMouvement::magasinDestinationId)
                   .rule(FormRules::requiredWhen(transfer, StockForms::required()))});
    form_.row({Field::optionalText(QStringLiteral("reference_document"),
                                   l10n().twin(u"Référence document", u"Document reference"),
                                   &StockMouvement::referenceDocument)});
    form_.row({Field::notes(QStringLiteral("notes"), QStringLiteral("Notes"),
                            &StockMouvement::notes, 2)});
}

void MouvementFormPage::chooseType(const QString& type) {
    // A code outside the known types changes nothing, neither the field nor what is visible.
    if (!stockMovementTypes.find(type)) {
        return;
    }
    // The type is stored first because built() reads it back from the form; the other way round,
    // visibility would follow the previous type.
    form_.model().setValue(QStringLiteral("type"), type);
    // Leaving a transfer hides its stores but keeps what was chosen.
    const bool transfer = built().isTransfer();
    for (const QString& name : {kMoveSource, kMoveDestination}) {
        field(name)->setVisible(transfer);
        if (!transfer) {
            // A failed check on a transfer may have marked an empty store. Without this the mark
            // would be there again when the user comes back to a transfer, before any new check.
            field(name)->setError(QString());
        }
    }
}

std::optional<int> MouvementFormPage::articleId() const {
    const StockMouvement m = built();
    // Turns the 0 of an unchosen article into an empty optional, so callers do not take it for an
    // id.
    return m.articleId > 0 ? std::optional<int>(m.articleId) : std::nullopt;
}

std::optional<int> MouvementFormPage::sourceId() const {
    return built().magasinSourceId;
}

QPlainTextEdit* MouvementFormPage::notesEdit() const {
    return qobject_cast<QPlainTextEdit*>(form_.body()->editor(QStringLiteral("notes")));
}

// Made afresh at each call from an empty movement holding just the given article, over which form_
// applies its fields. Nothing is cached, so the answer follows the form as it stands.
StockMouvement MouvementFormPage::built() const {
    StockMouvement kept;
    kept.articleId = givenArticle_.value_or(0);
    return form_.apply(kept);
}

QJsonObject MouvementFormPage::body() const {
    // sent() comes between the fields and the JSON because the stores picked for a transfer stay
    // in the form after a change of type, and must not go out with an entry.
    const StockMouvement m = built().sent();
    QJsonObject out{{QStringLiteral("article_id"), m.articleId},
                    {QStringLiteral("type"), m.type},
                    {QStringLiteral("quantite"), m.quantite}};
    // The optional values add a key only when they are present: an entry of 5 for article 7
    // without reference or notes sends just article_id 7, type "entree" and quantite 5.
    JsonWrites::insertIf(out, kMoveSource, m.magasinSourceId);
    JsonWrites::insertIf(out, kMoveDestination, m.magasinDestinationId);
    JsonWrites::insertIf(out, QStringLiteral("reference_document"), m.referenceDocument);
    JsonWrites::insertIf(out, QStringLiteral("notes"), m.notes);
    return out;
}

FormModel::Save MouvementFormPage::saveAction() {
    // The body is read once the checks have passed, when the save starts.
    const QPointer<MouvementFormPage> self(this);
    // The save holds its own share of the notifier and does not have to reach it through the page.
    const std::shared_ptr<MouvementNotifier> mouvements = deps_.mouvements;
    return StockForms::save<StockMouvement>([self, mouvements] {
        return mouvements->createMouvement(self ? self->body() : QJsonObject());
    });
}

FormSaveEnding MouvementFormPage::ending() {
    return StockForms::ending(deps_.snackBars, deps_.navigator,
                              [this](bool saved) { Q_EMIT closed(saved); });
}

QCoro::Task<bool> MouvementFormPage::submit() {
    // The button's permission is passed along, so a direct call to submit() is held to it just as
    // a press is.
    return FormSaveEnding::submit(ending(), form_.model(), saveAction(),
                                  l10n().twin(u"Erreur lors de l'enregistrement du mouvement",
                                              u"Error while saving the movement"),
                                  submit_->isAllowed());
}

ChoiceChips* MouvementFormPage::chips() const {
    // The cast gives null for any other kind of editor, and both the constructor's connection and
    // typeChips() use the result untested, so the type field has to keep its ChoiceChips.
    return qobject_cast<ChoiceChips*>(form_.body()->editor(QStringLiteral("type")));
}

QString MouvementFormPage::type() const {
    // Read from the model rather than from the chips, so a type set through chooseType() counts
    // without a press.
    return form_.model().text(QStringLiteral("type"));
}
