#include "features/interventions/presentation/intervention_colours.h"

namespace {

constexpr QRgb kBlue = 0xFF2879C0;
constexpr QRgb kOrange = 0xFFF77F00;
constexpr QRgb kGreen = 0xFF1E8E5A;
constexpr QRgb kDarkGreen = 0xFF0B6E4F;
constexpr QRgb kRed = 0xFFC62828;
constexpr QRgb kAmber = 0xFFE8A317;
constexpr QRgb kGrey = 0xFF9E9E9E;

}  // namespace

QColor InterventionColours::ofStatus(InterventionStatus status) {
    switch (status) {
        case InterventionStatus::planifiee:
            return QColor::fromRgba(kBlue);
        case InterventionStatus::enCours:
            return QColor::fromRgba(kOrange);
        case InterventionStatus::terminee:
            return QColor::fromRgba(kGreen);
        case InterventionStatus::annulee:
            return QColor::fromRgba(kRed);
    }
    return QColor::fromRgba(kGrey);
}

QColor InterventionColours::ofType(InterventionType type) {
    switch (type) {
        case InterventionType::preventive:
            return QColor::fromRgba(kBlue);
        case InterventionType::corrective:
            return QColor::fromRgba(kOrange);
        case InterventionType::urgence:
            return QColor::fromRgba(kRed);
        case InterventionType::installation:
            return QColor::fromRgba(kGreen);
    }
    return QColor::fromRgba(kGrey);
}

QColor InterventionColours::ofSatisfaction(std::optional<int> rating) {
    switch (rating.value_or(0)) {
        case 1:
            return QColor::fromRgba(kRed);
        case 2:
            return QColor::fromRgba(kAmber);
        case 3:
            return QColor::fromRgba(kOrange);
        case 4:
            return QColor::fromRgba(kDarkGreen);
        case 5:
            return QColor::fromRgba(kGreen);
        default:
            return QColor::fromRgba(kGrey);
    }
}
