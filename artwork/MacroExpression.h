// The arithmetic of aperture macros: numbers, variables $1 $2 ..., + - x / with the usual
// precedence, parentheses and unary signs. Variables not yet given are 0. A result that is
// not a finite number (division by zero, overflow) is an error, and so is nesting deeper
// than kMaxExpressionDepth, so no text can exhaust the stack.
#pragma once

#include <map>
#include <string_view>

namespace artwork {

constexpr int kMaxExpressionDepth = 64;
constexpr int kMaxMacroVariable = 9999;

using MacroVariables = std::map<int, double>;

// Raises GerberFault on a text that is no expression.
double EvaluateMacroExpression(std::string_view text, const MacroVariables& variables);

// "$n" for the variable number n of an assignment "$n=..."; raises GerberFault beyond
// kMaxMacroVariable.
int MacroVariableNumber(std::string_view name);

}  // namespace artwork
