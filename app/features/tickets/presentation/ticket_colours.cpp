#include "features/tickets/presentation/ticket_colours.h"

QColor TicketColours::of(TicketStatus status) {
    switch (status) {
        case TicketStatus::ouvert:
            return QColor(0x28, 0x79, 0xC0);
        case TicketStatus::enCours:
            return QColor(0xE8, 0xA3, 0x17);
        case TicketStatus::resolu:
            return QColor(0x1E, 0x8E, 0x5A);
        case TicketStatus::ferme:
            break;
    }
    return QColor(0xD3, 0xD6, 0xD9);
}

QColor TicketColours::of(TicketPriority priority) {
    switch (priority) {
        case TicketPriority::basse:
            return QColor(0x9E, 0x9E, 0x9E);
        case TicketPriority::normale:
            return QColor(0x21, 0x96, 0xF3);
        case TicketPriority::haute:
            return QColor(0xFF, 0x98, 0x00);
        case TicketPriority::urgente:
            break;
    }
    return QColor(0xF4, 0x43, 0x36);
}

QColor TicketColours::of(TicketCategory category) {
    switch (category) {
        case TicketCategory::reseau:
        case TicketCategory::formation:
            return QColor(0x28, 0x79, 0xC0);
        case TicketCategory::logiciel:
            return QColor(0x7B, 0x4C, 0x9A);
        case TicketCategory::materiel:
            return QColor(0x1E, 0x8E, 0x5A);
        case TicketCategory::internet:
            return QColor(0xF7, 0x7F, 0x00);
        case TicketCategory::imprimante:
            return QColor(0x0B, 0x6E, 0x4F);
        case TicketCategory::securite:
            break;
    }
    return QColor(0xC6, 0x28, 0x28);
}

QColor TicketColours::ofSatisfaction(int rating) {
    switch (rating) {
        case 1:
            return QColor(0xF4, 0x43, 0x36);
        case 2:
            return QColor(0xFF, 0x98, 0x00);
        case 4:
            return QColor(0x8B, 0xC3, 0x4A);
        case 5:
            return QColor(0x4C, 0xAF, 0x50);
        default:
            break;
    }
    return QColor(0xFF, 0xC1, 0x07);
}
