#pragma once

#include "core/data/paginated.h"
#include "core/domain/coded_values.h"

#include <QDateTime>
#include <QString>

#include <optional>

// The kinds of movement, once: wire text, labels, tone. A movement keeps the text the server sent;
// a text outside the table reads as itself.
enum class StockMovementType { entree, sortie, transfert, ajustement };

inline constexpr CodedValues<StockMovementType, 4> stockMovementTypes{
    {{
        {StockMovementType::entree, u"entree", u"Entrée", u"In", Tone::success},
        {StockMovementType::sortie, u"sortie", u"Sortie", u"Out", Tone::danger},
        {StockMovementType::transfert, u"transfert", u"Transfert", u"Transfer", Tone::caution},
        {StockMovementType::ajustement, u"ajustement", u"Ajustement", u"Adjustment", Tone::info},
    }},
    StockMovementType::entree};

// One movement of one article. The server applies it to the article's quantity and computes the
// stock before and after it. Immutable; equal when every field is.
struct StockMouvement {
    std::optional<int> id;
    int articleId = 0;
    QString type;  // "entree", "sortie", "transfert", "ajustement" (or whatever the server sent)
    double quantite = 0;
    double stockAvant = 0;
    double stockApres = 0;
    std::optional<int> magasinSourceId;
    std::optional<int> magasinDestinationId;
    std::optional<int> maintenanceId;
    std::optional<int> realisePar;
    std::optional<QString> referenceDocument;
    std::optional<QString> notes;
    std::optional<QDateTime> createdAt;
    std::optional<QString> article;
    std::optional<QString> articleReference;
    std::optional<QString> magasinSource;
    std::optional<QString> magasinDestination;
    std::optional<QString> realiseParNom;

    bool operator==(const StockMouvement&) const = default;

    bool isTransfer() const {
        return type == stockMovementTypes.wire(StockMovementType::transfert);
    }
    // As a new movement goes to the server: its stores only when it is a transfer (a person who
    // left a transfer may still have stores chosen).
    StockMouvement sent() const {
        StockMouvement m = *this;
        if (!m.isTransfer()) {
            m.magasinSourceId.reset();
            m.magasinDestinationId.reset();
        }
        return m;
    }
};

using PaginatedMouvements = Paginated<StockMouvement>;
