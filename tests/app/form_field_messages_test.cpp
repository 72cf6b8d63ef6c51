// Every form of the application, opened as a person opens it (a page through its location or the
// button that leads to it, a dialog through the button of its page), gets its save refused by the
// server with a message on every field it sent: each message shows under its own field, in sight.
// A field sent without an editor bound under its name would keep the server's word out of sight.
#include "features/equipments/presentation/equipment_detail_page.h"
#include "features/equipments/presentation/equipment_form_page.h"
#include "features/interventions/presentation/intervention_complete_dialog.h"
#include "features/interventions/presentation/intervention_detail_page.h"
#include "features/interventions/presentation/intervention_form_page.h"
#include "features/interventions/presentation/widgets/intervention_feedback_widget.h"
#include "features/interventions/presentation/widgets/intervention_rating_tiles.h"
#include "features/maintenances/domain/maintenance_status.h"
#include "features/maintenances/presentation/maintenance_detail_page.h"
#include "features/maintenances/presentation/maintenance_form_page.h"
#include "features/maintenances/presentation/widgets/maintenance_status_dialog.h"
#include "features/services/presentation/service_form_dialog.h"
#include "features/services/presentation/service_list_page.h"
#include "features/software/presentation/software_card.h"
#include "features/software/presentation/software_form_page.h"
#include "features/software/presentation/software_list_page.h"
#include "features/stock/presentation/article_detail_page.h"
#include "features/stock/presentation/article_form_page.h"
#include "features/stock/presentation/magasin_form_page.h"
#include "features/stock/presentation/magasin_list_page.h"
#include "features/stock/presentation/mouvement_form_page.h"
#include "features/structures/presentation/structure_form_dialog.h"
#include "features/structures/presentation/structure_list_page.h"
#include "features/suppliers/presentation/fournisseur_form_dialog.h"
#include "features/suppliers/presentation/fournisseur_list_page.h"
#include "features/tickets/presentation/ticket_detail_page.h"
#include "features/tickets/presentation/ticket_form_page.h"
#include "features/tickets/presentation/widgets/ticket_assign_dialog.h"
#include "features/tickets/presentation/widgets/ticket_resolve_dialog.h"
#include "features/tickets/presentation/widgets/ticket_satisfaction_rating.h"
#include "features/users/presentation/user_detail_page.h"
#include "features/users/presentation/user_form_page.h"
#include "shared/components/form_field.h"
#include "shared/components/list_content.h"
#include "shared/components/picker_field.h"
#include "shared/kit/form_model.h"
#include "support/app_walkthrough.h"
#include "support/seeded_locations.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>

#include <functional>
#include <memory>
#include <string>

namespace {

// FormCase::open takes the fixture by reference and the fixture is parameterised by FormCase, so
// one of the two has to be announced first.
class FormFieldMessages;

// The form on screen, and the button that saves it.
struct OpenedForm {
    // Both are QPointers because the page or dialog that owns them may be destroyed while the test
    // waits; they then turn null instead of dangling. A default-built OpenedForm tells the test
    // that the form did not open.
    QPointer<const FormModel> form;
    QPointer<QAbstractButton> save;
};

struct FormCase {
    const char* name;
    QByteArray method;  // the save's request
    // The pattern put on the fake server, with ":id" standing for the record's id, so a case does
    // not need to know which row it will edit.
    QString path;
    // Walks to the form, fills in what the case needs and leaves the save to the test. It answers
    // an empty OpenedForm when a step on the way fails.
    std::function<OpenedForm(FormFieldMessages&)> open;
    // Sent, but not the form's to edit: the record's id, a value kept as it was (a job's status
    // changes on its page, a catalogue entry's icon is not offered), or one settled before the
    // form opened (the status picked on the page, the article whose page the movement starts
    // from).
    QStringList notEdited = {};
};

// GoogleTest finds this by its name and prints the case with it; otherwise a failure would show
// the struct's raw bytes.
void PrintTo(const FormCase& form, std::ostream* out) {
    *out << form.name;
}

// The message the server gives a field.
QString refusalOf(const QString& field) {
    // The field's name is part of the message, so no two fields get the same text, and a message
    // shown under the wrong field is noticed: "nom" gives "Valeur refusée : nom".
    return QStringLiteral("Valeur refusée : ") + field;
}

// The fields a request sent: a JSON body's keys, or a multipart form's parts.
QStringList sentFields(const RecordedRequest& request) {
    // A JSON object is tried first; a request without one is read as multipart, and gives an empty
    // list if it has no parts either.
    if (request.json.isObject()) {
        return request.json.toObject().keys();
    }
    QStringList names;
    for (const RecordedPart& part : request.parts) {
        names << part.name;
    }
    return names;
}

// What a form's own rules refused, for a save that never left.
std::string rulesRefusals(const FormModel& form) {
    // Goes through the names the form knows and joins the errors it finds as "name: error, name:
    // error". The result is empty when no field has an error, which means that the save was held
    // back by something else.
    QStringList refused;
    for (const QString& name : form.names()) {
        if (!form.field(name)->error().isEmpty()) {
            refused << name + QStringLiteral(": ") + form.field(name)->error();
        }
    }
    return refused.join(QStringLiteral(", ")).toStdString();
}

// One instance runs per FormCase. The helpers are public because the opening functions below are
// free functions that receive the fixture as `t`.
class FormFieldMessages : public AppWalkthrough, public ::testing::WithParamInterface<FormCase> {
  public:
    template <typename Page>
    Page* open(const QString& location) {
        return go<Page>(location);
    }
    template <typename Page>
    Page* page() {
        // Waits up to eight seconds for a page of this type; the callers check for null before
        // they use it.
        return shown<Page>(8000);
    }
    FakeTable& table(const QString& name) { return world().table(name); }

    // The id of the first row `matches` accepts, or 0.
    int rowWhere(const QString& name, const std::function<bool(const QJsonObject&)>& matches) {
        for (const QJsonObject& row : table(name).rows()) {
            if (matches(row)) {
                return row.value(QStringLiteral("id")).toInt();
            }
        }
        // No row matched. The callers do not test for 0, so they go on to a location ending in
        // "/0", and the case fails further on.
        return 0;
    }
    int richest(const QString& name) { return SeededLocations::richestRow(table(name)); }

    // The widget `find` answers, once it exists and shows; none after the time.
    template <typename Find>
    static auto shownWidget(Find find, int timeoutMs = 8000) -> decltype(find()) {
        // The type is whatever `find` returns, so a caller gets its combo box or editor back
        // without a cast.
        decltype(find()) widget = nullptr;
        (void)QTest::qWaitFor(
            [&] {
                // Asked again at each poll, because a page may create the widget only after its
                // data has arrived. `find` must therefore cope with parts that do not exist yet
                // and answer null for them.
                widget = find();
                // Being enabled counts too: a click on a disabled button does nothing, and the
                // walk would then wait for a form that never opens.
                return widget != nullptr && widget->isVisible() && widget->isEnabled();
            },
            timeoutMs);
        // What the last poll found.
        return widget;
    }
};

// A list's row action "Modifier" on its first row, once the list shows rows.
template <typename Item>
void editFirstRow(ListContent* content, const ListModel<Item>* model) {
    // The rows arrive after the page is shown, and clicking row 0 needs one. ASSERT returns from
    // this function only, so the caller goes on; the test looks for such a failure once the form's
    // opening function has returned.
    ASSERT_TRUE(QTest::qWaitFor([&] { return model->size() > 0; }, 8000));
    Walk::clickRowAction(content->table(), 0, QStringLiteral("Modifier"));
}

OpenedForm userForm(FormFieldMessages& t) {
    // Another account than the one signed in, attached to a region and a structure.
    const int id = t.rowWhere(u"users"_qs, [](const QJsonObject& row) {
        return row.value(u"role_code"_qs) == u"chef_service"_qs;
    });
    auto* detail = t.open<UserDetailPage>(u"/utilisateurs/"_qs + QString::number(id));
    if (!detail) {
        return {};
    }
    // The sheet and its button may both be missing at first, so the lambda answers null until they
    // exist and the wait goes on.
    Walk::click(FormFieldMessages::shownWidget([&] {
        DetailSheet* sheet = detail->screen()->sheet();
        return sheet ? sheet->button(u"editUser"_qs) : nullptr;
    }));
    auto* page = t.page<UserFormPage>();
    if (!page) {
        return {};
    }
    (void)QTest::qWaitFor(
        [&] { return page->regionPicker()->shown() == PickerField::Shown::choices; });
    // This page hands out its form as a pointer, where the other pages and the dialogs give a
    // reference. The result of the wait above is dropped, so a picker without choices does not
    // stop the case by itself.
    return {page->form(), page->submitButton()};
}

OpenedForm equipmentForm(FormFieldMessages& t) {
    auto* detail = t.open<EquipmentDetailPage>(u"/equipements/"_qs +
                                               QString::number(t.richest(u"equipements"_qs)));
    if (!detail) {
        return {};
    }
    Walk::click(FormFieldMessages::shownWidget([&] {
        DetailSheet* sheet = detail->screen()->sheet();
        return sheet ? sheet->button(u"editEquipment"_qs) : nullptr;
    }));
    auto* page = t.page<EquipmentFormPage>();
    if (!page) {
        return {};
    }
    // The look-ups the choices list.
    (void)QTest::qWaitFor([&] {
        // The two lists are checked together because one may be filled before the other; saving
        // before they are there could leave a choice without its value.
        return page->choice(u"categorie_id"_qs)->count() > 0 &&
               page->choice(u"service_id"_qs)->count() > 0;
    });
    return {&page->form(), page->submitButton()};
}

MaintenanceDetailPage* maintenanceDetail(FormFieldMessages& t) {
    // Shared by the edit form and the status dialog. Jobs already "repare" or "livre" are passed
    // over, so that the status can still be moved to "repare" by the dialog's case.
    const int id = t.rowWhere(u"maintenances"_qs, [](const QJsonObject& row) {
        return row.value(u"statut"_qs) != u"repare"_qs && row.value(u"statut"_qs) != u"livre"_qs;
    });
    auto* detail = t.open<MaintenanceDetailPage>(u"/maintenances/"_qs + QString::number(id));
    // The page can exist before it has a record to show, and both callers act on that record, so
    // wait until there is one.
    if (detail) {
        (void)QTest::qWaitFor([&] { return detail->shownMaintenance().has_value(); }, 8000);
    }
    return detail;
}

OpenedForm maintenanceForm(FormFieldMessages& t) {
    MaintenanceDetailPage* detail = maintenanceDetail(t);
    if (!detail) {
        return {};
    }
    Walk::click(FormFieldMessages::shownWidget([&] { return detail->editButton(); }));
    auto* page = t.page<MaintenanceFormPage>();
    if (!page) {
        return {};
    }
    return {&page->form(), page->saveButton()};
}

OpenedForm maintenanceStatusDialog(FormFieldMessages& t) {
    MaintenanceDetailPage* detail = maintenanceDetail(t);
    if (!detail) {
        return {};
    }
    // "Réparé" asks for both the diagnostic and the cost. The selector goes back to the job's
    // status while the dialog asks.
    QComboBox* selector = FormFieldMessages::shownWidget([&] { return detail->statusSelector(); });
    // The line is found by the label the application itself uses for the status, so a reworded
    // label does not break the walk. findText gives -1 when there is no such line.
    const int repaired = selector->findText(maintenanceStatuses.label(MaintenanceStatus::repare));
    if (repaired < 0) {
        // ADD_FAILURE records the reason without leaving the function, which has a value to
        // return; the empty form then ends the test.
        ADD_FAILURE() << "no \"Réparé\" in the selector";
        return {};
    }
    // The pick the selector's list reports once a person chose a line (clicking in the popup
    // list depends on the machine's pace: a click too soon after the opening one is a double
    // click).
    selector->setCurrentIndex(repaired);
    // setCurrentIndex() called from code does not emit activated(), which Qt keeps for a person's
    // choice, so it is emitted by hand. Without it a page that listens for the choice would not
    // open its dialog.
    Q_EMIT selector->activated(repaired);
    auto* dialog = Walk::waitShown<MaintenanceStatusDialog>();
    if (!dialog) {
        return {};
    }
    return {&dialog->form(), dialog->confirmButton()};
}

InterventionDetailPage* interventionDetail(FormFieldMessages& t, const QString& statut) {
    // An empty `statut` accepts the first row, and any other value must equal the row's own. The
    // lambda may hold `statut` by reference because it runs only during this call.
    const int id = t.rowWhere(u"interventions"_qs, [&](const QJsonObject& row) {
        return statut.isEmpty() || row.value(u"statut"_qs) == statut;
    });
    return t.open<InterventionDetailPage>(u"/interventions/"_qs + QString::number(id));
}

OpenedForm interventionForm(FormFieldMessages& t) {
    InterventionDetailPage* detail = interventionDetail(t, u"planifiee"_qs);
    if (!detail) {
        return {};
    }
    Walk::click(FormFieldMessages::shownWidget([&] { return detail->button(u"edit"_qs); }));
    auto* page = t.page<InterventionFormPage>();
    if (!page) {
        return {};
    }
    return {&page->form(), page->submitButton()};
}

OpenedForm interventionCompletion(FormFieldMessages& t) {
    // The completion starts from a job in progress, "en_cours", where the edit form above starts
    // from a planned one, "planifiee".
    InterventionDetailPage* detail = interventionDetail(t, u"en_cours"_qs);
    if (!detail) {
        return {};
    }
    Walk::click(FormFieldMessages::shownWidget([&] { return detail->button(u"complete"_qs); }));
    auto* dialog = Walk::waitShown<InterventionCompleteDialog>();
    if (!dialog) {
        return {};
    }
    Walk::type(dialog->resultEdit(), u"Alimentation remplacée"_qs);
    InterventionRatingTiles* tiles = dialog->feedback()->tiles();
    // The tiles are drawn by a single widget, so there is no button to click: the click is aimed
    // at the centre of the rectangle the widget gives for tile 4.
    QTest::mouseClick(tiles, Qt::LeftButton, {}, tiles->tileRect(4).center());
    // Looked up after the rating has been clicked, and typed into once it is visible and enabled.
    Walk::type(FormFieldMessages::shownWidget([&] { return dialog->feedback()->commentEdit(); }),
               u"Rapide et soigné"_qs);
    return {&dialog->form(), dialog->saveButton()};
}

TicketDetailPage* openTicket(FormFieldMessages& t) {
    // Open and without a technician: every action is offered.
    const int id = t.rowWhere(u"tickets"_qs, [](const QJsonObject& row) {
        const QString statut = row.value(u"statut"_qs).toString();
        // isNull() is true for a JSON null only. A row without the key gives an undefined value,
        // for which it is false, so such a row is not chosen.
        return statut != u"resolu" && statut != u"ferme" && row.value(u"technicien_id"_qs).isNull();
    });
    return t.open<TicketDetailPage>(u"/tickets/"_qs + QString::number(id));
}

OpenedForm ticketForm(FormFieldMessages& t) {
    TicketDetailPage* detail = openTicket(t);
    if (!detail) {
        return {};
    }
    Walk::click(FormFieldMessages::shownWidget([&] { return detail->editButton(); }));
    auto* page = t.page<TicketFormPage>();
    if (!page) {
        return {};
    }
    return {&page->form(), page->submitButton()};
}

OpenedForm ticketAssignDialog(FormFieldMessages& t) {
    TicketDetailPage* detail = openTicket(t);
    if (!detail) {
        return {};
    }
    Walk::click(FormFieldMessages::shownWidget([&] { return detail->assignActionButton(); }));
    auto* dialog = Walk::waitShown<TicketAssignDialog>();
    // The dialog may show another body before its choice of technicians; the box is read only
    // after that. The null test comes first, so the wait never touches a missing dialog.
    if (!dialog || !QTest::qWaitFor(
                       [&] { return dialog->body() == TicketAssignDialog::Body::choice; }, 8000)) {
        return {};
    }
    // Takes the first technician listed, whoever that is, so the case does not depend on a seeded
    // name.
    Walk::choose(dialog->technicianBox(), dialog->technicianBox()->itemText(0));
    return {&dialog->form(), dialog->assignButton()};
}

OpenedForm ticketResolveDialog(FormFieldMessages& t) {
    TicketDetailPage* detail = openTicket(t);
    if (!detail) {
        return {};
    }
    Walk::click(FormFieldMessages::shownWidget([&] { return detail->resolveButton(); }));
    auto* dialog = Walk::waitShown<TicketResolveDialog>();
    if (!dialog) {
        return {};
    }
    Walk::type(dialog->solutionEdit(), u"Câble réseau remplacé"_qs);
    // As with the rating tiles, one widget holds the stars, and the click goes to the centre of
    // the rectangle given for star 4.
    QTest::mouseClick(dialog->rating(), Qt::LeftButton, {}, dialog->rating()->starRect(4).center());
    return {&dialog->form(), dialog->resolveButton()};
}

ArticleDetailPage* articleDetail(FormFieldMessages& t) {
    return t.open<ArticleDetailPage>(u"/stock/articles/"_qs +
                                     QString::number(t.richest(u"stock_articles"_qs)));
}

OpenedForm articleForm(FormFieldMessages& t) {
    ArticleDetailPage* detail = articleDetail(t);
    if (!detail) {
        return {};
    }
    Walk::click(FormFieldMessages::shownWidget([&] { return detail->editButton(); }));
    auto* page = t.page<ArticleFormPage>();
    if (!page) {
        return {};
    }
    (void)QTest::qWaitFor([&] { return page->magasinChoice()->count() > 0; });
    // The wait above gives the store list time to fill before the form is saved; its result is not
    // checked.
    return {&page->form(), page->submitButton()};
}

OpenedForm magasinForm(FormFieldMessages& t) {
    auto* list = t.open<MagasinListPage>(u"/stock"_qs);
    if (!list) {
        return {};
    }
    // This form has no detail page on the way: the row action of the list leads straight to it. If
    // that action fails, no form page appears and the empty result below is returned.
    editFirstRow(list->content(), list->model());
    auto* page = t.page<MagasinFormPage>();
    if (!page) {
        return {};
    }
    return {&page->form(), page->submitButton()};
}

OpenedForm mouvementForm(FormFieldMessages& t) {
    ArticleDetailPage* detail = articleDetail(t);
    if (!detail) {
        return {};
    }
    Walk::click(FormFieldMessages::shownWidget([&] { return detail->mouvementButton(); }));
    auto* page = t.page<MouvementFormPage>();
    if (!page) {
        return {};
    }
    // A transfer sends every field the page has.
    for (QAbstractButton* chip : page->typeChips()) {
        // The chip is recognised by its "value" property rather than by its text, so the label can
        // change. The type is chosen before the fields are filled in, so that those of a transfer
        // are on the page.
        if (chip->property("value") == u"transfert"_qs) {
            Walk::click(chip);
        }
    }
    Walk::type(page->quantiteEdit(), u"2"_qs);
    (void)QTest::qWaitFor([&] { return page->sourceChoice()->count() > 1; });
    Walk::choose(page->sourceChoice(), page->sourceChoice()->itemText(0));
    Walk::choose(page->destinationChoice(), page->destinationChoice()->itemText(1));
    Walk::type(page->referenceEdit(), u"BL-2025-118"_qs);
    Walk::type(page->notesEdit(), u"Réassort du magasin régional"_qs);
    return {&page->form(), page->submitButton()};
}

OpenedForm structureDialog(FormFieldMessages& t) {
    auto* list = t.open<StructureListPage>(u"/parametres/structures"_qs);
    if (!list) {
        return {};
    }
    // The three settings dialogs are reached alike: open the list, use the action of its first
    // row, then wait for a dialog of the expected type.
    editFirstRow(list->content(), list->model());
    auto* dialog = Walk::waitShown<StructureFormDialog>();
    if (!dialog) {
        return {};
    }
    (void)QTest::qWaitFor([&] { return !dialog->regions().isEmpty(); });
    // Handed back once the regions have come in or the wait has run out.
    return {&dialog->form(), dialog->saveButton()};
}

OpenedForm serviceDialog(FormFieldMessages& t) {
    auto* list = t.open<ServiceListPage>(u"/parametres/services"_qs);
    if (!list) {
        return {};
    }
    editFirstRow(list->content(), list->model());
    auto* dialog = Walk::waitShown<ServiceFormDialog>();
    if (!dialog) {
        return {};
    }
    return {&dialog->form(), dialog->saveButton()};
}

OpenedForm supplierDialog(FormFieldMessages& t) {
    auto* list = t.open<FournisseurListPage>(u"/parametres/fournisseurs"_qs);
    if (!list) {
        return {};
    }
    editFirstRow(list->content(), list->model());
    auto* dialog = Walk::waitShown<FournisseurFormDialog>();
    if (!dialog) {
        return {};
    }
    return {&dialog->form(), dialog->saveButton()};
}

OpenedForm softwareForm(FormFieldMessages& t) {
    auto* list = t.open<SoftwareListPage>(u"/documents/logiciels"_qs);
    if (!list) {
        return {};
    }
    // The cards are children created as the list loads, so they are searched for at each poll; an
    // empty list answers null and keeps the wait going.
    auto* card = FormFieldMessages::shownWidget([&]() -> SoftwareCard* {
        const QList<SoftwareCard*> cards = list->findChildren<SoftwareCard*>();
        return cards.isEmpty() ? nullptr : cards.first();
    });
    if (!card) {
        return {};
    }
    // The card was just seen visible and enabled, so its button is clicked without another wait.
    Walk::click(card->editButton());
    auto* page = t.page<SoftwareFormPage>();
    if (!page) {
        return {};
    }
    return {&page->form(), page->saveButton()};
}

// Each line becomes a test of its own. The method and the path must be those of the save itself:
// the refusal is installed for that pair, and a save sent elsewhere would not be refused by it.
// "maintenance" and "maintenance_status" share a request but reach it through different forms. The
// last list is left out where the user can edit whatever is sent.
const FormCase kForms[] = {
    {"users", "PUT", u"/users/:id"_qs, userForm},
    {"equipment", "PUT", u"/equipements/:id"_qs, equipmentForm},
    {"maintenance", "PUT", u"/maintenances/:id"_qs, maintenanceForm, {u"statut"_qs}},
    {"maintenance_status", "PUT", u"/maintenances/:id"_qs, maintenanceStatusDialog, {u"statut"_qs}},
    {"intervention", "PUT", u"/interventions/:id"_qs, interventionForm},
    {"intervention_completion", "PUT", u"/interventions/:id/complete"_qs, interventionCompletion},
    {"ticket", "PUT", u"/tickets/:id"_qs, ticketForm},
    {"ticket_assign", "PUT", u"/tickets/:id/assign"_qs, ticketAssignDialog},
    {"ticket_resolve", "PUT", u"/tickets/:id/resolve"_qs, ticketResolveDialog},
    {"stock_article", "PUT", u"/stock/articles/:id"_qs, articleForm},
    {"stock_store", "PUT", u"/stock/magasins/:id"_qs, magasinForm},
    {"stock_movement", "POST", u"/stock/mouvements"_qs, mouvementForm, {u"article_id"_qs}},
    {"structure", "PUT", u"/structures/:id"_qs, structureDialog, {u"id"_qs}},
    // The dialog offers neither the structure nor the active flag: an edit keeps them.
    {"service",
     "PUT",
     u"/services/:id"_qs,
     serviceDialog,
     {u"id"_qs, u"structure_id"_qs, u"actif"_qs}},
    {"supplier", "PUT", u"/fournisseurs/:id"_qs, supplierDialog, {u"id"_qs}},
    {"software", "PUT", u"/logiciels/:id"_qs, softwareForm, {u"id"_qs, u"icone"_qs}},
};

TEST_P(FormFieldMessages, EachFieldSentShowsTheServersMessageUnderIt) {
    const FormCase& form = GetParam();
    // An ASSERT that fails inside start() leaves only start(), so its failure has to be turned
    // into one that ends this test too.
    ASSERT_NO_FATAL_FAILURE(start());
    // Held by the route too: it may be asked once more while the fixture ends.
    const auto fields = std::make_shared<QStringList>();
    // Installed before the form is opened, so it is in place when the save is clicked. The handler
    // keeps the list of fields alive through its own copy of the shared pointer.
    server().on(form.method, form.path, [fields](const RecordedRequest& request) {
        *fields = sentFields(request);
        // The errors are built from what was actually sent, as a list with one message per field:
        // {"nom": ["Valeur refusée : nom"]}. A field added to a request later is thus refused and
        // checked without a change here.
        QJsonObject errors;
        for (const QString& field : *fields) {
            errors.insert(field, QJsonArray{refusalOf(field)});
        }
        return FakeReply::failure(422, QStringLiteral("Les données fournies sont invalides"),
                                  errors);
    });

    const OpenedForm opened = form.open(*this);
    // Catches the ASSERTs that failed in helpers such as editFirstRow, which return to their
    // caller without stopping the test.
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(opened.form) << "the form did not open";
    ASSERT_TRUE(opened.save);
    Walk::click(opened.save);
    // The handler fills the list, so a list that is no longer empty means that the save reached
    // the server. If nothing comes, the form's own rules probably held it back, and the message
    // names the fields they refused.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !fields->isEmpty(); }, 8000))
        << "nothing was sent; the form refused: "
        << (opened.form ? rulesRefusals(*opened.form) : std::string("(gone)"));
    // The form has taken the refusal once it is no longer saving (a save dialog holds its outcome
    // for a moment first).
    ASSERT_TRUE(QTest::qWaitFor([&] { return opened.form && !opened.form->isSaving(); }, 10000));
    ASSERT_TRUE(opened.form) << "the form went with the refusal";
    // A copy, because the handler overwrites the shared list if the request comes again.
    const QStringList sent = *fields;

    // Keeps the exceptions up to date: a field listed as not editable but no longer sent fails
    // here, until it is taken off the case's list.
    for (const QString& field : form.notEdited) {
        EXPECT_TRUE(sent.contains(field)) << field.toStdString() << " is no longer sent";
    }
    for (const QString& field : sent) {
        // Nobody can correct these fields in the form, so no message is looked for under them.
        if (form.notEdited.contains(field)) {
            continue;
        }
        SCOPED_TRACE(field.toStdString());
        const FormField* shownUnder = opened.form->field(field);
        // A failure is recorded and the loop goes on, where an ASSERT would stop at the first
        // field and hide the state of the others.
        if (!shownUnder) {
            ADD_FAILURE() << "no field bound under that name";
            continue;
        }
        // The full text is compared, name included, so a general message or one meant for another
        // field does not pass.
        EXPECT_EQ(shownUnder->error(), refusalOf(field));
        // isVisible() also depends on the parents, so a field inside a hidden section fails. A
        // field scrolled out of the viewport still counts as visible.
        EXPECT_TRUE(shownUnder->isVisible()) << "the field is out of sight";
    }
}

INSTANTIATE_TEST_SUITE_P(EveryForm, FormFieldMessages, ::testing::ValuesIn(kForms),
                         [](const ::testing::TestParamInfo<FormCase>& info) {
                             // The case's name becomes the end of the test's name, as in
                             // "/ticket_assign". It must be unique and made of letters, digits and
                             // underscores, or GoogleTest rejects it.
                             return std::string(info.param.name);
                         });

}  // namespace
