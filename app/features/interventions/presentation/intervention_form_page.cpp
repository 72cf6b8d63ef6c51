/*
 * Builds the page that creates an intervention or edits an existing one, and saves it through the
 * shared notifier. Whether an intervention was passed in decides the mode, which in turn decides
 * the fields, the button's text and icon, and the call that saves. submit() fixes the request from
 * what the form holds, lets the form model run it and, on success, emits closed and leaves the
 * page. The banner is fed separately, from the error message in the notifier's state.
 */
#include "features/interventions/presentation/intervention_form_page.h"

#include "core/router/navigator.h"
#include "core/theme/tone_colours.h"
#include "core/time/clock.h"
#include "features/interventions/presentation/intervention_notifier.h"
#include "features/interventions/presentation/widgets/intervention_glyphs.h"
#include "features/interventions/presentation/widgets/intervention_picker_field.h"
#include "l10n/app_localizations.h"
#include "shared/components/app_icons.h"
#include "shared/components/form_field.h"
#include "shared/components/form_page_frame.h"
#include "shared/components/form_submit_button.h"
#include "shared/components/hero_icon_box.h"
#include "shared/components/list_page_hero.h"
#include "shared/components/message_banner.h"
#include "shared/components/theme_colors.h"
#include "shared/kit/form_save.h"
#include "shared/shell/shell_icons.h"

#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

using Values = InterventionFormValues;
using Field = EntityField<Values>;

// Only an empty text is missing here: a description of blanks passes and is sent empty.
FormRule nonEmpty(QString message) {
    return FormRules::custom([](const QVariant& value) { return !value.toString().isEmpty(); },
                             std::move(message));
}

// An id typed as digits; anything else leaves it absent.
Field idField(QString name, QString label, std::optional<int> Values::*member) {
    FieldSpec spec{std::move(name), FieldKind::text, std::move(label)};
    spec.placeholder = l10n().twin(u"Optionnel", u"Optional");
    // The hint guides input methods such as on-screen keyboards and does not filter a physical
    // one, so the text can still hold something other than digits and is parsed on the way back.
    spec.hints = Qt::ImhDigitsOnly;
    return Field::custom(
        std::move(spec),
        [member](const Values& v) {
            // An absent id shows as an empty text, not as 0, while 42 shows as "42".
            return QVariant(v.*member ? QString::number(*(v.*member)) : QString());
        },
        [member](Values& v, const QVariant& typed) {
            v.*member = Values::parseId(typed.toString());
        });
}

}  // namespace

// Members are initialised in the order the class declares them, not the order listed here.
// intervention_ has to be declared before editing_ and initial_, which both read it; they use the
// member because the parameter has been moved from.
InterventionFormPage::InterventionFormPage(Dependencies dependencies,
                                           std::optional<Intervention> intervention,
                                           QWidget* parent)
    : QWidget(parent),
      deps_(std::move(dependencies)),
      intervention_(std::move(intervention)),
      editing_(intervention_.has_value()),
      initial_(intervention_ ? Values::of(*intervention_) : Values{}) {
    setObjectName(QStringLiteral("interventionFormPage"));
    hero_ = new ListPageHero(QStringLiteral("Interventions"));
    hero_->setSubtitle(
        l10n().twin(u"Suivi des interventions techniques", u"Technical intervention tracking"));
    hero_->setLeading(new HeroIconBox(
        ShellIcons::icon(ShellGlyph::engineering, ToneColours::of(Tone::progress))));
    FormPageFrame* frame =
        FormPageFrame::fill(this, hero_, {.formWidth = 760, .heroFollowsWidth = true});
    // The order matters: describe() reads editing_ to choose the fields, and load() then puts the
    // initial values into the fields described.
    describe();
    form_.load(initial_);
    frame->fields()->addWidget(form_.body());

    refusal_ = new MessageBanner;
    frame->fields()->addWidget(refusal_);
    // While it saves, a ring turns in place of the icon beside the same words.
    const QString text = editing_ ? l10n().twin(u"Enregistrer", u"Save")
                                  : l10n().twin(u"Créer l'intervention", u"Create intervention");
    submit_ = new FormSubmitButton(text, form_.model());
    submit_->setObjectName(QStringLiteral("submitIntervention"));
    submit_->setMinimumHeight(48);
    submit_->setSavingText(text);
    submit_->setIdleIcon(editing_ ? InterventionGlyphs::icon(InterventionGlyph::save,
                                                             ThemeColors::of(this).onPrimary)
                                  : AppIcons::icon(AppIcon::add, &ColorScheme::onPrimary),
                         true);
    // QCoro tasks start running when called, so the click launches submit() although nothing
    // awaits the task it returns.
    connect(submit_, &QPushButton::clicked, this, [this] { submit(); });
    frame->fields()->addWidget(submit_);
    if (deps_.interventions) {
        deps_.interventions->watch(this, [this](const InterventionState& s) {
            // A state without an error is said as an empty text, so an earlier refusal does not
            // stay in the banner.
            refusal_->say(s.errorMessage.value_or(QString()));
        });
    }
}

InterventionFormPage::~InterventionFormPage() = default;

void InterventionFormPage::describe() {
    const QString required = l10n().twin(u"Requis", u"Required");
    form_.section(QStringLiteral("Intervention"));
    form_.row({Field::coded(QStringLiteral("type"),
                            l10n().twin(u"Type d'intervention *", u"Intervention type *"),
                            interventionTypes, &Values::type)
                   .rule(nonEmpty(required))});
    form_.row({Field::text(QStringLiteral("description"), QStringLiteral("Description *"),
                           &Values::description)
                   .lines(3)
                   .rule(nonEmpty(required))
                   .placeholder(l10n().twin(u"Décrivez l'intervention à réaliser",
                                            u"Describe the intervention to perform"))});

    // The pickers' today and now come from the page's clock.
    const std::shared_ptr<const Clock> clock = deps_.clock;
    // The outer lambda fixes the kind and the inner one is the factory the form calls for the
    // editor. Both pickers therefore share one way of reading the time, and dateField() can cast
    // the date's editor to InterventionPickerField.
    const auto picker = [clock](InterventionPickerField::Kind kind) {
        return [clock, kind]() -> QWidget* {
            auto* field = new InterventionPickerField(kind);
            // The clock is asked at each call, so a form left open past midnight sees the new day.
            // Without a clock the system time is used.
            field->setNow([clock] { return clock ? clock->now() : QDateTime::currentDateTime(); });
            return field;
        };
    };
    form_.section(l10n().twin(u"Planification", u"Planning"));
    // A picker left empty holds no valid QDate, which is what the rule tests.
    form_.row(
        {Field::date(QStringLiteral("date_intervention"),
                     l10n().twin(u"Date d'intervention *", u"Intervention date *"), &Values::date)
             .editor(picker(InterventionPickerField::Kind::date))
             .rule(FormRules::custom([](const QVariant& v) { return v.toDate().isValid(); },
                                     l10n().twin(u"La date d'intervention est requise",
                                                 u"Intervention date is required")))});
    form_.row({Field::time(QStringLiteral("heure_debut"),
                           l10n().twin(u"Heure début", u"Start time"), &Values::heureDebut)
                   .editor(picker(InterventionPickerField::Kind::time)),
               Field::time(QStringLiteral("heure_fin"), l10n().twin(u"Heure fin", u"End time"),
                           &Values::heureFin)
                   .editor(picker(InterventionPickerField::Kind::time))});
    // A date picked takes the date's message away at once.
    connect(dateField(), &InterventionPickerField::valueChanged, this, [this] {
        // Only a picked date removes the message; emptying the field leaves it as it is.
        if (dateField()->date()) {
            fields()->field(QStringLiteral("date_intervention"))->setError(QString());
        }
    });

    form_.section(QStringLiteral("Associations"));
    form_.row({idField(QStringLiteral("ticket_id"),
                       l10n().twin(u"ID Ticket associé", u"Related ticket ID"), &Values::ticketId),
               idField(QStringLiteral("technicien_id"),
                       l10n().twin(u"ID Technicien", u"Technician ID"), &Values::technicienId)});
    // The equipment ID stays free text, whereas the three other IDs go through parseId() and are
    // numbers.
    form_.row(
        {idField(QStringLiteral("structure_id"), l10n().twin(u"ID Structure", u"Structure ID"),
                 &Values::structureId),
         Field::optionalText(QStringLiteral("equipement_id"),
                             l10n().twin(u"ID Équipement", u"Equipment ID"), &Values::equipementId)
             .placeholder(l10n().twin(u"Optionnel", u"Optional"))});
    // The status and the result are asked only of an intervention that already exists, so creation
    // ends here.
    if (!editing_) {
        return;
    }
    form_.section(l10n().twin(u"Résultat", u"Result"));
    form_.row({Field::coded(QStringLiteral("statut"), l10n().twin(u"Statut", u"Status"),
                            interventionStatuses, &Values::statut)});
    form_.row({Field::text(QStringLiteral("resultat"), l10n().twin(u"Résultat", u"Result"),
                           &Values::resultat)
                   .lines(2)
                   .placeholder(l10n().twin(u"Description du résultat", u"Result description"))});
}

// The cast gives null when the editor under that name is not a QPlainTextEdit.
QPlainTextEdit* InterventionFormPage::descriptionEdit() const {
    return qobject_cast<QPlainTextEdit*>(fields()->editor(QStringLiteral("description")));
}

// The editor is found by its field name, so this works only once describe() has added the date
// row; the constructor's connection to it comes after that row for this reason.
InterventionPickerField* InterventionFormPage::dateField() const {
    return qobject_cast<InterventionPickerField*>(
        fields()->editor(QStringLiteral("date_intervention")));
}

QCoro::Task<bool> InterventionFormPage::submit() {
    // A second call during a save answers false and sends nothing.
    if (form_.model().isSaving()) {
        co_return false;
    }
    QPointer<InterventionFormPage> self(this);
    // Stays empty when creating, which makes the save below choose createIntervention().
    const std::optional<int> id = editing_ ? intervention_->id : std::nullopt;
    // The notifier, the id and the body are captured by value. The request is thus fixed here:
    // typing during the save does not change it, and it does not need the page to survive.
    const FormModel::Save save =
        formSave<Intervention>([notifier = deps_.interventions, id, body = body()] {
            return id ? notifier->updateIntervention(*id, body)
                      : notifier->createIntervention(body);
        });
    const bool saved = co_await form_.model().submit(save);
    // The page may be gone after the await. The outcome is still answered, but there is nothing
    // left to close.
    if (!self) {
        co_return saved;
    }
    // After a failed save the page stays open with what was typed, ready for another try.
    if (saved) {
        Q_EMIT self->closed(true);
        if (self->deps_.navigator) {
            self->deps_.navigator->pop();
        }
    }
    co_return saved;
}
