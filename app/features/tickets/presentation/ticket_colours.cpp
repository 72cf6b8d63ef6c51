#include "features/tickets/presentation/ticket_colours.h"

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
