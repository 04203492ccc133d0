#pragma once

#include <cstdint>

namespace pondra {

/// What the stages trade between run time and the quality of the map. The quality level fills it, and nothing else
/// writes it. The prefixes tell the type: lqlt a switch, iqlt a whole number, rqlt a real one.
struct QualitySettings {
  bool lqlt_ovl_1{};            ///< The overlap filter looks at address ranges.
  bool lqlt_str_1{};            ///< Street scoring scales the reduction of abbreviated labels.
  bool lqlt_bend{};             ///< Curved street positions are ranked by how much they bend.
  bool lqlt_fit{};              ///< Curved street positions are ranked by how well they fit.
  bool lqlt_ovl_2{};            ///< The overlap filter makes a pass of its own over street labels.
  bool lqlt_ovl_3{};            ///< Deleted labels with a box are tried again.
  bool lqlt_gop_1{};            ///< Short pieces of a street are joined to carry a label.
  bool lqlt_nbr{};              ///< A label's neighbours are filtered again when it changes.
  bool lqlt_ovl_4{};            ///< Labels are repositioned between the priorities of the overlap filter.
  bool lqlt_ovl_5{};            ///< The parts of street labels are shifted out of conflicts.
  bool lqlt_ovl_6{};            ///< Deleted labels are tried again with smaller buffers.
  bool lqlt_grp{};              ///< Of duplicate labels, a better one may replace the one that was kept.
  bool lqlt_spt_1{};            ///< The selection among street pairs shifts label parts.
  bool lqlt_spt_2{};            ///< The selection among street pairs shifts label parts in the final mode too.
  bool lqlt_fco{};              ///< Labelled features are tested for lying on one another.
  bool lqlt_prt_1{};            ///< The parts of street labels are adjusted.
  bool lqlt_pat{};              ///< The bend of a street label's part is taken from the overlap of its characters.
  bool lqlt_lin_1{};            ///< Straight line labels are balanced on their chords.
  bool lqlt_stp_1{};            ///< Street generation tries the text variants even when a position is free.
  bool lqlt_stp_2{};            ///< Street generation tries all text variants.
  bool lqlt_stp_3{};            ///< Street generation tries again with abbreviations.
  bool lqlt_stp_4{};            ///< Street generation makes passes by bend.
  bool lqlt_stp_5{};            ///< Street generation makes passes by width.
  bool lqlt_lin_2{};            ///< Line labels skip the test at the ends of their line.
  bool m_areaAndOthers{};       ///< Area labels are placed before all others. Off at every level.
  bool lqlt_ras_1{};            ///< Rasterising a street takes the features that cross it into account.
  bool lqlt_apt{};              ///< Labels beside an area take a fixed smallest step.
  bool lqlt_rev{};              ///< Stacked labels try a single justification.
  bool lqlt_ovl_7{};            ///< The overlap filter's last repositioning makes several passes.
  bool lqlt_bnd{};              ///< Boundary labels advance by iqlt_bnd.
  bool lqlt_ovl_8{};            ///< The overlap filter repositions all labels in place, which is cheaper.
  bool lqlt_prt_2{};            ///< Any gain is enough to shift a part of a street label.
  bool lqlt_ras_2{};            ///< Streets are rasterised with regard to their junctions.
  bool lqlt_ras_3{};            ///< Every vertex of a street is looked at for junctions, not only its ends.
  bool lqlt_stp_6{};            ///< Street generation abbreviates to get around bends.
  bool lqlt_stp_7{};            ///< Street generation tries abbreviated variants.
  double rqlt_pth_1{};          ///< First length factor of the steps along a street.
  double rqlt_pth_2{};          ///< Second length factor of the steps along a street.
  double rqlt_pth_3{};          ///< Third length factor of the steps along a street.
  double rqlt_pth_4{};          ///< Fourth length factor of the steps along a street.
  double rqlt_pth_5{};          ///< First length factor of the steps beside a street.
  double rqlt_pth_6{};          ///< Second length factor of the steps beside a street.
  double rqlt_pth_7{};          ///< Third length factor of the steps beside a street.
  double rqlt_pth_8{};          ///< Fourth length factor of the steps beside a street.
  int32_t iqlt_ar2{};           ///< Step between the position ids that are compared by two scores.
  int32_t iqlt_buf{};           ///< Highest buffer level.
  int32_t igopr_labx_abb{};     ///< How hard the overlap filter tries abbreviations; 0 not at all.
  int32_t igopr_labx_off{};     ///< How hard the overlap filter tries larger offsets; 0 not at all.
  int32_t igop_lvl{};           ///< Other than 0, positions are chosen with regard to pairs of labels.
  int32_t igopr_labx_rdf{};     ///< How hard the overlap filter tries smaller fonts; 0 not at all.
  int32_t iqlt_riv{};           ///< Step along the outline of a river.
  int32_t iqlt_bnd{};           ///< Step of boundary labels.
  int32_t iqlt_sal{};           ///< Step, in percent, of the search along a street.
  int32_t iqlt_sgn_1{};         ///< Divisor of the shift step of street labels.
  int32_t iqlt_sgn_2{};         ///< Divisor of the spacing step of street labels.
  int32_t iqlt_sym{};           ///< 1 takes a point symbol as a simple shape of half its width; 2 takes it in full.
  int32_t iqlt_nev{};           ///< Base number of samples along a label's edge when neighbours are evaluated.
  int32_t iqlt_ccp_1{};         ///< Fewest attempts at overrunning an area.
  int32_t iqlt_agn_1{};         ///< Samples along the edge of an area label without a margin.
  int32_t iqlt_agn_2{};         ///< Samples along the edge of an area label with a margin up to 5.
  int32_t iqlt_agn_3{};         ///< Samples along the edge of an area label with a larger margin.
  int32_t iqlt_ccp_2{};         ///< Scheme of the percentage pairs tried for curved area labels.
  int32_t num_pasx_flt{};       ///< Passes of the overlap filter.
  int32_t iqlt_npsn{};          ///< Divisor of the label count, by which crowded maps thin their positions.
  int32_t iqlt_wpt_1{};         ///< Samples of a fitted curve.
  int32_t iqlt_wpt_2{};         ///< Base count of the lattice of a curve fit.
  int32_t num_pasx_gop{};       ///< Passes of the optimisation.
  int32_t iqlt_lrc{};           ///< Cells of an area's local grid while lqlt_lrc is on.
  bool lqlt_lrc{};              ///< An area's local grid has a fixed number of cells.
  double m_rasterResolution{};  ///< Multiplies the map scale when the rasters are sized.
  int32_t iqlt_arv_1{};         ///< Columns of the grid on which an area label is evaluated again.
  int32_t iqlt_arv_2{};         ///< Rows of the grid on which an area label is evaluated again.
  int32_t iqlt_lgr_1{};         ///< Columns of the grid on which a line label is generated again.
  int32_t iqlt_lgr_2{};         ///< Rows of the grid on which a line label is generated again.
  int32_t iqlt_sgr_1{};         ///< Columns of the grid on which a street label is generated again.
  int32_t iqlt_sgr_2{};         ///< Rows of the grid on which a street label is generated again.
  int32_t iqlt_acs_1{};         ///< Half the columns of an area label's offset grid.
  int32_t iqlt_acs_2{};         ///< Half the rows of an area label's offset grid.
  int32_t iqlt_acs_3{};         ///< Stride of an area label's offset grid.
  int32_t iqlt_gtp_1{};         ///< Horizontal steps of a point label's shift grid.
  int32_t iqlt_gtp_2{};         ///< Vertical steps of a point label's shift grid.
  int32_t iqlt_prt_3{};         ///< Shift steps of a split street label.
  int32_t iqlt_prt_4{};         ///< Offset steps of a split street label.
  int32_t iqlt_lin_3{};         ///< Shift steps of a label on a chord.
  int32_t iqlt_bcs{};           ///< Samples of an area's boundary cells.
  int32_t iqlt_wpt_3{};         ///< First option of the outline to which a curve is fitted.
  int32_t iqlt_wpt_4{};         ///< Second option of the outline to which a curve is fitted.
  double rqlt_ext{};            ///< Step, in degrees, of the search for an area's direction.
  double rqlt_chw{};            ///< Factor on a label's mean character width.
  double rqlt_ssp{};            ///< Tolerance when the characters of a street label are spread.
  double rqlt_cmp_stp{};        ///< Lowest limit, in percent, to which a label may be compressed. It is no step.
  double rqlt_apt_1{};          ///< First smallest step of a label beside an area.
  double rqlt_apt_2{};          ///< Second smallest step of a label beside an area.
  double rqlt_apt_3{};          ///< Third smallest step of a label beside an area.
  double rqlt_apt_4{};          ///< Fourth smallest step of a label beside an area.
  double rqlt_rgn{};            ///< Step, in percent, when positions are generated again.
  double rqlt_buf{};            ///< Largest ratio of a label's buffer.
  double rqlt_rdf_min{};        ///< Smallest ratio to which a font is reduced.
  double rqlt_prt{};            ///< Step factor when a part of a street label is shifted.
  double rqlt_fac{};            ///< Steps of the random search for a fixed position in an area.
  int32_t iqlt_fin_1{};         ///< Passes of contour labelling by ladders.
  double rqlt_ldr_1{};          ///< Step between the ladders that are tried.
  double rqlt_ldr_2{};          ///< Step, in degrees, between the directions of a ladder.
  int32_t iqlt_fin_2{};         ///< First level of repeated contour labels.
  int32_t iqlt_fin_3{};         ///< Last level of repeated contour labels.
  bool lqlt_ldr{};              ///< Contour labels are oriented with their ladder.
};

/// Gives every setting the value of a level: 1 is the fastest, 2 lies between, any other level is the best.
void ApplyQualityPreset(int32_t level, QualitySettings& settings);

}  // namespace pondra
