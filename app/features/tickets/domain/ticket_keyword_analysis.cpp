/*
 * Suggests a category and a priority for a ticket by searching its text for fixed French keyword
 * lists. The two texts are trimmed, joined and lower-cased once, then each category of the
 * ticketCategories table is scored by how many of its keywords occur. The category with the
 * highest count is suggested, and the priority is decided separately from two further lists. The
 * lists are function-local statics built on first use and handed out by reference, and nothing
 * else is kept between calls.
 */
#include "features/tickets/domain/ticket_keyword_analysis.h"

#include <algorithm>
#include <cmath>

namespace {

QStringList listOf(std::initializer_list<const char16_t*> words) {
    QStringList out;
    for (const char16_t* word : words) {
        out.append(QString::fromUtf16(word));
    }
    return out;
}

// The comparison is case-sensitive and the lists are in lower case, so callers must pass text that
// is already lower-cased.
bool containsAny(const QString& text, const QStringList& words) {
    return std::any_of(words.begin(), words.end(),
                       [&text](const QString& word) { return text.contains(word); });
}

}  // namespace

// The returned references point at statics and stay valid after the call. The length of a list is
// also the divisor of its category's score, so adding a keyword lowers the score each match gives.
const QStringList& TicketKeywordAnalysis::keywordsOf(TicketCategory category) {
    static const QStringList reseau =
        listOf({u"réseau", u"wifi", u"connexion", u"switch", u"routeur", u"lan", u"vpn", u"dns",
                u"dhcp", u"câble", u"fibre"});
    static const QStringList logiciel =
        listOf({u"logiciel", u"application", u"bug", u"crash", u"installer", u"mise à jour",
                u"update", u"licence", u"word", u"excel", u"office", u"os", u"windows", u"linux"});
    static const QStringList materiel =
        listOf({u"ordinateur", u"pc", u"laptop", u"écran", u"clavier", u"souris", u"disque dur",
                u"ram", u"processeur", u"carte mère", u"alimentation"});
    static const QStringList internet =
        listOf({u"internet", u"navigation", u"site web", u"email", u"messagerie", u"outlook",
                u"thunderbird", u"webmail"});
    static const QStringList imprimante =
        listOf({u"imprimante", u"scanner", u"copieur", u"cartouche", u"toner", u"impression",
                u"papier", u"fax"});
    static const QStringList securite =
        listOf({u"sécurité", u"virus", u"antivirus", u"piratage", u"mot de passe",
                u"authentification", u"accès", u"compte", u"phishing", u"malware"});
    static const QStringList formation = listOf(
        {u"formation", u"tutoriel", u"guide", u"apprentissage", u"cours", u"atelier", u"séance"});
    switch (category) {
        case TicketCategory::reseau:
            return reseau;
        case TicketCategory::logiciel:
            return logiciel;
        case TicketCategory::materiel:
            return materiel;
        case TicketCategory::internet:
            return internet;
        case TicketCategory::imprimante:
            return imprimante;
        case TicketCategory::securite:
            return securite;
        // Leaves the switch for the return below it, so that every path out of the function
        // returns a list.
        case TicketCategory::formation:
            break;
    }
    return formation;
}

const QStringList& TicketKeywordAnalysis::urgentKeywords() {
    static const QStringList words =
        listOf({u"urgence", u"critique", u"bloquant", u"plus rien", u"ne marche plus",
                u"panne totale", u"arrêt", u"incendie", u"sécurité"});
    return words;
}

// "urgent" stands here and "urgence" in the urgent list, so "urgent" alone suggests haute while
// "urgence" suggests urgente.
const QStringList& TicketKeywordAnalysis::highKeywords() {
    static const QStringList words = listOf({u"important", u"urgent", u"rapide", u"vite", u"bloqué",
                                             u"impossible", u"perte", u"données"});
    return words;
}

bool TicketKeywordAnalysis::hasUrgentKeywords(const QString& lowerText) {
    return containsAny(lowerText, urgentKeywords());
}

bool TicketKeywordAnalysis::hasHighKeywords(const QString& lowerText) {
    return containsAny(lowerText, highKeywords());
}

// Adding a half before the floor does the rounding: 2 keywords of 11 give 18.18, then 18.68, then
// 18.
int TicketKeywordAnalysis::percent(double share) {
    return static_cast<int>(std::floor(share * 100.0 + 0.5));
}

TicketKeywordAnalysis TicketKeywordAnalysis::of(const QString& subject,
                                                const QString& description) {
    TicketKeywordAnalysis out;
    const QString s = subject.trimmed();
    const QString d = description.trimmed();
    if (s.isEmpty() && d.isEmpty()) {
        return out;
    }
    out.analysed = true;
    // The space stops a keyword from forming across the join: "la" and "navette" would otherwise
    // run together and match "lan".
    const QString text = (s + QLatin1Char(' ') + d).toLower();

    std::optional<TicketCategory> best;
    int bestCount = 0;
    QStringList bestFound;
    for (const CodedValue<TicketCategory>& row : ticketCategories) {
        const TicketCategory category = row.value;
        const QStringList& words = keywordsOf(category);
        QStringList found;
        for (const QString& word : words) {
            if (text.contains(word)) {
                found.append(word);
            }
        }
        const int count = static_cast<int>(found.size());
        // Among equal counts the later category wins.
        if (!best || !(bestCount > count)) {
            best = category;
            bestCount = count;
            bestFound = found;
        }
        out.categoryScores.append(
            {category, std::clamp(double(count) / double(words.size()), 0.0, 1.0)});
    }
    // The first category always fills `best`, even with no match, so the count has to be tested
    // before anything is suggested.
    if (best && bestCount > 0) {
        out.category = best;
        // The winner is chosen by count and not by share, so another category can have the higher
        // score: 3 of the 14 logiciel keywords (0.21) beat 2 of the 7 formation keywords (0.29).
        out.confidence = std::clamp(double(bestCount) / double(keywordsOf(*best).size()), 0.0, 1.0);
        out.detectedKeywords = bestFound;
    }
    // The urgent list is tested first, so a text with words from both lists gets urgente. A
    // priority can be suggested without a category.
    if (hasUrgentKeywords(text)) {
        out.priority = TicketPriority::urgente;
    } else if (hasHighKeywords(text)) {
        out.priority = TicketPriority::haute;
    }
    return out;
}
