#pragma once

// Where the words of the street label that was laid out last lie on their working paths, and the gaps between them.
// Words count from 1. Distances and vertices go by the path's own direction, also for a word laid against it.

namespace pondra {

class Eng;

// The spans, which are kept in the part span table. It grows for a word beyond its end, and reads as 0 there.

void SetPartStartDistance(Eng& eng, int word, double distance);
void SetPartEndDistance(Eng& eng, int word, double distance);
void SetPartStartVertex(Eng& eng, int word, int vertex);
void SetPartEndVertex(Eng& eng, int word, int vertex);

double GetPartStartDistance(const Eng& eng, int word);
double GetPartEndDistance(const Eng& eng, int word);
int GetPartStartVertex(const Eng& eng, int word);
int GetPartEndVertex(const Eng& eng, int word);

/// From the end of `word` to the start of the next; negative when they overlap.
double GapAfterWord(const Eng& eng, int word);

// The gaps. The label must be the current one, and laid out at the position.

/// The gap to compare with one word space. It is a little more than that when every word has a line to itself, and 0
/// for a text without words or a split that defines no gap.
double GetPartSeparation(const Eng& eng, int ilab, int ipos);

/// The narrowest gap; 0 for fewer than two words. In overrunning text three quarters of a word space count as one.
double GetMinWordGap(const Eng& eng, int ilab, int ipos);

/// The first gap or, of four words, the narrower of the first and the last; and the second gap. In both, three quarters
/// of a word space count as one.
double GetEndWordGap(const Eng& eng, int ilab, int ipos);
double GetSecondWordGap(const Eng& eng, int ilab, int ipos);

/// The widest gap that reaches into the room by which the position may overrun its street; 0 when none does.
double LongestPartInFreeEnds(const Eng& eng, int ilab, int ipos);

}  // namespace pondra
