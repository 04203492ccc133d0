#pragma once

namespace pondra {

class Eng;

/// Labels the contours of a map that has slopes: by ladders, and then by repetition at ever less strict levels. Their
/// footprints are written without a buffer. Logs the time and the label counts of each method.
void LabelContours(Eng& eng);

}  // namespace pondra
