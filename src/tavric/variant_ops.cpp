// Variant and set operations and the conversions the VM leaves off its fast paths.

#include "tavric/internal/variant_ops.h"

#include <cmath>
#include <cstdlib>

#include "tavric/internal/builtins.h"
#include "tavric/internal/format.h"
#include "tavric/host.h"

namespace tavric {

// The VM pushes a result cell after a built-in exactly when this returns true. A built-in without
// a result must be listed here, or its call leaves an extra cell on the stack.
bool builtinHasResult(int id)
{
    switch (static_cast<Bi>(id)) {
    case Bi::SetLength: case Bi::SetLengthArr: case Bi::Delete: case Bi::Insert: case Bi::Include: case Bi::Exclude:
    case Bi::Sleep: case Bi::Val: case Bi::FreeObj: case Bi::RaiseException: case Bi::Halt:
        return false;
    default:
        return true;
    }
}

// Leaves both operands as they are, so the caller still has to release them. A cell that is no
// set, or has no object, counts as the empty set.
Value setOperation(Op op, const Value& a, const Value& b)
{
    static const SetObj empty;
    const SetObj& x = (a.kind == VK::Set && a.h) ? *a.set() : empty;
    const SetObj& y = (b.kind == VK::Set && b.h) ? *b.set() : empty;
    if (op == OP_SET_UNION || op == OP_SET_DIFF || op == OP_SET_INTER) {
        auto* r = new SetObj;
        for (int k = 0; k < 4; ++k) {
            r->bits[k] = op == OP_SET_UNION ? (x.bits[k] | y.bits[k]) : op == OP_SET_DIFF ? (x.bits[k] & ~y.bits[k]) : (x.bits[k] & y.bits[k]);
        }
        return Value::ofHeap(VK::Set, r);
    }
    bool eq = true, le = true, ge = true;
    for (int k = 0; k < 4; ++k) {
        eq = eq && x.bits[k] == y.bits[k];
        // x is a subset of y when no bit of x lies outside y. For [1,2] and [1,2,3] the masked
        // words are zero, so le holds and ge does not.
        le = le && (x.bits[k] & ~y.bits[k]) == 0;
        ge = ge && (y.bits[k] & ~x.bits[k]) == 0;
    }
    bool r = op == OP_SET_EQ ? eq : op == OP_SET_NE ? !eq : op == OP_SET_LE ? le : ge;
    return Value::ofInt(r, Sub::Bool);
}

// Returns 0 on success, otherwise the 1-based position where reading stopped: "12x" gives 3 and an
// empty text gives 1. On failure out is 0. Leading blanks are skipped, but a trailing blank is an
// error.
size_t parsePascalInteger(const std::string& text, int64_t& out)
{
    out = 0;
    size_t i = 0, n = text.size();
    while (i < n && (text[i] == ' ' || text[i] == '\t')) ++i;
    bool neg = false;
    if (i < n && (text[i] == '-' || text[i] == '+')) neg = text[i++] == '-';
    int base = 10;
    if (i < n && text[i] == '$') { base = 16; ++i; }
    else if (i < n && text[i] == '%') { base = 2; ++i; }
    else if (i < n && text[i] == '&') { base = 8; ++i; }
    else if (i + 1 < n && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) { base = 16; i += 2; }
    if (i >= n) return i + 1;  // no digit
    // Decimal numbers stay within Int64 (its lowest value with a sign); the other bases take 64 bits.
    uint64_t limit = base != 10 ? UINT64_MAX : neg ? uint64_t(1) << 63 : static_cast<uint64_t>(INT64_MAX);
    uint64_t v = 0;
    for (; i < n; ++i) {
        char c = text[i];
        // 99 exceeds each base, so a character that is no digit fails the same test as a digit too
        // large for the base.
        int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : 99;
        if (d >= base) return i + 1;
        // Tests v * base + d against the limit without computing it, as the product could wrap.
        // With v at 922337203685477580 in decimal, a further 7 just passes and an 8 is refused
        // unless the number is negative.
        if (v > (limit - static_cast<uint64_t>(d)) / static_cast<uint64_t>(base)) return i + 1;
        v = v * static_cast<uint64_t>(base) + static_cast<uint64_t>(d);
    }
    // Negating as unsigned is defined even for the lowest Int64. In the other bases all 64 bits
    // may be used, so $FFFFFFFFFFFFFFFF reads as -1.
    out = static_cast<int64_t>(neg ? 0 - v : v);
    return 0;
}

// Differs from parsePascalInteger in three ways: blanks and line ends are trimmed on both sides,
// the prefixes % and & are not known, and out keeps its old value on failure.
bool parseInteger(const std::string& text, int64_t& out)
{
    size_t a = 0, b = text.size();
    while (a < b && (text[a] == ' ' || text[a] == '\t')) ++a;
    while (b > a && (text[b - 1] == ' ' || text[b - 1] == '\t' || text[b - 1] == '\r' || text[b - 1] == '\n')) --b;
    if (a >= b) return false;
    bool neg = false;
    if (text[a] == '-' || text[a] == '+') { neg = text[a] == '-'; ++a; }
    if (a >= b) return false;
    int base = 10;
    if (text[a] == '$') { base = 16; ++a; }
    else if (b - a > 2 && text[a] == '0' && (text[a + 1] == 'x' || text[a + 1] == 'X')) { base = 16; a += 2; }
    // Refuses a lone "$", which has a prefix but no digits.
    if (a >= b) return false;
    uint64_t v = 0;
    for (size_t i = a; i < b; ++i) {
        int d;
        char c = text[i];
        if (c >= '0' && c <= '9') d = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f') d = c - 'a' + 10;
        else if (base == 16 && c >= 'A' && c <= 'F') d = c - 'A' + 10;
        else return false;
        if (v > (UINT64_MAX - static_cast<uint64_t>(d)) / static_cast<uint64_t>(base)) return false;
        v = v * static_cast<uint64_t>(base) + static_cast<uint64_t>(d);
    }
    // The loop admits any 64-bit pattern, which suits hexadecimal. Decimal numbers are narrowed
    // here: -9223372036854775808 passes, while the same digits without the sign do not.
    if (base == 10 && v > static_cast<uint64_t>(INT64_MAX) + (neg ? 1 : 0)) return false;
    out = neg ? static_cast<int64_t>(0 - v) : static_cast<int64_t>(v);
    return true;
}

// The character filter runs before strtod because strtod would also take "inf", "nan" and
// hexadecimal numbers. A text such as 1e999 passes and yields infinity.
bool parseFloat(const std::string& text, double& out)
{
    size_t a = 0, b = text.size();
    while (a < b && (text[a] == ' ' || text[a] == '\t')) ++a;
    while (b > a && (text[b - 1] == ' ' || text[b - 1] == '\t' || text[b - 1] == '\r' || text[b - 1] == '\n')) --b;
    if (a >= b) return false;
    std::string s = text.substr(a, b - a);
    for (char c : s)
        if (!((c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E' || c == '+' || c == '-')) return false;
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    // strtod stops at the first character it cannot use, so the whole text must have been
    // consumed: "1.5e" and "." fail here, although out has already been written.
    return end && *end == '\0';
}

// The sub tag decides how an ordinal prints: 1 gives "True", the character with code 1, or "1".
// Arrays, records, sets, objects and references throw.
std::string variantToString(const Value& v)
{
    switch (v.kind) {
    case VK::Empty: return "";
    case VK::Int:
        if (v.sub == Sub::Bool) return v.i ? "True" : "False";
        if (v.sub == Sub::Char) return std::string(1, static_cast<char>(v.i));
        return std::to_string(v.i);
    case VK::Float: return floatToStr(v.f);
    case VK::Str: return v.str();
    default: throw ScriptError(ErrorKind::Variant, "Could not convert variant to string");
    }
}

namespace {

bool isNumber(const Value& v) { return v.kind == VK::Int || v.kind == VK::Float; }

// An unassigned variant counts as 0. Strings go through parseFloat, so "$10" is refused here
// although toInt accepts it.
double toDouble(const Value& v)
{
    if (v.kind == VK::Float) return v.f;
    if (v.kind == VK::Int) return static_cast<double>(v.i);
    if (v.kind == VK::Empty) return 0;
    if (v.kind == VK::Str) {
        double d;
        if (parseFloat(v.str(), d)) return d;
        throw ScriptError(ErrorKind::Variant, "Could not convert variant of type (String) into type (Double)");
    }
    throw ScriptError(ErrorKind::Variant, "Invalid variant type");
}

int64_t toInt(const Value& v)
{
    if (v.kind == VK::Int) return v.i;
    if (v.kind == VK::Float) {
        // Casting NaN, an infinity or a number beyond Int64 would be undefined. 9.2e18 lies just
        // below the limit of about 9.223e18.
        if (!std::isfinite(v.f) || std::fabs(v.f) > 9.2e18) throw ScriptError(ErrorKind::Variant, "Invalid variant operation");
        // nearbyint follows the current rounding mode, by default to the nearest even number on a
        // tie: 2.5 gives 2 and 3.5 gives 4.
        return static_cast<int64_t>(std::nearbyint(v.f));
    }
    if (v.kind == VK::Empty) return 0;
    if (v.kind == VK::Str) {
        int64_t i;
        // The integer reading is tried first to keep all 64 bits; by way of a double,
        // 9007199254740993 would lose its last digit.
        if (parseInteger(v.str(), i)) return i;
        double d;
        if (parseFloat(v.str(), d) && std::fabs(d) < 9.2e18) return static_cast<int64_t>(std::nearbyint(d));
        throw ScriptError(ErrorKind::Variant, "Could not convert variant of type (String) into type (Int64)");
    }
    throw ScriptError(ErrorKind::Variant, "Invalid variant type");
}

}  // namespace

// Returns a new value and leaves both operands to the caller. The order of VOp matters: everything
// from Eq on is handled as a comparison and yields a Boolean.
Value variantBinary(VOp op, const Value& a, const Value& b)
{
    if (op >= VOp::Eq) {
        int c;
        // An unassigned variant compares as the empty string when the other side is a string. Two
        // unassigned ones go on to the integer branch and are equal as 0 and 0.
        if ((a.kind == VK::Str || a.kind == VK::Empty) && (b.kind == VK::Str || b.kind == VK::Empty) && !(a.kind == VK::Empty && b.kind == VK::Empty)) {
            c = a.str().compare(b.str());
        } else if (a.kind == VK::Str || b.kind == VK::Str) {
            if (a.kind == VK::Int && a.sub == Sub::Char) c = std::string(1, static_cast<char>(a.i)).compare(b.str());
            else if (b.kind == VK::Int && b.sub == Sub::Char) c = a.str().compare(std::string(1, static_cast<char>(b.i)));
            else {
                // A string against a number is compared by value, so "10" is greater than 9. A
                // string that is no number throws.
                double x = toDouble(a), y = toDouble(b);
                c = x < y ? -1 : x > y ? 1 : 0;
            }
        } else if (a.kind == VK::Float || b.kind == VK::Float) {
            double x = toDouble(a), y = toDouble(b);
            c = x < y ? -1 : x > y ? 1 : 0;
        } else {
            int64_t x = toInt(a), y = toInt(b);
            c = x < y ? -1 : x > y ? 1 : 0;
        }
        bool r = op == VOp::Eq ? c == 0 : op == VOp::Ne ? c != 0 : op == VOp::Lt ? c < 0 : op == VOp::Le ? c <= 0 : op == VOp::Gt ? c > 0 : c >= 0;
        return Value::ofInt(r, Sub::Bool);
    }
    // Joins texts unless one side is a plain number: "a" plus the Char b gives "ab" and "5" plus
    // True gives "5True", but "5" plus 3 goes on to the arithmetic and gives 8.
    if (op == VOp::Add && (a.kind == VK::Str || b.kind == VK::Str) && !(isNumber(a) && a.sub == Sub::None) && !(isNumber(b) && b.sub == Sub::None))
        return Value::ofString(variantToString(a) + variantToString(b));
    if (op == VOp::Add && a.kind == VK::Str && b.kind == VK::Str) return Value::ofString(a.str() + b.str());
    bool isBool = a.sub == Sub::Bool && b.sub == Sub::Bool;
    // Division always takes this path, so 7 / 2 gives 3.5 for two integers as well.
    if (op == VOp::Div || a.kind == VK::Float || b.kind == VK::Float) {
        double x = toDouble(a), y = toDouble(b);
        switch (op) {
        case VOp::Add: return Value::ofFloat(x + y);
        case VOp::Sub: return Value::ofFloat(x - y);
        case VOp::Mul: return Value::ofFloat(x * y);
        case VOp::Div:
            if (y == 0) throw ScriptError(ErrorKind::DivByZero, "Division by zero");
            return Value::ofFloat(x / y);
        // Integer division, modulo, the bit operations and the shifts leave the switch and go on
        // with rounded operands: 7.6 div 2 becomes 8 div 2, which is 4.
        default: break;
        }
    }
    int64_t x = toInt(a), y = toInt(b);
    switch (op) {
    // Unsigned arithmetic wraps on overflow, where signed arithmetic would be undefined.
    case VOp::Add: return Value::ofInt(static_cast<int64_t>(static_cast<uint64_t>(x) + static_cast<uint64_t>(y)));
    case VOp::Sub: return Value::ofInt(static_cast<int64_t>(static_cast<uint64_t>(x) - static_cast<uint64_t>(y)));
    case VOp::Mul: return Value::ofInt(static_cast<int64_t>(static_cast<uint64_t>(x) * static_cast<uint64_t>(y)));
    case VOp::IntDiv: case VOp::Mod:
        if (y == 0 || (y == -1 && x == INT64_MIN)) throw ScriptError(ErrorKind::DivByZero, "Division by zero");  // as the VM's div
        return Value::ofInt(op == VOp::IntDiv ? x / y : x % y);
    case VOp::And: return Value::ofInt(x & y, isBool ? Sub::Bool : Sub::None);
    case VOp::Or: return Value::ofInt(x | y, isBool ? Sub::Bool : Sub::None);
    case VOp::Xor: return Value::ofInt(x ^ y, isBool ? Sub::Bool : Sub::None);
    case VOp::Shl: return Value::ofInt(static_cast<int64_t>(static_cast<uint64_t>(x) << (y & 63)));
    // The shift is logical, so zeros enter from the left: -1 shr 1 gives the highest Int64. The
    // mask turns a count of 64 into 0.
    case VOp::Shr: return Value::ofInt(static_cast<int64_t>(static_cast<uint64_t>(x) >> (y & 63)));
    default: throw ScriptError(ErrorKind::Variant, "Invalid variant operation");
    }
}

Value variantNegate(const Value& a)
{
    if (a.kind == VK::Float) return Value::ofFloat(-a.f);
    return Value::ofInt(static_cast<int64_t>(0 - static_cast<uint64_t>(toInt(a))));
}

// A Boolean is inverted as a truth value and keeps its tag; anything else is inverted bit by bit,
// so 5 gives -6.
Value variantNot(const Value& a)
{
    if (a.sub == Sub::Bool) return Value::ofInt(!a.i, Sub::Bool);
    return Value::ofInt(~toInt(a));
}

// Returns a value the caller owns and leaves v untouched. All the float tags yield a plain double;
// narrowing to Single or Currency is not done here.
Value variantTo(Tag tag, const Value& v)
{
    switch (tag) {
    case Tag::Int: case Tag::Enum: return Value::ofInt(toInt(v));
    case Tag::Bool:
        if (v.kind == VK::Str) {
            std::string s = v.str();
            for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            if (s == "true") return Value::ofInt(1, Sub::Bool);
            if (s == "false") return Value::ofInt(0, Sub::Bool);
        }
        // Strings other than true and false have to be numbers: "2" gives True and "yes" throws in
        // toInt.
        return Value::ofInt(toInt(v) != 0, Sub::Bool);
    case Tag::Char:
        if (v.kind == VK::Str) {
            if (v.str().size() != 1) throw ScriptError(ErrorKind::Variant, "Could not convert variant to Char");
            return Value::ofInt(static_cast<unsigned char>(v.str()[0]), Sub::Char);
        }
        // Keeps the low byte, so 321 becomes 65, the letter A.
        return Value::ofInt(toInt(v) & 255, Sub::Char);
    case Tag::Float: case Tag::Single: case Tag::Extended: case Tag::Currency: return Value::ofFloat(toDouble(v));
    case Tag::Str: return Value::ofString(variantToString(v));
    default: return copyOf(v);
    }
}

// Turns input text into a value of the wanted type, with bad numbers reported as InOut errors.
// Empty text read as a Char gives character 0.
Value readValue(Tag tag, const std::string& text)
{
    switch (tag) {
    case Tag::Str: return Value::ofString(text);
    case Tag::Char: return Value::ofInt(text.empty() ? 0 : static_cast<unsigned char>(text[0]), Sub::Char);
    case Tag::Int: {
        int64_t v = 0;
        if (!parseInteger(text, v)) throw ScriptError(ErrorKind::InOut, "Invalid numeric input");
        return Value::ofInt(v);
    }
    case Tag::Bool: {
        int64_t v = 0;
        // Booleans are read as numbers, where nonzero means True; the words true and false are
        // refused.
        if (!parseInteger(text, v)) throw ScriptError(ErrorKind::InOut, "Invalid numeric input");
        return Value::ofInt(v != 0, Sub::Bool);
    }
    default: {
        double d = 0;
        if (!parseFloat(text, d)) throw ScriptError(ErrorKind::InOut, "Invalid numeric input");
        return Value::ofFloat(d);
    }
    }
}

}  // namespace tavric
