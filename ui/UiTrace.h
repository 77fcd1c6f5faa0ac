#pragma once
// The screens' operations in the run trace: every operation the game or the layout calls on a screen
// is one "ui" line with its arguments as JSON ({"kind": "ui", "op": "UpdateCoins", "args": [12]}).
// Nothing is built when no trace is open.
#include <cstdint>
#include <string_view>

/// A "ui" line for `pOp` with the arguments `pArgs`, already JSON text ("[]", "[3]").
void TraceUi(const char* pOp, std::string_view pArgs = "[]");
/// The same with one argument: a whole number, a number, a flag or a name.
void TraceUiInt(const char* pOp, int32_t pValue);
void TraceUiNumber(const char* pOp, float pValue);
void TraceUiBool(const char* pOp, bool pValue);
void TraceUiName(const char* pOp, std::string_view pName);
