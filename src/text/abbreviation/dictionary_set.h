#pragma once

namespace pondra {

/// The abbreviation dictionaries that the host has loaded.
struct DictionarySet {};

}  // namespace pondra
