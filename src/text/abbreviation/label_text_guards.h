#pragma once

namespace pondra {

class Eng;

/// Gives a label its full text back at the end of a scope in which it may have been abbreviated.
class LabelTextGuard {
 public:
  LabelTextGuard(Eng& eng, int ilab, bool armed = true) : m_eng(eng), m_ilab(ilab), m_armed(armed) {}
  LabelTextGuard(const LabelTextGuard&) = delete;
  LabelTextGuard& operator=(const LabelTextGuard&) = delete;
  ~LabelTextGuard();

  /// Leaves the text as it will be then.
  void Disarm() { m_armed = false; }

 private:
  Eng& m_eng;
  int m_ilab;
  bool m_armed;
};

/// Keeps a label's text as it is abbreviated for the length of a scope, whoever asks to reset it. At the end, if any
/// text is still held, it lifts the hold and gives the label its full text back.
class AbbreviationFreeze {
 public:
  AbbreviationFreeze(Eng& eng, int ilab, bool armed = true);
  AbbreviationFreeze(const AbbreviationFreeze&) = delete;
  AbbreviationFreeze& operator=(const AbbreviationFreeze&) = delete;
  ~AbbreviationFreeze();

 private:
  Eng& m_eng;
  int m_ilab;
  bool m_armed;
};

}  // namespace pondra
