#pragma once
// The slow paths of the VM: operations on variants and sets, conversions of
// typed values from variants and from text.

#include <string>

#include "tavric/internal/bytecode.h"

namespace tavric {

Value setOperation(Op op, const Value& a, const Value& b);
Value variantBinary(VOp op, const Value& a, const Value& b);
Value variantNegate(const Value& a);
Value variantNot(const Value& a);
Value variantTo(Tag tag, const Value& v);
Value readValue(Tag tag, const std::string& text);
std::string variantToString(const Value& v);
bool builtinHasResult(int id);
// StrToInt rules: decimal or $hex, surrounding blanks allowed.
bool parseInteger(const std::string& s, int64_t& out);
// Free Pascal's Val for integers: leading blanks, a sign, $ 0x % & prefixes, nothing after the
// digits. Returns 0, or the 1-based position of the first character that is wrong.
size_t parsePascalInteger(const std::string& s, int64_t& out);
bool parseFloat(const std::string& s, double& out);

}  // namespace tavric
