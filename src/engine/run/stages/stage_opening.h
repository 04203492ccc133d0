#pragma once

// The bookkeeping that all steps of the placement stage share:
//
//     const ProcessTimer timer(eng, ProcessNumber::FilterLabels, "FILTER_LABELS");
//     if (IsEngineErrorSet(eng) || LabelCount(eng) == 0) return;
//     OpenStage(eng);
//     const UntrackedPass pass(eng, 1);

namespace pondra {

class Eng;

/// Clears the step's own run statistics and the count of position changes, and switches change tracking off.
void OpenStage(Eng& eng);

/// The scope of a pass whose changes no later pass asks about. It begins with no position change counted and with
/// tracking off, and ends with tracking off and the change rectangle of its slot empty.
class UntrackedPass {
 public:
  UntrackedPass(Eng& eng, int slot);
  ~UntrackedPass();

  UntrackedPass(const UntrackedPass&) = delete;
  UntrackedPass& operator=(const UntrackedPass&) = delete;

 private:
  Eng& m_eng;
  int m_slot;
};

}  // namespace pondra
