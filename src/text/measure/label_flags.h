#pragma once

#include "model/api/placement_properties.h"

// The settings of a label that the inner loops ask for most often. While `m_labelFlagsCached` is set they come from the
// label's packed flags, and do not follow a change of its class.

namespace pondra {

class Eng;
struct PackedLabelFlags;

/// Fills the packed flags of a label and turns `m_labelFlagsCached` on, for all labels: so every label needs this call.
void CacheLabelFlags(Eng& eng, int ilab);

/// Caches the flags of every label.
void PrepareAllLabelParameters(Eng& eng);

/// The packed flags of a label while they are in force; otherwise, and for an empty slot, null.
const PackedLabelFlags* CachedLabelFlags(const Eng& eng, int ilab);

/// Whether the characters may be spread to fill the feature. Never at a point, nor around an area.
bool iprm_rb_lab_stretch_chr_spc(const Eng& eng, int ilab);

/// Whether the words may be spread.
bool iprm_rb_lab_stretch_wrd_spc(const Eng& eng, int ilab);

/// How the text may be shortened. Only the two lowest bits of the setting are cached.
PondraEngine::AbbreviationMode iprm_rb_lab_abb(const Eng& eng, int ilab);

/// Whether a word may be hyphenated, which goes with any abbreviation.
bool iprm_rb_lab_hyp(const Eng& eng, int ilab);

/// Whether the feature is deleted with its label.
bool iprm_rb_lab_del_ftr(const Eng& eng, int ilab);

}  // namespace pondra
