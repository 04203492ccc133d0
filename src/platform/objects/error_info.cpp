/*
 * Keeps at most one pending error per thread; setting another replaces it, and taking it empties
 * the slot.
 */
#include <utility>

#include "pondra/object_info.h"

namespace pondra {
namespace {

thread_local std::optional<ErrorInfo> g_errorInfo;

}  // namespace

void SetErrorInfo(ErrorInfo info) { g_errorInfo = std::move(info); }

std::optional<ErrorInfo> TakeErrorInfo() { return std::exchange(g_errorInfo, std::nullopt); }

}  // namespace pondra
