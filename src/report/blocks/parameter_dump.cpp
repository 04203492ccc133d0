/*
 * Prints the settings of the run, then of each feature, then of each label with an object, mostly
 * as pairs of name and value. The sections hand lists of Parameter entries to WriteLine, which
 * lays them side by side and works out the columns, or to WriteLines, which gives each its own
 * row. Rows with fixed columns are built on ReportRow directly. For a label, the text, alignment,
 * fitting and placing settings come first and the character metrics last; that last step selects
 * the label as the current one and leaves it so.
 */
#include "report/blocks/parameter_dump.h"

#include <initializer_list>
#include <string>

#include "engine/engine_options.h"
#include "engine/labels/priority_buckets.h"
#include "engine/run/quality_settings.h"
#include "engine/store/features/feature_parameters.h"
#include "engine/store/features/feature_queries.h"
#include "engine/store/label_parameters.h"
#include "engine/store/label_store.h"
#include "model/labels/raw_label.h"
#include "model/style/font.h"
#include "model/style/label_class.h"
#include "model/style/placement_properties.h"
#include "report/blocks/report_row.h"
#include "support/percent.h"
#include "text/fitting/fit_scale.h"
#include "text/measure/alignment.h"
#include "text/measure/current_label.h"
#include "text/measure/derived_parameters.h"
#include "text/measure/label_flags.h"
#include "text/measure/stacking.h"

namespace pondra {
namespace {

/// How a value is printed.
struct Format {
  // Columns for the number alone, decimal point included; a suffix takes one more.
  int width;
  // Zero prints the value as an integer, anything above as a real number.
  int decimals = 0;
  // The null character stands for no suffix.
  char suffix = '\0';
};

/// Flags and the codes of one digit.
constexpr Format c_flag{1};
/// Alignment, separator and symbol codes.
constexpr Format c_code{2};
constexpr Format c_number{3};
constexpr Format c_weight{4};
// Ten columns hold the largest 32-bit value, 2147483647.
constexpr Format c_count{10};
// Four decimals and the point leave ten columns before the point.
constexpr Format c_real{15, 4};
// A value of 100.000 fills the seven columns exactly, and the percent sign follows in the eighth.
constexpr Format c_percent{7, 3, '%'};
constexpr Format c_angle{4, 1};

struct Parameter {
  // Taking any type lets flags, enumerators, integers and real numbers share one list. All are
  // held as double, which represents every 32-bit integer exactly. An entry with a name alone gets
  // the value 0 and the format of a flag.
  template <class Value = int>
  Parameter(std::string_view name, Format format = c_flag, Value value = {})
      : name(name), format(format), value(static_cast<double>(value)) {}

  // A view, not a copy: the text must outlive the entry, as the string literals used here do.
  std::string_view name;
  Format format;
  double value;
};

using Parameters = std::initializer_list<Parameter>;

/// Writes the parameters side by side. `suffix` ends the name of the first.
void WriteLine(Eng& eng, Parameters parameters, std::string_view suffix = ":") {
  ReportRow row = ReportRow::Plain(eng);
  // Rows begin in column 2, as those with fixed columns do.
  int column = 2;
  for (const auto& [name, format, value] : parameters) {
    // The exchange hands out the caller's suffix once and leaves a plain colon for the rest, so a
    // row can read "iprg_ftrx_pntx_dup(): 0 iprg2: 0".
    const std::string title = std::string(name) + std::string(std::exchange(suffix, ":"));
    // One blank separates title and value. "feature:" takes columns 2 to 9, so its value starts in
    // column 11; with a width of 10 it ends in column 20, and the next title starts in column 22.
    const int from = column + static_cast<int>(title.size()) + 1;
    int to = from + format.width - 1;
    row.Text(column, title);
    // The cast gives integers back unchanged and would cut the fraction off a real number, so a
    // value whose decimals matter needs a format that has them.
    format.decimals > 0 ? row.Real(from, to, value, format.decimals) : row.Int(from, to, static_cast<int32_t>(value));
    // Moving `to` along with the suffix keeps the blank before the next title.
    if (format.suffix) row.Char(++to, format.suffix);
    column = to + 2;
  }
  row.Flush();
}

/// One line each.
void WriteLines(Eng& eng, std::string_view suffix, Parameters parameters) {
  // Each entry is the first of its own row, so each name gets the suffix, unlike the later names
  // in a shared row.
  for (const Parameter& parameter : parameters) WriteLine(eng, {parameter}, suffix);
}

void WriteBlankLines(Eng& eng, int count) {
  for (int line = 0; line < count; ++line) ReportRow::Plain(eng).Flush();
}

void WriteSectionTitle(Eng& eng, std::string_view title) {
  ReportHeavyRule();
  ReportRow::Plain(eng, title).Flush();
  ReportLine_Stars();
}

void WriteGlobalParameters(Eng& eng) {
  // Empty brackets mark a setting of the whole run; the later sections put iftr or ilab between
  // them.
  constexpr std::string_view global = "():";
  const QualitySettings& quality = eng.quality();
  WriteLine(eng, {{"iqlt_lvl", c_flag, eng.options().m_quality}}, global);
  WriteBlankLines(eng, 1);
  // Entries with a name alone print 0. They hold their place in the row, and a setting gets its
  // real value here by adding a format and a value.
  WriteLine(eng, {{"iprg_ftrx_pntx_dup"}, {"iprg2"}, {"iprg3"}, {"iprg4"}, {"iprg5"}}, global);
  WriteLine(eng, {{"iprg_ftrx_pntx_xmap_bndx"}, {"iprg3"}, {"iprg4"}}, global);
  WriteLine(eng, {{"iprg_ftrlabx_dup"}, {"iprg1"}, {"iprg2"}, {"iprg3"}, {"iprg4"}, {"iprg5"}}, global);
  WriteLine(eng, {{"ispl_ftrx_nod"}, {"ispl2"}, {"ispl5"}}, global);
  WriteBlankLines(eng, 3);
  WriteLine(eng, {{"icon_ftrx_xuid"}}, global);
  WriteBlankLines(eng, 2);
  // The formats must be wide enough for their values: the number of passes gets ten columns, the
  // levels and flags a single one.
  WriteLines(eng, global,
             {{"iwgt_xmap_bndx", c_weight},
              {"iovl_map_bndx", c_flag, eng.options().m_overlapBorder != 0},
              {"igop_lvl", c_flag, quality.igop_lvl},
              {"num_pasx_gop", c_count, quality.num_pasx_gop},
              {"igopr_labx_off", c_flag, quality.igopr_labx_off},
              {"igopr_labx_ml_alg_swop"},
              {"igopr_labx_rdf", c_flag, quality.igopr_labx_rdf},
              {"igopr_labx_abb", c_flag, quality.igopr_labx_abb}});
  WriteBlankLines(eng, 2);
  WriteLine(eng, {{"num_pasx_flt", c_count, quality.num_pasx_flt}}, global);
  WriteBlankLines(eng, 1);
}

// Expects a feature number from 1 to FeatureCount. The heading identifies the feature and its
// first label, and the settings follow one to a row.
void WriteFeatureParameters(Eng& eng, int iftr) {
  ReportLine_Stars();
  WriteLine(eng, {{"feature", c_count, iftr},
                  {"number of labels", c_count, FeatureLabelCount(eng, iftr)},
                  {"class"},
                  {"type", c_flag, FeatureKind(eng, iftr)},
                  {"closed", c_flag, IsClosedFeature(eng, iftr)}});
  ReportLine_Stars();
  // Only the first label's text is shown; the number of labels in the heading tells whether there
  // are more.
  const int first = NthLabelOfFeature(eng, iftr, 1);
  ReportRow::Plain(eng, "feature label:").Int(17, 26, first).Label(28, 77, first).Flush();
  ReportLine_Stars();
  WriteLines(eng, "(iftr):",
             {{"iprm_rb_ftr_lod"},
              {"iprm_rb_ftr_con"},
              {"iprm_rb_ftr_dir", c_flag, iprm_rb_ftr_dir(eng, iftr)},
              {"iprm_rb_ftr_glb_bndr"},
              {"iprm_rb_ftr_glb_seed"},
              {"iprm_rb_ftr_sym", c_code, iprm_rb_ftr_sym(eng, iftr)},
              {"rprm_rb_ftr_sym_wid", c_real, rprm_rb_ftr_sym_wid(eng, iftr)},
              {"rprm_rb_ftr_sym_hgt", c_real, rprm_rb_ftr_sym_hgt(eng, iftr)},
              {"rprm_rb_ftr_sym_edg_thk", c_real, rprm_rb_ftr_sym_edg_thk(eng, iftr)},
              {"rprm_rb_ftr_min_len_lab", c_real, rprm_rb_ftr_min_len_lab(eng, iftr)},
              {"iprm_rb_ftr_wgt", c_weight, iprm_rb_ftr_wgt(eng, iftr)},
              {"iprm_rb_ftr_int_wgt", c_weight, iprm_rb_ftr_int_wgt(eng, iftr)},
              {"iprm_rb_ftr_sup", c_flag, iprm_rb_ftr_sup(eng, iftr)},
              {"rprm_rb_ftr_buf", c_real, rprm_rb_ftr_buf(eng, iftr)},
              {"iprm_rb_ftr_xovl", c_flag, iprm_rb_ftr_xovl(eng, iftr)},
              {"iprm_rb_ftr_plt_pri", c_weight, iprm_rb_ftr_plt_pri(eng, iftr)}});
}

constexpr std::string_view c_ofLabel = "(ilab):";

// The two class numbers and the mlc digit are constants, so among the numbers only the label's own
// and its type differ from label to label.
void WriteLabelHeading(Eng& eng, int ilab) {
  ReportLine_Stars();
  ReportRow row = ReportRow::Plain(eng, "label:").Int(9, 18, ilab).Text(20, "classes:").Int(29, 38, 0).Int(40, 49, 0);
  row.Text(51, "type:")
      .Digit(57, static_cast<int32_t>(LabelFeatureKind(eng, ilab)))
      .Text(59, "mlc:")
      .Digit(64, 0)
      .Flush();
  ReportLine_Stars();
  ReportRow::Plain(eng, "label:").Label(9, 68, ilab).Flush();
  ReportLine_Stars();
}

void WriteTextParameters(Eng& eng, int ilab) {
  WriteLine(eng, {{"iprm_rb_lab_lod"}}, c_ofLabel);
  // A fixed text: nothing of the label enters it, and `ilab` is part of the words.
  ReportRow::Plain(eng, "iprm_rb_lab_ext(ilab): 0 iascn1: [ ] iascn2: [ ]").Flush();
  WriteLines(eng, c_ofLabel,
             {{"iprm_rb_lab_ext_mlc_stk"},
              {"iprm_rb_lab_mlc_stk_jus_inh"},
              {"iprm_rb_lab_mlc_stk_jus"},
              {"iprm_rb_lab_mlc_stk_sid"},
              {"iprm_rb_lab_mlc_stk_dir"},
              {"iprm_rb_lab_fnt", c_number},
              {"iprm_rb_lab_fnt_mdf_ext"},
              {"rget_label_font_width", c_real, Lab_FontWordSpacing(eng, ilab)},
              {"rprm_rb_lab_chr_hgt", c_real, GetLabelFontHeight(eng, ilab)},
              {"iprm_rb_lab_stretch_chr_spc", c_flag, iprm_rb_lab_stretch_chr_spc(eng, ilab)},
              {"iprm_rb_lab_stretch_wrd_spc", c_flag, iprm_rb_lab_stretch_wrd_spc(eng, ilab)}});
  // The result is dereferenced at once, so the label must have properties. ReportParameters only
  // passes on labels for which it found an object.
  const LabelPlacementProperties& properties = *Lab_Properties(eng, ilab);
  // These two are the limits as stored in the properties; the rows after them come from the
  // accessors.
  WriteLine(eng, {{"pcntm1", c_percent, properties.maxCharSpacing}, {"pcntm2", c_percent, properties.maxWordSpacing}});
  // The spacing and its minimum are read from the same accessor and so show the same number.
  WriteLines(eng, c_ofLabel,
             {{"rprmp_rb_lab_chr_spc", c_percent, rprmp_rb_lab_chr_spc(eng, ilab)},
              {"rprmp_rb_lab_chr_spc_min", c_percent, rprmp_rb_lab_chr_spc(eng, ilab)},
              {"rprmp_rb_lab_chr_spc_max", c_percent, rprmp_rb_lab_chr_spc_max(eng, ilab)},
              {"rprmp_rb_lab_lin_spc", c_percent, rprmp_rb_lab_lin_spc(eng, ilab)},
              {"rprmp_rb_lab_wrd_spc", c_percent, rprmp_rb_lab_wrd_spc(eng, ilab)},
              {"rprmp_rb_lab_wrd_spc_max", c_percent, rprmp_rb_lab_wrd_spc_max(eng, ilab)},
              {"rprmp_rb_lab_hor_spc_ml", c_percent},
              {"iprm_rb_lab_box", c_flag, iprm_rb_lab_box(LabelObject(eng, ilab))},
              {"rprm_rb_lab_box_brd_wid", c_real, rprm_rb_lab_box_brd_wid(eng, ilab)},
              {"rprm_rb_lab_box_buf_wid", c_real, rprm_rb_lab_box_buf_wid(eng, ilab)}});
}

void WriteAlignmentParameters(Eng& eng, int ilab) {
  // Read once and shown twice, beside the alignment code and again in a row of its own.
  const bool offset = iprm_rb_lab_alg_off(eng, ilab);
  WriteLine(eng, {{"iprm_rb_lab_alg", c_code, LabelAlgOrDefault(eng, ilab)}, {"ioffo", c_flag, offset}}, c_ofLabel);
  WriteLines(eng, c_ofLabel,
             {{"iprm_rb_lab_alg_cnt_crv", c_flag, iprm_rb_lab_alg_cnt_crv(eng, ilab)},
              {"iprm_rb_lab_alg_prp", c_flag, iprm_rb_lab_alg_prp(eng, ilab)},
              {"iprm_rb_lab_alg_off", c_flag, offset}});
  // Places count from 1, with one row for each of the zones, whatever preference the label has for
  // them.
  for (int place = 1; place <= c_numZones; ++place) {
    ReportRow row = ReportRow::Plain(eng, "iprm_rb_lab_zon_pref(ilab,):");
    row.Int(28, 29, place).Int(33, 34, iprm_rb_lab_zon_pref(eng, ilab, place)).Flush();
  }
  const std::optional<LinePositionRange> range = iprm_rb_lab_psnx_rng(eng, ilab);
  // Without a range a default one fills the columns, so the row keeps its shape; the leading flag
  // tells whether the numbers belong to the label. The names bind by field order, while the row
  // prints the centre before the two ends.
  const auto [from, centre, to] = range.value_or(LinePositionRange{});
  WriteLine(eng,
            {{"iprm_rb_lab_psnx_rng", c_flag, range.has_value()},
             {"ipos", c_number, centre},
             {"ipos1", c_number, from},
             {"ipos2", c_number, to},
             {"iposi", c_number, range.has_value()}},
            c_ofLabel);
}

// Writes one row for each character with the test's answer as a digit. The test is a template
// parameter so that functions with different result types fit; the cast below turns a flag or an
// enumerator into its number.
template <class Test>
void WriteCharacterAnswers(Eng& eng, int ilab, std::string_view name, Test test) {
  const std::string title = std::string(name) + "(ilab,):";
  // The first column after the title: "LabelCharSeparatorType(ilab,):" has 30 characters in
  // columns 2 to 31, so the character's place goes into 32 and 33 and the answer into 36.
  const int column = 2 + static_cast<int>(title.size());
  const TextSpan text = GetLabelCharRange(eng, ilab);
  // Both ends of the span belong to the text. Cells number the characters of all labels together,
  // so the row shows the place within this label: cells 41 to 45 become 1 to 5.
  for (int cell = text.first; cell <= text.last; ++cell) {
    ReportRow row = ReportRow::Plain(eng, title).Int(column, column + 1, cell - text.first + 1);
    row.Digit(column + 4, static_cast<int32_t>(test(eng, ilab, cell))).Flush();
  }
}

void WriteFittingParameters(Eng& eng, int ilab) {
  // Names that begin with rprmp_ are printed with a percent sign, those with rprm_ as plain
  // numbers; the rdf limits and steps appear in both forms.
  WriteLines(eng, c_ofLabel,
             {{"rprmp_rb_lab_cmp_min", c_percent, rprmp_rb_lab_cmp_min(eng, ilab)},
              {"rprmp_rb_lab_cmp_stp", c_percent, rprmp_rb_lab_cmp_stp(eng, ilab)},
              {"rprm_rb_lab_rdf_min", c_real, rprm_rb_lab_rdf_min(eng, ilab)},
              {"rprm_rb_lab_rdf_stp", c_real, rprm_rb_lab_rdf_stp(eng, ilab)},
              {"rprmp_rb_lab_rdf_min", c_percent, rprmp_rb_lab_rdf_min(eng, ilab)},
              {"rprmp_rb_lab_rdf_stp", c_percent, rprmp_rb_lab_rdf_stp(eng, ilab)},
              {"iprm_rb_lab_abb", c_flag, iprm_rb_lab_abb(eng, ilab)},
              {"iprm_rb_lab_hyp", c_flag, iprm_rb_lab_hyp(eng, ilab)},
              {"iprm_rb_lab_spl", c_flag, LabelObject(eng, ilab).stacked},
              {"iprm_rb_lab_spl_min_chrx", c_count, iprm_rb_lab_spl_min_chrx(eng, ilab)},
              {"iprm_rb_lab_spl_max_chrx", c_count, iprm_rb_lab_spl_max_chrx(eng, ilab)},
              {"iprm_rb_lab_spl_max_linx", c_count, GetStackingMaxLines(eng, ilab)},
              {"iprm_rb_lab_spl_jus", c_flag, iprm_rb_lab_spl_jus(eng, ilab)}});
  // The name is passed as text beside the function, so renaming one of these functions leaves the
  // printed title unchanged until the text is edited too.
  WriteCharacterAnswers(eng, ilab, "LabelCharSeparatorType", LabelCharSeparatorType);
  WriteCharacterAnswers(eng, ilab, "IsLabelCharForcedSeparator", IsLabelCharForcedSeparator);
  WriteCharacterAnswers(eng, ilab, "IsLabelCharVisibleSeparator", IsLabelCharVisibleSeparator);
  WriteCharacterAnswers(eng, ilab, "IsLabelCharInvisibleSeparator", IsLabelCharInvisibleSeparator);
}

void WritePlacingParameters(Eng& eng, int ilab) {
  const LabelPlacementProperties& properties = *Lab_Properties(eng, ilab);
  // The feature direction flag is the reverse of keepUpright: a label kept upright shows 0. The
  // offset and its minimum both show the one stored offset, and only the maximum has an accessor
  // of its own.
  WriteLines(eng, c_ofLabel,
             {{"iprm_rb_lab_gtl", c_flag, iprm_rb_lab_gtl(eng, ilab)},
              {"iprm_rb_lab_dir_alg_ftr_dir", c_flag, !properties.keepUpright},
              {"iget_tagged"},
              {"iprm_rb_lab_bas_lin"},
              {"rprm_rb_lab_ovr_max", c_real, rprm_rb_lab_ovr_max(eng, ilab)},
              {"rprmp_rb_lab_xovr_tol", c_percent},
              {"rprm_rb_lab_ang_hor_max", c_angle},
              {"rprm_rb_lab_off", c_real, properties.offset.offset},
              {"rprm_rb_lab_off_min", c_real, properties.offset.offset},
              {"rprm_rb_lab_off_max", c_real, GetLabelMaxOffset(eng, ilab)},
              {"rprm_rb_lab_shf_hor_max", c_real, rprm_rb_lab_shf_hor_max(eng, ilab)},
              {"rprm_rb_lab_shf_vrt_max", c_real, rprm_rb_lab_shf_vrt_max(eng, ilab)},
              {"iprm_rb_lab_str"},
              {"rprm_rb_lab_clr", c_real, rprm_rb_lab_clr(eng, ilab)},
              {"rprm_rb_lab_clr_min", c_real, rprm_rb_lab_clr_min(eng, ilab)},
              {"iprm_rb_lab_pri", c_weight, Lab_Priority(eng, ilab)},
              {"iprm_rb_lab_wgt", c_weight, iprm_rb_lab_wgt(eng, ilab)},
              {"iprm_rb_lab_bkg", c_flag, iprm_rb_lab_bkg(eng, ilab)},
              {"rprm_rb_lab_buf", c_real, rprm_rb_lab_buf(eng, ilab).width},
              {"rprm_rb_lab_rpt_int_min", c_real, rprm_rb_lab_rpt_int_min(eng, ilab)},
              {"iprm_rb_lab_xdel_gtp"},
              {"iprm_rb_lab_xdel_ovl", c_flag, iprm_rb_lab_xdel_ovl(eng, ilab)},
              {"iprm_rb_lab_del_ftr", c_flag, iprm_rb_lab_del_ftr(eng, ilab)}});
  // The flag is derived from the distance: 250 prints 1 and 250.0000, while a distance of 0 prints
  // 0 for both.
  const double range = Lab_DuplicateDistance(eng, ilab);
  WriteLine(eng, {{"iprm_rb_lab_del_dupx", c_flag, range > 0.0}, {"distm", c_real, range}}, c_ofLabel);
  WriteLine(eng, {{"iprm_rb_lab_key"}}, c_ofLabel);
}

/// The width and the kerning in percent of the font's width unit, the extents in percent of its text height; then the
/// characters on either side.
void WriteCharacterMetrics(Eng& eng, int ilab) {
  ReportLine_Stars();
  // Not undone afterwards, so when the whole report is written the last label with an object is
  // the current one.
  SelectCurrentLabel(eng, ilab);
  const Font& font = *Lab_Font(eng, ilab);
  const TextSpan text = GetLabelCharRange(eng, ilab);
  // The cells before and after the span can belong to other labels. Giving a blank there keeps
  // their characters out of the neighbour columns and out of the last character's kerning.
  const auto characterAt = [&](int cell) {
    return cell >= text.first && cell <= text.last ? LabelChar(eng, cell) : u' ';
  };
  for (int cell = text.first; cell <= text.last; ++cell) {
    const CharacterMetrics metrics = font.MeasureCharacter(characterAt(cell));
    ReportRow row = ReportRow::Plain(eng, "metrics for character:").Char(25, characterAt(cell));
    // The bases differ: a width of 6 with a width unit of 4 shows 150 percent, while ascent and
    // descent are measured against the text height.
    row.Percent(27, PercentOf(metrics.width, font.DefaultWordSpacing()));
    row.Percent(36, PercentOf(metrics.ascent, font.TextHeight()))
        .Percent(45, PercentOf(metrics.descent, font.TextHeight()));
    // Already a percentage, hence no PercentOf. It belongs to the pair of this character and the
    // next.
    row.Percent(54, font.KerningPercent(characterAt(cell), characterAt(cell + 1)));
    row.Char(63, characterAt(cell - 1)).Char(65, characterAt(cell + 1)).Flush();
  }
}

}  // namespace

void ReportParameters(Eng& eng) {
  WriteSectionTitle(eng, "global parameters:");
  WriteGlobalParameters(eng);

  WriteSectionTitle(eng, "parameters applicable to features:");
  // Features and labels are numbered from 1, so the count itself is the last valid number.
  for (int iftr = 1; iftr <= FeatureCount(eng); ++iftr) WriteFeatureParameters(eng, iftr);

  WriteSectionTitle(eng, "parameters applicable to labels:");
  for (int ilab = 1; ilab <= LabelCount(eng); ++ilab) {
    // The functions below read the label's object, properties and font without asking whether they
    // exist, so this test has to come before them.
    if (!FindLabelObject(eng, ilab)) continue;
    WriteLabelHeading(eng, ilab);
    WriteTextParameters(eng, ilab);
    WriteAlignmentParameters(eng, ilab);
    WriteFittingParameters(eng, ilab);
    WritePlacingParameters(eng, ilab);
    WriteCharacterMetrics(eng, ilab);
  }
}

}  // namespace pondra
