/*
 * Builds the form of a store and sends what it holds. The constructor binds each field to a
 * StockMagasin member, loads the edited store or a blank one, and adds the submit button. On
 * submit(), body() reads the fields back as JSON, saveAction() wraps the call to the notifier, and
 * ending() carries the snack bars, the navigator and the closed() signal for the outcome.
 */
#include "features/stock/presentation/magasin_form_page.h"

#include "features/stock/domain/stock_abilities.h"
#include "features/stock/presentation/magasin_notifier.h"
#include "features/stock/presentation/stock_forms.h"
#include "l10n/app_localizations.h"
#include "shared/components/form_page_frame.h"
#include "shared/components/hero_icon_box.h"
#include "shared/components/list_page_hero.h"
#include "shared/shell/shell_icons.h"

#include <QPlainTextEdit>
#include <QPointer>
#include <QVBoxLayout>

MagasinFormPage::MagasinFormPage(Dependencies dependencies, std::optional<StockMagasin> magasin,
                                 QWidget* parent)
    : QWidget(parent), deps_(std::move(dependencies)), magasin_(std::move(magasin)) {
    setObjectName(QStringLiteral("magasinFormPage"));
    hero_ = new ListPageHero(isEditing() ? l10n().twin(u"Modifier le magasin", u"Edit store")
                                         : l10n().twin(u"Nouveau magasin", u"New store"));
    hero_->setLeading(new HeroIconBox(ShellIcons::icon(ShellGlyph::store, Qt::black)));
    FormPageFrame* frame = FormPageFrame::fill(this, hero_, {});
    frame->content()->setObjectName(QStringLiteral("magasinFormContent"));

    using Field = EntityField<StockMagasin>;
    form_.row({Field::text(QStringLiteral("libelle"), l10n().twin(u"Libellé *", u"Label *"),
                           &StockMagasin::libelle)
                   .required(StockForms::required())});
    form_.row({Field::notes(QStringLiteral("adresse"), l10n().twin(u"Adresse", u"Address"),
                            &StockMagasin::adresse, 2)});
    frame->fields()->addWidget(form_.body());
    form_.load(magasin_.value_or(StockMagasin{}));

    submit_ = new FormSubmitButton(
        isEditing() ? l10n().twin(u"Enregistrer", u"Save") : l10n().twin(u"Créer", u"Create"),
        form_.model());
    submit_->setObjectName(QStringLiteral("submitMagasin"));
    connect(submit_, &QPushButton::clicked, this, [this] { submit(); });
    frame->fields()->addWidget(submit_);

    // The ability follows the case, edit for a store that exists and create for a new one;
    // submit() passes the button's isAllowed() on with the save.
    StockForms::allowWhile(submit_, deps_.session,
                           isEditing() ? StockAbility::edit : StockAbility::create);
}

QPlainTextEdit* MagasinFormPage::adresseEdit() const {
    // The cast gives null unless the editor is a QPlainTextEdit, so the address has to stay a
    // notes field.
    return qobject_cast<QPlainTextEdit*>(form_.body()->editor(QStringLiteral("adresse")));
}

// Applied to an empty store, not to magasin_, so the body holds only what the fields give. A
// missing address is left out and not sent as null.
QJsonObject MagasinFormPage::body() const {
    const StockMagasin m = form_.apply({});
    QJsonObject out{{QStringLiteral("libelle"), m.libelle}};
    if (m.adresse) {
        out.insert(QStringLiteral("adresse"), *m.adresse);
    }
    return out;
}

// The id and the body are read now and captured by value with the notifier: the save does not
// reach back into the page, and typing after the click does not change what is sent. A new store
// has no id.
FormModel::Save MagasinFormPage::saveAction() {
    const std::shared_ptr<MagasinNotifier> magasins = deps_.magasins;
    const std::optional<int> id = magasin_ ? magasin_->id : std::nullopt;
    const QJsonObject sent = body();
    return StockForms::save<StockMagasin>(
        [magasins, id, sent] { return magasins->saveMagasin(id, sent); });
}

FormSaveEnding MagasinFormPage::ending() {
    return StockForms::ending(deps_.snackBars, deps_.navigator,
                              [this](bool saved) { Q_EMIT closed(saved); });
}

QCoro::Task<bool> MagasinFormPage::submit() {
    return FormSaveEnding::submit(
        ending(), form_.model(), saveAction(),
        l10n().twin(u"Erreur lors de l'enregistrement du magasin", u"Error while saving the store"),
        submit_->isAllowed());
}
