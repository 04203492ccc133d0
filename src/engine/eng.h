#pragma once

#include "engine/eng_records.h"
#include "model/object.h"

namespace pondra {

/// The engine, and the one context of a run.
class Eng final : public Object, public EngRecords {};

}  // namespace pondra
