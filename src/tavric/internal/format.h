#pragma once
// Number and text formatting as Pascal programs expect it: Write's default real
// format, fixed notation with half-away-from-zero rounding, FloatToStr, Format
// and FormatDateTime.

#include <string>
#include <vector>

#include "tavric/value.h"

namespace tavric {

// Write(x) without precision: " 1.5000000000000000E+000" for a Double.
// `decimals` is the type's default digit count, `expDigits` its exponent width; width < 0 means none.
std::string formatFloatScientific(double v, int decimals, int expDigits, int width);
// Fixed notation with `prec` decimals, ties rounded away from zero.
std::string formatFloatFixed(double v, int prec);
// FloatToStr: 15 significant digits, general format.
std::string floatToStr(double v, int precision = 15);
// Format(fmt, args); throws ScriptError on a bad format.
std::string formatCurrency(double v, int decimals);  // "1,234.50$"
std::string pascalFormat(const std::string& fmt, const std::vector<Value>& args);
std::string formatDateTime(const std::string& fmt, double dateTime);
std::string padLeft(const std::string& s, int width);
// TDateTime helpers (days since 1899-12-30).
double nowDateTime();
void decodeDate(double dt, int& y, int& m, int& d);
double encodeDate(int y, int m, int d);

}  // namespace tavric
