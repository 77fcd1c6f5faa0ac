/*
 * Wraps a single argument as a one-element JSON array and passes it to TraceUi, which emits the
 * line; wrappers that build strings check for an open trace first, while the flag wrapper uses
 * fixed text.
 */
#include "ui/UiTrace.h"

#include <string>

#include "engine/core/Trace.h"

using engine::Trace;

void TraceUi(const char* pOp, std::string_view pArgs) {
  if (Trace::enabled()) Trace::Line("ui").Str("op", pOp).Raw("args", pArgs).Emit();
}

void TraceUiInt(const char* pOp, int32_t pValue) {
  if (Trace::enabled()) TraceUi(pOp, "[" + std::to_string(pValue) + "]");
}

void TraceUiNumber(const char* pOp, float pValue) {
  if (Trace::enabled()) TraceUi(pOp, "[" + Trace::Number(pValue) + "]");
}

void TraceUiBool(const char* pOp, bool pValue) {
  TraceUi(pOp, pValue ? "[true]" : "[false]");
}

void TraceUiName(const char* pOp, std::string_view pName) {
  if (Trace::enabled()) TraceUi(pOp, "[" + Trace::Quote(pName) + "]");
}
