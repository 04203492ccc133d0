#pragma once

// Each thins the connection records of the streets' ends to the pieces that a pass of the connection step may join.

namespace pondra {

class Eng;

/// Keeps in each record the pieces that share their name with exactly one other. Where streets cross, only those of the
/// best label priority stay, and of these the widest.
void KeepPlainContinuations(Eng& eng);

/// Drops the records that a line passes through. Where more than two ends meet, keeps the pair of the widest pieces
/// that continue one another most straightly, or none when the widest differ in name. Overwrites the group codes.
void ResolveMultiwayJunctions(Eng& eng);

}  // namespace pondra
