// Help-desk tickets: the list with its filters and pages, one ticket, creation, update,
// deletion, assignment (to a technician of the creator's structure, while the ticket is not
// closed), resolution, receipts (generated before they can be downloaded) and exports, with the
// rights of the seeded accounts. The answers keep the server's habits: the list's total comes as
// text, the creation date under "created_at" for some tickets and "date_creation" for others, the
// technician's id as text on some, and a resolution's ticket nested under "ticket".
#include "features/tickets/domain/ticket.h"
#include "features/tickets/domain/ticket_abilities.h"
#include "support/fake_server/fake_files.h"
#include "support/fake_server/fake_list_query.h"
#include "support/fake_server/fake_module.h"

#include <QJsonArray>
#include <QJsonObject>

#include <algorithm>

namespace {

// The routes below share this table and store tickets in one plain form; the irregular shapes of
// the answers come from presentTicket, which works on copies. Code that reads the table can thus
// rely on date_creation and recu_genere as stored.
const QString kTickets = QStringLiteral("tickets");

// Reads an id sent or stored as a number or as text: 6 and "6" both give 6. Null, a missing value
// or text that is not a number gives 0, which the callers treat as no account or no structure.
int number(const QJsonValue& value) {
    return value.isString() ? value.toString().toInt() : value.toInt();
}

// The ticket as an answer shows it: names joined from the accounts, and the server's habits.
QJsonObject presentTicket(const FakeWorld& world, QJsonObject row) {
    // The flag only serves the receipt routes and is not shown to clients.
    row.remove(QStringLiteral("recu_genere"));
    const int id = row.value(QStringLiteral("id")).toInt();
    const FakeTable& users = world.table(QStringLiteral("users"));
    // If the creator's account no longer exists, the three name fields are left out and the ticket
    // is still shown.
    if (const auto creator = users.find(number(row.value(QStringLiteral("utilisateur_id"))))) {
        row.insert(QStringLiteral("createur_nom"), creator->value(QStringLiteral("nom")));
        row.insert(QStringLiteral("createur_prenom"), creator->value(QStringLiteral("prenom")));
        row.insert(QStringLiteral("createur_email"), creator->value(QStringLiteral("email")));
    }
    // Kept before the row is changed, since the id may be rewritten as text below. The null test
    // makes sure an unassigned ticket gets no technician names.
    const QJsonValue technician = row.value(QStringLiteral("technicien_id"));
    if (const auto tech = users.find(number(technician)); tech && !technician.isNull()) {
        row.insert(QStringLiteral("technicien_nom"), tech->value(QStringLiteral("nom")));
        row.insert(QStringLiteral("technicien_prenom"), tech->value(QStringLiteral("prenom")));
        row.insert(QStringLiteral("technicien_email"), tech->value(QStringLiteral("email")));
        // One assigned ticket in four sends the id as text: ticket 4 with technician 6 answers
        // "6", ticket 5 with technician 3 answers 3. The rule depends on the ticket's id alone, so
        // a given ticket has the same form in each answer.
        if (id % 4 == 0) {
            row.insert(QStringLiteral("technicien_id"), QString::number(number(technician)));
        }
    }
    // Tickets 3, 6, 9 and so on carry created_at instead. take() removes the old key, so an answer
    // never holds both names for the date.
    if (id % 3 == 0 && row.contains(QStringLiteral("date_creation"))) {
        row.insert(QStringLiteral("created_at"), row.take(QStringLiteral("date_creation")));
    }
    return row;
}

QJsonArray presentedTickets(const FakeWorld& world, const QList<QJsonObject>& rows) {
    QJsonArray out;
    for (const QJsonObject& row : rows) {
        out.append(presentTicket(world, row));
    }
    return out;
}

// Built in one place because the list and the export both use it: the same search and filters
// select the same tickets in each.
FakeListQuery listQuery() {
    FakeListQuery query;
    query.search = {QStringLiteral("sujet"), QStringLiteral("description")};
    query.filters = {
        {QStringLiteral("statut")}, {QStringLiteral("priorite")}, {QStringLiteral("categorie")}};
    // The highest id comes first, and as the seeds are inserted from oldest to newest, the newest
    // ticket opens the list.
    query.orderBy = QStringLiteral("id");
    query.descending = true;
    // The list route cuts its pages itself and has its own default of 8, so a change here alone
    // does not alter the size of its pages.
    query.perPage = 8;
    return query;
}

// The rows an export covers: the ids asked for, in that order, or those the filters select.
QList<QJsonObject> exported(const FakeWorld& world, const RecordedRequest& r) {
    const FakeTable& table = world.table(kTickets);
    // An absent "ids" and an empty one are treated alike: both fall back to the filters.
    const QString ids = r.queryValue(QStringLiteral("ids")).value_or(QString());
    if (ids.isEmpty()) {
        return listQuery().select(table.rows(), r);
    }
    QList<QJsonObject> out;
    // Ids take the place of the filters and are not combined with them. "7,,3" gives ticket 7,
    // then ticket 3; an unknown id is dropped without an error, and an id given twice comes out
    // twice.
    for (const QString& id : ids.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        if (const auto row = table.find(id.toInt())) {
            out.append(*row);
        }
    }
    return out;
}

QByteArray ticketCsv(const QList<QJsonObject>& rows) {
    QByteArray csv = "id;sujet;categorie;priorite;statut\n";
    for (const QJsonObject& t : rows) {
        // The id is filled first and the four texts then go in together in one pass, so a "%2"
        // inside a subject is not taken for a placeholder.
        csv += QStringLiteral("%1;%2;%3;%4;%5\n")
                   .arg(t.value(QStringLiteral("id")).toInt())
                   .arg(t.value(QStringLiteral("sujet")).toString(),
                        t.value(QStringLiteral("categorie")).toString(),
                        t.value(QStringLiteral("priorite")).toString(),
                        t.value(QStringLiteral("statut")).toString())
                   .toUtf8();
    }
    return csv;
}

// A coded field holds one of its table's wire texts when it is sent.
template <typename Enum, std::size_t N>
void checkTicketCode(const QJsonObject& body, const QString& name,
                     const CodedValues<Enum, N>& values, QJsonObject& errors) {
    // A field that was not sent is no error, on creation as well. A value that is not text is
    // looked up as an empty string.
    if (body.contains(name) && !values.find(body.value(name).toString())) {
        errors.insert(name, QJsonArray{QStringLiteral("La valeur sélectionnée est invalide.")});
    }
}

// Collects all the errors in one object keyed by field; an empty object means the body is
// accepted. On creation the subject and description must be there. On an update they are checked
// only when sent, so a body with just a priority passes this loop, while a subject made of spaces
// is refused in both cases.
QJsonObject missingFields(const QJsonObject& body, bool creating) {
    QJsonObject errors;
    for (const char* field : {"sujet", "description"}) {
        const QString name = QString::fromLatin1(field);
        if ((creating || body.contains(name)) && body.value(name).toString().trimmed().isEmpty()) {
            errors.insert(name, QJsonArray{QStringLiteral("Ce champ est obligatoire.")});
        }
    }
    checkTicketCode(body, QStringLiteral("categorie"), ticketCategories, errors);
    checkTicketCode(body, QStringLiteral("priorite"), ticketPriorities, errors);
    return errors;
}

// The text of a right, used for the seeded grants as well as the routes' access rules, so that the
// two cannot differ.
QString ticketRight(TicketAbility ability) {
    return permissionOf(ability).toString();
}

// The only fields a client may set through creation and update. A status, technician or creator in
// the body is ignored here: the assign and resolve routes change the first two, and creation sets
// the last. A value that is not text is stored as an empty string, but missingFields has run
// before on both paths.
QJsonObject writable(const QJsonObject& body) {
    QJsonObject out;
    for (const char* field : {"sujet", "description", "categorie", "priorite"}) {
        const QString name = QString::fromLatin1(field);
        if (body.contains(name)) {
            out.insert(name, body.value(name).toString());
        }
    }
    return out;
}

void seed(FakeWorld& world) {
    FakeTable& tickets = world.table(kTickets);
    // A table that already holds tickets is left as it is, so seeding twice does not double them.
    if (tickets.size() > 0) {
        return;
    }
    // Dates are counted back from the world's clock, so the tickets keep the same age whatever the
    // day on which the tests run.
    const QDateTime now = world.clock().now();
    // A full hour in UTC, a number of days ago. The format adds three literal zeros after the
    // milliseconds to show six decimals: 17 hours ends in "T17:00:00.000000Z".
    const auto at = [&now](int daysAgo, int hour) {
        return QDateTime(now.date().addDays(-daysAgo), QTime(hour, 0), Qt::UTC)
            .toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz000Z"));
    };
    // creator and technician are ids in "users". created and resolved count days before now, so
    // resolved must not be greater than created, or the ticket would be closed before it was
    // opened.
    struct Seed {
        const char* sujet;
        const char* description;
        const char* categorie;
        const char* priorite;
        const char* statut;
        int creator, technician, created, resolved;  // technician 0: none; resolved -1: open
        bool agent;
    };
    // Listed from oldest to newest, which the order by descending id relies on. The 20 tickets
    // fill two pages of 8 and leave 4 for the third, and each status, priority and category here
    // appears more than once for the filters.
    const Seed seeds[] = {
        {"Imprimante hors ligne", "L'imprimante du secrétariat n'imprime plus depuis ce matin.",
         "imprimante", "haute", "resolu", 2, 3, 29, 27, false},
        {"Pas d'accès à Internet", "Aucun site ne s'ouvre sur les postes du bureau 12.", "internet",
         "urgente", "ferme", 2, 6, 27, 26, true},
        {"Mot de passe de messagerie", "Je n'arrive plus à me connecter à ma boîte Outlook.",
         "securite", "normale", "resolu", 3, 3, 25, 22, false},
        {"Écran noir au démarrage", "Le poste de l'accueil affiche un écran noir au démarrage.",
         "materiel", "haute", "en_cours", 2, 6, 24, -1, false},
        {"Logiciel de paie bloqué", "Le logiciel de paie plante à l'ouverture du module congés.",
         "logiciel", "urgente", "resolu", 4, 3, 21, 20, true},
        {"Réseau lent au service des urgences", "Le wifi est très lent au service des urgences.",
         "reseau", "haute", "ferme", 2, 6, 19, 17, false},
        {"Installation de la suite bureautique", "Installer Office sur le nouveau portable.",
         "logiciel", "basse", "resolu", 3, 3, 18, 18, false},
        {"Formation au nouveau logiciel", "Demande d'une séance de formation pour l'équipe.",
         "formation", "basse", "resolu", 2, 6, 16, 14, false},
        {"Toner épuisé", "Cartouche de toner à remplacer sur le copieur du 2e étage.", "imprimante",
         "normale", "en_cours", 4, 3, 14, -1, true},
        {"Câble réseau endommagé", "Le câble du poste de la pharmacie est coupé.", "reseau",
         "normale", "resolu", 2, 6, 12, 11, false},
        {"Virus détecté", "L'antivirus signale un virus sur le poste du magasin.", "securite",
         "urgente", "resolu", 3, 3, 11, 9, false},
        {"Souris défectueuse", "La souris du poste de la caisse ne répond plus.", "materiel",
         "basse", "ferme", 2, 6, 9, 8, false},
        {"Messagerie inaccessible", "Le webmail affiche une erreur à la connexion.", "internet",
         "haute", "ouvert", 4, 0, 8, -1, false},
        {"VPN impossible", "Connexion VPN impossible depuis l'annexe.", "reseau", "haute", "resolu",
         2, 3, 6, 5, true},
        {"Mise à jour Windows", "La mise à jour de Windows échoue sur trois postes.", "logiciel",
         "normale", "resolu", 3, 6, 5, 3, false},
        {"Scanner non reconnu", "Le scanner du bureau des entrées n'est plus reconnu.",
         "imprimante", "normale", "ouvert", 2, 0, 4, -1, false},
        {"Compte bloqué", "Mon compte est bloqué après trois essais.", "securite", "haute",
         "resolu", 4, 3, 3, 2, false},
        {"Clavier manquant", "Il manque un clavier au poste 4 de la salle de soins.", "materiel",
         "basse", "en_cours", 2, 6, 2, -1, false},
        {"Atelier tableur", "Inscription à l'atelier sur le tableur.", "formation", "normale",
         "ouvert", 3, 0, 1, -1, false},
        {"Panne totale du serveur de fichiers", "Plus rien ne fonctionne sur le partage commun.",
         "reseau", "urgente", "ouvert", 2, 0, 0, -1, true},
    };
    for (const Seed& s : seeds) {
        // The creation hour runs from 8 to 15, so it comes before the 17:00 resolution even when
        // both fall on one day: created 18 days ago gives 8 + 2, hence 10:00. Every ticket belongs
        // to structure 7, which decides who can be assigned to it. The equipment id runs from 1 to
        // 6; 29 days gives 1 + 5, hence 6.
        QJsonObject row{
            {QStringLiteral("utilisateur_id"), s.creator},
            {QStringLiteral("technicien_id"),
             s.technician > 0 ? QJsonValue(s.technician) : QJsonValue(QJsonValue::Null)},
            {QStringLiteral("categorie"), QLatin1String(s.categorie)},
            {QStringLiteral("sujet"), QString::fromUtf8(s.sujet)},
            {QStringLiteral("description"), QString::fromUtf8(s.description)},
            {QStringLiteral("priorite"), QLatin1String(s.priorite)},
            {QStringLiteral("statut"), QLatin1String(s.statut)},
            {QStringLiteral("date_creation"), at(s.created, 8 + s.created % 8)},
            {QStringLiteral("createur_structure_id"), 7},
            {QStringLiteral("equipement_id"), 1 + s.created % 6}};
        // Zero would mean resolved today, so the test includes it. The tickets at -1 are those
        // open or in progress, and they get no solution, date or score.
        if (s.resolved >= 0) {
            row.insert(QStringLiteral("date_resolution"), at(s.resolved, 17));
            row.insert(QStringLiteral("solution"), QStringLiteral("Intervention sur site"));
            // A score between 3 and 5: 29 days gives 3 + 2, hence 5.
            row.insert(QStringLiteral("satisfaction"), 3 + s.created % 3);
        }
        // The same fixed contact for each marked ticket, apart from the technician in
        // technicien_id.
        if (s.agent) {
            row.insert(QStringLiteral("agent_qelt_nom"), QStringLiteral("Koné Aminata"));
            row.insert(QStringLiteral("agent_qelt_contact"), QStringLiteral("+225 07 00 00 06"));
            row.insert(QStringLiteral("agent_qelt_email"), QStringLiteral("user6@korvane.example"));
        }
        // The rows have no id of their own, so the order of insertion matters for the ids they
        // get.
        tickets.insert(row);
    }
}

// The ticket rights of the seeded accounts: the administrators hold every one, the head of
// service all but deletion, the agent may open tickets.
void grantRights(FakeWorld& world) {
    FakeTable& users = world.table(QStringLiteral("users"));
    // Both lists are filled from the table of abilities, so an ability added there reaches these
    // accounts without a change here.
    QStringList all;
    QStringList allButDeletion;
    for (const AbilityCode<TicketAbility>& row : ticketAbilities) {
        all.append(row.code.toString());
        if (row.ability != TicketAbility::remove) {
            allButDeletion.append(row.code.toString());
        }
    }
    const QList<std::pair<int, QStringList>> grants = {
        {1, all}, {2, allButDeletion}, {3, {ticketRight(TicketAbility::create)}}, {4, all}};
    for (const auto& [id, rights] : grants) {
        const auto row = users.find(id);
        // An account that is not seeded is skipped, so this has to run once the accounts are in
        // the table for the grants to take effect.
        if (!row) {
            continue;
        }
        // Adds to the permissions the account already has, as other modules may have given some,
        // and leaves out those already present, so running it again changes nothing.
        QJsonArray permissions = row->value(QStringLiteral("permissions")).toArray();
        for (const QString& right : rights) {
            if (!permissions.contains(right)) {
                permissions.append(right);
            }
        }
        users.update(id, {{QStringLiteral("permissions"), permissions}});
    }
}

}  // namespace

// Tickets and rights are put in place at once, and the routes then read the world at each request
// through a captured reference, so the world must outlive the module's handlers.
void installTicketsModule(FakeModule& module) {
    FakeWorld& world = module.world();
    seed(world);
    grantRights(world);

    module.on("GET", QStringLiteral("/tickets"), [&world](const RecordedRequest& r) {
        const FakeListQuery query = listQuery();
        // Selects all the matching tickets before cutting the page, because the total in the
        // answer counts the matches and not the page.
        const QList<QJsonObject> rows = query.select(world.table(kTickets).rows(), r);
        // A missing per_page gives 8. Zero, a negative number or text that is not a number ends up
        // as 1, so a page is never empty because of its size.
        const int perPage = std::max(
            1, r.queryValue(QStringLiteral("per_page")).value_or(QStringLiteral("8")).toInt());
        const int page =
            std::max(1, r.queryValue(QStringLiteral("page")).value_or(QStringLiteral("1")).toInt());
        // With 20 tickets and pages of 8, page 3 starts at index 16 and holds 4. A page past the
        // end is an empty list, not an error. Only this slice is then presented.
        const QList<QJsonObject> slice = rows.mid((page - 1) * perPage, perPage);
        return FakeReply::json(
            200, QJsonObject{{QStringLiteral("success"), true},
                             {QStringLiteral("data"), presentedTickets(world, slice)},
                             {QStringLiteral("pagination"),
                              QJsonObject{{QStringLiteral("total"), QString::number(rows.size())},
                                          {QStringLiteral("page"), page},
                                          {QStringLiteral("per_page"), perPage}}}});
    });

    // Registered ahead of "/tickets/:id", a pattern the word "export" would fit as well.
    module.on("GET", QStringLiteral("/tickets/export"), [&world](const RecordedRequest& r) {
        const QList<QJsonObject> rows = exported(world, r);
        // Both formats cover the same selection. The PDF only states how many tickets it covers;
        // the CSV has one line for each.
        if (r.queryValue(QStringLiteral("format")) == QStringLiteral("pdf")) {
            return FakeFiles::download(
                FakeFiles::pdf(QStringLiteral("point des tickets (%1)").arg(rows.size())),
                "application/pdf");
        }
        return FakeFiles::download(ticketCsv(rows), "text/csv");
    });

    module.on("GET", QStringLiteral("/tickets/:id"), [&world](const RecordedRequest& r) {
        // Text that is not a number reads as 0 and is looked up like any other id.
        const auto row = world.table(kTickets).find(r.param(QStringLiteral("id")).toInt());
        if (!row) {
            return FakeReply::failure(404, QStringLiteral("Ticket introuvable"));
        }
        return FakeReply::envelope(presentTicket(world, *row));
    });

    module.on(
        "POST", QStringLiteral("/tickets"),
        [&world](const RecordedRequest& r) {
            const QJsonObject body = r.json.toObject();
            // Checked before anything is written, so a refused creation leaves no ticket behind.
            const QJsonObject errors = missingFields(body, true);
            if (!errors.isEmpty()) {
                return FakeReply::failure(422, QStringLiteral("Données invalides"), errors);
            }
            // Falls back to 0 when no account is signed in; if no account has that id, the
            // structure below is null.
            const int creator = world.accounts().signedIn(r).value_or(0);
            const auto account = world.table(QStringLiteral("users")).find(creator);
            // The client's fields go in first and those the server decides after, so each new
            // ticket starts open, unassigned and dated by the world's clock.
            QJsonObject row = writable(body);
            row.insert(QStringLiteral("utilisateur_id"), creator);
            row.insert(QStringLiteral("technicien_id"), QJsonValue::Null);
            row.insert(QStringLiteral("statut"), QStringLiteral("ouvert"));
            row.insert(QStringLiteral("date_creation"), world.clock().stamp());
            // The structure is copied to the ticket at creation, so the ticket keeps it if the
            // creator later moves. Assignment compares technicians with this copy.
            row.insert(QStringLiteral("createur_structure_id"),
                       account ? QJsonValue(number(account->value(QStringLiteral("structure_id"))))
                               : QJsonValue(QJsonValue::Null));
            // Presents the row that insert() returns, as presentTicket needs its id to choose the
            // form of the answer.
            const QJsonObject stored = world.table(kTickets).insert(row);
            return FakeReply::envelope(presentTicket(world, stored), 201);
        },
        FakeAccess{ticketRight(TicketAbility::create), {}});

    module.on(
        "PUT", QStringLiteral("/tickets/:id"),
        [&world](const RecordedRequest& r) {
            const int id = r.param(QStringLiteral("id")).toInt();
            const QJsonObject body = r.json.toObject();
            // The body is checked before the ticket is looked up, so an invalid body gets 422 even
            // for an unknown id.
            const QJsonObject errors = missingFields(body, false);
            if (!errors.isEmpty()) {
                return FakeReply::failure(422, QStringLiteral("Données invalides"), errors);
            }
            // Only the fields that were sent are passed on. An empty result means there is no such
            // ticket.
            const auto row = world.table(kTickets).update(id, writable(body));
            if (!row) {
                return FakeReply::failure(404, QStringLiteral("Ticket introuvable"));
            }
            return FakeReply::envelope(presentTicket(world, *row));
        },
        FakeAccess{ticketRight(TicketAbility::edit), {}});

    module.on(
        "DELETE", QStringLiteral("/tickets/:id"),
        [&world](const RecordedRequest& r) {
            if (!world.table(kTickets).remove(r.param(QStringLiteral("id")).toInt())) {
                return FakeReply::failure(404, QStringLiteral("Ticket introuvable"));
            }
            return FakeReply::json(
                200, QJsonObject{{QStringLiteral("success"), true},
                                 {QStringLiteral("message"), QStringLiteral("Ticket supprimé")}});
        },
        FakeAccess{ticketRight(TicketAbility::remove), {}});

    module.on(
        "PUT", QStringLiteral("/tickets/:id/assign"),
        [&world](const RecordedRequest& r) {
            // Accepts the id as a number or as text, since the answers themselves give it in both
            // forms.
            const int technician = number(r.json.toObject().value(QStringLiteral("technicien_id")));
            // The account is checked before the ticket: when neither exists, the answer is the 422
            // about the technician and not the 404.
            const auto account = world.table(QStringLiteral("users")).find(technician);
            if (!account) {
                return FakeReply::failure(422, QStringLiteral("Technicien introuvable"),
                                          {{QStringLiteral("technicien_id"),
                                            QJsonArray{QStringLiteral("Technicien introuvable")}}});
            }
            const int id = r.param(QStringLiteral("id")).toInt();
            const auto ticket = world.table(kTickets).find(id);
            if (!ticket) {
                return FakeReply::failure(404, QStringLiteral("Ticket introuvable"));
            }
            const QString statut = ticket->value(QStringLiteral("statut")).toString();
            // A resolved or closed ticket is refused before the technician's structure is looked
            // at, so this message wins when both rules are broken.
            if (statut == u"resolu" || statut == u"ferme") {
                return FakeReply::failure(422, QStringLiteral("Ce ticket est déjà clos"));
            }
            // A ticket of a structure goes to one of that structure's technicians.
            const int structure = number(ticket->value(QStringLiteral("createur_structure_id")));
            // A ticket with no structure, null or 0, accepts any existing account. For structure
            // 7, the account must have structure 7 and the role "agent"; another role in the same
            // structure is refused with the same message.
            if (structure > 0 &&
                (number(account->value(QStringLiteral("structure_id"))) != structure ||
                 account->value(QStringLiteral("role_code")).toString() != u"agent")) {
                const QString outside =
                    QStringLiteral("Ce technicien n'appartient pas à la structure du ticket");
                return FakeReply::failure(422, outside,
                                          {{QStringLiteral("technicien_id"), QJsonArray{outside}}});
            }
            // Assigning also starts the work: an open ticket moves to "en_cours", and one already
            // in progress stays there with its new technician.
            const auto row = world.table(kTickets).update(
                id, {{QStringLiteral("technicien_id"), technician},
                     {QStringLiteral("statut"), QStringLiteral("en_cours")}});
            if (!row) {
                return FakeReply::failure(404, QStringLiteral("Ticket introuvable"));
            }
            return FakeReply::envelope(presentTicket(world, *row));
        },
        FakeAccess{ticketRight(TicketAbility::assign), {}});

    module.on(
        "PUT", QStringLiteral("/tickets/:id/resolve"),
        [&world](const RecordedRequest& r) {
            const QJsonObject body = r.json.toObject();
            // Trimmed first, so a solution made of spaces is refused, and the stored text has no
            // spaces around it.
            const QString solution = body.value(QStringLiteral("solution")).toString().trimmed();
            if (solution.isEmpty()) {
                return FakeReply::failure(
                    422, QStringLiteral("Données invalides"),
                    {{QStringLiteral("solution"),
                      QJsonArray{QStringLiteral("Ce champ est obligatoire.")}}});
            }
            QJsonObject changes{{QStringLiteral("solution"), solution},
                                {QStringLiteral("statut"), QStringLiteral("resolu")},
                                {QStringLiteral("date_resolution"), world.clock().stamp()}};
            // Optional: when it is not sent, the key is left out of the changes instead of being
            // set to null.
            if (body.contains(QStringLiteral("satisfaction"))) {
                changes.insert(QStringLiteral("satisfaction"),
                               body.value(QStringLiteral("satisfaction")));
            }
            const auto row =
                world.table(kTickets).update(r.param(QStringLiteral("id")).toInt(), changes);
            if (!row) {
                return FakeReply::failure(404, QStringLiteral("Ticket introuvable"));
            }
            // The ticket is wrapped in an object of its own, unlike the assign and update answers,
            // which give it directly.
            return FakeReply::envelope(
                QJsonObject{{QStringLiteral("ticket"), presentTicket(world, *row)}});
        },
        FakeAccess{ticketRight(TicketAbility::resolve), {}});

    // First of two steps: it marks the ticket, and the GET route on the same path then agrees to
    // send the receipt.
    module.on("POST", QStringLiteral("/tickets/:id/receipt"), [&world](const RecordedRequest& r) {
        const int id = r.param(QStringLiteral("id")).toInt();
        if (!world.table(kTickets).find(id)) {
            return FakeReply::failure(404, QStringLiteral("Ticket introuvable"));
        }
        // Kept on the ticket itself, so asking again does no harm and deleting the ticket takes
        // the mark away with it.
        world.table(kTickets).update(id, {{QStringLiteral("recu_genere"), true}});
        // The address is only made from the id, for example "recu_ticket_5.pdf" for ticket 5; no
        // file is written here.
        return FakeReply::envelope(
            QJsonObject{{QStringLiteral("file_url"),
                         QStringLiteral("/uploads/recus/recu_ticket_%1.pdf").arg(id)}});
    });
    module.on("GET", QStringLiteral("/tickets/:id/receipt"), [&world](const RecordedRequest& r) {
        const int id = r.param(QStringLiteral("id")).toInt();
        const auto row = world.table(kTickets).find(id);
        if (!row) {
            return FakeReply::failure(404, QStringLiteral("Ticket introuvable"));
        }
        // A ticket without the flag reads as false. Both refusals are 404, and only the message
        // tells an unknown ticket from a receipt not generated yet.
        if (!row->value(QStringLiteral("recu_genere")).toBool()) {
            return FakeReply::failure(404, QStringLiteral("Reçu non généré"));
        }
        return FakeFiles::download(FakeFiles::pdf(QStringLiteral("reçu du ticket %1").arg(id)),
                                   "application/pdf");
    });
}
