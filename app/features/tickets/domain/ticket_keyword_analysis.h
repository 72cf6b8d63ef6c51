#pragma once

#include "features/tickets/domain/ticket.h"

#include <QList>
#include <QStringList>

#include <optional>
#include <utility>

// The category and priority a ticket's text suggests, from fixed keyword lists, worked out on the
// client at every keystroke. Keywords are found as plain substrings of the lower-cased text
// (accents as typed, no word boundaries: "os" is found in "dossier"), each counted once.
struct TicketKeywordAnalysis {
    // Both texts blank: nothing analysed (no scores at all).
    bool analysed = false;
    std::optional<TicketCategory> category;
    std::optional<TicketPriority> priority;
    double confidence = 0;         // the category's share of its keywords found, in [0, 1]
    QStringList detectedKeywords;  // the suggested category's keywords found, in list order
    QList<std::pair<TicketCategory, double>> categoryScores;  // every category, in list order

    // Something to show: a category or a priority was suggested.
    bool suggests() const { return category.has_value() || priority.has_value(); }

    static TicketKeywordAnalysis of(const QString& subject, const QString& description);

    static const QStringList& keywordsOf(TicketCategory category);
    static const QStringList& urgentKeywords();
    static const QStringList& highKeywords();
    static bool hasUrgentKeywords(const QString& lowerText);
    static bool hasHighKeywords(const QString& lowerText);
    // A share as a whole percentage, halves upwards: 0.125 → 13.
    static int percent(double share);

    bool operator==(const TicketKeywordAnalysis&) const = default;
};
