#pragma once

// The steps that open and close the two stages of a run. They give the stages the state to start from.

namespace pondra {

class Eng;

/// Opens the connection stage: sets the extent and the switches, and makes every feature and label active. Does nothing
/// when the map bounds are empty.
void BEGIN_PROCESSES_ST(Eng& eng);

/// Closes it: gives every text cells of its own and room to be abbreviated, and keeps a snapshot.
void END_PROCESSES_ST(Eng& eng);

/// Opens the placement stage from that snapshot, with full texts and empty rasters.
void BEGIN_PROCESSES_PL(Eng& eng);

/// Closes it: keeps a snapshot and lets go of the labels of lines that were joined into others.
void END_PROCESSES_PL(Eng& eng);

/// Starts the capacity table afresh, with its few fixed limits and the uses of the present labels.
void InitCapacityTable(Eng& eng);

}  // namespace pondra
