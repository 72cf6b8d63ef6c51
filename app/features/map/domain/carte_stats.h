#pragma once

// The map's figures of one load.
struct CarteStats {
    int totalEquipements = 0;      // geolocated equipment
    int totalInterventions = 0;    // geolocated interventions
    int totalStructures = 0;       // geolocated structures
    int maintenancesEnCours = 0;   // maintenance in progress
    int interventionsEnCours = 0;  // interventions in progress

    bool operator==(const CarteStats&) const = default;
};
