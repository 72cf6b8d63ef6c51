#include "features/stock/presentation/mouvement_form_page.h"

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
#include "shared/components/first_frame_load.h"
#include "shared/components/form_field.h"
#include "shared/components/form_page_frame.h"
#include "shared/components/form_submit_button.h"
#include "shared/components/hero_icon_box.h"
#include "shared/components/list_page_hero.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

using MoveField = EntityField<StockMouvement>;

const QString kMoveArticle = QStringLiteral("article_id");
const QString kMoveSource = QStringLiteral("magasin_source_id");
const QString kMoveDestination = QStringLiteral("magasin_destination_id");
const QString kTransfert = QStringLiteral("transfert");

// More than zero, read with a point; a blank one is the required rule's.
MoveField quantityField() {
    FieldSpec spec{QStringLiteral("quantite"), FieldKind::number,
                   l10n().twin(u"Quantité *", u"Quantity *")};
    spec.hints = Qt::ImhFormattedNumbersOnly;
    return MoveField::custom(
               std::move(spec), [](const StockMouvement&) { return QVariant(QString()); },
               [](StockMouvement& m, const QVariant& v) {
                   m.quantite = StockFormat::parse(v.toString()).value_or(0.0);
               })
        .required(StockForms::required())
        .rule(FormRules::custom(
            [](const QVariant& value) {
                const std::optional<double> q = StockFormat::parse(value.toString());
                return StockFormat::isBlank(value.toString()) || (q && *q > 0);
            },
            l10n().twin(u"Quantité invalide", u"Invalid quantity")));
}

// A store of a transfer: asked only while the movement is one.
MoveField storeField(const QString& name, const QString& label,
                     std::optional<int> StockMouvement::*member, std::function<bool()> transfer) {
    return MoveField::choice(name, label, member)
        .rule(FormRules::custom(
            [transfer](const QVariant& value) { return !transfer() || value.isValid(); },
            StockForms::required()));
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
    describe();
    frame->fields()->addWidget(form_.body());
    StockMouvement start;
    start.articleId = givenArticle_.value_or(0);
    form_.load(start);
    field(kMoveArticle)->setVisible(!givenArticle_);

    submit_ = new FormSubmitButton(l10n().twin(u"Enregistrer le mouvement", u"Save movement"),
                                   form_.model());
    submit_->setObjectName(QStringLiteral("submitMouvement"));
    connect(submit_, &QPushButton::clicked, this, [this] { submit(); });
    frame->fields()->addWidget(submit_);

    StockForms::allowWhile(submit_, deps_.session, StockAbility::create);
    if (deps_.magasins) {
        deps_.magasins->watch(this, [this](const MagasinState& s) {
            for (const QString& name : {kMoveSource, kMoveDestination}) {
                StockChoices::offer(*form_.body(), name, StockChoices::ofMagasins(s));
            }
        });
    }
    if (deps_.articles && !givenArticle_) {
        deps_.articles->watch(this, [this](const ArticleState& s) {
            StockChoices::offer(*form_.body(), kMoveArticle, StockChoices::ofArticles(s));
        });
    }
    chooseType(type_);
    // After the first frame: the stores of a transfer, and the articles when none was given.
    loadAfterFirstFrame(this, [magasins = deps_.magasins, articles = deps_.articles,
                               given = givenArticle_.has_value()] {
        if (magasins) {
            magasins->loadMagasins();
        }
        if (articles && !given) {
            articles->loadArticles();
        }
    });
}

void MouvementFormPage::describe() {
    using Field = MoveField;
    // The four types as chips: one field, under which the server's word on the type shows.
    chips_ = new ChoiceChips(
        codedFieldOptions(stockMovementTypes), QStringLiteral("type_"), [](const QVariant& type) {
            return StockGlyphs::icon(StockGlyphs::ofMovementType(type.toString()),
                                     MouvementTile::colourOf(type.toString()), 18);
        });
    connect(chips_, &ChoiceChips::chosen, this,
            [this](const QVariant& type) { chooseType(type.toString()); });
    auto* types = new FormField(l10n().twin(u"Type de mouvement", u"Movement type"), chips_);
    types->setObjectName(QStringLiteral("typeField"));
    form_.widget(types);
    form_.model().bind(QStringLiteral("type"), types);
    // The article, only asked when none was given.
    const bool given = givenArticle_.has_value();
    form_.row({MoveField::custom(
                   FieldSpec{kMoveArticle, FieldKind::choice, QStringLiteral("Article *")},
                   [](const StockMouvement& m) { return QVariant(m.articleId); },
                   [](StockMouvement& m, const QVariant& v) {
                       if (v.isValid()) {
                           m.articleId = v.toInt();
                       }
                   })
                   .rule(FormRules::custom(
                       [given](const QVariant& value) { return given || value.isValid(); },
                       StockForms::required()))});
    form_.row({quantityField()});
    const QPointer<MouvementFormPage> self(this);
    const auto transfer = [self] {
        return self && self->type_ == kTransfert;
    };
    form_.row(
        {storeField(kMoveSource, l10n().twin(u"Magasin source *", u"Source store *"),
                    &StockMouvement::magasinSourceId, transfer),
         storeField(kMoveDestination, l10n().twin(u"Magasin destination *", u"Destination store *"),
                    &StockMouvement::magasinDestinationId, transfer)});
    form_.row({Field::optionalText(QStringLiteral("reference_document"),
                                   l10n().twin(u"Référence document", u"Document reference"),
                                   &StockMouvement::referenceDocument)});
    form_.row({Field::notes(QStringLiteral("notes"), QStringLiteral("Notes"),
                            &StockMouvement::notes, 2)});
}

void MouvementFormPage::chooseType(const QString& type) {
    if (!stockMovementTypes.find(type)) {
        return;
    }
    type_ = type;
    chips_->setValue(type);
    // Leaving a transfer hides its stores but keeps what was chosen.
    const bool transfer = type == kTransfert;
    for (const QString& name : {kMoveSource, kMoveDestination}) {
        field(name)->setVisible(transfer);
        if (!transfer) {
            field(name)->setError(QString());
        }
    }
}

std::optional<int> MouvementFormPage::articleId() const {
    const StockMouvement m = built();
    return m.articleId > 0 ? std::optional<int>(m.articleId) : std::nullopt;
}

std::optional<int> MouvementFormPage::sourceId() const {
    return built().magasinSourceId;
}

QPlainTextEdit* MouvementFormPage::notesEdit() const {
    return qobject_cast<QPlainTextEdit*>(form_.body()->editor(QStringLiteral("notes")));
}

StockMouvement MouvementFormPage::built() const {
    StockMouvement kept;
    kept.articleId = givenArticle_.value_or(0);
    kept.type = type_;
    return form_.apply(kept);
}

QJsonObject MouvementFormPage::body() const {
    const StockMouvement m = built();
    QJsonObject out{{QStringLiteral("article_id"), m.articleId},
                    {QStringLiteral("type"), m.type},
                    {QStringLiteral("quantite"), m.quantite}};
    const std::pair<QString, std::optional<int>> stores[] = {
        {kMoveSource, m.magasinSourceId}, {kMoveDestination, m.magasinDestinationId}};
    for (const auto& [key, id] : stores) {
        if (id && m.type == kTransfert) {
            out.insert(key, *id);
        }
    }
    if (m.referenceDocument) {
        out.insert(QStringLiteral("reference_document"), *m.referenceDocument);
    }
    if (m.notes) {
        out.insert(QStringLiteral("notes"), *m.notes);
    }
    return out;
}

FormModel::Save MouvementFormPage::saveAction() {
    // The body is read once the checks have passed, when the save starts.
    const QPointer<MouvementFormPage> self(this);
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
    if (!submit_->isAllowed()) {
        co_return false;
    }
    QPointer<MouvementFormPage> self(this);
    const FormModel::Save save = saveAction();
    const bool saved = co_await form_.model().submit(save);
    if (!self) {
        co_return saved;
    }
    co_return self->ending().end(saved, self->form_.model().lastFailure(),
                                 l10n().twin(u"Erreur lors de l'enregistrement du mouvement",
                                             u"Error while saving the movement"));
}
