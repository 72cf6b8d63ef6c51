/*
 * Lays out the equipment form and supplies the options of its four loaded choices. describe()
 * binds each field name to a member of Values; the category, supplier and service choices get no
 * options there, as their lists arrive later. The two lists() functions then turn loaded state
 * into options, and loadedChoices() gives the entry each list should select. These parts meet only
 * through the field names, so a key must be spelled the same in all of them. The type must agree
 * too: categories and numbering services use int ids, suppliers and user departments use texts.
 */
#include "features/equipments/presentation/equipment_form_fields.h"

#include "features/equipments/domain/equipment_status.h"
#include "features/equipments/presentation/equipment_state.h"
#include "features/services/presentation/service_choices.h"
#include "l10n/app_localizations.h"
#include "shared/components/busy_line_edit.h"
#include "shared/components/optional_date_edit.h"
#include "shared/shell/shell_icons.h"

#include <QLabel>

namespace {

using Values = EquipmentFormBody::Values;
using Field = EntityField<Values>;

// The editor is made by a factory that may run after this call has returned, so `today` is
// captured by copy; a captured reference could outlive what it refers to.
Field dateField(const QString& name, const QString& label, std::optional<QDate> Values::*member,
                const std::function<QDate()>& today) {
    return Field::date(name, label, member).editor([today] {
        return new OptionalDateEdit(today, ShellIcons::icon(ShellGlyph::calendarMonth, Qt::black));
    });
}

// A choice of texts from a list the page loads: an empty text or no choice is none.
Field textChoice(const QString& name, const QString& label,
                 std::optional<QString> Values::*member) {
    FieldSpec spec{name, FieldKind::choice, label};
    // The two functions mirror each other: none is read as an empty text, and an empty text is
    // written back as none. That lets an option whose value is empty, such as the first supplier
    // entry, stand for no choice.
    return Field::custom(
        std::move(spec),
        [member](const Values& v) { return QVariant((v.*member).value_or(QString())); },
        [member](Values& v, const QVariant& value) {
            const QString chosen = value.toString();
            v.*member = chosen.isEmpty() ? std::nullopt : std::optional<QString>(chosen);
        });
}

// A choice of ids from a list the page loads; no choice clears it.
Field idChoice(const QString& name, const QString& label, std::optional<int> Values::*member) {
    Field field = Field::choice(name, label, member);
    // Replaces the write that Field::choice() set up. An invalid QVariant converts to 0 with
    // toInt(), so without the validity test an empty choice would be stored as id 0.
    field.write = [member](Values& v, const QVariant& value) {
        v.*member = value.isValid() ? std::optional<int>(value.toInt()) : std::nullopt;
    };
    return field;
}

// The counterpart of the write in idChoice(): none becomes an invalid QVariant, not 0.
QVariant idOf(const std::optional<int>& id) {
    return id ? QVariant(*id) : QVariant();
}

}  // namespace

// The page also goes through these keys to find the combo boxes it listens to, so each key must
// name a choice field made in describe(). An unset id is an invalid value here, an unset text an
// empty one.
QHash<QString, QVariant> EquipmentFormFields::loadedChoices(const Values& v) {
    return {{QStringLiteral("categorie_id"), idOf(v.categorieId)},
            {QStringLiteral("fournisseur_id"), v.fournisseurId.value_or(QString())},
            {QStringLiteral("service_id"), idOf(v.serviceId)},
            {QStringLiteral("service_utilisateur"), v.serviceUtilisateur.value_or(QString())}};
}

EquipmentFormFields::Lists EquipmentFormFields::lists(const EquipmentState& state) {
    QList<FieldOption> categories;
    for (const EquipmentCategory& c : state.categories) {
        // The option holds the int id, matching the type of Values::categorieId. No "none" entry
        // is added, since a category is required.
        categories.append({c.libelle, c.id});
    }
    // The empty value of this first entry is what textChoice() writes back as no supplier, so a
    // supplier once chosen can be taken away again.
    QList<FieldOption> suppliers{
        {l10n().twin(u"Sélectionner un fournisseur", u"Select a supplier"), QString()}};
    for (const EquipmentSupplier& s : state.suppliers) {
        // The id becomes text because fournisseurId is held as text: supplier 7 is offered as "7",
        // and a number 7 here would not be the type that loadedChoices() asks for.
        suppliers.append({s.nom, QString::number(s.id)});
    }
    return {{QStringLiteral("categorie_id"), categories},
            {QStringLiteral("fournisseur_id"), suppliers}};
}

EquipmentFormFields::Lists EquipmentFormFields::lists(const ServicesState& state,
                                                      const QHash<QString, QVariant>& wanted,
                                                      const std::optional<Equipment>& original) {
    // A missing key gives an invalid value as well, which is passed on as no service instead of
    // service 0.
    const QVariant service = wanted.value(QStringLiteral("service_id"));
    return {{QStringLiteral("service_id"),
             ServiceChoices::byId(
                 state, service.isValid() ? std::optional<int>(service.toInt()) : std::nullopt,
                 EquipmentFormBody::storedService(original))},
            {QStringLiteral("service_utilisateur"),
             ServiceChoices::byName(
                 state, wanted.value(QStringLiteral("service_utilisateur")).toString())}};
}

// Runs before the form is loaded with values, since the page later looks up editors by the names
// given here. The notes are handed back because whether they show depends on the services, which
// are not known yet.
EquipmentFormFields::Notes EquipmentFormFields::describe(Form& form, bool editing,
                                                         std::function<QDate()> today) {
    const AppLocalizations& t = l10n();
    const QString required = t.twin(u"Requis", u"Required");
    Notes notes;

    form.section(QStringLiteral("Identification"));
    // Display only: the text is filled in by the page from the service chosen, and build() leaves
    // it out. The editor must stay a BusyLineEdit, because the page casts it to that type to set
    // the number and the busy sign.
    Field number =
        Field::typed(QStringLiteral("numero_inventaire"),
                     t.twin(u"Numéro d'inventaire (automatique)", u"Inventory number (automatic)"),
                     &Values::numeroInventaire)
            .editor([placeholder = t.twin(u"Sélectionnez un service", u"Select a department")] {
                auto* edit = new BusyLineEdit;
                edit->setPlaceholderText(placeholder);
                edit->setReadOnly(true);
                edit->setEnabled(false);
                return edit;
            });
    if (!editing) {
        // Only for a new equipment, as an existing one keeps the number it has.
        number = number.help(t.twin(u"Généré automatiquement : RÉGION-SERVICE-0001",
                                    u"Automatically generated: REGION-DEPARTMENT-0001"));
    }
    form.row({number});
    form.row({Field::typed(QStringLiteral("numero_serie"),
                           t.twin(u"Numéro de série", u"Serial number"), &Values::numeroSerie)
                  .placeholder(QStringLiteral("SN-123456789"))});

    form.section(t.twin(u"Marque & Modèle", u"Brand & Model"));
    form.row(
        {Field::typed(QStringLiteral("marque"), t.twin(u"Marque *", u"Brand *"), &Values::marque)
             .required(required)
             .placeholder(t.twin(u"Ex: HP, Dell, Lenovo", u"E.g. HP, Dell, Lenovo")),
         Field::typed(QStringLiteral("modele"), t.twin(u"Modèle *", u"Model *"), &Values::modele)
             .required(required)
             .placeholder(t.twin(u"Ex: ProBook 450", u"E.g. ProBook 450"))});

    form.section(QStringLiteral("Classification"));
    // The condition needs no required rule: initial() gives every form a value for it, and build()
    // falls back to "bon" when it is empty.
    form.row({Field::choice(QStringLiteral("categorie_id"), t.twin(u"Catégorie *", u"Category *"),
                            &Values::categorieId)
                  .required(required),
              Field::coded(QStringLiteral("etat"), t.twin(u"Statut", u"Status"), equipmentStatuses,
                           &Values::etat)});

    form.section(t.twin(u"Dates & Garantie", u"Dates & Warranty"));
    // Qt's input hints guide on-screen keyboards and do not filter what is typed, so the warranty
    // length can still hold letters; build() copes with that.
    form.row({dateField(QStringLiteral("date_acquisition"),
                        t.twin(u"Date d'acquisition", u"Acquisition date"),
                        &Values::dateAcquisition, today),
              Field::typed(QStringLiteral("garantie_jours"),
                           t.twin(u"Garantie (jours)", u"Warranty (days)"), &Values::garantieJours)
                  .placeholder(t.twin(u"Ex: 365", u"E.g. 365"))
                  .hints(Qt::ImhDigitsOnly)});
    form.row({dateField(QStringLiteral("garantie_fin"), t.twin(u"Fin de garantie", u"Warranty end"),
                        &Values::garantieFin, today)});

    form.section(t.twin(u"Fournisseur", u"Supplier"));
    // Its options come from lists(), whose first entry has the same words as this placeholder.
    form.row({textChoice(QStringLiteral("fournisseur_id"), t.twin(u"Fournisseur", u"Supplier"),
                         &Values::fournisseurId)
                  .placeholder(t.twin(u"Sélectionner un fournisseur", u"Select a supplier"))});
    form.row(
        {Field::typed(QStringLiteral("valeur_achat"),
                      t.twin(u"Valeur d'achat (FCFA)", u"Purchase value (FCFA)"),
                      &Values::valeurAchat)
             .hints(Qt::ImhFormattedNumbersOnly)
             .rule(FormRules::custom(
                 [](const QVariant& v) {
                     // The amount is optional, so blank text passes. Anything else goes through
                     // the parser that build() uses, which keeps the two in step: "150 000,50" is
                     // accepted and sent as 150000.5, "12x" is refused.
                     return v.toString().trimmed().isEmpty() ||
                            EquipmentFormBody::readAmount(v.toString()).has_value();
                 },
                 t.twin(u"Montant invalide (ex : 150000)", u"Invalid amount (e.g. 150000)")))});

    form.section(t.twin(u"Affectation", u"Assignment"));
    const Field service = idChoice(QStringLiteral("service_id"),
                                   t.twin(u"Service (numérotation) *", u"Department (numbering) *"),
                                   &Values::serviceId);
    // Editing does not insist on a service, so an equipment stored without one can still be saved.
    form.row({editing ? service : service.required(required)});
    // Added between two rows so that it stands right under the numbering service; the page shows
    // it or hides it each time the services change.
    notes.service = form.body()->addNote(
        t.twin(u"Aucun service disponible. Créez-en un dans Paramètres → Gestion des services.",
               u"No department available. Create one in Settings → Department management."));
    form.row({textChoice(QStringLiteral("service_utilisateur"),
                         t.twin(u"Service utilisateur", u"User department"),
                         &Values::serviceUtilisateur)});
    // A separate label from the one above, placed under its own choice, though both follow the
    // same list of services.
    notes.userDepartment =
        form.body()->addNote(t.twin(u"Aucun service disponible", u"No department available"));
    form.row(
        {Field::typed(QStringLiteral("emplacement"), t.twin(u"Emplacement", u"Location"),
                      &Values::emplacement)
             .placeholder(t.twin(u"Ex: Bâtiment A, Bureau 102", u"E.g. Building A, Office 102"))});
    form.row({Field::typed(QStringLiteral("description"), QStringLiteral("Description"),
                           &Values::description, FieldKind::multiLine)
                  .placeholder(
                      t.twin(u"Informations complémentaires...", u"Additional information..."))});
    // Still needed by the caller after the form is built: the page keeps both pointers to switch
    // the notes on and off.
    return notes;
}
