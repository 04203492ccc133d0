#pragma once

#include <cstdint>

// The parameters of a feature, by its number. Lengths are in the units that the engine's objects are in.

namespace pondra {

class Eng;

/// The weight class of a feature that no label may cover.
inline constexpr int32_t c_barrierWeightClass = 2;

/// Copies a feature's symbol code, suppression and weight class into the store, and turns `m_ftrParamsPacked` on. From
/// then on the accessors of those three do not see changes to the objects, so every feature must be packed.
void PackFeatureParameters(Eng& eng, int iftr);

/// Whether the labels of this line follow the direction in which it was digitised.
bool iprm_rb_ftr_dir(const Eng& eng, int iftr);

/// The shape code of a point's symbol, 0 (none) to 16; 1 for any other feature.
int32_t iprm_rb_ftr_sym(const Eng& eng, int iftr);

/// The diameter of a point's symbol or the width of a line, at least a millionth of the map's diagonal. Of an area,
/// the thickness of its edge, which may be 0.
double rprm_rb_ftr_sym_wid(const Eng& eng, int iftr);

/// The diameter of a point's symbol, with the same floor; 0 for any other feature.
double rprm_rb_ftr_sym_hgt(const Eng& eng, int iftr);

/// The thickness of the symbol's edge or casing.
double rprm_rb_ftr_sym_edg_thk(const Eng& eng, int iftr);

/// Half the diameter of a point's symbol, without a floor.
double FeatureSymbolRadius(const Eng& eng, int iftr);

/// The size below which the feature gets no label; 0 for a point and for a feature without labels.
double rprm_rb_ftr_min_len_lab(const Eng& eng, int iftr);

/// The weight of the feature's symbol, and of its interior. While no process runs, only whether it has one: 1 or 0.
int32_t iprm_rb_ftr_wgt(const Eng& eng, int iftr);
int32_t iprm_rb_ftr_int_wgt(const Eng& eng, int iftr);

/// Whether the feature has no weight at all, so that labels may cover it freely.
bool iprm_rb_ftr_sup(const Eng& eng, int iftr);

/// The room to keep free around the feature: an eighth of a point's diameter, 0 for any other.
double rprm_rb_ftr_buf(const Eng& eng, int iftr);

/// The weight class: `c_barrierWeightClass` for an interior weight above 999, else 0.
int32_t iprm_rb_ftr_xovl(const Eng& eng, int iftr);

/// The feature's place in the drawing order, which is also its symbol's id.
int32_t iprm_rb_ftr_plt_pri(const Eng& eng, int iftr);

}  // namespace pondra
