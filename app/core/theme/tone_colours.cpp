/*
 * Maps each tone to two fixed colours: a strong one from of() for ink and dots, and a pale one
 * from fill() for the pill behind it. Both are plain lookups without state, so a tone gets the
 * same answer on every call.
 */
#include "core/theme/tone_colours.h"

QColor ToneColours::of(Tone tone) {
    switch (tone) {
        case Tone::neutral:
            return QColor(0x61, 0x61, 0x61);
        case Tone::info:
            return QColor(0x28, 0x79, 0xC0);
        case Tone::warning:
            return QColor(0xE8, 0xA3, 0x17);
        case Tone::caution:
            return QColor(0xE6, 0x51, 0x00);
        case Tone::accent:
            return QColor(0x7B, 0x1F, 0xA2);
        case Tone::progress:
            return QColor(0x0B, 0x6E, 0x4F);
        case Tone::success:
            return QColor(0x1E, 0x8E, 0x5A);
        case Tone::strong:
            return QColor(0x08, 0x4F, 0x39);
        case Tone::danger:
            return QColor(0xC6, 0x28, 0x28);
    }
    // Reached only by a value outside the listed tones, which gets the neutral grey. With no
    // default label, compilers that check switches can point out a tone added later without a
    // colour.
    return QColor(0x61, 0x61, 0x61);
}

QColor ToneColours::fill(Tone tone) {
    switch (tone) {
        case Tone::neutral:
            return QColor(0xF5, 0xF5, 0xF5);
        case Tone::info:
            return QColor(0xE1, 0xF0, 0xFB);
        case Tone::warning:
            return QColor(0xFF, 0xF6, 0xE0);
        case Tone::caution:
            return QColor(0xFF, 0xF3, 0xE0);
        case Tone::accent:
            return QColor(0xF3, 0xE5, 0xF5);
        case Tone::progress:
            return QColor(0xE0, 0xF5, 0xED);
        case Tone::success:
        case Tone::strong:
            return QColor(0xE6, 0xF7, 0xF0);
        case Tone::danger:
            return QColor(0xFF, 0xEB, 0xEE);
    }
    return QColor(0xF5, 0xF5, 0xF5);
}
